// Printing the main net: the page setup dialog of the state, Print through the system's print
// dialog, and a print preview window. The net is printed as one page at the size it has on the
// screen, whatever the device: nothing fits it to the paper.
#pragma once

#include <wx/frame.h>
#include <wx/prntbase.h>

#include <string>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// One page: the main net as the main canvas draws it (display options, a selection on the net),
// from the page's origin. Screen pixels are mapped onto the page so that a centimetre of the net
// is a centimetre on paper and, in a preview, at the preview's zoom.
class NetPrintout : public wxPrintout {
  public:
    NetPrintout(const std::string& title, const InfoKind::Infos& infos, const State::State& state);
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

  private:
    InfoKind::Infos infos_;
    State::State state_;
};

// Shows the page setup dialog of the state; the next Print and Print preview use its choice.
void pageSetupItem(const State::State& state);
// Prints the main net after the system's print dialog; cancelling it prints nothing.
void printItem(const InfoKind::Infos& infos, const State::State& state);
// Opens a preview window of the main net over the main frame and returns at once; the window
// lives until the user closes it.
void printPreviewItem(const InfoKind::Infos& infos, const State::State& state);

}  // namespace CommonUI
