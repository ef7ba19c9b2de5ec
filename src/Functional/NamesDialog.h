// The iterator names dialog of the term-to-net action: the symbol name of every iterator
// skeleton of the term, edited in place in a list, and its checks.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <optional>
#include <vector>

#include "Functional/Analysis.h"

namespace Functional::UI {

// The modal dialog "Meaningful names"; the widgets are public for the handlers and tests.
class NamesDialog : public wxDialog {
  public:
    NamesDialog(wxFrame* frame, std::vector<Language::FuncLang> skeletons);

    // Each skeleton with the name in its row now.
    Language::IterNames names() const;
    // The names that Ok accepted; nothing before, after Cancel or after a refusal.
    const std::optional<Language::IterNames>& result() const { return result_; }

    wxListCtrl* list = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    wxTextCtrl* report = nullptr;

  private:
    void layOut(wxPanel* panel);
    void okHandler();

    std::vector<Language::FuncLang> skeletons_;
    bool grown_ = false;
    std::optional<Language::IterNames> result_;
};

// The skeletons with the names the user gave them, in skeleton order; nothing when cancelled
// or closed. No skeletons give no names at once, without a dialog.
std::optional<Language::IterNames> iteratorNamesDialog(
    wxFrame* frame, const std::vector<Language::FuncLang>& skeletons);

}  // namespace Functional::UI
