/*
 * Runs a modal dialog that turns typed text into a term paired with an evaluation strategy. The
 * constructor creates the widgets, lays them out and binds the buttons; the insert buttons write
 * example terms into the input. Ok parses the text and either stores the answer and ends the
 * dialog, or shows the parser's message in the report and leaves the dialog open for another try.
 * termDialog wraps this for callers and reads the answer only after an accepted Ok.
 */
#include "Functional/TermDialog.h"

#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "CommonIOUI.h"
#include "CommonUIText.h"
#include "Functional/CompileChoices.h"
#include "Functional/Parser.h"
#include "SafetyNetUI.h"

namespace Functional::UI {

namespace {

// What the dialog grows by when its report first shows, so that the report can be read.
constexpr int kReportHeight = 100;

// The labels keep the order of offeredStrategies(), because okHandler uses the selected row as an
// index into that same list.
wxArrayString strategyLabels() {
    wxArrayString labels;
    for (Language::CallBy s : offeredStrategies()) labels.Add(Language::show(s));
    return labels;
}

}  // namespace

TermDialog::TermDialog(wxFrame* frame)
    : wxDialog(frame, wxID_ANY, "Functional term to IN system", wxPoint(200, 20)), frame_(frame) {
    auto* panel = new wxPanel(this);
    termInput = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_RICH2);
    help = new wxButton(panel, wxID_ANY, "Help");
    ok = new wxButton(panel, wxID_ANY, "Ok");
    cancel = new wxButton(panel, wxID_ANY, "Cancel");
    for (const auto& [label, example] : Language::listLangConstructors()) {
        // Escaping makes an ampersand in a label show as itself instead of marking a keyboard
        // shortcut.
        auto* button = new wxButton(panel, wxID_ANY, wxControl::EscapeMnemonics(label));
        const std::string printed = Language::showTerm(example);
        // The printed term is captured by value, since the handler runs long after this loop's
        // locals are gone.
        button->Bind(wxEVT_BUTTON, [this, printed](wxCommandEvent&) {
            CommonUI::addTxtInPlace2TextCtrl(termInput, printed);
        });
        constructors.push_back(button);
    }
    strategy = new wxRadioBox(panel, wxID_ANY, "Which evaluation strategy?", wxDefaultPosition,
                              wxDefaultSize, strategyLabels(), 1, wxRA_SPECIFY_COLS);
    // Starting with a selection means okHandler never sees wxNOT_FOUND, which its cast would turn
    // into an index out of range.
    strategy->SetSelection(0);
    report = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY);
    report->SetMinSize(wxSize(30, 30));
    // Sizers skip hidden windows, so the report takes no room until showReport shows it.
    report->Hide();
    // Must follow the creation of all the widgets, as layOut puts the member pointers into sizers.
    layOut(panel);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxMessageDialog(this,
                        "Use the buttons on the right side to create a term or write it if "
                        "already familiar with the syntax.",
                        "Help", wxOK | wxICON_INFORMATION)
            .ShowModal();
    });
    ok->Bind(wxEVT_BUTTON,
             [this](wxCommandEvent&) { SafetyNet::safetyNet(frame_, [this] { okHandler(); }); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        result_.reset();
        CommonIO::endModal(*this, wxID_CANCEL);
    });
}

void TermDialog::layOut(wxPanel* panel) {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (std::size_t i = 0; i < constructors.size(); ++i) {
        if (i > 0) buttons->AddSpacer(10);
        buttons->Add(constructors[i]);
    }
    auto* termRow = new wxBoxSizer(wxHORIZONTAL);
    termRow->Add(termInput, 1, wxEXPAND);
    termRow->AddSpacer(2);
    termRow->Add(buttons);
    auto* okRow = new wxBoxSizer(wxHORIZONTAL);
    okRow->Add(ok);
    okRow->AddSpacer(5);
    okRow->Add(cancel);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY, "Input your term:"));
    column->AddSpacer(5);
    // The term row and the report both have proportion 1: the row takes all the spare height while
    // the report is hidden, and they share it once it shows.
    column->Add(termRow, 1, wxEXPAND);
    column->AddSpacer(5);
    column->Add(strategy);
    column->AddSpacer(5);
    column->Add(report, 1, wxEXPAND);
    column->AddSpacer(5);
    column->Add(help);
    column->AddSpacer(5);
    column->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxSize(350, -1)));
    column->AddSpacer(5);
    column->Add(okRow, 0, wxALIGN_RIGHT);
    CommonIO::layOutDialog(*this, panel, column, 10);
}

void TermDialog::okHandler() {
    // Clears the report of an earlier failed attempt before the text is parsed again.
    report->Hide();
    report->SetValue("");
    const std::string text = termInput->GetValue().utf8_string();
    const Language::CallBy chosen =
        offeredStrategies().at(static_cast<std::size_t>(strategy->GetSelection()));
    auto parsed = Parser::parse(text);
    if (auto* term = std::get_if<Language::FuncLang>(&parsed)) {
        // The answer is stored before the modal loop ends, because termDialog reads it as soon as
        // ShowModal returns.
        result_ = TermAnswer{*term, chosen};
        CommonIO::endModal(*this, wxID_OK);
        return;
    }
    // The report is filled before the message box opens, since that box blocks until dismissed and
    // refers the user to it.
    showReport(*this, report, "Parse error:\n" + std::get<std::string>(parsed), grown_);
    wxMessageDialog(frame_, "Parsing error.\nSee report.", "Parsing Error", wxOK | wxICON_ERROR)
        .ShowModal();
}

void showReport(wxDialog& dialog, wxTextCtrl* report, const std::string& text, bool& grown) {
    report->SetValue(wxString::FromUTF8(text));
    report->Show();
    // The caller keeps the flag between calls, so repeated errors do not enlarge the dialog again:
    // a height of 400 becomes 500 on the first report and gains nothing on the second.
    if (!grown) {
        dialog.SetSize(dialog.GetSize() + wxSize(0, kReportHeight));
        grown = true;
    }
    // The dialog is laid out first to give the panel its final size, then the panel to place the
    // report. Later reports cause no resize, so the newly shown control depends on these explicit
    // calls.
    dialog.Layout();
    report->GetParent()->Layout();
}

std::optional<TermAnswer> termDialog(wxFrame* frame) {
    TermDialog dialog(frame);
    // Any return code but wxID_OK counts as a cancel. Otherwise the result is copied out before
    // the local dialog is destroyed.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.result();
}

}  // namespace Functional::UI
