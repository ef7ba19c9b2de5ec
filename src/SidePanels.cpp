#include "SidePanels.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "CommonIOUI.h"
#include "CommonUIRules.h"
#include "CommonUIRulesTree.h"
#include "CommonUISymbol.h"
#include "CommonUIWizard.h"
#include "INReductionStrategies.h"
#include "INReductionUI.h"
#include "INRules.h"
#include "SafetyNetUI.h"

namespace SidePanels {

namespace {

const wxEventTypeTag<wxTreeEvent> kTreeEvents[] = {
    wxEVT_TREE_SEL_CHANGED,      wxEVT_TREE_SEL_CHANGING,      wxEVT_TREE_KEY_DOWN,
    wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MIDDLE_CLICK, wxEVT_TREE_ITEM_EXPANDING,
    wxEVT_TREE_ITEM_EXPANDED,    wxEVT_TREE_ITEM_COLLAPSING,   wxEVT_TREE_ITEM_COLLAPSED,
    wxEVT_TREE_ITEM_ACTIVATED,   wxEVT_TREE_BEGIN_LABEL_EDIT,  wxEVT_TREE_END_LABEL_EDIT,
    wxEVT_TREE_BEGIN_DRAG,       wxEVT_TREE_BEGIN_RDRAG,       wxEVT_TREE_END_DRAG,
    wxEVT_TREE_DELETE_ITEM};

wxButton* button(wxWindow* parent, const char* label, wxFrame* frame,
                 std::function<void()> action) {
    auto* b = new wxButton(parent, wxID_ANY, label);
    b->Bind(wxEVT_BUTTON, [=](wxCommandEvent&) { SafetyNet::safetyNet(frame, [&] { action(); }); });
    return b;
}

}  // namespace

// The tree gets its handler only once filled, so that its first selection reaches no handler.
RulesPanel buildRulesPanel(wxPanel* rulesPanel, wxFrame* frame, const State::State& state,
                           const InfoKind::Infos& infos) {
    auto* tree = new wxTreeCtrl(rulesPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxCLIP_CHILDREN);
    tree->SetWindowStyleFlag(tree->GetWindowStyleFlag() | wxTR_EDIT_LABELS);
    State::setTree(tree, state);
    wxTreeItemId root = tree->AddRoot(CommonUI::kRulesRoot, CommonUI::noImage, CommonUI::noImage);
    CommonUI::addRules2Tree(infos, tree, root, state);
    tree->Expand(root);
    for (const auto& type : kTreeEvents)
        tree->Bind(type,
                   [=](wxTreeEvent& event) { CommonUI::onTreeEvent(infos, tree, state, event); });
    RulesPanel result;
    result.tree = tree;
    result.addRule = button(rulesPanel, "Add new rule", frame, [=] {
        CommonUI::addNewRuleItem(
            infos, true, state,
            INRule::initial(infos.globalInfo, infos.blankNode, infos.blankEdge));
    });
    result.ruleWizard = button(rulesPanel, "Rule creation wizard", frame,
                               [=] { CommonUI::createRuleItem(infos, frame, state); });
    return result;
}

// The button's command reports its own refusals and runs outside the safety net. The palette
// panel takes the rest of the area and centres its buttons itself, scrolling to those that do
// not fit.
wxButton* buildPaletteArea(wxPanel* paletteArea, wxScrolledWindow* palettePanel,
                           const State::State& state) {
    auto* button = new wxButton(paletteArea, wxID_ANY, "Create new symbol");
    button->Bind(wxEVT_BUTTON, [state](wxCommandEvent&) { CommonUI::createNewAgentItem(state); });
    auto* column = new wxFlexGridSizer(2, 1, 5, 0);
    column->AddGrowableCol(0);
    column->Add(button, 0, wxALIGN_LEFT);
    column->AddGrowableRow(1);
    palettePanel->SetMinSize(wxSize(0, 0));
    column->Add(palettePanel, 1, wxEXPAND);
    CommonIO::setLayout(paletteArea, column);
    return button;
}

namespace {

// The strategy the radio box shows: the choices are the strategy list, in its order.
const std::string& chosenStrategy(const ReductionBox& box) {
    return INReductionStrategies::strategiesList()
        .at(static_cast<std::size_t>(box.strategy->GetSelection()))
        .name;
}

// "Manual selection" reduces the one edge the user selected: always one step.
void changeStrategyItem(const ReductionBox& box) {
    if (chosenStrategy(box) == INReductionStrategies::kManualSelection) {
        box.steps->Disable();
        box.steps->SetSelection(0);
    } else {
        box.steps->Enable();
        box.reduce->Enable();
    }
}

// A click during a run does nothing: the button comes back on during a run (Stop, a click on
// an active pair), and a second run inside the first would reset the continue flag.
void reduceItem(const InfoKind::Infos& infos, const ReductionBox& box, const State::State& state) {
    if (State::getReducing(state)) return;
    box.reduce->Disable();
    box.stop->Enable();
    box.strategy->Disable();
    box.steps->Disable();
    State::setContinueReduction(true, state);
    const bool repeat = box.steps->GetSelection() == 1;
    INReduction::globalReduce(infos, chosenStrategy(box), repeat, state);
    box.stop->Disable();
    box.strategy->Enable();
    changeStrategyItem(box);
    box.reduce->Enable();
}

void stopReductionItem(const ReductionBox& box, const State::State& state) {
    State::stopReduction(state);
    box.stop->Disable();
    box.reduce->Enable();
}

}  // namespace

// The three handlers run outside the safety net: the reduction reports its own failures.
ReductionBox buildReductionBox(wxPanel* netPanel, const InfoKind::Infos& infos,
                               const State::State& state) {
    auto* reduce = new wxButton(netPanel, wxID_ANY, "Reduce");
    State::setReduceButton(reduce, state);
    auto* stop = new wxButton(netPanel, wxID_ANY, "Stop");
    stop->Disable();
    wxArrayString strategies;
    for (const auto& s : INReductionStrategies::strategiesList())
        strategies.Add(wxString::FromUTF8(s.name));
    auto* strategy = new wxRadioBox(netPanel, wxID_ANY, "Strategy", wxDefaultPosition,
                                    wxDefaultSize, strategies, 1, wxRA_SPECIFY_COLS);
    strategy->SetSelection(1);
    const wxString counts[] = {"one", "many"};
    auto* steps = new wxRadioBox(netPanel, wxID_ANY, "Steps", wxDefaultPosition, wxDefaultSize, 2,
                                 counts, 1, wxRA_SPECIFY_COLS);
    steps->SetSelection(0);
    const ReductionBox box{reduce, stop, strategy, steps};
    reduce->Bind(wxEVT_BUTTON, [=](wxCommandEvent&) { reduceItem(infos, box, state); });
    stop->Bind(wxEVT_BUTTON, [=](wxCommandEvent&) { stopReductionItem(box, state); });
    strategy->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) { changeStrategyItem(box); });
    return box;
}

}  // namespace SidePanels
