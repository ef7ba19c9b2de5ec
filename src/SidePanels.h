// The side panels' contents: the rules tree with its two buttons, the palette area with the
// "Create new symbol" button, and the reduction box's controls.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>

#include "InfoKind.h"
#include "State.h"

namespace SidePanels {

struct RulesPanel {
    wxTreeCtrl* tree = nullptr;
    wxButton* addRule = nullptr;
    wxButton* ruleWizard = nullptr;
};
// The rules tree in the panel (stored in the state) with the root "Rules" and one item per rule
// (the last selected and made the active rule), expanded, its events handled from then on; the
// buttons "Add new rule" and "Rule creation wizard" with their commands. The frame's layout
// places them.
RulesPanel buildRulesPanel(wxPanel* rulesPanel, wxFrame* frame, const State::State& state,
                           const InfoKind::Infos& infos);

// The button "Create new symbol" in the palette area, and the area's layout: a column with gap
// 5 of the button and the palette panel, which takes the rest of the area.
wxButton* buildPaletteArea(wxPanel* paletteArea, wxScrolledWindow* palettePanel,
                           const State::State& state);

struct ReductionBox {
    wxButton* reduce = nullptr;
    wxButton* stop = nullptr;
    wxRadioBox* strategy = nullptr;
    wxRadioBox* steps = nullptr;
};
// "Reduce" (enabled, stored in the state), "Stop" (disabled), the radio boxes "Strategy" (the
// strategies in order, the second selected) and "Steps" ("one" selected) in the net panel, with
// their handlers: Reduce runs the reduction with the chosen strategy, repeated for "many", and
// refuses while a run is in progress; Stop ends a repeated run after its current step;
// "Manual selection" fixes Steps at "one". The frame's layout places them.
ReductionBox buildReductionBox(wxPanel* netPanel, const InfoKind::Infos& infos,
                               const State::State& state);

}  // namespace SidePanels
