// What a mouse event on a canvas asks for: the kind of event with its modifier keys, and for each
// kind of press or drag the editing step that the hit tests, the selection and the canvas call
// for. Pure decisions; the window layer (GUIEventsUI) carries them out through the editing
// operations.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Document.h"
#include "Math.h"
#include "NetworkControl.h"

namespace GUIEvents {

using NetworkControl::Canvas;
using NetworkControl::Doc;
using NetworkControl::Point;
using NetworkControl::ViaRef;

enum class MouseKind { LeftDown, LeftUp, LeftDrag, RightDown, Other };
enum class MouseAction { Click, ShiftClick, MetaClick, Release, Drag, RightClick, Ignore };
// Shift before Control and Meta; Alt is never looked at; a right press ignores every modifier.
MouseAction mouseAction(MouseKind kind, bool shift, bool control, bool meta);

// The edge is an active pair of the main net (both ends principal ports, neither agent an
// interface agent) and the canvas is the main net's. O(log n)
bool activePairFlag(const Canvas& canvas, int edge, const Doc& doc);

// What lies under a point, the first test that hits deciding: a node (with the port under the
// point), a control point, an edge, nothing.
struct NodeHit {
    int node = 0;
    std::optional<std::string> port;
    bool operator==(const NodeHit&) const = default;
};
struct ViaHit {
    int edge = 0;
    int via = 0;
    bool operator==(const ViaHit&) const = default;
};
struct EdgeHit {
    int edge = 0;
    bool activePair = false;
    bool operator==(const EdgeHit&) const = default;
};
struct NothingHit {
    bool operator==(const NothingHit&) const = default;
};
using Hit = std::variant<NothingHit, NodeHit, ViaHit, EdgeHit>;
// O(n + v + e) on the canvas's net.
Hit hitAt(const Point& p, const Canvas& canvas, const Doc& doc);

// A plain left press: pick up the node or control point, or the whole multiple selection of the
// canvas it belongs to; select an edge; or start a rubber band.
struct PickupMultiple {
    std::vector<int> nodes;
    std::vector<ViaRef> vias;
    bool operator==(const PickupMultiple&) const = default;
};
struct PickupArea {
    bool operator==(const PickupArea&) const = default;
};
using LeftPress = std::variant<PickupArea, NodeHit, ViaHit, EdgeHit, PickupMultiple>;
LeftPress leftPress(const Point& p, const Canvas& canvas, const Doc& doc);

// A Shift press: an edge from the selected port to the clicked one, a mapping pair from the
// selected left-hand interface port to the clicked right-hand one of the same rule, or else
// select the node, select the edge, or add a node at the point.
struct CreateEdge {
    int fromNode = 0;
    std::string fromPort;
    int toNode = 0;
    std::string toPort;
    bool operator==(const CreateEdge&) const = default;
};
struct CreateMapping {
    std::string rule;
    int lhsNode = 0;
    int rhsNode = 0;
    bool operator==(const CreateMapping&) const = default;
};
struct SelectEdge {
    int edge = 0;
    bool operator==(const SelectEdge&) const = default;
};
struct CreateNode {
    bool operator==(const CreateNode&) const = default;
};
using ShiftPress = std::variant<CreateNode, CreateEdge, CreateMapping, NodeHit, SelectEdge>;
ShiftPress shiftPress(const Point& p, const Canvas& canvas, const Doc& doc);

// A Control or Meta press: the selection with the node or control point under the point put in
// or taken out; nothing when neither is hit.
std::optional<Document::Selection> metaPress(const Point& p, const Canvas& canvas, const Doc& doc);

// What a drag step or a release moves, from the live selection of the canvas: a node, a
// control point, a multiple selection, a rubber band, or nothing (the selection is cleared).
struct DragNone {
    bool operator==(const DragNone&) const = default;
};
struct DragArea {
    bool operator==(const DragArea&) const = default;
};
using DragTarget = std::variant<DragNone, NodeHit, ViaHit, PickupMultiple, DragArea>;
DragTarget dragTarget(const Canvas& canvas, const Doc& doc);

}  // namespace GUIEvents
