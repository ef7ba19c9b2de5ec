/*
 * Asks for two symbols and a copy mode in a modal dialog and adds the rule they describe.
 * createRuleItem gets the answer from chooseAgentsDialog, builds the rule with wizardRule and
 * hands it to addNewRuleItem. While the dialog is open the two chosen names live in the
 * application state, not in the dialog: the palette buttons write them through chooseSymbol, and
 * applyOkRule reads them back to enable or disable Ok. Only pressing Ok turns them into a
 * WizardAnswer.
 */
#include "CommonUIWizard.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "CommonIOUI.h"
#include "CommonUIPalette.h"
#include "CommonUIRules.h"
#include "SafetyNetUI.h"

namespace CommonUI {

namespace {

// The order must follow the enumerators of CopyLHS2RHS, since a radio index is converted straight
// to a mode. The radio box is also told the length, 4, separately.
const wxString kCopyModes[] = {"all nodes", "just interface nodes", "nothing", "Rule template"};

}  // namespace

RuleWizardDialog::RuleWizardDialog(wxFrame* frame, const Palette::Palette& palette,
                                   const State::State& state)
    : wxDialog(frame, wxID_ANY, "Rule creation wizard"),
      frame_(frame),
      wizardSymbols_(wizardSymbols(palette)),
      state_(state) {
    // The state outlives the dialog, so names left from an earlier run would otherwise count as
    // choices here.
    State::setShape1(std::nullopt, state);
    State::setShape2(std::nullopt, state);
    auto* panel = new wxPanel(this);
    firstPalette = new wxPanel(panel);
    secondPalette = new wxPanel(panel);
    ok = new wxButton(panel, wxID_ANY, "Ok");
    ok->Disable();
    // applyOkRule fetches the button from the state, so it must be stored before any handler can
    // run.
    State::setOkButton(ok, state);
    copyMode =
        new wxRadioBox(panel, wxID_ANY, "What to copy automatically from LHS to RHS ?",
                       wxDefaultPosition, wxDefaultSize, 4, kCopyModes, 1, wxRA_SPECIFY_COLS);
    copyMode->SetSelection(copyModeIndex(CopyLHS2RHS::JustInterface));
    cancel = new wxButton(panel, wxID_ANY, "Cancel");
    copyMode->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) {
        SafetyNet::safetyNet(frame_, [this] { copyModeSelected(); });
    });
    // Both palettes get the same kind of callback; the flag alone tells chooseSymbol which of the
    // two choices to set.
    reallyBuildVisiblePalette(
        wizardSymbols_, firstPalette, state,
        [this](const std::string& name, const State::State&) { chooseSymbol(true, name); });
    reallyBuildVisiblePalette(
        wizardSymbols_, secondPalette, state,
        [this](const std::string& name, const State::State&) { chooseSymbol(false, name); });
    layOut(panel);
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        SafetyNet::safetyNet(frame_, [this] {
            // The names are read again at the press. If either is missing, the dialog stays open
            // and no answer is stored.
            const auto first = State::getShape1(state_), second = State::getShape2(state_);
            if (!first || !second) return;
            // Stored before the dialog ends, because chooseAgentsDialog reads it as soon as
            // ShowModal returns.
            result_ = WizardAnswer{*first, *second, copyModeOfIndex(copyMode->GetSelection())};
            CommonIO::endModal(*this, wxID_OK);
        });
    });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        result_.reset();
        CommonIO::endModal(*this, wxID_CANCEL);
    });
}

// Runs after both palettes are filled, so their buttons are there when the layout is worked out.
// The order of the Add calls is the order from top to bottom.
void RuleWizardDialog::layOut(wxPanel* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY, "Choose one symbol in each palette."));
    column->AddSpacer(5);
    column->Add(firstPalette);
    column->AddSpacer(5);
    column->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxSize(350, -1)));
    column->AddSpacer(5);
    column->Add(secondPalette);
    column->AddSpacer(5);
    column->Add(copyMode);
    column->AddSpacer(5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok);
    buttons->AddSpacer(5);
    buttons->Add(cancel);
    column->Add(buttons);
    CommonIO::layOutDialog(*this, panel, column, 10);
}

// The choice must be in the state before applyOkRule runs, as that is where it looks.
void RuleWizardDialog::chooseSymbol(bool first, const std::string& name) {
    (first ? State::setShape1 : State::setShape2)(name, state_);
    applyOkRule();
}

void RuleWizardDialog::applyOkRule() {
    State::getOkButton(state_)->Enable(okAllowed(State::getShape1(state_), State::getShape2(state_),
                                                 copyModeOfIndex(copyMode->GetSelection())));
}

// A second symbol chosen earlier stays in the state when the mode changes. If it has no template,
// Ok is disabled in the template mode until one of the offered symbols is chosen.
void RuleWizardDialog::copyModeSelected() {
    const CopyLHS2RHS mode = copyModeOfIndex(copyMode->GetSelection());
    applyOkRule();
    if (mode != CopyLHS2RHS::DefaultRule) {
        // The three other modes offer every wizard symbol again, which undoes the narrowing by the
        // template mode.
        refillSecond(wizardSymbols_);
        return;
    }
    const Palette::Palette templates = templateSymbols(wizardSymbols_);
    if (Palette::shapes(templates).empty()) {
        wxMessageDialog(frame_, "No rules defined for any of the symbols in the pallete",
                        "Not Defined", wxOK | wxICON_ERROR)
            .ShowModal();
        copyMode->SetSelection(copyModeIndex(CopyLHS2RHS::JustInterface));
        return;
    }
    refillSecond(templates);
}

// The dialog keeps its size; the second palette only shows other buttons.
void RuleWizardDialog::refillSecond(const Palette::Palette& symbols) {
    // The old sizer and the old buttons go first; otherwise the new buttons would be added beside
    // them.
    secondPalette->SetSizer(nullptr);
    secondPalette->DestroyChildren();
    // The buttons go into a fresh inner panel, while secondPalette itself stays the same window
    // and keeps its place in the dialog's column.
    auto* inner = new wxPanel(secondPalette);
    reallyBuildVisiblePalette(
        symbols, inner, state_,
        [this](const std::string& name, const State::State&) { chooseSymbol(false, name); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner);
    secondPalette->SetSizer(sizer);
    secondPalette->Layout();
}

std::optional<WizardAnswer> chooseAgentsDialog(const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    const Palette::Palette palette =
        Document::getPalette(PersistentDocument::getDocument(State::getDocument(state)));
    // Tested on the filtered palette, so one holding nothing but the interface symbol counts as
    // empty and the dialog is not opened.
    if (Palette::shapes(wizardSymbols(palette)).empty()) {
        wxMessageDialog(frame, "There are no symbols other than interface one.\nAdd symbol first.",
                        "No symbols", wxOK | wxICON_WARNING)
            .ShowModal();
        return std::nullopt;
    }
    RuleWizardDialog dialog(frame, palette, state);
    // Cancel and the close box both end here, whatever names are still in the state.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.result();
}

void createRuleItem(const InfoKind::Infos& infos, wxFrame*, const State::State& state) {
    const std::optional<WizardAnswer> answer = chooseAgentsDialog(state);
    if (!answer) return;
    // Read after the dialog, whose symbol buttons may have removed a symbol.
    const Palette::Palette palette =
        Document::getPalette(PersistentDocument::getDocument(State::getDocument(state)));
    // wizardRule is evaluated as an argument, so an error it throws comes before addNewRuleItem is
    // entered and no rule is added.
    addNewRuleItem(infos, false, state,
                   wizardRule(infos.globalInfo, infos.blankNode, infos.blankEdge, palette,
                              answer->first, answer->second, answer->mode));
}

}  // namespace CommonUI
