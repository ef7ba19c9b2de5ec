// What each mouse event asks for: the order of the modifier keys, and the decisions of the
// plain, Shift and Control presses and of drags from what lies under the point, the selection
// and the canvas.
#include <gtest/gtest.h>

#include "../support/EditNets.h"
#include "GUIEvents.h"

namespace {

using namespace editnets;
using namespace GUIEvents;
using Document::ActiveCanvas;
using Document::MultipleSelection;
using Document::NodeSelection;
using Document::NoSelection;
using Document::Selection;
using Document::ViaSelection;

const ActiveCanvas kNet = Document::Net{};
const ActiveCanvas kLeft = Document::LHS{"R"};
const ActiveCanvas kRight = Document::RHS{"R"};

// Agents 1 at (2, 2) and 2 at (5, 2); edge 1 from port b of 1 to port a of 2 through the
// control points (3.5, 4) and (3.5, 5); edge 2 joins their principal ports.
Net mainNet() {
    // Edge 2 runs level along y = 2, so (3.5, 2) lies on it and 1.5 from both agents. The stretch
    // of edge 1 between its control points is upright at x = 3.5.
    return net({{1, {2, 2}}, {2, {5, 2}}},
               {{1, 1, "b", 2, "a", {{3.5, 4}, {3.5, 5}}}, {2, 1, "p", 2, "p"}});
}

// Both sides: the interface agent 1 at (2, 2), agent 2 at (5, 5).
Net sideNet() {
    return net({{1, {2, 2}, "interface"}, {2, {5, 5}}});
}

// Both sides get the same net, so a point hits the same agent number on either of them and only
// the canvas makes a difference.
Document::Document docWith(Selection selection) {
    return selecting(selection, document(mainNet(), sideNet(), sideNet()));
}

MultipleSelection multiple(std::vector<int> nodes, std::vector<NetworkControl::ViaRef> vias,
                           const ActiveCanvas& canvas = kNet) {
    return {canvas, std::nullopt, std::move(nodes), std::move(vias)};
}

const DoublePoint kNode1{2, 2}, kNode2{5, 2}, kPortB1{2.5, 2.5}, kPortA2{4.5, 2.5};
// kEdgeOnly is halfway between the two control points, 0.5 from each, which is too far to hit
// either; kEmpty is clear of everything.
const DoublePoint kVia0{3.5, 4}, kVia1{3.5, 5}, kEdgeOnly{3.5, 4.5}, kEmpty{9, 9};

}  // namespace

// Shift wins when it is held with the others, and Control and Meta lead to the same action. A
// right press, a release and a drag keep their action whatever key is down.
TEST(GUIEvents, ShiftComesBeforeControlAndMetaAndAltIsNeverLookedAt) {
    struct Case {
        MouseKind kind;
        bool shift, control, meta;
        MouseAction action;
    };
    const std::vector<Case> cases = {
        {MouseKind::LeftDown, false, false, false, MouseAction::Click},
        {MouseKind::LeftDown, true, true, true, MouseAction::ShiftClick},
        {MouseKind::LeftDown, true, false, false, MouseAction::ShiftClick},
        {MouseKind::LeftDown, false, true, false, MouseAction::MetaClick},
        {MouseKind::LeftDown, false, false, true, MouseAction::MetaClick},
        {MouseKind::RightDown, true, true, true, MouseAction::RightClick},
        {MouseKind::LeftUp, true, false, false, MouseAction::Release},
        {MouseKind::LeftDrag, false, true, false, MouseAction::Drag},
        {MouseKind::Other, true, false, false, MouseAction::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouseAction(c.kind, c.shift, c.control, c.meta), c.action)
            << static_cast<int>(c.kind) << c.shift << c.control << c.meta;
}

// The number passed is that of an edge: edge 2 joins the principal ports and counts, edge 1 joins
// b to a and does not.
TEST(GUIEvents, ActivePairsCountOnTheMainNetOnly) {
    auto doc = docWith(NoSelection{});
    EXPECT_TRUE(activePairFlag(kNet, 2, doc));
    EXPECT_FALSE(activePairFlag(kNet, 1, doc));
    EXPECT_FALSE(activePairFlag(kLeft, 2, doc));
    // An interface agent on a principal port is no active pair.
    doc.docNetwork = net({{1, {2, 2}, "interface"}, {2, {5, 2}}}, {{1, 1, "interface", 2, "p"}});
    EXPECT_FALSE(activePairFlag(kNet, 1, doc));
}

TEST(GUIEvents, PlainPressesPickUpWhatTheyHit) {
    struct Case {
        Selection selection;
        DoublePoint at;
        LeftPress press;
    };
    // A multiple selection is picked up whole when the press lands on one of its members, agent or
    // control point. If the pressed agent is not a member, or the selection belongs to another
    // canvas, the agent alone is hit. The flag in EdgeHit is true for edge 2, the active pair, and
    // false for edge 1.
    const std::vector<Case> cases = {
        {NoSelection{}, kNode1, NodeHit{1, std::nullopt}},
        {NoSelection{}, kPortB1, NodeHit{1, "b"}},
        {multiple({2, 1}, {{1, 1}}), kNode1, PickupMultiple{{2, 1}, {{1, 1}}}},
        {multiple({2}, {{1, 1}}), kVia1, PickupMultiple{{2}, {{1, 1}}}},
        {multiple({2}, {}), kNode1, NodeHit{1, std::nullopt}},
        {multiple({2, 1}, {}, kLeft), kNode1, NodeHit{1, std::nullopt}},
        {multiple({2}, {}), kVia0, ViaHit{1, 0}},
        {NoSelection{}, kEdgeOnly, EdgeHit{1, false}},
        {NoSelection{}, {3.5, 2}, EdgeHit{2, true}},
        {NoSelection{}, kEmpty, PickupArea{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leftPress(c.at, kNet, docWith(c.selection)), c.press) << c.at.x << "," << c.at.y;
}

// The ghost agent sits on control point 0 and would cover it, but it has no known symbol, so the
// search goes on to control points and edges.
TEST(GUIEvents, ANodeWithoutItsSymbolIsNotHit) {
    auto doc = docWith(NoSelection{});
    doc.docNetwork =
        doc.docNetwork.withNode(3, Network::constructNode("ghost", kVia0, true, "missing", {}));
    EXPECT_EQ(leftPress(kVia0, kNet, doc), LeftPress(ViaHit{1, 0}));
    // This point is on the first stretch of edge 1, 0.5 short of the control point, so with the
    // ghost passed over only the edge is left.
    EXPECT_EQ(hitAt({3.2, 3.6}, kNet, doc), Hit(EdgeHit{1, false}));
}

TEST(GUIEvents, ShiftPressesJoinPortsOrSelect) {
    struct Case {
        Selection selection;
        ActiveCanvas canvas;
        DoublePoint at;
        ShiftPress press;
    };
    // An edge needs a selected port of an existing agent on the pressed canvas and a port under
    // the point; the same port twice still gives an edge. Agent 9 does not exist, so there the
    // press only selects. A mapping runs from an interface on the left to one on the right, and
    // the opposite direction gives a plain NodeHit. A control point selects its whole edge.
    const std::vector<Case> cases = {
        {NodeSelection{kNet, 1, "b"}, kNet, kPortA2, CreateEdge{1, "b", 2, "a"}},
        {NodeSelection{kNet, 1, "b"}, kNet, kPortB1, CreateEdge{1, "b", 1, "b"}},
        {NodeSelection{kNet, 1, "b"}, kNet, kNode2, NodeHit{2, std::nullopt}},
        {NodeSelection{kNet, 1, std::nullopt}, kNet, kPortA2, NodeHit{2, "a"}},
        {NodeSelection{kLeft, 2, "a"}, kNet, kPortA2, NodeHit{2, "a"}},
        {NodeSelection{kNet, 9, "a"}, kNet, kPortA2, NodeHit{2, "a"}},
        {NodeSelection{kLeft, 1, "interface"}, kRight, {2, 2.25}, CreateMapping{"R", 1, 1}},
        {NodeSelection{kLeft, 2, "a"}, kRight, {4.5, 5.5}, NodeHit{2, "a"}},
        {NodeSelection{kRight, 1, "interface"}, kLeft, {2, 2.25}, NodeHit{1, "interface"}},
        {NoSelection{}, kNet, kEdgeOnly, SelectEdge{1}},
        {NoSelection{}, kNet, kVia1, SelectEdge{1}},
        {NodeSelection{kNet, 1, "b"}, kNet, kEmpty, CreateNode{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftPress(c.at, c.canvas, docWith(c.selection)), c.press)
            << c.at.x << "," << c.at.y;
}

TEST(GUIEvents, ControlPressesPutInAndTakeOut) {
    struct Case {
        Selection selection;
        DoublePoint at;
        // An empty optional means that the press found nothing to put in or take out. NoSelection
        // means that the single selected item was taken out.
        std::optional<Selection> result;
    };
    // Taking the last member out of a multiple selection leaves it multiple but empty, while a
    // single selection becomes NoSelection. Joining two items drops the port and any open area,
    // and the lists come out sorted: agent 1 put into {2} gives {1, 2}. A selection of an edge or
    // of another canvas is replaced, not extended.
    const std::vector<Case> cases = {
        {NodeSelection{kNet, 1, "b"}, kNode1, NoSelection{}},
        {NodeSelection{kNet, 1, "b"}, kNode2, multiple({1, 2}, {})},
        {NodeSelection{kNet, 1, std::nullopt}, kPortA2, multiple({1, 2}, {})},
        {ViaSelection{kNet, 1, 0}, kNode2, multiple({2}, {{1, 0}})},
        {multiple({2, 1}, {{1, 0}}), kNode1, multiple({2}, {{1, 0}})},
        {multiple({1}, {}), kNode1, multiple({}, {})},
        {multiple({2}, {}), kNode1, multiple({1, 2}, {})},
        {MultipleSelection{kNet, std::make_pair(kNode1, kNode2), {2}, {}}, kNode1,
         multiple({1, 2}, {})},
        {Document::EdgeSelection{kNet, 1}, kNode1, NodeSelection{kNet, 1, std::nullopt}},
        {NodeSelection{kLeft, 2, std::nullopt}, kNode1, NodeSelection{kNet, 1, std::nullopt}},
        {ViaSelection{kNet, 1, 0}, kVia0, NoSelection{}},
        {ViaSelection{kNet, 1, 1}, kVia0, multiple({}, {{1, 0}, {1, 1}})},
        {NodeSelection{kNet, 2, std::nullopt}, kVia0, multiple({2}, {{1, 0}})},
        {multiple({2}, {{1, 1}, {1, 0}}), kVia0, multiple({2}, {{1, 1}})},
        {multiple({2}, {{1, 1}}), kVia0, multiple({2}, {{1, 0}, {1, 1}})},
        {NoSelection{}, kVia1, ViaSelection{kNet, 1, 1}},
        {NodeSelection{kNet, 1, std::nullopt}, kEdgeOnly, std::nullopt},
        {NodeSelection{kNet, 1, std::nullopt}, kEmpty, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(metaPress(c.at, kNet, docWith(c.selection)), c.result) << c.at.x << "," << c.at.y;
}

TEST(GUIEvents, DragsFollowTheLiveSelectionOfTheCanvas) {
    // No point is passed in: the selection alone decides what moves. An open area gives DragArea
    // even when its corners coincide, and agent 7, which does not exist, counts as no selection.
    const std::vector<std::pair<Selection, DragTarget>> cases = {
        {NodeSelection{kNet, 1, "b"}, NodeHit{1, "b"}},
        {ViaSelection{kNet, 1, 1}, ViaHit{1, 1}},
        {multiple({2}, {{1, 0}}), PickupMultiple{{2}, {{1, 0}}}},
        {MultipleSelection{kNet, std::make_pair(kNode1, kNode1), {}, {}}, DragArea{}},
        {Document::EdgeSelection{kNet, 1}, DragNone{}},
        {NodeSelection{kLeft, 1, std::nullopt}, DragNone{}},
        {NodeSelection{kNet, 7, std::nullopt}, DragNone{}},
        {NoSelection{}, DragNone{}},
    };
    for (const auto& [selection, target] : cases)
        EXPECT_EQ(dragTarget(kNet, docWith(selection)), target);
}
