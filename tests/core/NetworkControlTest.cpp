// The editing operations as functions on documents: moving, the rubber band, creating, changing
// and deleting, with the selection each leaves and the canvas each acts on.
#include <gtest/gtest.h>

#include "../support/EditNets.h"
#include "NetworkControl.h"

namespace {

using namespace editnets;
using Document::ActiveCanvas;
using Document::MultipleSelection;
using Document::NodeSelection;
using Document::NoSelection;
using Document::Selection;

// The three canvases an operation can act on: the main net and the two sides of rule R.
const ActiveCanvas kNet = Document::Net{};
const ActiveCanvas kLeft = Document::LHS{"R"};
const ActiveCanvas kRight = Document::RHS{"R"};

// The lookup result is dereferenced unchecked, so the document must contain a rule R, and the
// reference must not outlive the document.
const INRule::INRule& ruleR(const Document::Document& doc) {
    return *doc.docRules.find("R");
}

}  // namespace

TEST(NetworkControl, SelectionsOfVanishedItemsOrOtherCanvasesAreNoSelection) {
    // One node whose edge leads back to itself through a single control point, so node 1, edge 1
    // and control point 0 are all there is to select.
    auto doc = document(net({{1, {1, 1}}}, {{1, 1, "a", 1, "b", {{3, 3}}}}));
    // The flag tells whether the selection survives. Control points count from 0, so index 1 is
    // already past the end, and one missing node, as in {1, 2}, voids a multiple selection as a
    // whole.
    const std::vector<std::pair<Selection, bool>> cases = {
        {NodeSelection{kNet, 1, "a"}, true},
        {NodeSelection{kNet, 2, std::nullopt}, false},
        {Document::EdgeSelection{kNet, 1}, true},
        {Document::EdgeSelection{kNet, 7}, false},
        {Document::ViaSelection{kNet, 1, 0}, true},
        {Document::ViaSelection{kNet, 1, 1}, false},
        {MultipleSelection{kNet, std::nullopt, {1}, {{1, 0}}}, true},
        {MultipleSelection{kNet, std::nullopt, {1, 2}, {}}, false},
        {NodeSelection{Document::LHS{"gone"}, 1, std::nullopt}, false},
    };
    for (const auto& [selection, live] : cases) {
        auto d = selecting(selection, doc);
        EXPECT_EQ(NetworkControl::liveSelection(d), live ? selection : Selection{NoSelection{}});
        // None of the cases is on the left side of R, so asking for that canvas yields no
        // selection even where the item itself is alive.
        EXPECT_EQ(NetworkControl::selectionOn(d, kLeft), Selection{NoSelection{}});
    }
}

TEST(NetworkControl, AMultipleMoveMovesOnlyTheListedControlPoints) {
    auto doc = document(
        net({{1, {1, 1}}, {2, {4, 1}}, {3, {9, 9}}}, {{1, 1, "a", 2, "b", {{2, 2}, {3, 2}}}}));
    // A control point is named by edge number and index, so {1, 1} is the second one of edge 1. It
    // goes from (3, 2) to (3.5, 1).
    auto moved = NetworkControl::moveSelectionBy(kNet, {1, 2}, {{1, 1}}, {0.5, -1}, doc);
    const Net& n = moved.docNetwork;
    EXPECT_EQ(Network::getNodePosition(n, 1), (DoublePoint{1.5, 0}));
    EXPECT_EQ(Network::getNodePosition(n, 2), (DoublePoint{4.5, 0}));
    EXPECT_EQ(Network::getNodePosition(n, 3), (DoublePoint{9, 9}));
    // The first control point stays at (2, 2) although both end nodes move: edges do not drag
    // their control points along.
    EXPECT_EQ(Network::getEdge(1, n).edgeVia, (std::vector<DoublePoint>{{2, 2}, {3.5, 1}}));
    // The old document is untouched.
    EXPECT_EQ(Network::getNodePosition(doc.docNetwork, 1), (DoublePoint{1, 1}));
}

TEST(NetworkControl, TheBandTakesCentresAndControlPointsOnItsBorderInEitherDirection) {
    // Nodes and edges are listed out of order on purpose of the comparison below, which expects
    // items sorted by number.
    Net n = net({{3, {1, 1}}, {1, {2, 2}}, {2, {5, 5}}},
                {{2, 3, "a", 1, "b", {{1.5, 1}, {8, 8}, {2, 1.2}}}, {1, 1, "p", 2, "p", {{1, 2}}}});
    using Items = std::pair<std::vector<int>, std::vector<NetworkControl::ViaRef>>;
    // Nodes 3 and 1 sit on corners of the band. On edge 2, points 0 and 2 lie on its border, while
    // point 1 at (8, 8) is outside.
    const Items expected{{1, 3}, {{1, 0}, {2, 0}, {2, 2}}};
    EXPECT_EQ(NetworkControl::enclosedItems(n, {1, 1}, {2, 2}), expected);
    EXPECT_EQ(NetworkControl::enclosedItems(n, {2, 2}, {1, 1}), expected);
    EXPECT_EQ(NetworkControl::enclosedItems(n, {2, 1}, {1, 2}), expected);
    // A band without extent over an empty place takes nothing.
    EXPECT_EQ(NetworkControl::enclosedItems(n, {3, 3}, {3, 3}), Items{});

    auto doc = document(n);
    // The selection stores the two corners in the order given, (2, 2) before (1, 1), and does not
    // sort them.
    EXPECT_EQ(
        NetworkControl::bandSelection(kNet, {2, 2}, {1, 1}, doc),
        Selection(MultipleSelection{kNet, std::make_pair(DoublePoint{2, 2}, DoublePoint{1, 1}),
                                    expected.first, expected.second}));
}

TEST(NetworkControl, ADroppedBandKeepsItsItemsOnItsCanvasOnly) {
    auto band = std::make_pair(DoublePoint{0, 0}, DoublePoint{1, 1});
    // Dropping removes the rectangle and keeps the items; a band without items becomes no
    // selection. A band on another canvas goes with its items, yet a single node selected there
    // stays.
    const std::vector<std::pair<Selection, Selection>> cases = {
        {MultipleSelection{kNet, band, {}, {}}, NoSelection{}},
        {MultipleSelection{kNet, band, {2}, {}}, MultipleSelection{kNet, std::nullopt, {2}, {}}},
        {MultipleSelection{kNet, band, {}, {{1, 0}}},
         MultipleSelection{kNet, std::nullopt, {}, {{1, 0}}}},
        {MultipleSelection{kLeft, band, {2}, {}}, NoSelection{}},
        {NodeSelection{kLeft, 2, std::nullopt}, NodeSelection{kLeft, 2, std::nullopt}},
        {NoSelection{}, NoSelection{}},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(NetworkControl::droppedBand(before, kNet), after);
}

TEST(NetworkControl, NewNodesTakeTheNextNumberAndAreSelected) {
    // The numbers 3 and 4 are free, but the next number is one above the highest, here 6.
    auto doc = document(net({{1, {1, 1}}, {2, {2, 2}}, {5, {3, 3}}}));
    auto added = NetworkControl::createNode(kNet, "agent", {4}, {7, 8}, doc);
    const Network::Node& node = Network::getNode(6, added.docNetwork);
    EXPECT_EQ(node, Network::constructNode("Node 6", {7, 8}, true, "agent", {4}));
    EXPECT_EQ(added.docSelection, Selection(NodeSelection{kNet, 6, std::nullopt}));

    // In an empty net numbering starts at 1. The shape name is stored as given, and the main net
    // stays empty.
    auto left = NetworkControl::createNode(kLeft, "ghost", {}, {1, 2}, document(Network::empty()));
    EXPECT_EQ(Network::getNode(1, ruleR(left).ruleLHS).nodeName, "Node 1");
    EXPECT_EQ(Network::getNode(1, ruleR(left).ruleLHS).nodeShape, "ghost");
    EXPECT_TRUE(Network::isEmpty(left.docNetwork));

    EXPECT_EQ(NetworkControl::createNodeLabel(kNet), "add node on net");
    // The label names the rule and its side, so equal actions on different canvases can be told
    // apart.
    EXPECT_EQ(NetworkControl::createNodeLabel(kLeft), "add node on rule R's LHS");
    EXPECT_EQ(NetworkControl::createNodeLabel(kRight), "add node on rule R's RHS");
}

TEST(NetworkControl, AnEdgeKeepsItsFromPortSelectedAlsoWhenRefused) {
    auto doc = document(net({{1, {1, 1}}, {2, {4, 1}}, {3, {7, 1}}}));
    // The info {9} is passed near the front here but is the last field of the edge. A new edge
    // starts without control points.
    auto once = NetworkControl::createEdge(kNet, {9}, 1, "a", 2, "b", doc);
    EXPECT_EQ(Network::getEdge(1, once.docNetwork),
              Network::constructEdge(1, "a", 2, "b", {}, {9}));
    EXPECT_EQ(once.docSelection, Selection(NodeSelection{kNet, 1, "a"}));
    // Port a of node 1 has its edge now: the net model refuses a second one.
    auto twice = NetworkControl::createEdge(kNet, {}, 1, "a", 3, "b", once);
    EXPECT_EQ(twice.docNetwork, once.docNetwork);
    // A refusal is not reported separately: the net is equal to the one before, and the from port
    // is selected as after a success.
    EXPECT_EQ(twice.docSelection, Selection(NodeSelection{kNet, 1, "a"}));
}

TEST(NetworkControl, AControlPointGoesIntoTheSegmentUnderThePoint) {
    // The control points at x = 2 and x = 4 split the edge into three segments along the x axis.
    auto doc = document(net({{1, {0, 0}}, {2, {6, 0}}}, {{1, 1, "a", 2, "b", {{2, 0}, {4, 0}}}}));
    auto selected = selecting(Document::EdgeSelection{kNet, 1}, doc);
    // The point lies 0.1 off the middle segment, which is near enough, whereas a distance of 1 is
    // not. It is stored where it was given, without being moved onto the line.
    auto added = NetworkControl::createVia(kNet, {3, 0.1}, selected);
    ASSERT_TRUE(added);
    EXPECT_EQ(Network::getEdge(1, added->docNetwork).edgeVia,
              (std::vector<DoublePoint>{{2, 0}, {3, 0.1}, {4, 0}}));
    // The new point gets index 1, between the two old ones, and becomes the selection; the former
    // second point now has index 2.
    EXPECT_EQ(added->docSelection, Selection(Document::ViaSelection{kNet, 1, 1}));
    // Off the edge, without an edge selection, or with one of another canvas: nothing.
    EXPECT_FALSE(NetworkControl::createVia(kNet, {3, 1}, selected));
    EXPECT_FALSE(NetworkControl::createVia(kNet, {3, 0}, doc));
    EXPECT_FALSE(NetworkControl::createVia(kLeft, {3, 0}, selected));
}

TEST(NetworkControl, MappingPairsKeepTheirOrderAndRepeat) {
    auto doc = document(Network::empty(), Network::empty(), Network::empty(), {{1, 1}, {3, 2}});
    auto once = NetworkControl::createMapping("R", 2, 5, doc);
    auto twice = NetworkControl::createMapping("R", 2, 5, once);
    // A pair goes to its sorted place, between {1, 1} and {3, 2}, and repeating the call adds it a
    // second time.
    EXPECT_EQ(ruleR(twice).ruleMaps, (INRule::Mapping{{1, 1}, {2, 5}, {2, 5}, {3, 2}}));
    // For an unknown rule name the document comes back equal, without an error.
    EXPECT_EQ(NetworkControl::createMapping("none", 1, 1, doc), doc);
}

TEST(NetworkControl, ChangesTouchOnlyTheCanvasNet) {
    // The main net and the left side start out equal, so a change made on the wrong canvas would
    // show in the comparisons with n.
    Net n = net({{1, {1, 1}}}, {{1, 1, "a", 1, "b"}});
    auto doc = document(n, n);
    // An empty name is accepted and stored as it is.
    auto renamed = NetworkControl::renameNode(kLeft, 1, "", doc);
    EXPECT_EQ(Network::getNodeName(ruleR(renamed).ruleLHS, 1), "");
    EXPECT_EQ(renamed.docNetwork, n);
    auto below = NetworkControl::changeNamePosition(kNet, 1, false, doc);
    EXPECT_FALSE(Network::getNodeNameAbove(below.docNetwork, 1));
    auto info = NetworkControl::setNodeInfo(kNet, 1, {1, 2}, doc);
    EXPECT_EQ(Network::getNodeInfo(info.docNetwork, 1), (InfoKind::IntList{1, 2}));
    auto edgeInfo = NetworkControl::setEdgeInfo(kLeft, 1, {3}, doc);
    EXPECT_EQ(Network::getEdge(1, ruleR(edgeInfo).ruleLHS).edgeInfo, (InfoKind::IntList{3}));
    EXPECT_EQ(edgeInfo.docNetwork, n);
}

TEST(NetworkControl, DeletingEachKindOfSelection) {
    // The nodes form a chain, 1-2-3, so deleting the middle node takes both edges and deleting an
    // end takes one.
    Net side = net({{1, {1, 1}}, {2, {4, 1}}, {3, {7, 1}}},
                   {{1, 1, "a", 2, "b"}, {2, 2, "a", 3, "b", {{5, 5}}}});
    // All three canvases hold the same net. The pairs {1, 2} and {2, 1} are not symmetric, so left
    // and right deletions of node 1 leave different mappings.
    auto doc = document(side, side, side, {{1, 1}, {1, 2}, {2, 1}});
    // One row of the table: what is selected, and the label, node numbers, edge numbers and
    // mapping expected after the deletion.
    struct Case {
        Selection selection;
        const char* label;
        std::vector<int> nodesLeft;
        std::vector<int> edgesLeft;
        INRule::Mapping mapping;
    };
    const INRule::Mapping all{{1, 1}, {1, 2}, {2, 1}};
    // A left node removes the pairs with its number first, a right node those with it second:
    // without node 1 there remains {2, 1} or {1, 2}. Edges and control points leave the mapping
    // alone, and so does node 3, which is in no pair. A multiple selection may list a control
    // point of an edge that goes with its node, and even an empty one counts as a deletion.
    const std::vector<Case> cases = {
        {NodeSelection{kLeft, 1, "a"}, "delete node", {2, 3}, {2}, {{2, 1}}},
        {NodeSelection{kRight, 1, std::nullopt}, "delete node", {2, 3}, {2}, {{1, 2}}},
        {Document::EdgeSelection{kLeft, 2}, "delete edge", {1, 2, 3}, {1}, all},
        {Document::ViaSelection{kLeft, 2, 0}, "delete control point", {1, 2, 3}, {1, 2}, all},
        {MultipleSelection{kLeft, std::nullopt, {1, 2}, {{2, 0}}},
         "delete multiple selection",
         {3},
         {},
         {}},
        {MultipleSelection{kLeft, std::nullopt, {3}, {{2, 0}}},
         "delete multiple selection",
         {1, 2},
         {1},
         all},
        {MultipleSelection{kLeft, std::nullopt, {}, {}},
         "delete multiple selection",
         {1, 2, 3},
         {1, 2},
         all},
    };
    for (const Case& c : cases) {
        // The canvas is read from the selection, so every row must hold one that has a canvas;
        // NoSelection would leave nothing to dereference.
        const bool onRight = std::holds_alternative<Document::RHS>(*selectionCanvas(c.selection));
        const ActiveCanvas canvas = onRight ? kRight : kLeft;
        auto deletion = NetworkControl::deleteSelection(canvas, selecting(c.selection, doc));
        // This has to stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(deletion) << c.label;
        EXPECT_EQ(deletion->label, c.label);
        // The reference points into the deletion, which lives until the end of this round of the
        // loop.
        const Net& after =
            onRight ? ruleR(deletion->document).ruleRHS : ruleR(deletion->document).ruleLHS;
        EXPECT_EQ(Network::getNodeNrs(after), c.nodesLeft) << c.label;
        std::vector<int> edges;
        for (const auto& [k, e] : Network::getEdgeAssocs(after)) edges.push_back(k);
        EXPECT_EQ(edges, c.edgesLeft) << c.label;
        EXPECT_EQ(ruleR(deletion->document).ruleMaps, c.mapping) << c.label;
        EXPECT_EQ(deletion->document.docSelection, Selection(NoSelection{}));
        EXPECT_EQ(deletion->document.docNetwork, side);
    }
    // The via of the edge between two unselected nodes stayed in its place.
    auto kept = NetworkControl::deleteSelection(
        kLeft, selecting(MultipleSelection{kLeft, std::nullopt, {1}, {{2, 0}}}, doc));
    // Edge 2 joins nodes 2 and 3, so deleting node 1 takes edge 1 alone. The listed {2, 0} is not
    // removed: a multiple deletion goes by the nodes.
    EXPECT_EQ(Network::getEdge(2, ruleR(kept->document).ruleLHS).edgeVia,
              (std::vector<DoublePoint>{{5, 5}}));
    // A node of the main net leaves every mapping alone.
    auto main =
        NetworkControl::deleteSelection(kNet, selecting(NodeSelection{kNet, 1, std::nullopt}, doc));
    EXPECT_EQ(ruleR(main->document).ruleMaps, all);
    // Nothing to delete: no selection, one of another canvas, one of a vanished item.
    for (Selection s : std::vector<Selection>{NoSelection{}, NodeSelection{kNet, 1, std::nullopt},
                                              NodeSelection{kLeft, 9, std::nullopt}})
        EXPECT_FALSE(NetworkControl::deleteSelection(kLeft, selecting(s, doc)));
}

TEST(NetworkControl, InfoTextsWithTheirRestsAndWarnings) {
    InfoKind::InfoKind kind = InfoKind::intListKind();
    // The result carries an optional value, the unread rest and, on failure, a reason. Blanks and
    // negative numbers are allowed inside the list.
    auto ok = NetworkControl::readInfo(kind, "[1, -2,3]");
    EXPECT_EQ(ok.value, (InfoKind::IntList{1, -2, 3}));
    EXPECT_FALSE(NetworkControl::hasExcess(ok.rest));
    // Trailing spaces, tabs and line ends may remain in the rest but do not count as excess.
    auto blanks = NetworkControl::readInfo(kind, "[]  \n\t \r\n");
    EXPECT_EQ(blanks.value, InfoKind::IntList{});
    EXPECT_FALSE(NetworkControl::hasExcess(blanks.rest));
    // Excess text does not spoil the value: [4] is still delivered, and the caller has to ask for
    // the excess separately.
    auto excess = NetworkControl::readInfo(kind, "[4] and more");
    EXPECT_EQ(excess.value, InfoKind::IntList{4});
    EXPECT_TRUE(NetworkControl::hasExcess(excess.rest));
    EXPECT_EQ(NetworkControl::excessWarning(excess.rest),
              "Excess text after parsed value.\nRemaining text: " + excess.rest);
    // The list must come at the start; a valid one later in the text is not searched for.
    auto bad = NetworkControl::readInfo(kind, "oops [1]");
    EXPECT_FALSE(bad.value);
    EXPECT_FALSE(bad.reason.empty());
    EXPECT_EQ(NetworkControl::parseWarning("why", "rest"),
              "Cannot parse entered text.\nReason: why\nRemaining text: rest");
    // Each message ends with a line break, the last one included.
    EXPECT_EQ(NetworkControl::validityWarning({"one", "two"}), "Validity check fails:\none\ntwo\n");
}
