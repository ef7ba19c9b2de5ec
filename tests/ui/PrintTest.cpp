// Printing the main net: one page, drawn at the size it has on the screen, in a preview at the
// preview's zoom and on a device of another resolution; the preview window of Print preview.
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/prntbase.h>

#include <regex>

#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "CommonUIPrint.h"
#include "EditNets.h"
#include "Menus.h"

namespace {

// Two agents far apart on the main net: at (2, 2) and (10, 6) cm.
void twoAgents(uitest::Editor& editor) {
    PersistentDocument::resetDocument(
        std::nullopt, editnets::document(editnets::net({{1, {2.0, 2.0}}, {2, {10.0, 6.0}}})),
        editor.store());
}

bool white(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// The smallest rectangle holding every pixel that is white (or, with ink, every other one).
wxRect boundingBox(const wxImage& image, bool ink) {
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (white(image, x, y) != ink) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

wxRect inked(const wxImage& image) {
    return boundingBox(image, true);
}

// The main net as the canvas draws it, at the zoom.
wxImage canvasPicture(uitest::Editor& editor, const wxSize& size, double zoom) {
    uitest::Picture picture(size.x, size.y);
    picture.dc.SetUserScale(zoom, zoom);
    CommonUI::paintHandler(InfoKind::programInfos(), editor.state, picture.dc, Document::Net{});
    return picture.image();
}

void expectNear(const wxRect& actual, const wxRect& expected, int tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "left";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "top";
    EXPECT_NEAR(actual.GetRight(), expected.GetRight(), tolerance) << "right";
    EXPECT_NEAR(actual.GetBottom(), expected.GetBottom(), tolerance) << "bottom";
}

}  // namespace

TEST(Printing, TheNetIsOnePage) {
    uitest::Editor editor;
    CommonUI::NetPrintout printout("Ravelles print", InfoKind::programInfos(), editor.state);
    int pages[4] = {0, 0, 0, 0};
    printout.GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    EXPECT_EQ(std::vector<int>(pages, pages + 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_EQ(uitest::text(printout.GetTitle()), "Ravelles print");
}

// A preview draws the page into a bitmap of the page's size at its zoom, with its own user scale
// of the screen's over the printer's resolution: the net comes out as the canvas shows it at
// that zoom.
TEST(Printing, APreviewPageShowsTheNetAtThePreviewsZoom) {
    uitest::Editor editor;
    twoAgents(editor);
    const CommonIO::Size screen = CommonIO::getScreenPPI();
    const wxSize printer(600, 600);
    const wxSize bitmapSize(500, 350);
    for (double zoom : {1.0, 0.5}) {
        const wxImage expected = canvasPicture(editor, bitmapSize, zoom);
        ASSERT_FALSE(inked(expected).IsEmpty());
        CommonUI::NetPrintout printout("Print to preview", InfoKind::programInfos(), editor.state);
        printout.SetPPIScreen(screen.w, screen.h);
        printout.SetPPIPrinter(printer);
        const double toPrinterX = printer.x / static_cast<double>(screen.w) / zoom;
        const double toPrinterY = printer.y / static_cast<double>(screen.h) / zoom;
        printout.SetPageSizePixels(static_cast<int>(bitmapSize.x * toPrinterX),
                                   static_cast<int>(bitmapSize.y * toPrinterY));
        uitest::Picture picture(bitmapSize.x, bitmapSize.y);
        picture.dc.SetUserScale(1.0 / toPrinterX, 1.0 / toPrinterY);
        printout.SetDC(&picture.dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
        expectNear(inked(picture.image()), inked(expected), 2);
    }
}

// On a device of its own resolution (an SVG page of 72 dots per inch), the net keeps its size
// in centimetres: the agents' circles of radius 0.5 cm lie at (2, 2) and (10, 6) cm.
TEST(Printing, OnAnotherResolutionTheNetKeepsItsSizeInCentimetres) {
    uitest::Editor editor;
    twoAgents(editor);
    const CommonIO::Size screen = CommonIO::getScreenPPI();
    const std::string path = uitest::tempPath("page.svg");
    {
        wxSVGFileDC dc(wxString::FromUTF8(path), 600, 400, 72.0);
        CommonUI::NetPrintout printout("Ravelles print", InfoKind::programInfos(), editor.state);
        printout.SetPPIScreen(screen.w, screen.h);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(600, 400);
        printout.SetDC(&dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
    }
    // Every ellipse of the page in centimetres: centre and radius, through its group's scale.
    struct Circle {
        double x, y, r;
    };
    std::vector<Circle> agents;
    const std::string svg = uitest::readText(path);
    const std::regex group(R"(scale\(([0-9.]+) ([0-9.]+)\)\">([^]*?)</g>)");
    const std::regex ellipse(R"(<ellipse cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" rx=\"([0-9.]+)\")");
    const double cm = 2.54 / 72.0;
    for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
        const double sx = std::stod((*g)[1]), sy = std::stod((*g)[2]);
        const std::string body = (*g)[3];
        for (std::sregex_iterator e(body.begin(), body.end(), ellipse); e != end; ++e) {
            Circle c{std::stod((*e)[1]) * sx * cm, std::stod((*e)[2]) * sy * cm,
                     std::stod((*e)[3]) * sx * cm};
            if (c.r > 0.3) agents.push_back(c);  // not a port
        }
    }
    ASSERT_EQ(agents.size(), 2u) << svg;
    // Screen pixels are whole: a few hundredths of a centimetre are lost on the way.
    const Circle expected[] = {{2.0, 2.0, 0.5}, {10.0, 6.0, 0.5}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(agents[i].x, expected[i].x, 0.05);
        EXPECT_NEAR(agents[i].y, expected[i].y, 0.05);
        EXPECT_NEAR(agents[i].r, expected[i].r, 0.05);
    }
}

// Print preview opens the toolkit's preview window over the main frame; its page shows the net
// as the main canvas does at the preview's zoom of 100 %.
TEST(Printing, PrintPreviewOpensAWindowWhosePageShowsTheNet) {
    uitest::Editor editor;
    twoAgents(editor);
    uitest::choose(editor.frame, "&File", "Print preview");
    uitest::pump();
    auto* frame = dynamic_cast<wxPreviewFrame*>(wxFindWindowByLabel("Ravelles preview"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), editor.frame);
    EXPECT_TRUE(frame->IsShown());
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    ASSERT_TRUE(preview->IsOk());
    EXPECT_EQ(uitest::text(preview->GetPrintout()->GetTitle()), "Print to preview");
    EXPECT_EQ(uitest::text(preview->GetPrintoutForPrinting()->GetTitle()), "Print to printer");
    EXPECT_EQ(preview->GetMaxPage(), 1);
    preview->SetZoom(100);
    ASSERT_TRUE(preview->RenderPage(1));

    wxBitmap shown(1400, 1600);
    {
        wxMemoryDC dc(shown);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        ASSERT_TRUE(preview->PaintPage(preview->GetCanvas(), dc));
    }
    const wxImage picture = shown.ConvertToImage();
    // The paper is the one white area on the preview's grey; inside its black edge, the net.
    const wxRect paper = boundingBox(picture, false);
    ASSERT_GT(paper.width, 300);
    const wxRect inside = wxRect(paper).Deflate(3);
    const wxRect net = inked(picture.GetSubImage(inside));
    const wxRect expected = inked(canvasPicture(editor, {500, 350}, 1.0));
    EXPECT_NEAR(net.width, expected.width, 2);
    EXPECT_NEAR(net.height, expected.height, 2);
    // The page's origin lies on the paper or inside its margins.
    EXPECT_GE(net.x + 3, expected.x - 2);
    EXPECT_GE(net.y + 3, expected.y - 2);
    frame->Close(true);
    uitest::pump();
}

// The page setup dialog is no window of the frame, so the frame takes it along when it goes: a
// program that opens and closes main windows keeps no dialog of a closed one.
TEST(Printing, ThePageSetupDialogGoesWithTheMainWindow) {
    uitest::Editor editor;
    ASSERT_NE(State::getPageSetupDialog(editor.state), nullptr);
    editor.frame->Destroy();
    editor.frame = nullptr;
    uitest::pump();
    EXPECT_NE(uitest::failureOf([&] { State::getPageSetupDialog(editor.state); }), "no failure");
}
