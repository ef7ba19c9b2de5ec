// The rule creation wizard of the main window: a dialog that asks for the two symbols of a new
// rule's active pair and for what to copy into its right-hand side, and the command that adds
// the rule it describes.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>

#include <optional>
#include <string>

#include "CommonUIWizardChoice.h"
#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

struct WizardAnswer {
    std::string first;
    std::string second;
    CopyLHS2RHS mode;
    bool operator==(const WizardAnswer&) const = default;
};

// The modal dialog "Rule creation wizard". Its handlers keep the two choices and the Ok button
// in the application state; the widgets are public for the handlers and tests.
class RuleWizardDialog : public wxDialog {
  public:
    // Clears both choices and stores the Ok button in the state. The palette is the document's.
    RuleWizardDialog(wxFrame* frame, const Palette::Palette& palette, const State::State& state);

    // The answer that Ok gave; nothing before it, after Cancel or the close box.
    const std::optional<WizardAnswer>& result() const { return result_; }

    wxPanel* firstPalette = nullptr;
    wxPanel* secondPalette = nullptr;
    wxRadioBox* copyMode = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;

  private:
    void layOut(wxPanel* panel);
    void chooseSymbol(bool first, const std::string& name);
    void copyModeSelected();
    void refillSecond(const Palette::Palette& symbols);
    void applyOkRule();

    wxFrame* frame_;
    Palette::Palette wizardSymbols_;
    State::State state_;
    std::optional<WizardAnswer> result_;
};

// Shows the wizard on the main frame and gives its answer; nothing when cancelled or closed, and
// nothing after the "No symbols" warning when the palette holds only the interface symbol.
std::optional<WizardAnswer> chooseAgentsDialog(const State::State& state);

// Adds the rule that the wizard's answer describes as one undoable step and selects it in the
// rules tree. Cancel adds nothing; the user errors of the rule's construction end it first.
void createRuleItem(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state);

}  // namespace CommonUI
