// What lies under a point: nodes, ports, control points and edges, with the strict radii, the
// order of the candidates, and selections that name vanished items.
#include <gtest/gtest.h>

#include "Common.h"
#include "Constants.h"
#include "Math.h"
#include "NetworkView.h"

namespace {

using Document::ActiveCanvas;
using Math::DoublePoint;
using Net = Network::Network;
using NetworkView::NodeHit;

const ActiveCanvas kNet = Document::Net{};
const ActiveCanvas kLeft = Document::LHS{"r"};

// One symbol "s" with a principal port on the right at (1.1, 0) and one at (0.8, 0.3).
Palette::Palette palette() {
    // The node is drawn with radius 0.5, but both ports lie further out, at 1.1 and about 0.85
    // from the centre.
    Shape::Shape shape{Shape::Circle{Shape::defaultShapeStyle(), 0.5}};
    return Palette::Palette({{"s", {shape, {{"far", {1.1, 0.0}}, {"near", {0.8, 0.3}}}, {}}}});
}

Net withNode(const Net& net, int n, DoublePoint at, const std::string& symbol = "s") {
    return net.withNode(n, Network::constructNode("n", at, true, symbol, {}));
}

Net withEdge(const Net& net, int k, int from, int to, std::vector<DoublePoint> vias = {}) {
    return net.withEdge(k, Network::constructEdge(from, "far", to, "near", vias, {}));
}

// The same net serves as the main net and as the left-hand side of rule r, so a test can change
// the canvas and keep its points.
Document::Document docOf(const Net& net, Document::Selection selection = Document::NoSelection{}) {
    Document::Document doc = Document::setPalette(palette(), Document::empty());
    doc = Document::unsafeSetNetwork(net, doc);
    doc = Document::setRules(INRules::INRules({INRule::construct("r", net, Network::empty(), {})}),
                             doc);
    return Document::setSelection(selection, doc);
}

}  // namespace

// The hit radius is 1, twice the drawn 0.5, and a click at exactly that distance misses.
// clickedNodePort answers for a hit node even when no port is near, so both calls agree on every
// click here.
TEST(HitTest, NodesAreHitStrictlyInsideTheirRadius) {
    const Net net = withNode({}, 1, {5.0, 5.0});
    const auto doc = docOf(net);
    struct Case {
        DoublePoint click;
        bool hit;
    };
    for (const Case& c : {Case{{6.0, 5.0}, false}, Case{{5.99, 5.0}, true}, Case{{5.0, 4.0}, false},
                          Case{{5.0, 4.01}, true}, Case{{5.0, 5.0}, true}}) {
        SCOPED_TRACE(Math::show(c.click));
        EXPECT_EQ(NetworkView::clickedNode(c.click, doc, kNet).has_value(), c.hit);
        EXPECT_EQ(NetworkView::clickedNodePort(c.click, doc, kNet).has_value(), c.hit);
    }
}

TEST(HitTest, TheSelectedNodeOfThisCanvasComesFirstThenTheHighestNumber) {
    const Net net = withNode(withNode({}, 1, {2.0, 2.0}), 2, {2.5, 2.0});
    // The point is 0.25 from both centres, so closeness cannot decide between the nodes.
    const DoublePoint between{2.25, 2.0};
    EXPECT_EQ(NetworkView::clickedNode(between, docOf(net), kNet), 2);
    const Document::Selection first = Document::NodeSelection{kNet, 1, std::nullopt};
    EXPECT_EQ(NetworkView::clickedNode(between, docOf(net, first), kNet), 1);
    EXPECT_EQ(NetworkView::clickedNodePort(between, docOf(net, first), kNet),
              (NodeHit{1, std::nullopt}));
    // A node selected on the left-hand side does not count on the main canvas, and the other
    // way round.
    const Document::Selection onLeft = Document::NodeSelection{kLeft, 1, std::nullopt};
    EXPECT_EQ(NetworkView::clickedNode(between, docOf(net, onLeft), kNet), 2);
    EXPECT_EQ(NetworkView::clickedNode(between, docOf(net, onLeft), kLeft), 1);
    EXPECT_EQ(NetworkView::clickedNode(between, docOf(net, first), kLeft), 2);
}

TEST(HitTest, ASelectionOfAVanishedNodeCountsAsNone) {
    const Net net = withNode({}, 1, {2.0, 2.0});
    // Node 7 does not exist, so the search must neither return it nor stop at it. The second
    // click, far from node 1, finds nothing.
    const Document::Selection gone = Document::NodeSelection{kNet, 7, std::nullopt};
    EXPECT_EQ(NetworkView::clickedNode({2.0, 2.0}, docOf(net, gone), kNet), 1);
    EXPECT_EQ(NetworkView::clickedNodePort({9.0, 9.0}, docOf(net, gone), kNet), std::nullopt);
}

TEST(HitTest, PortsAreFoundOnlyOnTheHitNode) {
    const auto doc = docOf(withNode({}, 1, {0.0, 0.0}));
    // The port at 1.1 cm lies outside the node: it cannot be reached there.
    EXPECT_EQ(NetworkView::clickedNodePort({1.1, 0.0}, doc, kNet), std::nullopt);
    // This click is inside the node radius of 1 and 0.15 from the far port, so a port beyond the
    // radius can still be reached from its inner side.
    EXPECT_EQ(NetworkView::clickedNodePort({0.95, 0.0}, doc, kNet), (NodeHit{1, "far"}));
    EXPECT_EQ(NetworkView::clickedNodePort({0.8, 0.3}, doc, kNet), (NodeHit{1, "near"}));
    EXPECT_EQ(NetworkView::clickedNodePort({0.6, 0.3}, doc, kNet), (NodeHit{1, std::nullopt}));
    // 0.2 cm from the near port exactly: outside its radius.
    EXPECT_EQ(NetworkView::clickedNodePort({0.8, 0.5}, doc, kNet), (NodeHit{1, std::nullopt}));
}

// Finding the node needs no symbol, but finding a port does. Node 2 comes first as the higher
// number, and its missing symbol ends the port search without an answer.
TEST(HitTest, ANodeOfAMissingSymbolIsHitButGivesNoPort) {
    const Net net = withNode(withNode({}, 1, {2.0, 2.0}), 2, {2.3, 2.0}, "missing");
    const auto doc = docOf(net);
    EXPECT_EQ(NetworkView::clickedNode({2.2, 2.0}, doc, kNet), 2);
    // The first hit node decides: node 1 under it is not tried.
    EXPECT_EQ(NetworkView::clickedNodePort({2.2, 2.0}, doc, kNet), std::nullopt);
}

TEST(HitTest, ControlPointsAreHitStrictlyInsideTheClickRange) {
    const Net base = withNode(withNode({}, 1, {0.0, 0.0}), 2, {10.0, 0.0});
    // The inner call adds edge 1 and the outer one edge 2. Control points count from 0 along their
    // edge, so (0, 4) is number 1 of edge 1.
    const Net net =
        withEdge(withEdge(base, 1, 1, 2, {{3.0, 3.0}, {0.0, 4.0}}), 2, 2, 1, {{0.1, 4.0}});
    // The range is 0.2. The clicks below at the limit rely on this exact value, so a changed
    // constant stops the test here.
    ASSERT_EQ(Math::distancePointPoint({0.0, 0.0}, {0.2, 0.0}), Constants::kEDGE_CLICK_RANGE);
    EXPECT_EQ(NetworkView::clickedVia({3.0, 3.1}, net), std::make_pair(1, 0));
    EXPECT_EQ(NetworkView::clickedVia({0.0, 4.2}, net), std::nullopt);
    // Both edges' control points are near: the lower edge number wins.
    EXPECT_EQ(NetworkView::clickedVia({0.05, 4.0}, net), std::make_pair(1, 1));
    // Exactly 0.2 from the control point of edge 1, so out of its range, and 0.1 from that of edge
    // 2, which is the only one left.
    EXPECT_EQ(NetworkView::clickedVia({0.2, 4.0}, net), std::make_pair(2, 0));
}

TEST(HitTest, EdgesRunBetweenNodeCentresThroughTheirVias) {
    const Net base = withNode(withNode({}, 1, {0.0, 0.0}), 2, {4.0, 0.0});
    const Net straight = withEdge(base, 1, 1, 2);
    const auto edge = *straight.lookupEdge(1);
    // Inside the node's drawn shape and beyond the drawn end of the line: still on the edge.
    EXPECT_EQ(NetworkView::edgeContains(edge, {0.1, 0.1}, straight), 0);
    EXPECT_EQ(NetworkView::edgeContains(edge, {3.9, -0.19}, straight), 0);
    EXPECT_EQ(NetworkView::edgeContains(edge, {2.0, 0.2}, straight), std::nullopt);
    EXPECT_EQ(NetworkView::edgeContains(edge, {4.25, 0.0}, straight), std::nullopt);

    // Two control points make three stretches: one along x = 0, one along y = 2 and one back along
    // x = 4.
    const Net bent = withEdge(base, 1, 1, 2, {{0.0, 2.0}, {4.0, 2.0}});
    const auto bentEdge = *bent.lookupEdge(1);
    EXPECT_EQ(NetworkView::edgeContains(bentEdge, {0.1, 1.0}, bent), 0);
    EXPECT_EQ(NetworkView::edgeContains(bentEdge, {2.0, 2.1}, bent), 1);
    EXPECT_EQ(NetworkView::edgeContains(bentEdge, {3.9, 1.0}, bent), 2);
    // This point is on the straight line between the nodes but 2 away from every stretch of the
    // bent edge.
    EXPECT_EQ(NetworkView::edgeContains(bentEdge, {2.0, 0.0}, bent), std::nullopt);
}

TEST(HitTest, OverlappingEdgesGiveTheLowestNumber) {
    const Net base = withNode(withNode({}, 1, {0.0, 0.0}), 2, {4.0, 0.0});
    // Both edges cover the same line in opposite directions. Nodes that overlap are settled the
    // other way, by the highest number.
    const Net net = withEdge(withEdge(base, 5, 1, 2), 3, 2, 1);
    EXPECT_EQ(NetworkView::clickedEdge({2.0, 0.1}, net), 3);
    EXPECT_EQ(NetworkView::clickedEdge({2.0, 1.0}, net), std::nullopt);
}

TEST(HitTest, LiveSelectionKeepsOnlySelectionsOfThisCanvasWithLiveItems) {
    const Net base = withNode(withNode({}, 1, {0.0, 0.0}), 2, {4.0, 0.0});
    const Net net = withEdge(base, 1, 1, 2, {{2.0, 1.0}});
    using Document::Selection;
    const Selection none = Document::NoSelection{};
    struct Case {
        Selection selection;
        ActiveCanvas canvas;
        bool kept;
    };
    // One dead member, such as node 9 or edge 4, discards the whole multiple selection, while an
    // empty one stays. Edge 1 has one control point, so 0 is its only valid index and both 1 and
    // -1 are dropped.
    const Case cases[] = {
        {Document::NodeSelection{kNet, 1, "far"}, kNet, true},
        {Document::NodeSelection{kNet, 1, "far"}, kLeft, false},
        {Document::NodeSelection{kNet, 3, std::nullopt}, kNet, false},
        {Document::EdgeSelection{kNet, 1}, kNet, true},
        {Document::EdgeSelection{kNet, 2}, kNet, false},
        {Document::ViaSelection{kNet, 1, 0}, kNet, true},
        {Document::ViaSelection{kNet, 1, 1}, kNet, false},
        {Document::ViaSelection{kNet, 1, -1}, kNet, false},
        {Document::MultipleSelection{kNet, std::nullopt, {2, 1}, {{1, 0}}}, kNet, true},
        {Document::MultipleSelection{kNet, std::nullopt, {2, 9}, {}}, kNet, false},
        {Document::MultipleSelection{kNet, std::nullopt, {}, {{4, 0}}}, kNet, false},
        {Document::MultipleSelection{kLeft, std::nullopt, {}, {}}, kLeft, true},
        {none, kNet, true},
    };
    for (const Case& c : cases) {
        Selection live = NetworkView::liveSelection(c.selection, c.canvas, net);
        // A kept selection must come back unchanged, with its port; otherwise the result is
        // NoSelection.
        EXPECT_EQ(live, c.kept ? c.selection : none);
    }
}

TEST(HitTest, ACanvasViewOfARuleSideCarriesItsSideOfTheMapping) {
    const Net lhs = withNode(withNode({}, 3, {0.0, 0.0}), 1, {4.0, 0.0});
    // Nodes 1 and 3 both map to 5. The left view carries the first numbers of the pairs, {1, 3},
    // and the right view the second, {5, 5}: one entry for each pair, with the repeat kept.
    auto rule = INRule::construct("r", lhs, withNode({}, 5, {1.0, 1.0}), {{1, 5}, {3, 5}});
    auto doc = Document::setRules(INRules::INRules({rule}), Document::empty());
    doc = Document::setSelection(Document::NodeSelection{Document::RHS{"r"}, 5, std::nullopt}, doc);

    auto left = NetworkView::canvasView(doc, Document::LHS{"r"});
    EXPECT_EQ(left.net, lhs);
    EXPECT_EQ(left.mapping, (std::vector<int>{1, 3}));
    // The selection is on the right side, so the left view must not show it.
    EXPECT_EQ(left.selection, Document::Selection{Document::NoSelection{}});
    auto right = NetworkView::canvasView(doc, Document::RHS{"r"});
    EXPECT_EQ(right.mapping, (std::vector<int>{5, 5}));
    EXPECT_EQ(right.selection, doc.docSelection);
    EXPECT_TRUE(NetworkView::canvasView(doc, kNet).mapping.empty());
    // A side of a rule that is gone shows an empty net.
    auto gone = NetworkView::canvasView(doc, Document::RHS{"gone"});
    EXPECT_TRUE(Network::isEmpty(gone.net));
    EXPECT_TRUE(gone.mapping.empty());
}
