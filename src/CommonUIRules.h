// The rule-list commands of the main window: the first rule of a new document and the copy of
// the active rule's left-hand side to its right-hand side.
#pragma once

#include <wx/window.h>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// With no rule in the document: adds "Rule 1" with empty sides and no mapping, without an undo
// entry, and makes it the active rule; otherwise the first rule becomes active. The rules tree
// is not touched.
void initializeRules(const InfoKind::Infos& infos, const State::State& state);

// Copies the active rule's left-hand side (whole, or its interface agents alone) to its
// right-hand side as one undoable step, after asking when the right-hand side has nodes; then
// repaints and makes that right-hand side the active canvas.
void lhs2rhsItem(bool whole, const State::State& state);

}  // namespace CommonUI
