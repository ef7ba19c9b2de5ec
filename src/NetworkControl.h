// The editing operations of the three canvases as functions from document to document: the
// selection as editing sees it, moving nodes and control points, the rubber band, creating
// nodes, edges, control points and mapping pairs, renaming, info values, label sides and
// deletion, and the reading of an info text with the warnings it gives. The window layer
// (NetworkControlUI) reads the state, calls these, stores the result and repaints.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "InfoKind.h"
#include "Math.h"
#include "Network.h"

namespace NetworkControl {

using Canvas = Document::ActiveCanvas;
using Doc = Document::Document;
using Point = Math::DoublePoint;
// (edge number, control-point index).
using ViaRef = std::pair<int, int>;

// ---------------------------------------------------------------------------------------------
// The selection

// The document's selection when every item it names is in the net of its canvas; NoSelection
// otherwise (also when its rule is gone), so that a stale selection never reaches an edit.
Document::Selection liveSelection(const Doc& doc);
// The same, and NoSelection unless it lies on the canvas.
Document::Selection selectionOn(const Doc& doc, const Canvas& canvas);

// The net the canvas names, or an empty net when its rule is gone. O(r) for r rules.
Network::Network netOf(const Doc& doc, const Canvas& canvas);

// ---------------------------------------------------------------------------------------------
// Moving

// The position of control point i of edge e; an internal error when there is none.
Point viaPosition(const Network::Network& net, int e, int i);
// O(log n) each; the selection is kept.
Doc moveNode(const Canvas& canvas, int node, const Point& position, const Doc& doc);
Doc moveVia(const Canvas& canvas, int edge, int via, const Point& position, const Doc& doc);
// Every listed node and control point moved by the offset from where it was; control points
// not listed stay, whichever nodes move. O(k log n) for k items.
Doc moveSelectionBy(const Canvas& canvas, const std::vector<int>& nodes,
                    const std::vector<ViaRef>& vias, const Point& offset, const Doc& doc);

// The nodes (ascending) and control points (by edge, then index) of the net that lie in the
// closed rectangle of the two corners; a node counts by its centre. O(n + v).
std::pair<std::vector<int>, std::vector<ViaRef>> enclosedItems(const Network::Network& net,
                                                               const Point& a, const Point& b);
// The multiple selection of the band from origin to p, with the band.
Document::Selection bandSelection(const Canvas& canvas, const Point& origin, const Point& p,
                                  const Doc& doc);
// The selection once a band is dropped: an empty multiple selection and one of another canvas
// become NoSelection, one of the canvas loses its band, any other stays.
Document::Selection droppedBand(const Document::Selection& selection, const Canvas& canvas);

// ---------------------------------------------------------------------------------------------
// Creating

// "add node on " and the canvas's name.
std::string createNodeLabel(const Canvas& canvas);
// A node of the symbol at the point (the next number, "Node <n>", name above, the blank info),
// selected without a port. Fails as Document::selectNetwork does for a rule that is gone.
Doc createNode(const Canvas& canvas, const std::string& shape, const Network::NodeInfo& blank,
               const Point& point, const Doc& doc);
// The edge from one port to the other with the blank info (none when the net model refuses it),
// the from port selected either way.
Doc createEdge(const Canvas& canvas, const Network::EdgeInfo& blank, int fromNode,
               const std::string& fromPort, int toNode, const std::string& toPort, const Doc& doc);
// A control point at the point on the segment of the selected edge under it, selected; nothing
// unless an edge of the canvas is selected and the point lies on it.
std::optional<Doc> createVia(const Canvas& canvas, const Point& point, const Doc& doc);
// The pair put into the mapping of the rules of that name; the selection is kept.
Doc createMapping(const std::string& rule, int lhsNode, int rhsNode, const Doc& doc);

// ---------------------------------------------------------------------------------------------
// Changing and deleting

Doc renameNode(const Canvas& canvas, int node, const std::string& name, const Doc& doc);
Doc setNodeInfo(const Canvas& canvas, int node, const Network::NodeInfo& info, const Doc& doc);
Doc setEdgeInfo(const Canvas& canvas, int edge, const Network::EdgeInfo& info, const Doc& doc);
Doc changeNamePosition(const Canvas& canvas, int node, bool above, const Doc& doc);

// A deletion with its undo label.
struct Deletion {
    std::string label;
    Doc document;
};
// The live selection of the canvas deleted, nothing selected afterwards; nothing without one.
// A node goes with its edges and its mapping pairs on that side; a multiple selection removes
// its nodes that way, its control points only with their edges.
std::optional<Deletion> deleteSelection(const Canvas& canvas, const Doc& doc);

// ---------------------------------------------------------------------------------------------
// Info texts

// The reader's answer on a whole text: the value or the reason it failed, and the text it did
// not read.
struct InfoRead {
    std::optional<InfoKind::IntList> value;
    std::string reason;
    std::string rest;
};
InfoRead readInfo(const InfoKind::InfoKind& kind, const std::string& text);
// The rest holds something besides blanks, tabs and line ends.
bool hasExcess(const std::string& rest);
// The texts of the "Edit warning" and "Validity warning" boxes.
std::string parseWarning(const std::string& reason, const std::string& rest);
std::string excessWarning(const std::string& rest);
std::string validityWarning(const std::vector<std::string>& problems);

}  // namespace NetworkControl
