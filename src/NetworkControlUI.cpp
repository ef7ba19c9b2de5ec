/*
 * Turns presses, drags, releases and menu commands into document changes. An operation reads the
 * active canvas, wraps a pure NetworkControl function as a change from old to new document, and
 * passes it to record or touch, which store it and repaint. A drag runs as pickup, drag steps and
 * drop, linked by the DragState kept in State: its moved flag decides which step becomes undoable,
 * and its anchor turns pointer positions into item positions. Calls that end in a Doc argument,
 * such as createNode inside a lambda, pick the pure overload, not the one that takes a State.
 */
#include "NetworkControlUI.h"

#include <wx/msgdlg.h>

#include <functional>

#include "Common.h"
#include "CommonIOUI.h"
#include "StateUtil.h"

namespace NetworkControl {

namespace {

using Change = std::function<Doc(const Doc&)>;

// Hands back a Doc of its own, so a caller that opens a dialog or stores a change afterwards still
// holds the document as it was at the time of the call.
Doc current(const State::State& state) {
    return PersistentDocument::getDocument(State::getDocument(state));
}

// One undoable step, then the repaint.
void record(const std::string& label, const Change& f, const State::State& state) {
    PersistentDocument::updateDocument(label, f, State::getDocument(state));
    StateUtil::repaintAll(state);
}

// No undo entry, then the repaint.
void touch(const Change& f, const State::State& state) {
    PersistentDocument::superficialUpdateDocument(f, State::getDocument(state));
    StateUtil::repaintAll(state);
}

// Guards the drag steps, which need the anchor of an earlier pickup. The drag is returned by
// value, so the caller keeps the old anchor while it replaces the stored state.
State::DragState dragInProgress(const char* function, const State::State& state) {
    auto drag = State::getDragging(state);
    if (!drag) Common::internalError("NetworkControl", function, "no drag in progress");
    return *drag;
}

// A drag step: the first one that moves something is the undoable one.
void dragStep(const State::DragState& drag, const std::string& label, const Change& f,
              const State::State& state) {
    // In a drag of ten moving steps, step one goes through record and the other nine through
    // touch, so one undo goes back to the document before the drag. This holds as long as the
    // caller sets moved to true after each step.
    if (drag.moved)
        touch(f, state);
    else
        record(label, f, state);
}

// Informs and nothing more: there is just an OK button and no result, so the caller decides
// whether to stop or carry on.
void warning(wxWindow* parent, const std::string& title, const std::string& text) {
    CommonIO::messageBox(parent, title, text, wxOK | wxICON_ERROR);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selecting

void select(const Document::Selection& selection, const State::State& state) {
    touch([&](const Doc& d) { return Document::setSelection(selection, d); }, state);
}

void selectNothing(const State::State& state) {
    select(Document::NoSelection{}, state);
}

// A node selected as a whole is a NodeSelection without a port, so this shares the path of
// selectPort.
void selectNode(int node, const State::State& state) {
    selectPort(node, std::nullopt, state);
}

void selectPort(int node, const std::optional<std::string>& port, const State::State& state) {
    select(Document::NodeSelection{State::getActiveCanvas(state), node, port}, state);
}

void selectEdge(int edge, const State::State& state) {
    select(Document::EdgeSelection{State::getActiveCanvas(state), edge}, state);
}

void selectVia(int edge, int via, const State::State& state) {
    select(Document::ViaSelection{State::getActiveCanvas(state), edge, via}, state);
}

void selectMultiple(const std::optional<std::pair<Point, Point>>& band,
                    const std::vector<int>& nodes, const std::vector<ViaRef>& vias,
                    const State::State& state) {
    select(Document::MultipleSelection{State::getActiveCanvas(state), band, nodes, vias}, state);
}

// ---------------------------------------------------------------------------------------------
// Picking up

void pickupNode(int node, const std::optional<std::string>& port, const Point& p,
                const State::State& state) {
    // The anchor of a node drag is the pointer's offset from the node's position. For a node at
    // (2, 3) pressed at (2.5, 3.5) it is (0.5, 0.5); with the pointer at (5, 5) dragNode then puts
    // the node at (4.5, 4.5), so it does not jump to the pointer.
    Network::Network net = Document::selectNetwork(current(state), State::getActiveCanvas(state));
    Point grab = Math::subtractDoublePoint(p, Network::getNodePosition(net, node));
    State::setDragging(State::DragState{false, grab}, state);
    selectPort(node, port, state);
}

void pickupVia(int edge, int via, const Point& p, const State::State& state) {
    Network::Network net = Document::selectNetwork(current(state), State::getActiveCanvas(state));
    // The anchor is the offset from the control point, as pickupNode has it for a node; dragVia
    // subtracts it again.
    Point grab = Math::subtractDoublePoint(p, viaPosition(net, edge, via));
    State::setDragging(State::DragState{false, grab}, state);
    selectVia(edge, via, state);
}

void pickupMultiple(const std::vector<int>&, const std::vector<ViaRef>&, const Point& p,
                    const State::State& state) {
    // Several items share no single offset, so the anchor is the pointer position itself and
    // dragMultiple works with differences from it. The lists of items are not needed until then.
    State::setDragging(State::DragState{false, p}, state);
}

void pickupArea(const Point& p, const State::State& state) {
    // Here the anchor is the corner of the band that stays fixed. The band starts with both
    // corners at p and without any items.
    State::setDragging(State::DragState{false, p}, state);
    selectMultiple(std::make_pair(p, p), {}, {}, state);
}

// ---------------------------------------------------------------------------------------------
// Dragging

void dragNode(int node, const Point& p, const State::State& state) {
    State::DragState drag = dragInProgress("dragNode", state);
    Canvas canvas = State::getActiveCanvas(state);
    Point to = Math::subtractDoublePoint(p, drag.anchor);
    // A step that leaves the node where it is must return before dragStep: otherwise it would use
    // up the undoable step, or add one for a drag that moved nothing.
    if (to == Network::getNodePosition(Document::selectNetwork(current(state), canvas), node))
        return;
    dragStep(
        drag, "move node", [&](const Doc& d) { return moveNode(canvas, node, to, d); }, state);
    // The anchor stays the same for the whole drag, because the offset between pointer and node
    // does not change; moved turns true so that the next step is superficial.
    State::setDragging(State::DragState{true, drag.anchor}, state);
}

void dragVia(int edge, int via, const Point& p, const State::State& state) {
    State::DragState drag = dragInProgress("dragVia", state);
    Canvas canvas = State::getActiveCanvas(state);
    Point to = Math::subtractDoublePoint(p, drag.anchor);
    // As in dragNode, a step without effect returns early and leaves moved as it was.
    if (to == viaPosition(Document::selectNetwork(current(state), canvas), edge, via)) return;
    dragStep(
        drag, "move control point", [&](const Doc& d) { return moveVia(canvas, edge, via, to, d); },
        state);
    State::setDragging(State::DragState{true, drag.anchor}, state);
}

void dragMultiple(const std::vector<int>& nodes, const std::vector<ViaRef>& vias, const Point& p,
                  const State::State& state) {
    State::DragState drag = dragInProgress("dragMultiple", state);
    if (p == drag.anchor) return;
    Canvas canvas = State::getActiveCanvas(state);
    // The offset covers the way since the last step, not since the press. With the anchor at (1,
    // 1) and p at (1.5, 1) everything moves by (0.5, 0).
    Point offset = Math::subtractDoublePoint(p, drag.anchor);
    // Labelled as a control point's move, whatever the selection holds.
    dragStep(
        drag, "move control point",
        [&](const Doc& d) { return moveSelectionBy(canvas, nodes, vias, offset, d); }, state);
    // The anchor has to follow the pointer. If it stayed at (1, 1), a next step to (2, 1) would
    // add (1, 0) to the (0.5, 0) already applied, and the items would run ahead of the pointer.
    State::setDragging(State::DragState{true, p}, state);
}

void dragArea(const Point& p, const State::State& state) {
    State::DragState drag = dragInProgress("dragArea", state);
    // The band is worked out anew from the fixed corner to p at each step, so items can leave it
    // as well as join it. The drag state is not replaced: moved stays false and no undo entry
    // arises.
    select(bandSelection(State::getActiveCanvas(state), drag.anchor, p, current(state)), state);
}

// ---------------------------------------------------------------------------------------------
// Dropping

namespace {

// Uses touch, not record, since the first moving step has already made the undo entry. A press and
// release without movement leaves the document alone and repaints.
void drop(bool moved, const Change& f, const State::State& state) {
    if (moved)
        touch(f, state);
    else
        StateUtil::repaintAll(state);
    State::setDragging(std::nullopt, state);
}

}  // namespace

void dropNode(bool moved, int node, const Point& anchor, const Point& p,
              const State::State& state) {
    Canvas canvas = State::getActiveCanvas(state);
    // The anchor must be the offset that pickupNode stored. Unlike the drag steps, a drop gets it
    // and the moved flag as arguments and does not look them up.
    Point to = Math::subtractDoublePoint(p, anchor);
    drop(
        moved, [&](const Doc& d) { return moveNode(canvas, node, to, d); }, state);
}

void dropVia(bool moved, int edge, int via, const Point& anchor, const Point& p,
             const State::State& state) {
    Canvas canvas = State::getActiveCanvas(state);
    Point to = Math::subtractDoublePoint(p, anchor);
    drop(
        moved, [&](const Doc& d) { return moveVia(canvas, edge, via, to, d); }, state);
}

void dropMultiple(bool moved, const std::vector<int>& nodes, const std::vector<ViaRef>& vias,
                  const Point& anchor, const Point& p, const State::State& state) {
    Canvas canvas = State::getActiveCanvas(state);
    // Expects the anchor that the last dragMultiple left, so that just the remaining way is added.
    // A release at the point of the last step gives the offset (0, 0); the anchor of the original
    // press would apply the whole move a second time.
    Point offset = Math::subtractDoublePoint(p, anchor);
    drop(
        moved, [&](const Doc& d) { return moveSelectionBy(canvas, nodes, vias, offset, d); },
        state);
}

void dropArea(const Point&, const Point& p, const State::State& state) {
    // Brings the band up to the release point first. It needs the drag still in progress, as it
    // takes the fixed corner from there and not from the unnamed parameter.
    dragArea(p, state);
    Canvas canvas = State::getActiveCanvas(state);
    touch(
        [&](const Doc& d) {
            // Works on the selection that dragArea has just stored in the document, so the two
            // changes cannot be swapped.
            return Document::setSelection(droppedBand(d.docSelection, canvas), d);
        },
        state);
    State::setDragging(std::nullopt, state);
}

// ---------------------------------------------------------------------------------------------
// Creating

void createNode(const InfoKind::InfoKind& nodeKind, const Point& p, const State::State& state) {
    // Shape and canvas are read once, before the change is built. The new node starts with the
    // blank info of its kind.
    std::string shape = State::getCurrentShape(state);
    Canvas canvas = State::getActiveCanvas(state);
    record(
        createNodeLabel(canvas),
        [&](const Doc& d) { return createNode(canvas, shape, nodeKind.blank, p, d); }, state);
}

void createEdge(const InfoKind::InfoKind& edgeKind, int fromNode, const std::string& fromPort,
                int toNode, const std::string& toPort, const State::State& state) {
    Canvas canvas = State::getActiveCanvas(state);
    record(
        "add edge",
        [&](const Doc& d) {
            return createEdge(canvas, edgeKind.blank, fromNode, fromPort, toNode, toPort, d);
        },
        state);
}

void createVia(const Point& p, const State::State& state) {
    // The result is worked out before anything is stored, because a change given to record has to
    // return a document and would leave an undo entry even when there is no edge to add to.
    std::optional<Doc> changed = createVia(State::getActiveCanvas(state), p, current(state));
    if (!changed) return;
    PersistentDocument::setDocument("add control point to edge", *changed,
                                    State::getDocument(state));
    StateUtil::repaintAll(state);
}

void createMapping(const std::string& rule, int lhsNode, int rhsNode, const State::State& state) {
    record(
        "add mapping to rule " + rule,
        [&](const Doc& d) { return createMapping(rule, lhsNode, rhsNode, d); }, state);
}

// ---------------------------------------------------------------------------------------------
// Changing and deleting

namespace {

// The node of the live selection on the active canvas.
std::optional<int> selectedNode(const Doc& doc, const Canvas& canvas) {
    Document::Selection selection = selectionOn(doc, canvas);
    // Any other kind of selection, such as an edge or a control point, gives no node, and the
    // callers then return without a change.
    if (const auto* s = std::get_if<Document::NodeSelection>(&selection)) return s->node;
    return std::nullopt;
}

constexpr const char* kUnstorableName =
    "This name cannot be stored: it holds a character that a document file cannot hold.";

}  // namespace

void renameNode(wxWindow* parent, const State::State& state) {
    Doc doc = current(state);
    Canvas canvas = State::getActiveCanvas(state);
    // Node and canvas are settled before the dialog opens; the change later applies to these two,
    // on the document that the store hands to it.
    std::optional<int> node = selectedNode(doc, canvas);
    if (!node) return;
    std::string name = Network::getNodeName(Document::selectNetwork(doc, canvas), *node);
    auto text = CommonIO::myTextDialog(parent, CommonIO::TextCtrlSize::SingleLine, "Rename node",
                                       name, true);
    if (!text) return;
    // Refused before record, so the name does not enter the document. NetworkFile::cannotWrite
    // applies the same test to node names.
    if (!Common::isStorableText(*text)) return warning(parent, "Rename node", kUnstorableName);
    record(
        "rename node", [&](const Doc& d) { return renameNode(canvas, *node, *text, d); }, state);
}

void reinfoNodeOrEdge(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
                      wxWindow* parent, const State::State& state) {
    Doc doc = current(state);
    Canvas canvas = State::getActiveCanvas(state);
    Document::Selection selection = selectionOn(doc, canvas);
    Network::Network net = Document::selectNetwork(doc, canvas);
    // Both pointers look into the same variant, so at most one of them is set. After the test
    // below exactly one is, and node alone tells the two cases apart.
    const auto* node = std::get_if<Document::NodeSelection>(&selection);
    const auto* edge = std::get_if<Document::EdgeSelection>(&selection);
    if (!node && !edge) return;
    const InfoKind::InfoKind& kind = node ? nodeKind : edgeKind;
    std::string initial = node ? kind.show(Network::getNodeInfo(net, node->node))
                               : kind.show(Network::getEdge(edge->edge, net).edgeInfo);
    auto text = CommonIO::myTextDialog(parent, CommonIO::TextCtrlSize::MultiLine,
                                       node ? "Edit node info" : "Edit edge info", initial, true);
    if (!text) return;
    InfoRead read = readInfo(kind, *text);
    // Text that gives no value ends the edit. Text that gives a value and leaves something over
    // brings a warning, and the value is stored all the same.
    if (!read.value) return warning(parent, "Edit warning", parseWarning(read.reason, read.rest));
    if (hasExcess(read.rest)) warning(parent, "Edit warning", excessWarning(read.rest));
    if (!node) {
        // Edges take this way out: the validity check below is for nodes.
        const int e = edge->edge;
        return record(
            "edit edge info", [&](const Doc& d) { return setEdgeInfo(canvas, e, *read.value, d); },
            state);
    }
    const int n = node->node;
    // The check uses the node's name and the net's global info as they were before the dialog.
    // Problems are shown, but the info is stored nevertheless.
    auto problems = nodeKind.check(Network::getNodeName(net, n), net.globalInfo(), *read.value);
    if (!problems.empty()) warning(parent, "Validity warning", validityWarning(problems));
    record(
        "edit node info", [&](const Doc& d) { return setNodeInfo(canvas, n, *read.value, d); },
        state);
}

void changeNamePosition(bool above, const State::State& state) {
    Canvas canvas = State::getActiveCanvas(state);
    std::optional<int> node = selectedNode(current(state), canvas);
    if (!node) return;
    record(
        "move label", [&](const Doc& d) { return changeNamePosition(canvas, *node, above, d); },
        state);
}

void deleteSelection(const State::State& state) {
    // The label comes together with the new document, so the deletion is worked out first and
    // stored whole with setDocument. Without a deletion there is no undo entry and no repaint.
    std::optional<Deletion> deletion =
        deleteSelection(State::getActiveCanvas(state), current(state));
    if (!deletion) return;
    PersistentDocument::setDocument(deletion->label, deletion->document, State::getDocument(state));
    StateUtil::repaintAll(state);
}

}  // namespace NetworkControl
