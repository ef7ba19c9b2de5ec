// The term dialog of the term-to-net action: the term typed or built with the insert buttons,
// the evaluation strategy, and the parse of the text with its report.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Functional/Language.h"

namespace Functional::UI {

using TermAnswer = std::pair<Language::FuncLang, Language::CallBy>;

// The modal dialog "Functional term to IN system"; the widgets are public for the handlers and
// tests.
class TermDialog : public wxDialog {
  public:
    explicit TermDialog(wxFrame* frame);

    // The parsed term and the strategy that Ok accepted; nothing before, after Cancel or after a
    // parse error.
    const std::optional<TermAnswer>& result() const { return result_; }

    wxTextCtrl* termInput = nullptr;
    wxButton* help = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    // One per example term, in the order of the language's constructor list.
    std::vector<wxButton*> constructors;
    wxRadioBox* strategy = nullptr;
    wxTextCtrl* report = nullptr;

  private:
    void layOut(wxPanel* panel);
    void okHandler();

    wxFrame* frame_;
    bool grown_ = false;
    std::optional<TermAnswer> result_;
};

// Shows the report text of a dialog with the text; the first time the dialog grows so that the
// report can be read.
void showReport(wxDialog& dialog, wxTextCtrl* report, const std::string& text, bool& grown);

// Shows the term dialog on the main frame; the term and strategy, or nothing when cancelled or
// closed.
std::optional<TermAnswer> termDialog(wxFrame* frame);

}  // namespace Functional::UI
