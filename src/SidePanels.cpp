#include "SidePanels.h"

#include <wx/sizer.h>

#include "INRules.h"

namespace SidePanels {

// The tree's events and the buttons' commands come with the rule commands.
RulesPanel buildRulesPanel(wxPanel* rulesPanel, wxFrame*, const State::State& state,
                           const InfoKind::Infos&) {
    auto* tree = new wxTreeCtrl(rulesPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxCLIP_CHILDREN);
    tree->SetWindowStyleFlag(tree->GetWindowStyleFlag() | wxTR_EDIT_LABELS);
    State::setTree(tree, state);
    wxTreeItemId root = tree->AddRoot("Rules");
    auto doc = PersistentDocument::getDocument(State::getDocument(state));
    wxTreeItemId last;
    for (const std::string& name : INRules::rulesNames(Document::getRules(doc)))
        last = tree->AppendItem(root, wxString::FromUTF8(name));
    if (last.IsOk()) {
        tree->SelectItem(last);
        State::setActiveRule(tree->GetItemText(last).utf8_string(), state);
    }
    tree->Expand(root);
    return {tree, new wxButton(rulesPanel, wxID_ANY, "Add new rule"),
            new wxButton(rulesPanel, wxID_ANY, "Rule creation wizard")};
}

// The button's command comes with the symbol creation dialog.
wxButton* buildPaletteArea(wxPanel* paletteArea, wxPanel* palettePanel, const State::State&) {
    auto* button = new wxButton(paletteArea, wxID_ANY, "Create new symbol");
    auto* column = new wxFlexGridSizer(2, 1, 5, 0);
    column->AddGrowableCol(0);
    column->Add(button, 0, wxALIGN_LEFT);
    column->Add(palettePanel, 0, wxALIGN_CENTER_HORIZONTAL);
    paletteArea->SetAutoLayout(true);
    paletteArea->SetSizer(column);
    column->SetSizeHints(paletteArea);
    return button;
}

// The controls' handlers come with the reduction; the strategy names with its registry.
ReductionBox buildReductionBox(wxPanel* netPanel, const State::State& state) {
    auto* reduce = new wxButton(netPanel, wxID_ANY, "Reduce");
    State::setReduceButton(reduce, state);
    auto* stop = new wxButton(netPanel, wxID_ANY, "Stop");
    stop->Disable();
    const wxString strategies[] = {"Manual selection", "Random", "WRINF"};
    auto* strategy = new wxRadioBox(netPanel, wxID_ANY, "Strategy", wxDefaultPosition,
                                    wxDefaultSize, 3, strategies, 1, wxRA_SPECIFY_COLS);
    strategy->SetSelection(1);
    const wxString counts[] = {"one", "many"};
    auto* steps = new wxRadioBox(netPanel, wxID_ANY, "Steps", wxDefaultPosition, wxDefaultSize, 2,
                                 counts, 1, wxRA_SPECIFY_COLS);
    steps->SetSelection(0);
    return {reduce, stop, strategy, steps};
}

}  // namespace SidePanels
