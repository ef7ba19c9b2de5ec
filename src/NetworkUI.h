// The main window: built in one pass at start-up and tied to the application state.
#pragma once

#include "InfoKind.h"
#include "Operations.h"
#include "State.h"

namespace NetworkUI {

// Builds and shows the main window: the frame, its panels and splitters, the page setup dialog,
// the three canvases with their handlers, the copy buttons, the log pane (the target of every
// log message), the menus, the document store with its hooks, the interface palette, the first
// rule "Rule 1", the side panels and the reduction box. Called once; a failure is not caught.
void create(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
            const InfoKind::GlobalForms& globalForms, const State::State& state,
            const InfoKind::Unit& globalInfo, const InfoKind::IntList& blankNode,
            const InfoKind::IntList& blankEdge, const Operations::GraphOps& graphOps);

}  // namespace NetworkUI
