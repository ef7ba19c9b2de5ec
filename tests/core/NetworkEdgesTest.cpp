/*
 * Checks how edges are added, numbered, looked up, changed and removed in a net, with nets treated
 * as values. Most calls return a new net and leave their argument as it was, while the numbered
 * add changes its argument in place and returns the new edge's number or nothing. Nodes come from
 * one small palette; edges enter either through the add calls, which refuse ports in use, or
 * through the bulk setter, which takes lists those calls would refuse. Results are compared as
 * whole nets or as lists of numbered edges, so a stray change to a number or a via point shows up.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Common.h"
#include "Network.h"

namespace {

using Math::DoublePoint;
using Network::Edge;
using Network::FullPort;
using Net = Network::Network;

// "agent": two ports on every side, so that loops between all pairs of zones can be drawn.
Palette::Palette agentPalette() {
    // Y grows downwards, so the "t" ports at -0.5 lie above the middle and the "b" ports at 0.5
    // below it. The second port of each pair is shifted by 0.1 along its side, which keeps it in
    // the same zone but makes it a different port.
    std::vector<Ports::Port> ports{
        {"t1", {0.0, -0.5}}, {"t2", {0.1, -0.5}}, {"b1", {0.0, 0.5}},
        {"b2", {0.1, 0.5}},  {"l1", {-0.5, 0.0}}, {"l2", {-0.5, 0.1}},
        {"r1", {0.5, 0.0}},  {"r2", {0.5, 0.1}},  {"centre", {0.0, 0.0}}};
    return Palette::Palette({Palette::Symbol{"agent", {Shape::circle(), ports, std::nullopt}}});
}

// Many tests use port names such as "a" or "x" that this palette does not hold. That works because
// an edge between two different nodes never has its ports looked up; only loops need real port
// positions.
const Palette::Palette kPalette = agentPalette();

// The nodes get the numbers 1 to count, which the tests rely on when they name nodes directly.
Net agents(int count) {
    return Network::addNodes("agent", kPalette, count, Network::empty()).second;
}

std::vector<std::pair<int, Edge>> edges(const Net& net) {
    return Network::getEdgeAssocs(net);
}

// A missing throw comes back as "no failure", so it shows as a plain mismatch with the expected
// message. Exceptions of other types are not caught here and end the test.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const Common::RuntimeError& e) {
        return e.what();
    }
    return "no failure";
}

}  // namespace

TEST(NetworkEdges, FirstEdgeIsStraightWithBlankInfo) {
    const Net net = Network::addEdge(kPalette, 1, "a", 2, "b", agents(2));
    EXPECT_EQ(edges(net), (std::vector<std::pair<int, Edge>>{{1, Edge{1, "a", 2, "b", {}, {}}}}));
}

TEST(NetworkEdges, RefusedEdgesLeaveTheNetUnchanged) {
    const Net net = Network::addEdge(kPalette, 1, "a", 2, "b", agents(3));
    struct Case {
        FullPort from, to;
    };
    // A port holds at most one edge when edges are added this way, whichever end of the edge lies
    // on it. Every row touches an occupied port, 1 "a" or 2 "b", except the last, which is refused
    // for having both ends on one port.
    const Case refused[] = {
        {{1, "a"}, {2, "b"}},  // the same edge
        {{2, "b"}, {1, "a"}},  // the same edge reversed
        {{1, "a"}, {2, "c"}},  // source port in use
        {{3, "x"}, {2, "b"}},  // target port in use
        {{2, "b"}, {3, "x"}},  // a target end used as a source
        {{3, "x"}, {3, "x"}},  // one port to itself
    };
    for (const auto& c : refused)
        EXPECT_EQ(
            Network::addEdge(kPalette, c.from.first, c.from.second, c.to.first, c.to.second, net),
            net)
            << c.from.first << c.from.second << " " << c.to.first << c.to.second;
    // Port names are case-sensitive; two ports of one node are allowed.
    EXPECT_EQ(edges(Network::addEdge(kPalette, 1, "A", 3, "x", net)).size(), 2u);
}

// The in-place form names the edge it added and finds the ends of names it has never seen.
TEST(NetworkEdges, NumberedAddNamesTheNewEdgeOrNone) {
    // The highest edge number is 7, so the next edge becomes 8 although 1 to 6 are free.
    Net net = Network::setEdgeAssocs({{7, Edge{1, "a", 2, "b", {}, {}}}}, agents(3));
    EXPECT_EQ(Network::addEdgeNumbered(kPalette, 3, "fresh-x", 1, "fresh-y", net), 8);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 3, "fresh-x"), 8);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 1, "fresh-y"), 8);
    const Net before = net;
    // Each of these is refused for a different reason: "fresh-x" was the source of edge 8 and is
    // now asked for as a target, 2 "b" is the target of edge 7, and the last has both ends on one
    // port.
    EXPECT_EQ(Network::addEdgeNumbered(kPalette, 2, "c", 3, "fresh-x", net), std::nullopt);
    EXPECT_EQ(Network::addEdgeNumbered(kPalette, 2, "b", 3, "z", net), std::nullopt);
    EXPECT_EQ(Network::addEdgeNumbered(kPalette, 2, "q", 2, "q", net), std::nullopt);
    EXPECT_EQ(net, before);
    // Refused attempts use up neither numbers nor ports: the new edge is 9, and "c" and "z", named
    // in refused calls above, are still free.
    EXPECT_EQ(Network::addEdgeNumbered(kPalette, 2, "c", 3, "z", net), 9);
}

TEST(NetworkEdges, APortHoldingTwoEdgesStaysRefusedUntilBothAreGone) {
    // The bulk setter does not apply the port rule of the add calls, so port 1 "a" can hold two
    // edges here, once as a source and once as a target.
    const Edge e1{1, "a", 2, "b", {}, {}}, e2{3, "c", 1, "a", {}, {}};
    const Net doubled = Network::setEdgeAssocs({{1, e1}, {2, e2}}, agents(3));
    EXPECT_EQ(Network::addEdge(kPalette, 1, "a", 3, "z", doubled), doubled);
    EXPECT_EQ(Network::addEdge(kPalette, 3, "z", 1, "a", doubled), doubled);
    // Edge 2 still ends on the port, so it must stay refused. An index that kept just one edge for
    // each port, or cleared the port on the first removal, would go wrong here.
    const Net one = Network::removeEdge(1, doubled);
    EXPECT_EQ(Network::addEdge(kPalette, 1, "a", 3, "z", one), one);
    EXPECT_EQ(Network::edgeConnectedOnPort(one, 1, "a"), 2);
    const Net none = Network::removeEdge(2, one);
    // With no edges left, numbering starts again at 1.
    EXPECT_EQ(edges(Network::addEdge(kPalette, 1, "a", 3, "z", none)),
              (std::vector<std::pair<int, Edge>>{{1, Edge{1, "a", 3, "z", {}, {}}}}));
}

TEST(NetworkEdges, UpdateEdgeMovesItsEndsInTheIndex) {
    const Net net = Network::addEdge(kPalette, 1, "a", 2, "b", agents(3));
    // Changing an end must free the old port and occupy the new one. The checks below look at both
    // through queries and through what a later add accepts or refuses.
    const Net moved = Network::updateEdge(
        1, [](const Edge& e) { return Network::setPortTo(3, "c", e); }, net);
    EXPECT_EQ(Network::edgeConnectedOnPort(moved, 2, "b"), std::nullopt);
    EXPECT_EQ(Network::edgeConnectedOnPort(moved, 3, "c"), 1);
    EXPECT_EQ(Network::getEdges(Network::addEdge(kPalette, 2, "b", 3, "x", moved)).size(), 2u);
    EXPECT_EQ(Network::addEdge(kPalette, 3, "c", 3, "x", moved), moved);
    // The old net keeps its own index.
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 2, "b"), 1);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 3, "c"), std::nullopt);
}

TEST(NetworkEdges, NumberingAfterRemovedEdges) {
    const Edge e{1, "x", 2, "y", {}, {}};
    // Both edges end on 2 "y", which the bulk setter allows. The numbers are 1 and 3, so the new
    // edge is 4: numbering follows the highest number and does not fill the gap at 2.
    const Net net =
        Network::setEdgeAssocs({{1, e}, {3, Network::setPortFrom(1, "z", e)}}, agents(3));
    const Net added = Network::addEdge(kPalette, 3, "p", 2, "q", net);
    EXPECT_TRUE(Network::edgeExists(4, added));
    EXPECT_FALSE(Network::edgeExists(2, added));
}

TEST(NetworkEdges, LoopViaByZones) {
    const std::string zone[4][2] = {{"t1", "t2"}, {"b1", "b2"}, {"l1", "l2"}, {"r1", "r2"}};
    // Rows: zone of the source port, columns: zone of the target port; top, bottom, left, right.
    const DoublePoint expected[4][4] = {
        {{5.0, 3.0}, {7.0, 5.0}, {3.0, 3.0}, {7.0, 3.0}},
        {{7.0, 5.0}, {5.0, 7.0}, {3.0, 7.0}, {7.0, 7.0}},
        {{3.0, 3.0}, {3.0, 7.0}, {3.0, 5.0}, {5.0, 3.0}},
        {{7.0, 3.0}, {7.0, 7.0}, {5.0, 3.0}, {7.0, 5.0}},
    };
    const Net net = Network::setNodePosition(1, {5.0, 5.0}, agents(1));
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            // The source takes the first port of its zone and the target the second, so loops
            // within one zone still join two different ports and are not refused.
            const Net loop = Network::addEdge(kPalette, 1, zone[a][0], 1, zone[b][1], net);
            EXPECT_EQ(Network::getEdge(1, loop).edgeVia, std::vector<DoublePoint>{expected[a][b]})
                << zone[a][0] << " to " << zone[b][1];
        }
    // A port at the centre lies in the top zone.
    const Net centre = Network::addEdge(kPalette, 1, "centre", 1, "b1", net);
    EXPECT_EQ(Network::getEdge(1, centre).edgeVia, (std::vector<DoublePoint>{{7.0, 5.0}}));
}

TEST(NetworkEdges, LoopOfAnUnknownSymbolOrPort) {
    Net net = Network::setNodePosition(1, {5.0, 5.0}, agents(2));
    // Node 2 gets a shape that the palette lacks, so no port positions can be found. The via point
    // then falls 2 right of and 2 below the node: (1, 1) becomes (3, 3).
    net = Network::setNodeShape(2, "unknown", Network::setNodePosition(2, {1.0, 1.0}, net));
    EXPECT_EQ(Network::getEdge(1, Network::addEdge(kPalette, 2, "p", 2, "q", net)).edgeVia,
              (std::vector<DoublePoint>{{3.0, 3.0}}));
    // Here the symbol is known and the port is not, which throws instead of using the fallback
    // point of an unknown symbol.
    EXPECT_EQ(failure([&] { Network::addEdge(kPalette, 1, "t1", 1, "nope", net); }),
              "unexpected situation");
    EXPECT_EQ(failure([&] { Network::addEdge(kPalette, 1, "nope", 1, "t1", net); }),
              "unexpected situation");
    EXPECT_EQ(failure([&] { Network::addEdge(kPalette, 9, "p", 9, "q", net); }),
              "Network.addEdge: no node 9");
    // Ports of ordinary edges are not looked up.
    EXPECT_EQ(edges(Network::addEdge(kPalette, 1, "nope", 2, "nope", net)).size(), 1u);
}

TEST(NetworkEdges, AddEdgesWorksFromTheBack) {
    const FullPort a{1, "a"}, b{2, "b"}, c{1, "c"}, d{2, "d"};
    // The last pair is added first, so {c, d} gets number 1 and {a, b} number 2.
    const Net both = Network::addEdges(kPalette, {{a, b}, {c, d}}, agents(2));
    EXPECT_EQ(edges(both), (std::vector<std::pair<int, Edge>>{{1, Edge{1, "c", 2, "d", {}, {}}},
                                                              {2, Edge{1, "a", 2, "b", {}, {}}}}));
    // Order also decides who wins a shared port: {a, d} goes in first and takes 1 "a", so {a, b}
    // is refused.
    const Net shared = Network::addEdges(kPalette, {{a, b}, {a, d}}, agents(2));
    EXPECT_EQ(edges(shared),
              (std::vector<std::pair<int, Edge>>{{1, Edge{1, "a", 2, "d", {}, {}}}}));
}

TEST(NetworkEdges, PortsOfANode) {
    const Palette::Palette lr({Palette::Symbol{
        "lr", {Shape::circle(), {{"left", {-0.5, 0.0}}, {"right", {0.5, 0.0}}}, std::nullopt}}});
    Net net = Network::addNodes("lr", lr, 2, Network::empty()).second;
    net = Network::setNodeShape(2, "missing", net);
    // The principal port is the first one in the symbol's list, here "left".
    EXPECT_TRUE(Network::isPrincipalPort(lr, net, 1, "left"));
    EXPECT_FALSE(Network::isPrincipalPort(lr, net, 1, "right"));
    EXPECT_EQ(Network::getPort(lr, net, {1, "right"}), (Ports::Port{"right", {0.5, 0.0}}));
    EXPECT_EQ(Network::getPort(lr, net, {1, "up"}), std::nullopt);
    EXPECT_EQ(Network::getPorts(lr, net, 1)->size(), 2u);
    // A node whose shape is not in the palette gives no answer, while a node that is not in the
    // net throws, as the last check shows.
    EXPECT_EQ(Network::getPorts(lr, net, 2), std::nullopt);
    EXPECT_EQ(Network::getPort(lr, net, {2, "left"}), std::nullopt);
    EXPECT_FALSE(Network::isPrincipalPort(lr, net, 2, "left"));
    EXPECT_FALSE(
        Network::isPrincipalPort(Palette::empty(), Network::setNodeShape(1, "circle", net), 1, ""));
    EXPECT_EQ(failure([&] { Network::getPorts(lr, net, 5); }), "Network.getPorts: no node 5");
}

TEST(NetworkEdges, QueriesAtPorts) {
    Net net = Network::addEdge(kPalette, 2, "x", 1, "y", agents(3));
    net = Network::addEdge(kPalette, 3, "t1", 3, "b1", net);  // a loop
    // The edge runs from 2 "x" to 1 "y" and is found from either direction, but both port names
    // must match.
    EXPECT_EQ(Network::findEdge(1, "y", 2, "x", net), 1);
    EXPECT_EQ(Network::findEdge(2, "x", 1, "y", net), 1);
    EXPECT_EQ(Network::findEdge(2, "x", 1, "z", net), std::nullopt);
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 3, "t1"), (FullPort{3, "b1"}));
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 3, "b1"), (FullPort{3, "t1"}));
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 1, "y"), (FullPort{2, "x"}));
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 1, "x"), std::nullopt);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 3, "b1"), 2);
}

TEST(NetworkEdges, TwoEdgesOnOnePortAnswerNothing) {
    const Edge e1{1, "a", 2, "b", {}, {}}, e2{2, "c", 1, "a", {}, {}}, e3{1, "a", 2, "b", {}, {}};
    // Port 1 "a" holds three edges, so questions about that port alone have no single answer.
    // Asking by both ends can still succeed: 2 "c" to 1 "a" matches just edge 2, while 1 "a" to 2
    // "b" matches edges 1 and 5.
    const Net net = Network::setEdgeAssocs({{1, e1}, {2, e2}, {5, e3}}, agents(2));
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 1, "a"), std::nullopt);
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 1, "a"), std::nullopt);
    EXPECT_EQ(Network::findEdge(1, "a", 2, "b", net), std::nullopt);  // edges 1 and 5
    EXPECT_EQ(Network::findEdge(2, "c", 1, "a", net), 2);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 2, "c"), 2);
    // An edge from a port to itself is one edge there.
    const Net self = Network::setEdgeAssocs({{4, Edge{1, "a", 1, "a", {}, {}}}}, agents(1));
    EXPECT_EQ(Network::edgeConnectedOnPort(self, 1, "a"), 4);
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(self, 1, "a"), (FullPort{1, "a"}));
    EXPECT_EQ(Network::findEdge(1, "a", 1, "a", self), 4);
}

TEST(NetworkEdges, RelationsAlongEdges) {
    const Edge a{1, "p", 2, "q", {}, {}}, b{1, "r", 2, "s", {}, {}}, c{3, "p", 1, "q", {}, {}},
        loop{1, "x", 1, "y", {}, {}};
    const Net net = Network::setEdgeAssocs({{4, a}, {2, b}, {3, c}, {1, loop}}, agents(3));
    // There is one entry for each edge, so the two edges from 1 to 2 list node 2 twice, and the
    // loop makes node 1 its own child and parent.
    EXPECT_EQ(Network::getChildren(net, 1), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(Network::getParents(net, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Network::getParents(net, 2), (std::vector<int>{1, 1}));
    const auto parents = Network::getParentMap(net);
    // Node 3 has no incoming edge but still has an entry, with an empty list.
    EXPECT_EQ(parents, (std::map<int, std::vector<int>>{{1, {1, 3}}, {2, {1, 1}}, {3, {}}}));
    EXPECT_EQ(Network::findNodeNrsByName("Node 2", Network::setNodeName(3, "Node 2", net)),
              (std::vector<int>{2, 3}));
}

TEST(NetworkEdges, RemoveNodeTakesAllItsEdgesAndLoops) {
    const Edge a{1, "p", 2, "q", {}, {}}, b{3, "r", 1, "s", {}, {}}, loop{1, "x", 1, "y", {}, {}},
        other{2, "p", 3, "q", {}, {}}, self{1, "z", 1, "z", {}, {}};
    const Net net =
        Network::setEdgeAssocs({{1, a}, {2, other}, {3, loop}, {5, b}, {7, self}}, agents(3));
    const Net removed = Network::removeNode(1, net);
    EXPECT_EQ(edges(removed), (std::vector<std::pair<int, Edge>>{{2, other}}));
    EXPECT_EQ(Network::getNodeNrs(removed), (std::vector<int>{2, 3}));
    // Each index entry is a node, a port and an edge number. Only the two ends of edge 2 may
    // remain; an entry left over from a removed edge would keep its port occupied.
    EXPECT_EQ(removed.indexEntries(), (std::vector<Network::EdgeEnd>{{2, "p", 2}, {3, "q", 2}}));
    EXPECT_EQ(edges(net).size(), 5u);
    // Edges naming an absent node go, and no node does.
    const Net dangling = Network::setEdgeAssocs({{1, Edge{9, "a", 2, "b", {}, {}}}}, agents(2));
    EXPECT_EQ(Network::removeNode(9, dangling), Network::removeAllEdges(dangling));
    EXPECT_EQ(Network::getNodeNrs(Network::removeAllEdges(net)), (std::vector<int>{1, 2, 3}));
}

TEST(NetworkEdges, ViaEditsAtTheEndsOfTheRange) {
    const DoublePoint p{1.0, 1.0}, q{2.0, 2.0}, r{3.0, 3.0};
    const Net net = Network::setEdgeAssocs({{1, Edge{1, "a", 2, "b", {p, q}, {}}}}, agents(2));
    auto via = [](const Net& n) { return Network::getEdge(1, n).edgeVia; };
    using Points = std::vector<DoublePoint>;
    struct Case {
        int i;
        Points inserted, updated, removed;
    };
    // Positions outside the list are not errors. Inserting clamps them to the front or the back,
    // updating inserts the point there since there is none to replace, and removing does nothing.
    // With two points, position 2 already counts as outside, so updating there appends r.
    const Case cases[] = {
        {-1, {r, p, q}, {r, p, q}, {p, q}}, {0, {r, p, q}, {r, q}, {q}},
        {1, {p, r, q}, {p, r}, {p}},        {2, {p, q, r}, {p, q, r}, {p, q}},
        {5, {p, q, r}, {p, q, r}, {p, q}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(via(Network::newViaEdge(1, c.i, r, net)), c.inserted) << c.i;
        EXPECT_EQ(via(Network::updateVia(1, c.i, r, net)), c.updated) << c.i;
        EXPECT_EQ(via(Network::removeVia(1, c.i, net)), c.removed) << c.i;
    }
    // There is no edge 2, so these edits give back an equal net.
    EXPECT_EQ(Network::newViaEdge(2, 0, r, net), net);
    EXPECT_EQ(Network::updateVia(2, 0, r, net), net);
    EXPECT_EQ(Network::removeVia(2, 0, net), net);
    EXPECT_EQ(via(net), (Points{p, q}));
}

TEST(NetworkEdges, ExtremeNumbersAndEmptyPortNames) {
    const Edge low{0, "", -1, "p", {}, {}}, lowest{-1, "", 0, "q", {}, {}};
    Net net = Network::setNodeAssocs({{-1, Network::Node{}}, {0, Network::Node{}}}, Net());
    // Numbers at and below zero and empty port names are ordinary values, so none of them can
    // serve as a mark for "no edge" or "no port".
    net = Network::setEdgeAssocs({{INT_MIN, low}, {0, lowest}}, net);
    EXPECT_EQ(Network::edgeConnectedOnPort(net, 0, ""), INT_MIN);
    EXPECT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, 0, ""), (FullPort{-1, "p"}));
    EXPECT_EQ(Network::findEdge(-1, "p", 0, "", net), INT_MIN);
    EXPECT_EQ(Network::getChildren(net, -1), (std::vector<int>{0}));
    // Port "" of node -1 is the source of edge 0, so it is refused as a target. With "z" the add
    // succeeds although node 5 does not exist, and 0 + 1 gives edge 1.
    EXPECT_EQ(Network::addEdge(kPalette, 5, "x", -1, "", net), net);
    EXPECT_TRUE(Network::edgeExists(1, Network::addEdge(kPalette, 5, "x", -1, "z", net)));
    EXPECT_TRUE(Network::getEdges(Network::removeNode(-1, net)).empty());
    EXPECT_EQ(Network::removeNode(0, net).indexEntries(), std::vector<Network::EdgeEnd>{});
    const Net negative = Network::setEdgeAssocs({{-7, low}}, net);
    // The highest number is -7, so the next is -6; numbering restarts at 1 just for a net without
    // edges.
    EXPECT_TRUE(Network::edgeExists(-6, Network::addEdge(kPalette, 5, "x", 6, "y", negative)));
}
