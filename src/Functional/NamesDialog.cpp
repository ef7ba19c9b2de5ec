/*
 * Shows one list row per iterator skeleton and returns the names the user leaves there. The
 * constructor fills the rows from giveNames; Ok reads them back through names() and lets
 * namesReport judge them. Accepted names go into result_ and end the dialog, while a refusal is
 * shown in the report field and keeps it open. iteratorNamesDialog wraps this in one modal call.
 */
#include "Functional/NamesDialog.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "CommonIOUI.h"
#include "Functional/CompileChoices.h"
#include "Functional/TermDialog.h"
#include "SafetyNetUI.h"

namespace Functional::UI {

NamesDialog::NamesDialog(wxFrame* frame, std::vector<Language::FuncLang> skeletons)
    : wxDialog(frame, wxID_ANY, "Meaningful names", wxPoint(200, 20), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      skeletons_(std::move(skeletons)) {
    // The widgets are made with plain new because their wxWidgets parent window deletes them.
    auto* panel = new wxPanel(this);
    list = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_VRULES);
    list->InsertColumn(0, "Symbol name", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE);
    list->InsertColumn(1, "Term", wxLIST_FORMAT_LEFT, 200);
    long row = 0;
    // Row i must stay the row of skeletons_[i], because names() pairs the two by index alone.
    for (const auto& [skeleton, name] : Language::giveNames(skeletons_)) {
        list->InsertItem(row, wxString::FromUTF8(name));
        list->SetItem(row, 1, wxString::FromUTF8(Language::showAgent(skeleton)));
        ++row;
    }
    // Fits the column to its longest name, which is possible only now that the rows exist.
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    // With wxID_ANY instead of wxID_OK, the stock dialog handling does not close the window on a
    // click, so the handler below can refuse.
    ok = new wxButton(panel, wxID_ANY, "Ok");
    cancel = new wxButton(panel, wxID_ANY, "Cancel");
    report = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY);
    // Takes no room until there is a refusal to show.
    report->Hide();
    layOut(panel);
    ok->Bind(wxEVT_BUTTON, [this, frame](wxCommandEvent&) {
        SafetyNet::safetyNet(frame, [this] { okHandler(); });
    });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        result_.reset();
        CommonIO::endModal(*this, wxID_CANCEL);
    });
}

void NamesDialog::layOut(wxPanel* panel) {
    auto* okRow = new wxBoxSizer(wxHORIZONTAL);
    okRow->Add(ok);
    okRow->AddSpacer(5);
    okRow->Add(cancel);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY,
                                 "Edit the \"Symbol name\" column to give more meaningful names."));
    column->AddSpacer(5);
    column->Add(list, 1, wxEXPAND);
    column->AddSpacer(5);
    column->Add(report, 1, wxEXPAND);
    column->AddSpacer(5);
    column->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxSize(350, -1)));
    column->AddSpacer(5);
    column->Add(okRow, 0, wxALIGN_RIGHT);
    CommonIO::layOutDialog(*this, panel, column, 10);
}

Language::IterNames NamesDialog::names() const {
    Language::IterNames names;
    for (std::size_t i = 0; i < skeletons_.size(); ++i)
        names.emplace_back(skeletons_[i], list->GetItemText(static_cast<long>(i), 0).utf8_string());
    return names;
}

void NamesDialog::okHandler() {
    const Language::IterNames chosen = names();
    // An empty optional means that the names are accepted; otherwise it holds the text for the
    // user.
    const std::optional<std::string> refusal = namesReport(chosen);
    if (!refusal) {
        result_ = chosen;
        CommonIO::endModal(*this, wxID_OK);
        return;
    }
    showReport(*this, report, *refusal, grown_);
}

std::optional<Language::IterNames> iteratorNamesDialog(
    wxFrame* frame, const std::vector<Language::FuncLang>& skeletons) {
    if (skeletons.empty()) return Language::IterNames{};
    NamesDialog dialog(frame, skeletons);
    // Closing the window counts as cancelling, since any code but wxID_OK gives nothing.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // Copied into the return value before the dialog on the stack is destroyed.
    return dialog.result();
}

}  // namespace Functional::UI
