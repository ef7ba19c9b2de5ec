/*
 * Carries out mouse and key events on the canvas. A press is converted from pixels to a logical
 * point, turned into a decision against the active canvas and current document, and dispatched to
 * the matching editing operation. A left drag spans several calls: the press picks up, each move
 * and the release find their target again through the selection, and the release clears the stored
 * drag. Moves and releases without a stored drag are ignored.
 */
#include "GUIEventsUI.h"

#include "Common.h"
#include "CommonIOUI.h"
#include "ContextMenu.h"
#include "NetworkControlUI.h"

namespace GUIEvents {

namespace {

using Common::Overloaded;

// Returned by value, so a decision is made on one document value; as a temporary in the calls
// below it lasts until the dispatch has finished.
Doc current(const State::State& state) {
    return PersistentDocument::getDocument(State::getDocument(state));
}

// The dispatch only ever enables the button.
void enableReduce(bool activePair, const State::State& state) {
    if (activePair) State::getReduceButton(state)->Enable();
}

// Selects the item under the pointer before its menu is opened, so that menu commands working on
// the selection meet the item that was pressed. On empty canvas the selection is not touched here.
void rightDown(const InfoKind::Infos& infos, const Point& p, wxFrame* frame,
               const State::State& state) {
    std::visit(Overloaded{[&](const NodeHit& h) {
                              // The port may be empty when the press hit the node's body; it is
                              // passed on as it is.
                              NetworkControl::selectPort(h.node, h.port, state);
                              ContextMenu::node(h.node, frame, state);
                          },
                          [&](const ViaHit& h) {
                              NetworkControl::selectVia(h.edge, h.via, state);
                              ContextMenu::via(frame, state);
                          },
                          [&](const EdgeHit& h) {
                              enableReduce(h.activePair, state);
                              NetworkControl::selectEdge(h.edge, state);
                              // The active-pair flag goes to the menu as well as to the button, so
                              // both follow from the same hit test.
                              ContextMenu::edge(infos, frame, p, state, h.activePair);
                          },
                          [&](const NothingHit&) { ContextMenu::canvas(infos, frame, p, state); }},
               hitAt(p, State::getActiveCanvas(state), current(state)));
}

}  // namespace

// Hit tests and stored positions use logical coordinates, so raw pixels must pass through here
// first; otherwise the result would depend on the screen's resolution.
Point clickPoint(const Math::IntPoint& pixels) {
    return CommonIO::screenToLogicalPoint(CommonIO::getScreenPPI(), pixels);
}

void mouseDown(const InfoKind::Infos& infos, bool left, const Math::IntPoint& pixels,
               wxFrame* frame, const State::State& state) {
    Point p = clickPoint(pixels);
    // Any button other than the left counts as the right one here, and nothing is picked up.
    if (!left) return rightDown(infos, p, frame, state);
    std::visit(
        Overloaded{[&](const NodeHit& h) { NetworkControl::pickupNode(h.node, h.port, p, state); },
                   [&](const ViaHit& h) { NetworkControl::pickupVia(h.edge, h.via, p, state); },
                   [&](const EdgeHit& h) {
                       // The press can enable the button but not disable it: an edge that is no
                       // active pair leaves the button's state alone.
                       enableReduce(h.activePair, state);
                       NetworkControl::selectEdge(h.edge, state);
                   },
                   [&](const PickupMultiple& m) {
                       // The group's members are passed along with the press point, so the whole
                       // group is picked up at once.
                       NetworkControl::pickupMultiple(m.nodes, m.vias, p, state);
                   },
                   [&](const PickupArea&) { NetworkControl::pickupArea(p, state); }},
        leftPress(p, State::getActiveCanvas(state), current(state)));
}

void leftMouseDownWithShift(const InfoKind::Infos& infos, const Math::IntPoint& pixels,
                            const State::State& state) {
    Point p = clickPoint(pixels);
    std::visit(
        Overloaded{[&](const CreateEdge& e) {
                       // The selected port is the start of the new edge and the pressed one its
                       // end.
                       NetworkControl::createEdge(infos.edge, e.fromNode, e.fromPort, e.toNode,
                                                  e.toPort, state);
                   },
                   [&](const CreateMapping& m) {
                       NetworkControl::createMapping(m.rule, m.lhsNode, m.rhsNode, state);
                   },
                   [&](const NodeHit& h) { NetworkControl::selectPort(h.node, h.port, state); },
                   [&](const SelectEdge& e) { NetworkControl::selectEdge(e.edge, state); },
                   [&](const CreateNode&) { NetworkControl::createNode(infos.node, p, state); }},
        shiftPress(p, State::getActiveCanvas(state), current(state)));
}

void leftMouseDownWithMeta(const Math::IntPoint& pixels, const State::State& state) {
    auto selection = metaPress(clickPoint(pixels), State::getActiveCanvas(state), current(state));
    // An empty result means that no node or control point was hit, and the selection then stays as
    // it was.
    if (selection) NetworkControl::select(*selection, state);
}

void leftMouseUp(const Math::IntPoint& pixels, const State::State& state) {
    auto drag = State::getDragging(state);
    // Nothing was picked up, so there is nothing to drop, and the selection is not cleared either.
    if (!drag) return;
    Point p = clickPoint(pixels);
    // Named copies, not a structured binding: clang 14, which builds the fuzz targets, cannot
    // capture one in the lambdas below.
    const bool moved = drag->moved;
    // Where the drag began. Together with the release point it gives the drop operations both ends
    // of the movement.
    const Point anchor = drag->anchor;
    std::visit(
        Overloaded{
            [&](const NodeHit& h) { NetworkControl::dropNode(moved, h.node, anchor, p, state); },
            [&](const ViaHit& h) {
                NetworkControl::dropVia(moved, h.edge, h.via, anchor, p, state);
            },
            [&](const PickupMultiple& m) {
                NetworkControl::dropMultiple(moved, m.nodes, m.vias, anchor, p, state);
            },
            [&](const DragArea&) { NetworkControl::dropArea(anchor, p, state); },
            [&](const DragNone&) { NetworkControl::selectNothing(state); }},
        dragTarget(State::getActiveCanvas(state), current(state)));
    // Whatever the release did: a drag left behind would let a later press move items without
    // an undo entry.
    State::setDragging(std::nullopt, state);
}

void leftMouseDrag(const Math::IntPoint& pixels, const State::State& state) {
    // Without this check, moving with the button held after a press that started no drag would
    // move whatever is selected.
    if (!State::getDragging(state)) return;
    Point p = clickPoint(pixels);
    // The target is worked out anew on each move, from a freshly fetched document, because the
    // previous step may have changed it. The anchor is left for the release.
    std::visit(
        Overloaded{[&](const NodeHit& h) { NetworkControl::dragNode(h.node, p, state); },
                   [&](const ViaHit& h) { NetworkControl::dragVia(h.edge, h.via, p, state); },
                   [&](const PickupMultiple& m) {
                       NetworkControl::dragMultiple(m.nodes, m.vias, p, state);
                   },
                   [&](const DragArea&) { NetworkControl::dragArea(p, state); },
                   [&](const DragNone&) { NetworkControl::selectNothing(state); }},
        dragTarget(State::getActiveCanvas(state), current(state)));
}

void f2Key(wxFrame* frame, const State::State& state) {
    NetworkControl::renameNode(frame, state);
}
// Same action as F2; a change to one key should be matched in the other.
void pressRKey(wxFrame* frame, const State::State& state) {
    NetworkControl::renameNode(frame, state);
}
void pressIKey(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state) {
    NetworkControl::reinfoNodeOrEdge(infos.node, infos.edge, frame, state);
}
// The flag is the direction: true here for up, false in downKey.
void upKey(const State::State& state) {
    NetworkControl::changeNamePosition(true, state);
}
void downKey(const State::State& state) {
    NetworkControl::changeNamePosition(false, state);
}
// Backspace and Delete share one operation, which works on the current selection and needs no
// position.
void backspaceKey(const State::State& state) {
    NetworkControl::deleteSelection(state);
}
void deleteKey(const State::State& state) {
    NetworkControl::deleteSelection(state);
}

}  // namespace GUIEvents
