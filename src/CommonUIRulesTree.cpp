/*
 * Shows the document's rules as tree items and turns the user's actions on them into rule
 * commands. An item carries a label, possibly cut, and the whole name as item data; lookups go
 * through the whole name. Events enter at onTreeEvent, which passes them to a handler by type: a
 * selection sets the active rule, a finished label edit leads to renameRuleItem, and a right click
 * builds a popup whose commands add, rename or remove. Code that selects an item must have its
 * name in place first, since the selection handler reads it.
 */
#include "CommonUIRulesTree.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "Common.h"
#include "CommonIOUI.h"
#include "CommonUIRules.h"
#include "CommonUIWizard.h"
#include "RuleCommands.h"
#include "SafetyNetUI.h"
#include "StateUtil.h"

namespace CommonUI {

namespace {

// The whole rule name attached to an item. The tree control owns this data and deletes it together
// with the item, which is why it is created with a plain new and not held elsewhere.
struct RuleName : wxTreeItemData {
    explicit RuleName(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Label and data change together; with a new label alone, the commands would go on acting on the
// old name.
void setRuleItemName(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& name) {
    tree->SetItemText(item, wxString::FromUTF8(Common::shownText(name)));
    tree->SetItemData(item, new RuleName(name));
}

// A problem other than InUse gets the text about characters, which leaves the name itself out.
std::string refusal(RuleCommands::NameProblem problem, const std::string& name) {
    if (problem == RuleCommands::NameProblem::InUse)
        return "Already exists one rule with name \"" + name +
               "\".\n Please choose a different identifier.";
    return "The name holds characters that cannot be stored.\n Please choose a different "
           "identifier.";
}

void onSelectionChanged(wxTreeCtrl* tree, const State::State& state, wxTreeEvent& event) {
    // Skipped before the early returns, so the control's own handling goes on in each case.
    event.Skip();
    if (!event.GetItem().IsOk()) return;
    wxBusyCursor busy;
    std::string name = ruleItemName(tree, event.GetItem());
    // Selecting the root leaves the active rule as it was.
    if (name == kRulesRoot) return;
    State::setActiveRule(name, state);
    StateUtil::repaintAll(state);
}

// The toolkit does not always carry the label in the event; the item does.
void onBeginLabelEdit(wxTreeCtrl* tree, wxTreeEvent& event) {
    // The root is recognised by its label, so an edit of that label must not begin.
    if (ruleItemName(tree, event.GetItem()) == kRulesRoot)
        event.Veto();
    else
        event.Skip();
}

// A vetoed event must count as handled (not skipped), or the control takes the label anyway. A
// label left as shown keeps the name, even one shown cut.
void onEndLabelEdit(wxTreeCtrl* tree, const State::State& state, wxTreeEvent& event) {
    const std::string edited = event.GetLabel().utf8_string();
    const bool unchanged = edited == Common::shownText(ruleItemName(tree, event.GetItem()));
    // The order of the tests matters: a cancelled or unchanged edit stops before renameRuleItem,
    // which would otherwise change the document or show a warning.
    if (!event.IsEditCancelled() && !unchanged &&
        !renameRuleItem(tree, event.GetItem(), edited, state))
        event.Veto();
    else
        event.Skip();
}

void onRightClick(const InfoKind::Infos& infos, wxTreeCtrl* tree, const State::State& state,
                  wxTreeEvent& event) {
    event.Skip();
    if (!event.GetItem().IsOk()) return;
    // The menu is made for the item that was clicked, which need not be the selected one.
    std::vector<PopupItem> items = treePopupItems(infos, tree, event.GetItem(), state);
    popupItems(State::getNetworkFrame(state), items);
}

}  // namespace

wxTreeItemId appendRuleItem(wxTreeCtrl* tree, const wxTreeItemId& root, const std::string& name) {
    // The data is passed along with the new item, so its name can be read as soon as it is
    // selected. The two image arguments are for the normal and the selected state.
    return tree->AppendItem(root, wxString::FromUTF8(Common::shownText(name)), noImage, noImage,
                            new RuleName(name));
}

std::string ruleItemName(wxTreeCtrl* tree, const wxTreeItemId& item) {
    // An item without data gives a null pointer, which the cast passes on, and the label is used
    // instead. The result is a copy and outlives the item.
    if (const auto* data = dynamic_cast<const RuleName*>(tree->GetItemData(item)))
        return data->name;
    return tree->GetItemText(item).utf8_string();
}

void addRules2Tree(const InfoKind::Infos&, wxTreeCtrl* tree, const wxTreeItemId& root,
                   const State::State& state) {
    Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
    tree->DeleteChildren(root);
    for (const std::string& name : INRules::rulesNames(Document::getRules(doc)))
        appendRuleItem(tree, root, name);
    wxTreeItemId last = tree->GetLastChild(root);
    if (!last.IsOk()) return;
    // Set directly and not left to the selection event. For rules A, B and C, C is already active
    // when its item is selected, and the handler then merely sets it again.
    State::setActiveRule(ruleItemName(tree, last), state);
    tree->SelectItem(last);
}

void reAddRules2Tree(const InfoKind::Infos& infos, const State::State& state) {
    wxTreeCtrl* tree = State::getTree(state);
    addRules2Tree(infos, tree, tree->GetRootItem(), state);
}

void updateTreeSelection(const State::State& state) {
    wxTreeCtrl* tree = State::getTree(state);
    wxTreeItemId last = tree->GetLastChild(tree->GetRootItem());
    // The rule becomes active only through the event this causes. An item that is selected already
    // may cause none, so a caller that depends on it sets the active rule itself, as
    // removeRuleItem does.
    if (last.IsOk()) tree->SelectItem(last);
}

void onTreeEvent(const InfoKind::Infos& infos, wxTreeCtrl* tree, const State::State& state,
                 wxTreeEvent& event) {
    // Event types of the toolkit are not compile-time constants, so they are compared one after
    // another and cannot be switch labels.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_TREE_SEL_CHANGED)
        onSelectionChanged(tree, state, event);
    else if (type == wxEVT_TREE_BEGIN_LABEL_EDIT)
        onBeginLabelEdit(tree, event);
    else if (type == wxEVT_TREE_END_LABEL_EDIT)
        onEndLabelEdit(tree, state, event);
    else if (type == wxEVT_TREE_ITEM_RIGHT_CLICK)
        onRightClick(infos, tree, state, event);
    else
        event.Skip();
}

std::vector<PopupItem> treePopupItems(const InfoKind::Infos& infos, wxTreeCtrl* tree,
                                      const wxTreeItemId& item, const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    const std::string name = ruleItemName(tree, item);
    if (name == kRulesRoot) {
        // The commands run after this function has returned, so they capture by value and hold
        // their own copies of infos, state, name and item.
        return {{"Add new rule",
                 [=] {
                     SafetyNet::safetyNet(frame, [&] {
                         // With rename set, the name the initial rule comes with is replaced by a
                         // free one.
                         addNewRuleItem(
                             infos, true, state,
                             INRule::initial(infos.globalInfo, infos.blankNode, infos.blankEdge));
                     });
                 }},
                {"Create new Interaction Net rule", [=] {
                     SafetyNet::safetyNet(frame, [&] { createRuleItem(infos, frame, state); });
                 }}};
    }
    // The popup still holds the pointer and the focus while its command runs; the edit starts
    // once it is gone.
    return {{"Rename rule", [=] { tree->CallAfter([=] { tree->EditLabel(item); }); }},
            {"Remove rule", [=] {
                 SafetyNet::safetyNet(frame, [&] { removeRuleItem(infos, state, name, item); });
             }}};
}

bool renameRuleItem(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& newName,
                    const State::State& state) {
    const std::string oldName = ruleItemName(tree, item);
    // An unchanged name counts as success without an undo entry, and the check below does not find
    // the rule's own name in use.
    if (newName == oldName) return true;
    auto handle = State::getDocument(state);
    wxFrame* frame = State::getNetworkFrame(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    // Checked before anything changes: a refusal leaves document, canvas and tree as they were,
    // and the false result makes onEndLabelEdit veto the edit.
    if (auto problem = RuleCommands::renameProblem(newName, Document::getRules(doc))) {
        wxMessageDialog(frame, CommonIO::shown(refusal(*problem, newName)), "Warning",
                        wxOK | wxICON_EXCLAMATION)
            .ShowModal();
        return false;
    }
    // Must be read before the active rule is set to the new name further down, after which the
    // comparison would tell nothing.
    const bool wasActive = State::findActiveRule(state) == oldName;
    PersistentDocument::updateDocument(
        "change rule name",
        [&](const Document::Document& d) { return RuleCommands::renameRule(oldName, newName, d); },
        handle);
    // A canvas that shows a side of this rule refers to it by name, so it has to move to the new
    // name along with the document.
    State::setActiveCanvas(
        RuleCommands::renameCanvas(State::getActiveCanvas(state), oldName, newName), state);
    // The selection below reads the item's name.
    setRuleItemName(tree, item, newName);
    // Set directly because a rule that was active already gets no selection event here.
    State::setActiveRule(newName, state);
    if (!wasActive) tree->SelectItem(item);
    StateUtil::repaintAll(state);
    return true;
}

}  // namespace CommonUI
