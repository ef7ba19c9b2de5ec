/*
 * Small fixed scenarios pin down the exact results of the network functions: numbering, failure
 * messages, record fields, equality and printed text. A net is handled as a value, so an edit
 * returns a new net and the tests chain edits by passing each result to the next call. Many cases
 * start from withNodes, whose nodes are numbered from 1, and expected errors are turned into text
 * by failure so that the whole message can be compared.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Common.h"
#include "Network.h"

namespace {

using Math::DoublePoint;
using Network::Edge;
using Net = Network::Network;
using Network::Node;

// With no symbols in the palette, shape names and ports are free text here: addEdge still accepts
// ports such as "a" on these nodes.
const Palette::Palette kPalette = Palette::empty();

// The nodes get the numbers 1 to count, the names "Node 1" and so on, and all lie at the origin.
// The tests below refer to them by these numbers.
Net withNodes(int count) {
    return Network::addNodes("circle", kPalette, count, Network::empty()).second;
}

// Only Common::RuntimeError is turned into text; another exception type passes through and fails
// the test. If nothing is thrown, the fixed answer makes the comparison fail with a readable
// difference.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const Common::RuntimeError& e) {
        return e.what();
    }
    return "no failure";
}

}  // namespace

TEST(Network, EmptyNet) {
    const Net net = Network::empty();
    EXPECT_TRUE(Network::getNodeAssocs(net).empty());
    EXPECT_TRUE(Network::getEdgeAssocs(net).empty());
    EXPECT_EQ(Network::getCanvasSize(net), (Network::CanvasSize{15.0, 9.0}));
    EXPECT_TRUE(Network::isEmpty(net));
    EXPECT_EQ(net, Net());
}

TEST(Network, AddNodeGivesNumberedDefaults) {
    auto [n1, net1] = Network::addNode("circle", kPalette, Network::empty());
    EXPECT_EQ(n1, 1);
    // The fields in braces are position, name, name above, shape and info. The default name is
    // built from the number that was given.
    EXPECT_EQ(Network::getNode(1, net1), (Node{{0.0, 0.0}, "Node 1", true, "circle", {}}));
    EXPECT_FALSE(Network::isEmpty(net1));
    auto [n2, net2] = Network::addNode("box", kPalette, net1);
    EXPECT_EQ(n2, 2);
    EXPECT_EQ(Network::getNodeName(net2, 2), "Node 2");
    EXPECT_EQ(Network::getNodeShape(net2, 2), "box");
}

TEST(Network, NumberingAfterRemovals) {
    const Net three = withNodes(3);
    // The next number is the highest one present plus one, not a running count. Without node 3 the
    // highest is 2, so 3 is given again; without node 2 or node 1 the highest is still 3, so 4
    // follows and the gap stays open.
    EXPECT_EQ(Network::addNode("c", kPalette, Network::removeNode(3, three)).first, 3);
    EXPECT_EQ(Network::addNode("c", kPalette, Network::removeNode(2, three)).first, 4);
    EXPECT_EQ(Network::addNode("c", kPalette, Network::removeNode(1, three)).first, 4);
    // With no node left, numbering starts again at 1.
    const Net none = Network::removeNode(1, Network::removeNode(2, Network::removeNode(3, three)));
    EXPECT_EQ(Network::addNode("c", kPalette, none).first, 1);
}

TEST(Network, NumbersFromFilesMayBeZeroOrNegative) {
    const Node a{{1.0, 1.0}, "a", true, "circle", {}};
    const Net net = Network::setNodeAssocs({{-5, a}, {0, a}}, Network::empty());
    EXPECT_EQ(Network::getNodeNrs(net), (std::vector<int>{-5, 0}));
    // The highest number is 0 here, so the next is 1; below, with -5 alone, it is -4. The start at
    // 1 holds for an empty net only and is no lower limit.
    EXPECT_EQ(Network::addNode("c", kPalette, net).first, 1);
    const Net onlyNegative = Network::setNodeAssocs({{-5, a}}, Network::empty());
    EXPECT_EQ(Network::addNode("c", kPalette, onlyNegative).first, -4);
    EXPECT_EQ(Network::getNodeName(Network::setNodeName(-5, "b", net), -5), "b");
    EXPECT_EQ(Network::getNodeName(Network::removeNode(0, net), -5), "a");
}

TEST(Network, NumberingStopsAtTheIntRange) {
    const Node a{{0.0, 0.0}, "a", true, "circle", {}};
    // One more than INT_MAX does not fit into an int, so adding has to fail with a message instead
    // of wrapping to a negative number.
    const Net full = Network::setNodeAssocs({{INT_MAX, a}}, Network::empty());
    EXPECT_EQ(failure([&] { Network::addNode("c", kPalette, full); }),
              "Network.addNode: no number left after 2147483647");
    EXPECT_EQ(failure([&] { Network::addExistingNode(a, full); }),
              "Network.addExistingNode: no number left after 2147483647");
    const Net fine = Network::setNodeAssocs({{INT_MAX - 1, a}}, Network::empty());
    EXPECT_EQ(Network::addNode("c", kPalette, fine).first, INT_MAX);
    // One number is still free, but two are asked for, so the call as a whole fails and hands back
    // no partly extended net.
    EXPECT_EQ(failure([&] { Network::addNodes("c", kPalette, 2, fine); }),
              "Network.addNodes: no number left after 2147483647");

    const Edge e{1, "a", 2, "b", {}, {}};
    // Edge numbers run out in the same way. The new edge uses ports 3@x and 2@y, which are free,
    // so it cannot be turned down for an occupied port before a number is needed.
    const Net edges = Network::setEdgeAssocs({{INT_MAX, e}}, withNodes(3));
    EXPECT_EQ(failure([&] { Network::addEdge(kPalette, 3, "x", 2, "y", edges); }),
              "Network.addEdge: no number left after 2147483647");
}

TEST(Network, AddExistingNodeRenamesOnly) {
    const Net net = Network::setNodeAssocs({{7, Node{}}}, Network::empty());
    // Each field differs from its default, so a field that got lost on the way would show. Only
    // the name is replaced, by one made from the new number 8.
    const Node given{{2.0, 3.0}, "other", false, "box", {4, -1}};
    auto [n, result] = Network::addExistingNode(given, net);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(Network::getNode(8, result), (Node{{2.0, 3.0}, "Node 8", false, "box", {4, -1}}));
}

TEST(Network, AddNodes) {
    auto [numbers, net] = Network::addNodes("circle", kPalette, 3, Network::empty());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Network::getNodeName(net, 3), "Node 3");
    // A count of zero is allowed and changes nothing, while a negative count is an error.
    auto [none, same] = Network::addNodes("circle", kPalette, 0, net);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(same, net);
    EXPECT_EQ(failure([&] { Network::addNodes("circle", kPalette, -1, net); }),
              "Network.addNodes: negative count -1");
}

TEST(Network, AddNodeExKeepsEveryField) {
    // In contrast to addExistingNode, the given name "x" is kept and not replaced by "Node 3".
    auto [n, net] = Network::addNodeEx("x", {1.5, -2.0}, false, "box", {9}, withNodes(2));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Network::getNode(3, net), (Node{{1.5, -2.0}, "x", false, "box", {9}}));
}

TEST(Network, MissingNumbersFailNamingThem) {
    const Net net = withNodes(2);
    EXPECT_EQ(failure([&] { Network::getNode(7, net); }), "Network.getNode: illegal node number");
    // Updating a missing node fails with the message of getNode, which does not contain the
    // number. The field getters and setters below report their own name and the number.
    EXPECT_EQ(failure([&] {
                  Network::updateNode(
                      7, [](const Node& n) { return n; }, net);
              }),
              "Network.getNode: illegal node number");
    EXPECT_EQ(failure([&] { Network::getEdge(4, net); }), "Network.getEdge: no edge 4");
    EXPECT_EQ(failure([&] { Network::getNodePosition(net, 7); }),
              "Network.getNodePosition: no node 7");
    EXPECT_EQ(failure([&] { Network::getNodeInfo(net, -3); }), "Network.getNodeInfo: no node -3");
    EXPECT_EQ(failure([&] { Network::setNodeShape(7, "x", net); }),
              "Network.setNodeShape: no node 7");
    EXPECT_EQ(failure([&] { Network::setNodeNameAbove(0, false, net); }),
              "Network.setNodeNameAbove: no node 0");
}

TEST(Network, UpdateEdgeOfAMissingNumberChangesNothing) {
    const Net net = Network::addEdge(kPalette, 1, "a", 2, "b", withNodes(2));
    // A missing edge is no error, unlike a missing node: the function is not applied and an equal
    // net comes back. The edge it would return is clearly different, so applying it anywhere would
    // be noticed.
    EXPECT_EQ(Network::updateEdge(
                  9, [](const Edge&) { return Edge{5, "x", 5, "y", {}, {}}; }, net),
              net);
    EXPECT_EQ(Network::removeEdge(9, net), net);
}

TEST(Network, NodeFieldsInsideANet) {
    Net net = withNodes(2);
    net = Network::setNodePosition(2, {3.0, 4.0}, net);
    net = Network::setNodeName(2, "two", net);
    net = Network::setNodeNameAbove(2, false, net);
    net = Network::setNodeShape(2, "box", net);
    net = Network::setNodeInfo(2, {1, 2}, net);
    EXPECT_EQ(Network::getNodePosition(net, 2), (DoublePoint{3.0, 4.0}));
    EXPECT_EQ(Network::getNodeName(net, 2), "two");
    EXPECT_FALSE(Network::getNodeNameAbove(net, 2));
    EXPECT_EQ(Network::getNodeShape(net, 2), "box");
    EXPECT_EQ(Network::getNodeInfo(net, 2), (InfoKind::IntList{1, 2}));
    // Node 1 is compared with that of a fresh net to show that the edits reached node 2 alone.
    EXPECT_EQ(Network::getNode(1, net), Network::getNode(1, withNodes(2)));
}

TEST(Network, RecordSettersAndBuilders) {
    // The builder takes the name before the position, while the record stores the position first,
    // so the two forms are easy to mix up.
    const Node n = Network::constructNode("name", {1.0, 2.0}, false, "sym", {3});
    EXPECT_EQ(n.nodePosition, (DoublePoint{1.0, 2.0}));
    EXPECT_EQ(n.nodeName, "name");
    // The calls work from the inside out, and the name and position that none of them sets must
    // come through unchanged.
    EXPECT_EQ(Network::setInfo({}, Network::setShape("s", Network::setNameAbove(true, n))),
              (Node{{1.0, 2.0}, "name", true, "s", {}}));
    EXPECT_EQ(Network::getPosition(Network::setPosition({5.0, 6.0}, n)), (DoublePoint{5.0, 6.0}));
    EXPECT_EQ(Network::getName(Network::setName("m", n)), "m");

    const Edge e = Network::constructEdge(1, "a", 2, "b", {{0.5, 0.5}}, {7});
    EXPECT_EQ(Network::getFullPortFrom(e), (Network::FullPort{1, "a"}));
    EXPECT_EQ(Network::getFullPortTo(e), (Network::FullPort{2, "b"}));
    // setPortTo replaces node and port together, whereas setEdgeTo replaces the node and leaves
    // port "b"; the two setters for the source differ in the same way. Each line starts again from
    // e, which stays as built.
    EXPECT_EQ(Network::setPortTo(3, "c", e), (Edge{1, "a", 3, "c", {{0.5, 0.5}}, {7}}));
    EXPECT_EQ(Network::setEdgeTo(3, e), (Edge{1, "a", 3, "b", {{0.5, 0.5}}, {7}}));
    EXPECT_EQ(Network::setPortFrom(4, "d", e), (Edge{4, "d", 2, "b", {{0.5, 0.5}}, {7}}));
    EXPECT_EQ(Network::setEdgeFrom(4, e), (Edge{4, "a", 2, "b", {{0.5, 0.5}}, {7}}));
    EXPECT_EQ(Network::getEdgeVia(Network::setEdgeVia({}, e)), std::vector<DoublePoint>{});
    EXPECT_EQ(Network::getEdgeInfo(Network::setEdgeInfo({1}, e)), (InfoKind::IntList{1}));
}

TEST(Network, AssocsKeepTheLastPairOfANumber) {
    const Node a{{1.0, 0.0}, "A", true, "s", {}}, b{{2.0, 0.0}, "B", true, "s", {}};
    // Of two pairs with the same number the later wins, so one node remains and it is b.
    const Net net = Network::setNodeAssocs({{1, a}, {1, b}}, Network::empty());
    ASSERT_EQ(Network::getNodeAssocs(net).size(), 1u);
    EXPECT_EQ(Network::getNode(1, net), b);
    // The pairs are given out of order; numbers and records both come back in ascending order of
    // number, so -1, 2, 3 goes with b, a, a.
    const Net sorted = Network::setNodeAssocs({{3, a}, {-1, b}, {2, a}}, Network::empty());
    EXPECT_EQ(Network::getNodeNrs(sorted), (std::vector<int>{-1, 2, 3}));
    EXPECT_EQ(Network::getNodes(sorted), (std::vector<Node>{b, a, a}));
}

TEST(Network, CanvasAndGlobalInfo) {
    const Net net = Network::setCanvasSize({20.0, 11.5}, Network::empty());
    EXPECT_EQ(Network::getCanvasSize(net), (Network::CanvasSize{20.0, 11.5}));
    // The canvas size counts in equality, even though both nets have no nodes or edges.
    EXPECT_NE(net, Network::empty());
    EXPECT_EQ(Network::getGlobalInfo(Network::setGlobalInfo({}, net)), InfoKind::Unit{});
}

TEST(Network, EditsLeaveTheOldNetUnchanged) {
    const Net before = Network::addEdge(kPalette, 1, "a", 2, "b", withNodes(3));
    // The copy may share its records with the net it came from, so a write in place could alter
    // both and leave them equal. Text taken before the edits is an independent witness.
    const std::string dump = Network::dumpNetwork(before);
    const Net copy = before;
    Net after = Network::setNodePosition(1, {9.0, 9.0}, before);
    // Removing node 2 takes its edge along and so frees port 1@a, which the next addEdge needs.
    after = Network::removeNode(2, after);
    after = Network::addEdge(kPalette, 1, "a", 3, "c", after);
    after = Network::updateEdge(
        1, [](const Edge& e) { return Network::setPortTo(1, "z", e); }, after);
    after = Network::setCanvasSize({1.0, 1.0}, after);
    after = Network::mapNodeNetwork([](const Node& n) { return Network::setName("x", n); }, after);
    EXPECT_EQ(Network::dumpNetwork(before), dump);
    EXPECT_EQ(before, copy);
    // The port query is asked of the old net too, since the dump does not show the data that
    // answers it.
    EXPECT_EQ(Network::edgeConnectedOnPort(before, 2, "b"), 1);
    EXPECT_NE(after, before);
}

TEST(Network, EqualityLooksAtRecordsNotSharing) {
    // Both nets are built separately from scratch, so they can be equal only by their contents.
    const Net a = Network::setNodePosition(1, {1.0, 1.0}, withNodes(2));
    const Net b = Network::setNodePosition(1, {1.0, 1.0}, withNodes(2));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Network::setNodeName(2, "x", b));
    // The same edges reached in another order give the same net.
    const Net e1 = Network::addEdge(kPalette, 2, "b", 1, "a",
                                    Network::addEdge(kPalette, 1, "c", 2, "d", withNodes(2)));
    // The inner addEdge runs first, so x has number 1 and y number 2 in the net above. The pairs
    // below are passed in the opposite order and must still give an equal net.
    const Edge x{1, "c", 2, "d", {}, {}}, y{2, "b", 1, "a", {}, {}};
    EXPECT_EQ(e1, Network::setEdgeAssocs({{2, y}, {1, x}}, withNodes(2)));
}

TEST(Network, PrintedForms) {
    const Net net = Network::addEdge(kPalette, 1, "a", 2, "b", withNodes(2));
    // The second pair of brackets is empty because the only edge ended on node 2 and went with it.
    EXPECT_EQ(Network::dumpNetwork(Network::removeNode(2, net)),
              "[(1,Node {nodePosition = DoublePoint 0.0 0.0, nodeName = \"Node 1\", "
              "nodeNameAbove = True, nodeShape = \"circle\", nodeInfo = []})][]\n");
    // Negative values show two cases: a node number prints as plain -1, while a negative
    // coordinate gets parentheses, as in (-1.0).
    const Edge e{-1, "a", 2, "b", {{0.5, -1.0}}, {3}};
    EXPECT_EQ(Network::show(e),
              "Edge {edgeFrom = -1, portFrom = \"a\", edgeTo = 2, portTo = \"b\", "
              "edgeVia = [DoublePoint 0.5 (-1.0)], edgeInfo = [3]}");
    // The short form names the two ends only and leaves out the edge number, via points and info.
    EXPECT_EQ(Network::showEdge(Edge{1, "a", 2, "b", {}, {}}), "Node 1@a |-> Node 2@b");
    EXPECT_EQ(Network::dumpNetwork(Network::empty()), "[][]\n");
}

TEST(Network, RecordsViewOfATemporaryNet) {
    int count = 0;
    // The loop holds on to the result of nodes(), but before C++23 the temporary net is destroyed
    // before the first round. The view therefore has to keep the records alive by itself.
    for (auto [n, node] : Network::setNodeName(2, "x", withNodes(3)).nodes()) {
        EXPECT_EQ(node.nodeName, n == 2 ? "x" : "Node " + std::to_string(n));
        ++count;
    }
    // Without the count, a view that yields nothing would pass, as the checks in the loop would
    // never run.
    EXPECT_EQ(count, 3);
}
