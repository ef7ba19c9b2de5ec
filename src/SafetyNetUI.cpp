/*
 * Puts a barrier between user actions and the toolkit's event loop. A failure caught by safetyNet
 * or by SafeApp goes to handler, which prints it and then shows it in a modal box.
 */
#include "SafetyNetUI.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <iostream>

#include "CommonIOUI.h"

namespace SafetyNet {

void handler(wxWindow* parent, std::exception_ptr failure) {
    std::string text = failureText(failure);
    // Printed and flushed before the box opens, so the line is out while the box waits and even if
    // showing it fails.
    std::cout << stdoutLine(text) << std::flush;
    wxMessageDialog box(parent, CommonIO::shown(dialogText(text)),
                        wxString::FromUTF8(std::string(kDialogTitle)), wxOK | wxICON_ERROR);
    box.ShowModal();
}

void safetyNet(wxWindow* parent, const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        handler(parent, std::current_exception());
    }
}

namespace {

// A target that is no window, or has no top-level parent, falls back to the application's top
// window; without an application the box has no owner.
wxWindow* ownerOf(wxEvtHandler* target) {
    if (auto* window = dynamic_cast<wxWindow*>(target))
        if (wxWindow* top = wxGetTopLevelParent(window)) return top;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

void SafeApp::CallEventHandler(wxEvtHandler* target, wxEventFunctor& functor,
                               wxEvent& event) const {
    try {
        wxApp::CallEventHandler(target, functor, event);
    } catch (...) {
        handler(ownerOf(target), std::current_exception());
    }
}

// Reached only when reporting itself failed: say so on standard output and go on.
bool SafeApp::OnExceptionInMainLoop() {
    std::cout << stdoutLine(failureText(std::current_exception())) << std::flush;
    // True tells wxWidgets to continue the main loop; false would end it.
    return true;
}

}  // namespace SafetyNet
