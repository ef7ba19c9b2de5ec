// The rule-list commands of the main window: the first rule of a new document, adding and
// removing rules with the rules tree in step, and the copy of the active rule's left-hand side
// to its right-hand side.
#pragma once

#include <wx/treectrl.h>
#include <wx/window.h>

#include <string>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// With no rule in the document: adds "Rule 1" with empty sides and no mapping, without an undo
// entry, and makes it the active rule; otherwise the first rule becomes active. The rules tree
// is not touched.
void initializeRules(const InfoKind::Infos& infos, const State::State& state);

// Appends the rule as one undoable step, under the first free name "Rule N" when rename is set
// or under its own name otherwise, and selects its new tree item, which makes it active.
void addNewRuleItem(const InfoKind::Infos& infos, bool rename, const State::State& state,
                    const INRule::INRule& rule);

// After the user confirms: deletes the rule's tree item, selects the last item (its rule becomes
// active) and removes the first rule of that name as one undoable step. The last rule cannot be
// removed.
void removeRuleItem(const InfoKind::Infos& infos, const State::State& state,
                    const std::string& name, const wxTreeItemId& item);

// Copies the active rule's left-hand side (whole, or its interface agents alone) to its
// right-hand side as one undoable step, after asking when the right-hand side has nodes; then
// repaints and makes that right-hand side the active canvas.
void lhs2rhsItem(bool whole, const State::State& state);

}  // namespace CommonUI
