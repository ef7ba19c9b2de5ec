// The four popup menus of a canvas: for a node, a control point, an edge and empty canvas. Each
// is built for one right click, shown at the mouse pointer over the main frame through the
// state's popup function, and destroyed when it closes; the chosen item's command then runs on
// the active canvas and its selection.
#pragma once

#include <wx/frame.h>

#include "InfoKind.h"
#include "Math.h"
#include "State.h"

namespace ContextMenu {

// "Label above (up arrow)", "Label below (down arrow)" (radio items, by the node's flag),
// "Rename (r)", a separator, "Delete (Del)".
void node(int node, wxFrame* frame, const State::State& state);
// "Delete control point (Del)".
void via(wxFrame* frame, const State::State& state);
// "Add control point" at the click point, "Delete edge (Del)", "Reduce active pair" (enabled
// only for an active pair of the main net: one reduction step on it).
void edge(const InfoKind::Infos& infos, wxFrame* frame, const Math::DoublePoint& p,
          const State::State& state, bool activePair);
// "Add node (shift-click)" at the click point.
void canvas(const InfoKind::Infos& infos, wxFrame* frame, const Math::DoublePoint& p,
            const State::State& state);

}  // namespace ContextMenu
