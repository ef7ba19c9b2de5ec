/*
 * Appends coloured text to text controls and gathers log output for the log pane. Colouring works
 * by styling the range between the control's last position before and after the append. Logged
 * messages pass from LogPaneTarget to LogPane::write, which collects them in waiting_ and, unless
 * the pane is held, has show append them.
 */
#include "CommonUIText.h"

#include "ColorsUI.h"

namespace CommonUI {

void addTxtOfColor2TextCtrl(const Colors::Colour& colour, wxTextCtrl* control,
                            const std::string& text) {
    // Both positions come from the control, because the byte length of UTF-8 text can exceed its
    // number of characters.
    const long start = control->GetLastPosition();
    control->AppendText(wxString::FromUTF8(text));
    const long end = control->GetLastPosition();
    wxTextAttr attr;
    attr.SetTextColour(Colors::wxcolor(colour));
    control->SetStyle(start, end, attr);
}

void addError2TextCtrl(wxTextCtrl* control, const std::string& text) {
    addTxtOfColor2TextCtrl(Colors::RGB(255, 0, 0), control, text);
}

void addGood2TextCtrl(wxTextCtrl* control, const std::string& text) {
    addTxtOfColor2TextCtrl(Colors::RGB(0, 255, 0), control, text);
}

void addTxtInPlace2TextCtrl(wxTextCtrl* control, const std::string& text) {
    const long at = control->GetInsertionPoint();
    control->SetInsertionPoint(at);
    control->WriteText(wxString::FromUTF8(text));
}

LogPane::LogPane(wxWindow* parent, long style)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style) {}

// Releasing the hold appends nothing by itself: what waits goes in at the next write or show.
void LogPane::write(const wxString& text) {
    waiting_ += text;
    if (!held_) show();
}

void LogPane::show() {
    if (waiting_.empty()) return;
    wxString text;
    // The swap empties waiting_ before the append, so no text can be appended twice.
    text.swap(waiting_);
    AppendText(text);
}

// Without dropping the waiting text, lines from before the clearing would appear at the next show.
void LogPane::Clear() {
    waiting_.clear();
    wxTextCtrl::Clear();
}

void LogPaneTarget::DoLogText(const wxString& msg) {
    pane_->write(msg + wxS('\n'));
}

// Searches depth first, starting with root itself, which must not be null.
LogPane* findLogPane(wxWindow* root) {
    if (auto* pane = dynamic_cast<LogPane*>(root)) return pane;
    for (wxWindow* child : root->GetChildren())
        if (LogPane* pane = findLogPane(child)) return pane;
    return nullptr;
}

}  // namespace CommonUI
