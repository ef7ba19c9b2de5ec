/*
 * Each command reads the document through the handle in the state and hands PersistentDocument a
 * function that makes the next document from the current one. The tree, the active rule and the
 * active canvas live outside the document, so each command brings those it affects into step
 * itself. Selecting a tree item is part of that: it runs the tree's selection handler, which sets
 * the active rule and repaints.
 */
#include "CommonUIRules.h"

#include <wx/msgdlg.h>

#include "Common.h"
#include "CommonUIRulesTree.h"
#include "Network.h"
#include "RuleCommands.h"
#include "StateUtil.h"

namespace CommonUI {

void initializeRules(const InfoKind::Infos& infos, const State::State& state) {
    auto handle = State::getDocument(state);
    auto names = INRules::rulesNames(Document::getRules(PersistentDocument::getDocument(handle)));
    if (!names.empty()) {
        State::setActiveRule(names.front(), state);
        return;
    }
    // The rule enters the document before its name is made active, so the active name has a rule
    // behind it.
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& doc) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) {
                    return INRules::addNewEmptyRule("Rule 1", infos.globalInfo, infos.blankNode,
                                                    infos.blankEdge, rules);
                },
                doc);
        },
        handle);
    State::setActiveRule("Rule 1", state);
}

void addNewRuleItem(const InfoKind::Infos&, bool rename, const State::State& state,
                    const INRule::INRule& rule) {
    auto handle = State::getDocument(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    // The name is settled before the update because the undo label, the stored rule and the tree
    // item must all carry the same one.
    const std::string name =
        rename ? RuleCommands::freeRuleName(Document::getRules(doc)) : INRule::getName(rule);
    const INRule::INRule named = INRule::setName(name, rule);
    PersistentDocument::updateDocument(
        "add rule <<" + name + ">>",
        [&](const Document::Document& d) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) { return INRules::addNewRule(named, rules); },
                d);
        },
        handle);
    // The item comes after the update: selecting it fires the selection handler, and a repaint
    // then needs to find the rule in the document.
    wxTreeCtrl* tree = State::getTree(state);
    tree->SelectItem(appendRuleItem(tree, tree->GetRootItem(), name));
}

void removeRuleItem(const InfoKind::Infos&, const State::State& state, const std::string& name,
                    const wxTreeItemId& item) {
    wxFrame* frame = State::getNetworkFrame(state);
    auto handle = State::getDocument(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    // With two rules the removal goes ahead and leaves one; with one it stops here, before the
    // user is asked anything.
    if (Document::getRules(doc).size() <= 1) {
        wxMessageDialog(frame, "You cannot remove the rule because it is the last one.",
                        "Removal forbidden", wxOK | wxICON_EXCLAMATION)
            .ShowModal();
        return;
    }
    wxTreeCtrl* tree = State::getTree(state);
    wxMessageDialog ask(frame,
                        wxString::FromUTF8("Are you sure you want to delete rule \"" +
                                           Common::shownText(name) + "\" ?"),
                        "Rule deletion", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES) return;
    // Deleting the item destroys the name kept in it, so the name passed in must be a copy of its
    // own, as the popup command's is. The item goes first so that the last child found below is
    // one that stays: of A, B and C, removing C selects B, and removing A selects C.
    tree->Delete(item);
    updateTreeSelection(state);
    // When the last item was selected already, no selection event made its rule active.
    wxTreeItemId last = tree->GetLastChild(tree->GetRootItem());
    if (last.IsOk() && ruleItemName(tree, last) != kRulesRoot)
        State::setActiveRule(ruleItemName(tree, last), state);
    // The document loses the rule only after the selection has moved on, so the selection handler
    // that ran meanwhile still worked on the full list.
    PersistentDocument::updateDocument(
        "remove rule " + name,
        [&](const Document::Document& d) { return RuleCommands::removeRule(name, d); }, handle);
    // Edits must not reach a side of the rule that is gone.
    if (RuleCommands::namesMissingRule(State::getActiveCanvas(state),
                                       PersistentDocument::getDocument(handle)))
        State::setActiveCanvas(Document::Net{}, state);
    StateUtil::repaintAll(state);
}

void lhs2rhsItem(bool whole, const State::State& state) {
    auto handle = State::getDocument(state);
    std::string name = State::getActiveRule(state);
    wxFrame* frame = State::getNetworkFrame(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    // This copy of the right-hand side only decides whether to ask. The update below works on the
    // document it is given.
    Network::Network rhs = Document::selectNetwork(doc, Document::RHS{name});
    if (!Network::isEmpty(rhs)) {
        wxMessageDialog ask(frame,
                            "The RHS side of the rule is not empty.\n"
                            "Copying the LHS will make you loosing it.\n"
                            "Do you want to proceed ?",
                            "Non empty RHS", wxOK | wxCANCEL | wxICON_EXCLAMATION);
        if (ask.ShowModal() != wxID_OK) return;
    }
    std::string label =
        (whole ? "copy of LHS to RHS on rule " : "copy of LHS interface to RHS on rule ") + name;
    // Both functions have the same type, so one pointer can hold either and the update is written
    // once.
    auto copy = whole ? INRule::copyLHS2RHS : INRule::copyLHSInterface2RHS;
    PersistentDocument::updateDocument(
        label,
        [&](const Document::Document& d) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) {
                    return INRules::updateRule(name, copy, rules);
                },
                d);
        },
        handle);
    StateUtil::repaintAll(state);
    State::setActiveCanvas(Document::RHS{name}, state);
}

}  // namespace CommonUI
