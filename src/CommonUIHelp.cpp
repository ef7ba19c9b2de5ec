#include "CommonUIHelp.h"

#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "CommonIOUI.h"
#include "Constants.h"

// RAVELLES_DEVELOPER_NAME, _EMAIL and _WEB are settings of the build.

namespace CommonUI {

// A help frame is a top-level window of its own; owned by the main frame, it is destroyed with
// it, and the event loop ends when the main window closes.
wxFrame* createHelpWindow(wxWindow* mainFrame) {
    auto* frame = new wxFrame(mainFrame, wxID_ANY, kHelpTitle, wxPoint(200, 20), wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN);
    frame->SetClientSize(300, 240);
    frame->Show();
    auto* html = new wxHtmlWindow(frame, 1, wxPoint(50, 150), wxSize(500, 150), wxHW_SCROLLBAR_AUTO,
                                  "theWindow");
    html->LoadPage(kHelpPage);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 1, wxEXPAND);
    CommonIO::setLayout(frame, sizer);
    return frame;
}

std::string aboutCaption() {
    return "About " + std::string(Constants::toolName);
}

std::string aboutMessage() {
    return std::string(Constants::toolName) + " is an Interaction Nets Editor.\n" +
           "The project is mainly developed by\n" + RAVELLES_DEVELOPER_NAME + " < " +
           RAVELLES_DEVELOPER_EMAIL + " >\n" + "See the project webpage at\n" +
           RAVELLES_DEVELOPER_WEB;
}

void createAboutWindow(wxWindow* parent) {
    CommonIO::messageBox(parent, aboutCaption(), aboutMessage(), wxOK | wxICON_INFORMATION);
}

}  // namespace CommonUI
