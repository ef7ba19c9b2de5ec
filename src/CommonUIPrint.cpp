/*
 * Sends the main net to paper or to a preview window. printItem and printPreviewItem both take the
 * print data from the state's page setup dialog and hand a NetPrintout to wx, which asks it for
 * its single page and then calls OnPrintPage, where paintHandler does the drawing.
 */
#include "CommonUIPrint.h"

#include <wx/log.h>
#include <wx/printdlg.h>

#include <memory>

#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "Constants.h"
#include "Ports.h"

namespace CommonUI {

namespace {

const std::string kTool(Constants::toolName);

// Works on a copy of the stored print data, so setting all pages here does not alter the page
// setup dialog's own data.
wxPrintDialogData allPages(const State::State& state) {
    wxPrintDialogData data(
        State::getPageSetupDialog(state)->GetPageSetupDialogData().GetPrintData());
    data.SetAllPages(true);
    return data;
}

}  // namespace

NetPrintout::NetPrintout(const std::string& title, const InfoKind::Infos& infos,
                         const State::State& state)
    : wxPrintout(wxString::FromUTF8(title)), infos_(infos), state_(state) {}

void NetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool NetPrintout::HasPage(int page) {
    return page == 1;
}

// The canvas drawing itself multiplies the device's resolution over the screen's into the user
// scale; the page's mapping of screen pixels is set here without that part, so the net is
// scaled exactly once.
bool NetPrintout::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    MapScreenSizeToPage();
    double sx = 1.0, sy = 1.0;
    dc->GetUserScale(&sx, &sy);
    wxSize device = dc->GetPPI();
    // With a 600 ppi device and a 96 ppi screen the quotient is 6.25: the mapping at full size
    // gives 6.25, the division leaves 1, and the drawing multiplies 6.25 back in. Without a
    // quotient the mapped scale stays.
    if (auto quotient = Ports::figUserScale({device.x, device.y}, CommonIO::getScreenPPI()))
        dc->SetUserScale(sx / quotient->first, sy / quotient->second);
    paintHandler(infos_, state_, *dc, Document::Net{});
    return true;
}

void pageSetupItem(const State::State& state) {
    State::getPageSetupDialog(state)->ShowModal();
}

void printItem(const InfoKind::Infos& infos, const State::State& state) {
    wxPrintDialogData data = allPages(state);
    wxPrinter printer(&data);
    NetPrintout printout(kTool + " print", infos, state);
    printer.Print(State::getNetworkFrame(state), &printout, true);
}

void printPreviewItem(const InfoKind::Infos& infos, const State::State& state) {
    wxPrintDialogData data = allPages(state);
    // The preview owns both printouts; its frame owns the preview.
    auto* preview = new wxPrintPreview(new NetPrintout("Print to preview", infos, state),
                                       new NetPrintout("Print to printer", infos, state), &data);
    // No frame owns the preview yet, so it is deleted here, and both printouts go with it.
    if (!preview->IsOk()) {
        delete preview;
        wxLogMessage("%s", "The print preview could not be started.");
        return;
    }
    auto* frame = new wxPreviewFrame(preview, State::getNetworkFrame(state),
                                     wxString::FromUTF8(kTool + " preview"));
    // Initialize creates the preview's canvas and control bar, so it has to come before Show.
    frame->Initialize();
    frame->Show();
    frame->Raise();
}

}  // namespace CommonUI
