// Writing into rich text controls: appending text in a colour, in red or in green, and inserting
// text at the caret. The multi-file check window and the term dialog write through these. And
// the log pane, the control every logged line goes to.
#pragma once

#include <wx/log.h>
#include <wx/textctrl.h>

#include <string>

#include "Colors.h"

namespace CommonUI {

// Appends the text at the end of the control in the colour; the range starts at the end of the
// text before, whatever the insertion point, so a click in the control cannot colour old text.
void addTxtOfColor2TextCtrl(const Colors::Colour& colour, wxTextCtrl* control,
                            const std::string& text);
// The same in red (255, 0, 0) and in green (0, 255, 0).
void addError2TextCtrl(wxTextCtrl* control, const std::string& text);
void addGood2TextCtrl(wxTextCtrl* control, const std::string& text);

// Writes the text at the control's insertion point; the text around it stays.
void addTxtInPlace2TextCtrl(wxTextCtrl* control, const std::string& text);

// The log pane. Appending costs far more than the text it adds, so a writer that logs faster
// than the screen can show (a reduction run) holds the pane: its lines wait and go in together
// at the next show. Text written while the pane is not held goes in at once, after whatever
// waits, so the pane always ends with the text that one append per line would give.
class LogPane : public wxTextCtrl {
  public:
    LogPane(wxWindow* parent, long style);
    // Appends the text, or keeps it for the next show while the pane is held.
    void write(const wxString& text);
    // Appends what waits.
    void show();
    void hold(bool on) { held_ = on; }
    // What waits goes too.
    void Clear() override;

  private:
    wxString waiting_;
    bool held_ = false;
};

// The log target that writes every message, time stamp first, on its own line of the pane.
class LogPaneTarget : public wxLogTextCtrl {
  public:
    explicit LogPaneTarget(LogPane* pane) : wxLogTextCtrl(pane), pane_(pane) {}

  protected:
    void DoLogText(const wxString& msg) override;

  private:
    LogPane* pane_;
};

// The log pane among the window's descendants, or nothing.
LogPane* findLogPane(wxWindow* root);

}  // namespace CommonUI
