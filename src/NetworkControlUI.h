// The editing operations as the dispatch and the popup menus call them: each reads the document
// store, the active canvas and the drag state afresh, changes the document through the pure
// operations of NetworkControl (an undoable step with its label, or a superficial change for
// selections and the later steps of a drag), asks through dialogs where it must, and repaints
// the three canvases. Points are in centimetres on the active canvas.
#pragma once

#include <wx/window.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "InfoKind.h"
#include "NetworkControl.h"
#include "State.h"

namespace NetworkControl {

// Superficial: the selection replaced (the canvas of each is the active canvas); repaint.
void select(const Document::Selection& selection, const State::State& state);
void selectNothing(const State::State& state);
void selectNode(int node, const State::State& state);
void selectPort(int node, const std::optional<std::string>& port, const State::State& state);
void selectEdge(int edge, const State::State& state);
void selectVia(int edge, int via, const State::State& state);
void selectMultiple(const std::optional<std::pair<Point, Point>>& band,
                    const std::vector<int>& nodes, const std::vector<ViaRef>& vias,
                    const State::State& state);

// Left press: the drag starts (not moved); the node, control point or band becomes the
// selection. A multiple selection keeps its selection and is not repainted.
void pickupNode(int node, const std::optional<std::string>& port, const Point& p,
                const State::State& state);
void pickupVia(int edge, int via, const Point& p, const State::State& state);
void pickupMultiple(const std::vector<int>& nodes, const std::vector<ViaRef>& vias, const Point& p,
                    const State::State& state);
void pickupArea(const Point& p, const State::State& state);

// Motion with the left button held: the first step that moves something is the undoable
// "move node" or "move control point"; the later ones are superficial. A band only selects.
// Each fails when no drag is in progress.
void dragNode(int node, const Point& p, const State::State& state);
void dragVia(int edge, int via, const Point& p, const State::State& state);
void dragMultiple(const std::vector<int>& nodes, const std::vector<ViaRef>& vias, const Point& p,
                  const State::State& state);
void dragArea(const Point& p, const State::State& state);

// Left release: the final positions set superficially when the drag moved anything; the drag
// ends.
void dropNode(bool moved, int node, const Point& anchor, const Point& p, const State::State& state);
void dropVia(bool moved, int edge, int via, const Point& anchor, const Point& p,
             const State::State& state);
void dropMultiple(bool moved, const std::vector<int>& nodes, const std::vector<ViaRef>& vias,
                  const Point& anchor, const Point& p, const State::State& state);
void dropArea(const Point& anchor, const Point& p, const State::State& state);

// "add node on <canvas>", "add edge" (stored also when the net refuses the edge), "add control
// point to edge" (nothing off the selected edge), "add mapping to rule <name>".
void createNode(const InfoKind::InfoKind& nodeKind, const Point& p, const State::State& state);
void createEdge(const InfoKind::InfoKind& edgeKind, int fromNode, const std::string& fromPort,
                int toNode, const std::string& toPort, const State::State& state);
void createVia(const Point& p, const State::State& state);
void createMapping(const std::string& rule, int lhsNode, int rhsNode, const State::State& state);

// On the live selection of the active canvas only. "rename node" after the "Rename node"
// dialog (a name that a document file cannot hold is refused); "edit node info" or "edit edge
// info" after the info dialog and its warnings; "move label"; the deletion's own label.
void renameNode(wxWindow* parent, const State::State& state);
void reinfoNodeOrEdge(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
                      wxWindow* parent, const State::State& state);
void changeNamePosition(bool above, const State::State& state);
void deleteSelection(const State::State& state);

}  // namespace NetworkControl
