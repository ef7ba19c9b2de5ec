// How far a canvas reaches to show a net: its canvas size from (0, 0), grown around every node
// and control point, negative coordinates included.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Constants.h"
#include "NetworkView.h"

namespace {

using Math::DoublePoint;
using Net = Network::Network;
using NetworkView::Reach;

// The margin added on each side of a node's centre, and of a control point as well.
constexpr double kR = Constants::kNODE_RADIUS;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Nodes are numbered from 1 in the order given. The control points all go on one edge from node 1
// to itself, so a call that passes some needs at least one node.
Net net(const std::vector<DoublePoint>& nodes, const std::vector<DoublePoint>& vias = {}) {
    Net n;
    int k = 1;
    for (const DoublePoint& p : nodes)
        n = n.withNode(k++, Network::constructNode("n", p, true, "s", {}));
    if (!vias.empty()) n = n.withEdge(1, Network::constructEdge(1, "p", 1, "p", vias, {}));
    return n;
}

// The reach starts as the canvas from (0, 0) to its size and moves a side only where a point plus
// its margin lies beyond it. A node at (-5, 2) moves the left side to -5 - kR and leaves the right
// one at 15. A point with a coordinate that is not finite adds nothing.
TEST(CanvasReach, CoversTheCanvasSizeAndEveryNodeAndControlPoint) {
    struct Case {
        const char* what;
        Net shown;
        Network::CanvasSize size;
        Reach reach;
    };
    const Case cases[] = {
        {"an empty net", net({}), {15.0, 9.0}, {{0.0, 0.0}, {15.0, 9.0}}},
        {"nodes inside", net({{2.0, 3.0}, {14.0, 8.0}}), {15.0, 9.0}, {{0.0, 0.0}, {15.0, 9.0}}},
        {"nodes above and left",
         net({{-5.0, 2.0}, {3.0, -375.0}}),
         {15.0, 9.0},
         {{-5.0 - kR, -375.0 - kR}, {15.0, 9.0}}},
        {"a node below and right",
         net({{40.0, 250.0}}),
         {15.0, 9.0},
         {{0.0, 0.0}, {40.0 + kR, 250.0 + kR}}},
        {"control points",
         net({{1.0, 1.0}}, {{-2.0, 30.0}, {20.0, -0.5}}),
         {15.0, 9.0},
         {{-2.0 - kR, -0.5 - kR}, {20.0 + kR, 30.0 + kR}}},
        {"a node at the very corner", net({{0.0, 0.0}}), {15.0, 9.0}, {{-kR, -kR}, {15.0, 9.0}}},
        {"coordinates that are not finite",
         net({{kNaN, 2.0}, {kInf, 1.0}, {1.0, -kInf}}),
         {15.0, 9.0},
         {{0.0, 0.0}, {15.0, 9.0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkView::canvasReach(c.shown, c.size), c.reach) << c.what;
}

}  // namespace

// The reach kept with a net follows edits of it: after each edit of a table, the reach from the
// kept one is the reach of the edited net, whether the edit grows it, shrinks it or keeps it.
TEST(CanvasReach, AKeptReachFollowsEdits) {
    using Edit = std::pair<const char*, std::function<Net(const Net&)>>;
    // The edits build on one another, so their order matters: node 3 can only come back in after
    // it went out. Removals and moves inwards test the harder half, since a reach that only takes
    // in new points would never shrink.
    const std::vector<Edit> edits = {
        {"a node inside moves",
         [](const Net& n) {
             return Network::setNodePosition(2, {5.0, 5.0}, n);
         }},
        {"a node goes far out",
         [](const Net& n) {
             return Network::setNodePosition(3, {-40.0, 90.0}, n);
         }},
        {"it comes back in",
         [](const Net& n) {
             return Network::setNodePosition(3, {4.0, 4.0}, n);
         }},
        {"a control point goes out",
         [](const Net& n) {
             return Network::updateEdge(
                 1,
                 [](Network::Edge e) {
                     return Network::setEdgeVia({{30.0, -7.0}}, e);
                 },
                 n);
         }},
        {"the edge goes", [](const Net& n) { return n.withoutEdge(1); }},
        {"a node comes beyond",
         [](const Net& n) {
             return n.withNode(9, Network::constructNode("n", {-3.0, -3.0}, true, "s", {}));
         }},
        {"the node at the rim goes", [](const Net& n) { return n.withoutNode(9); }},
        {"a node becomes not finite",
         [](const Net& n) {
             return Network::setNodePosition(1, {kNaN, 2.0}, n);
         }},
        {"every node goes", [](const Net& n) { return n.withoutNodes(); }},
        {"one comes again",
         [](const Net& n) {
             return n.withNode(4, Network::constructNode("n", {100.0, 1.0}, true, "s", {}));
         }},
    };
    // Already beyond the canvas on two sides: node 3 at (20, 12) and a control point at y = -1.
    Net current = net({{1.0, 1.0}, {2.0, 3.0}, {20.0, 12.0}}, {{3.0, -1.0}});
    // One object lives through the whole table. The first call fills it, and each later call has
    // to bring it from the previous net to the current one.
    NetworkView::KeptReach kept;
    EXPECT_EQ(NetworkView::canvasReach(current, {15.0, 9.0}, kept),
              NetworkView::canvasReach(current, {15.0, 9.0}));
    for (const auto& [what, edit] : edits) {
        current = edit(current);
        // Both sizes are asked of the same kept reach, so it must not have the canvas size mixed
        // into it. The small canvas also reveals errors that 15 by 9 would cover, such as a wrong
        // place for a node at (5, 5).
        for (Network::CanvasSize size : {Network::CanvasSize{15.0, 9.0}, {1.0, 1.0}})
            EXPECT_EQ(NetworkView::canvasReach(current, size, kept),
                      NetworkView::canvasReach(current, size))
                << what;
    }
}
