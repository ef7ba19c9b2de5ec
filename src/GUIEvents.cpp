/*
 * Decides what a mouse event means without changing anything: each function takes the document by
 * const reference and returns a description of the step. Hit tests run in a fixed order, nodes
 * before control points before edges. Presses combine the hit with the current selection, whereas
 * dragTarget relies on the selection alone.
 */
#include "GUIEvents.h"

#include <algorithm>

#include "INReductionStrategies.h"
#include "INRule.h"
#include "NetworkView.h"
#include "Ports.h"

namespace GUIEvents {

using Document::MultipleSelection;
using Document::NodeSelection;
using Document::Selection;
using Document::ViaSelection;

MouseAction mouseAction(MouseKind kind, bool shift, bool control, bool meta) {
    switch (kind) {
        case MouseKind::LeftDown:
            // With several modifiers held, the first test wins: Shift with Control gives
            // ShiftClick.
            if (shift) return MouseAction::ShiftClick;
            if (control || meta) return MouseAction::MetaClick;
            return MouseAction::Click;
        case MouseKind::LeftUp:
            return MouseAction::Release;
        case MouseKind::LeftDrag:
            return MouseAction::Drag;
        case MouseKind::RightDown:
            return MouseAction::RightClick;
        case MouseKind::Other:
            break;
    }
    return MouseAction::Ignore;
}

bool activePairFlag(const Canvas& canvas, int edge, const Doc& doc) {
    // The canvas is tested first because the edge is looked up in the main net; the number of an
    // edge in a rule's net could name an unrelated edge there.
    return std::holds_alternative<Document::Net>(canvas) &&
           INReductionStrategies::isActivePair(edge, doc.docPalette, doc.docNetwork);
}

// The order matters where items overlap: an edge ends at its nodes, so testing edges first could
// hide a node under its own edge.
Hit hitAt(const Point& p, const Canvas& canvas, const Doc& doc) {
    if (auto node = NetworkView::clickedNodePort(p, doc, canvas))
        return NodeHit{node->first, node->second};
    Network::Network net = Document::selectNetwork(doc, canvas);
    if (auto via = NetworkView::clickedVia(p, net)) return ViaHit{via->first, via->second};
    if (auto edge = NetworkView::clickedEdge(p, net))
        return EdgeHit{*edge, activePairFlag(canvas, *edge, doc)};
    return NothingHit{};
}

namespace {

template <class T>
bool contains(const std::vector<T>& xs, const T& x) {
    return std::find(xs.begin(), xs.end(), x) != xs.end();
}

// The list with x taken out when it holds it, else with x in front.
template <class T>
std::vector<T> toggled(std::vector<T> xs, const T& x) {
    if (contains(xs, x)) {
        // Takes out all equal entries, so a duplicate cannot survive being toggled off.
        std::erase(xs, x);
        return xs;
    }
    xs.insert(xs.begin(), x);
    return xs;
}

MultipleSelection multiple(const Canvas& canvas, std::vector<int> nodes, std::vector<ViaRef> vias) {
    // The empty second field means no rubber band, which makes dragTarget treat the result as a
    // group to move.
    return MultipleSelection{canvas, std::nullopt, std::move(nodes), std::move(vias)};
}

// With node 3 selected, a press on 5 gives the group {3, 5} and a press on 3 clears the selection.
// A selected control point is kept and joined by the node.
Selection metaOnNode(const Selection& selection, const Canvas& canvas, int n) {
    if (const auto* s = std::get_if<NodeSelection>(&selection)) {
        if (s->node == n) return Document::NoSelection{};
        return multiple(canvas, {s->node, n}, {});
    }
    if (const auto* s = std::get_if<ViaSelection>(&selection))
        return multiple(canvas, {n}, {{s->edge, s->via}});
    if (const auto* s = std::get_if<MultipleSelection>(&selection))
        return multiple(canvas, toggled(s->nodes, n), s->vias);
    // Reached with nothing selected or with an edge selected; the node then becomes the selection,
    // without a port.
    return NodeSelection{canvas, n, std::nullopt};
}

// Mirrors metaOnNode with the roles of nodes and control points exchanged; a control point is
// identified by its edge and index together.
Selection metaOnVia(const Selection& selection, const Canvas& canvas, const ViaRef& v) {
    if (const auto* s = std::get_if<ViaSelection>(&selection)) {
        if (ViaRef{s->edge, s->via} == v) return Document::NoSelection{};
        return multiple(canvas, {}, {v, {s->edge, s->via}});
    }
    if (const auto* s = std::get_if<NodeSelection>(&selection))
        return multiple(canvas, {s->node}, {v});
    if (const auto* s = std::get_if<MultipleSelection>(&selection))
        return multiple(canvas, s->nodes, toggled(s->vias, v));
    return ViaSelection{canvas, v.first, v.second};
}

}  // namespace

LeftPress leftPress(const Point& p, const Canvas& canvas, const Doc& doc) {
    Hit hit = hitAt(p, canvas, doc);
    Selection selection = NetworkControl::selectionOn(doc, canvas);
    const auto* group = std::get_if<MultipleSelection>(&selection);
    if (const auto* node = std::get_if<NodeHit>(&hit)) {
        // Pressing a member of the group picks up the whole group, so that it can be dragged; a
        // press on a node outside it yields just that node.
        if (group && contains(group->nodes, node->node))
            return PickupMultiple{group->nodes, group->vias};
        return *node;
    }
    if (const auto* via = std::get_if<ViaHit>(&hit)) {
        if (group && contains(group->vias, ViaRef{via->edge, via->via}))
            return PickupMultiple{group->nodes, group->vias};
        return *via;
    }
    if (const auto* edge = std::get_if<EdgeHit>(&hit)) return *edge;
    return PickupArea{};
}

ShiftPress shiftPress(const Point& p, const Canvas& canvas, const Doc& doc) {
    if (auto hit = NetworkView::clickedNodePort(p, doc, canvas)) {
        const auto& [n, q] = *hit;
        // Asks for the live selection on whichever canvas it is, because a mapping starts on a
        // left-hand side while the press is on the right-hand side.
        Selection selection = NetworkControl::liveSelection(doc);
        const auto* s = std::get_if<NodeSelection>(&selection);
        // Both ends need a port. A press on the node's body, or a selection without a port, falls
        // through to selecting the node.
        if (q && s && s->port) {
            if (s->canvas == canvas) return CreateEdge{s->node, *s->port, n, *q};
            const auto* lhs = std::get_if<Document::LHS>(&s->canvas);
            const auto* rhs = std::get_if<Document::RHS>(&canvas);
            // The direction is fixed: left-hand port selected, right-hand port pressed, same rule
            // and same port name. A selected "arg" pressed against a "res" just selects the
            // pressed node.
            if (lhs && rhs && lhs->rule == rhs->rule && *q == *s->port &&
                Ports::isInterfacePort(*s->port))
                return CreateMapping{lhs->rule, s->node, n};
        }
        return NodeHit{n, q};
    }
    if (auto edge = NetworkView::clickedEdge(p, Document::selectNetwork(doc, canvas)))
        return SelectEdge{*edge};
    return CreateNode{};
}

std::optional<Selection> metaPress(const Point& p, const Canvas& canvas, const Doc& doc) {
    Selection selection = NetworkControl::selectionOn(doc, canvas);
    if (auto n = NetworkView::clickedNode(p, doc, canvas)) return metaOnNode(selection, canvas, *n);
    if (auto via = NetworkView::clickedVia(p, Document::selectNetwork(doc, canvas)))
        return metaOnVia(selection, canvas, *via);
    // Edges are not tested, so a press on one counts as a miss here.
    return std::nullopt;
}

// No point is taken: the item picked up by the press is found through the selection, so a fast
// drag keeps hold of it even when the pointer has left it.
DragTarget dragTarget(const Canvas& canvas, const Doc& doc) {
    Selection selection = NetworkControl::selectionOn(doc, canvas);
    if (const auto* s = std::get_if<NodeSelection>(&selection)) return NodeHit{s->node, s->port};
    if (const auto* s = std::get_if<ViaSelection>(&selection)) return ViaHit{s->edge, s->via};
    if (const auto* s = std::get_if<MultipleSelection>(&selection)) {
        // A rubber band takes precedence over the items in the same selection, so that the drag
        // resizes the band and does not move them.
        if (s->rubberBand) return DragArea{};
        return PickupMultiple{s->nodes, s->vias};
    }
    return DragNone{};
}

}  // namespace GUIEvents
