// Reads arbitrary bytes as a palette text and draws every symbol it reads as the editor does: as
// a palette button's picture, as the symbol dialog's preview, and as a node on a canvas at the
// screen's and at a printer's scale. Drawing must finish (the run's time-out catches a hang),
// raise no toolkit assertion, and leave the context able to draw on. Needs a display.
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommonUIPalette.h"
#include "Palette.h"
#include "PortsUI.h"
#include "ShapeUI.h"

namespace {

[[noreturn]] void failWith(const std::string& what) {
    std::fprintf(stderr, "%.2000s\n", what.c_str());
    std::abort();
}

void assertionFails(const wxString& file, int line, const wxString&, const wxString& condition,
                    const wxString& message) {
    failWith("toolkit assertion at " + file.utf8_string() + ":" + std::to_string(line) + ": " +
             condition.utf8_string() + " " + message.utf8_string());
}

// A red square drawn after the symbol comes out red: nothing left the context broken.
void expectDrawsOn(wxMemoryDC& dc, wxBitmap& bitmap, const std::string& where) {
    dc.SetUserScale(1.0, 1.0);
    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(50, 50, 8, 8);
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    dc.SelectObject(bitmap);
    if (image.GetRed(54, 54) != 255 || image.GetGreen(54, 54) != 0)
        failWith("the context draws nothing more after a symbol, " + where);
}

void drawSymbol(const Palette::Symbol& symbol) {
    wxBitmap button = CommonUI::symbolBitmap(symbol);
    if (!button.IsOk() || button.GetWidth() > 64 || button.GetHeight() > 64)
        failWith("a palette button's picture is not of its bounded size");
    wxBitmap bitmap(64, 64, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    Ports::drawFig(dc, wxRect(0, 0, 300, 50), symbol.description.shape, symbol.description.ports);
    expectDrawsOn(dc, bitmap, "in the symbol preview");
    for (double scale : {1.0, 6.25}) {
        dc.SetUserScale(scale, scale);
        Shape::Painter painter(dc);
        Shape::logicalDraw({96, 96}, painter, {1.0, 1.0}, symbol.description.shape,
                           {Shape::PenWidth{3}});
        Ports::drawPorts({96, 96}, painter, {1.0, 1.0}, symbol.description.ports);
    }
    expectDrawsOn(dc, bitmap, "on a canvas");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz_PaletteDraw";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) failWith("cannot start the toolkit (no display?)");
    wxSetAssertHandler(assertionFails);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto palette = Palette::fromText(std::string(reinterpret_cast<const char*>(data), size));
    if (!palette.ok()) return 0;
    for (const Palette::Symbol& symbol : Palette::shapes(*palette.value)) drawSymbol(symbol);
    return 0;
}
