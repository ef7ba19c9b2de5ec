// Random edit sequences, checked after every step against a scan over all edges: the port index
// behind the port queries must answer exactly as a scan does, also where a port holds several
// edges (files, setEdgeAssocs and updateEdge can put them there).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Common.h"
#include "Network.h"

namespace {

using Net = Network::Network;
using Network::Edge;
using Network::FullPort;
using Assocs = std::vector<std::pair<int, Edge>>;

// Random::port draws an index from 0 to 2, so the size of this list and that range have to change
// together.
const std::vector<std::string> kPorts{"a", "b", "c"};
// One known symbol that offers exactly the ports of kPorts. The shape name "unknown" used in step
// has no entry here, so nodes without a symbol are covered too.
const Palette::Palette kPalette({Palette::Symbol{
    "agent",
    {Shape::circle(), {{"a", {0.0, -0.5}}, {"b", {0.5, 0.0}}, {"c", {0.0, 0.5}}}, std::nullopt}}});

// One generator supplies the edits as well as the random queries in checkAgainstScan. An extra
// draw anywhere therefore shifts every later edit of that seed, which can change how many doubled
// ports the run reaches.
struct Random {
    std::mt19937 gen;
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    const std::string& port() { return kPorts[static_cast<std::size_t>(between(0, 2))]; }
    // The range takes in zero, negative numbers and numbers not yet given out, so edges and
    // queries also meet nodes that do not exist.
    int node() { return between(-2, 9); }
    FullPort end() { return {node(), port()}; }
    Edge edge() {
        auto [f, pf] = end();
        auto [t, pt] = end();
        return Edge{f, pf, t, pt, {}, {}};
    }
};

// An edge with both ends on the same port still counts as one edge there, which is why the two
// tests are joined by an or instead of being counted.
bool endsAt(const Edge& e, int n, const std::string& p) {
    return (e.edgeFrom == n && e.portFrom == p) || (e.edgeTo == n && e.portTo == p);
}

// Gives an answer only if exactly one edge touches the port; none and several both yield nullopt.
// With edge 1 from 1@a to 2@b and edge 2 from 1@a to 3@c, port 1@a yields nullopt while 2@b yields
// 1.
std::optional<int> scanOnPort(const Assocs& edges, int n, const std::string& p) {
    std::vector<int> found;
    for (const auto& [k, e] : edges)
        if (endsAt(e, n, p)) found.push_back(k);
    if (found.size() != 1) return std::nullopt;
    return found[0];
}

std::optional<FullPort> scanOtherExtreme(const Assocs& edges, int n, const std::string& p) {
    auto k = scanOnPort(edges, n, p);
    if (!k) return std::nullopt;
    for (const auto& [j, e] : edges)
        if (j == *k) {
            // If both ends lie on the asked port, either branch gives that same port, so the order
            // of these tests does not matter.
            if (e.edgeFrom == n && e.portFrom == p) return FullPort{e.edgeTo, e.portTo};
            return FullPort{e.edgeFrom, e.portFrom};
        }
    return std::nullopt;
}

// Direction is ignored, and parallel edges between the same two ports make the answer nullopt, as
// in scanOnPort.
std::optional<int> scanFindEdge(const Assocs& edges, const FullPort& a, const FullPort& b) {
    std::vector<int> found;
    for (const auto& [k, e] : edges) {
        FullPort from{e.edgeFrom, e.portFrom}, to{e.edgeTo, e.portTo};
        if ((from == a && to == b) || (from == b && to == a)) found.push_back(k);
    }
    if (found.size() != 1) return std::nullopt;
    return found[0];
}

// States when addEdge must leave the net as it is: the two ends coincide, or either port already
// holds an edge at either of its ends.
bool scanRefuses(const Assocs& edges, const FullPort& a, const FullPort& b) {
    if (a == b) return true;
    for (const auto& [k, e] : edges)
        if (endsAt(e, a.first, a.second) || endsAt(e, b.first, b.second)) return true;
    return false;
}

Assocs scanRemoveNode(const Assocs& edges, int n) {
    Assocs rest;
    for (const auto& [k, e] : edges)
        if (e.edgeFrom != n && e.edgeTo != n) rest.emplace_back(k, e);
    return rest;
}

// The set sorts the entries and merges equal ones, so an edge from 1@a to 1@a contributes one
// entry, not two. The comparison with indexEntries thus also checks its order and the absence of
// duplicates.
std::vector<Network::EdgeEnd> scanIndex(const Assocs& edges) {
    std::set<Network::EdgeEnd> ends;
    for (const auto& [k, e] : edges) {
        ends.insert({e.edgeFrom, e.portFrom, k});
        ends.insert({e.edgeTo, e.portTo, k});
    }
    return {ends.begin(), ends.end()};
}

// The ASSERT macros need a void function and return only from this one. A caller that has to stop
// after a mismatch must ask HasFatalFailure itself.
void checkAgainstScan(const Net& net, Random& rnd) {
    const Assocs edges = Network::getEdgeAssocs(net);
    ASSERT_EQ(net.indexEntries(), scanIndex(edges));
    // Goes one number past each side of the range of Random::node, so numbers that it never draws
    // are queried as well.
    for (int n = -3; n <= 10; ++n) {
        for (const auto& p : kPorts) {
            ASSERT_EQ(Network::edgeConnectedOnPort(net, n, p), scanOnPort(edges, n, p));
            ASSERT_EQ(Network::otherExtremeOfEdgeConnectedOnPort(net, n, p),
                      scanOtherExtreme(edges, n, p));
        }
        // Repeats and edge order are part of the expected result: two edges from 1 to 2 list child
        // 2 twice, and a loop on n puts n into both lists.
        std::vector<int> children, parents;
        for (const auto& [k, e] : edges) {
            if (e.edgeFrom == n) children.push_back(e.edgeTo);
            if (e.edgeTo == n) parents.push_back(e.edgeFrom);
        }
        ASSERT_EQ(Network::getChildren(net, n), children);
        ASSERT_EQ(Network::getParents(net, n), parents);
        // Runs for every n, whether or not such a node exists, because edges may name a missing
        // node and have to go with that number too.
        ASSERT_EQ(Network::getEdgeAssocs(Network::removeNode(n, net)), scanRemoveNode(edges, n));
    }
    // Random pairs seldom hit two connected ports, so each existing edge is looked up directly,
    // once in each direction.
    for (const auto& [k, e] : edges) {
        FullPort from{e.edgeFrom, e.portFrom}, to{e.edgeTo, e.portTo};
        ASSERT_EQ(Network::findEdge(from.first, from.second, to.first, to.second, net),
                  scanFindEdge(edges, from, to));
        ASSERT_EQ(Network::findEdge(to.first, to.second, from.first, from.second, net),
                  scanFindEdge(edges, to, from));
    }
    for (int i = 0; i < 20; ++i) {
        FullPort a = rnd.end(), b = rnd.end();
        ASSERT_EQ(Network::findEdge(a.first, a.second, b.first, b.second, net),
                  scanFindEdge(edges, a, b));
        // Two ends on one node are tried only if that node exists; step keeps the same condition
        // before it calls addEdge. Ends on two different nodes go through even if one is missing.
        if (a.first == b.first && !Network::nodeExists(a.first, net)) continue;
        const Net added = Network::addEdge(kPalette, a.first, a.second, b.first, b.second, net);
        // A refused edge shows only as a result equal to the input net, so equality is what gets
        // compared with the scan.
        ASSERT_EQ(added == net, scanRefuses(edges, a, b));
    }
}

// Relies on indexEntries being sorted by node and port, which puts the edges of one port next to
// each other: entries 1@a with edge 2 and 1@a with edge 5 are neighbours. Starting at 1 also
// covers an empty index.
bool hasDoubledPort(const Net& net) {
    auto ends = net.indexEntries();
    for (std::size_t i = 1; i < ends.size(); ++i)
        if (ends[i].node == ends[i - 1].node && ends[i].port == ends[i - 1].port) return true;
    return false;
}

// One random edit.
Net step(const Net& net, Random& rnd) {
    // Used as an inclusive upper bound below, so the draws also reach a number that is yet to be
    // given out.
    const int lastEdge = static_cast<int>(net.nextEdgeNumber());
    // Twelve equally likely values, with repeated labels acting as weights: adding an edge takes
    // three of them, adding a node or moving an edge end two each. The default branch is reached
    // by 11 alone.
    switch (rnd.between(0, 11)) {
        case 0:
        case 1:
            return Network::addNode(rnd.between(0, 5) ? "agent" : "unknown", kPalette, net).second;
        case 2:
            return Network::removeNode(rnd.node(), net);
        case 3:
        case 4:
        case 5: {
            // One time in four the second end is put on the node of the first, since independent
            // draws would seldom give an edge within one node.
            FullPort a = rnd.end(),
                     b = rnd.between(0, 3) ? rnd.end() : FullPort{a.first, rnd.port()};
            if (a.first == b.first && !Network::nodeExists(a.first, net)) return net;
            return Network::addEdge(kPalette, a.first, a.second, b.first, b.second, net);
        }
        case 6:
            return Network::removeEdge(rnd.between(-1, lastEdge), net);
        case 7:
        case 8: {
            // New ends, often onto ports already in use.
            Edge fresh = rnd.edge();
            bool keepSource = rnd.between(0, 1);
            // The new ends are drawn before this call, so the number of draws does not depend on
            // whether the edge exists and the function gets run.
            return Network::updateEdge(
                rnd.between(-1, lastEdge),
                [&](const Edge& e) {
                    return keepSource ? Network::setPortTo(fresh.edgeTo, fresh.portTo, e)
                                      : Network::setPortFrom(fresh.edgeFrom, fresh.portFrom, e);
                },
                net);
        }
        case 9: {
            Assocs edges = Network::getEdgeAssocs(net);
            // Adds up to three pairs with no look at occupied ports or used numbers, so doubled
            // ports and repeated edge numbers can both arise here.
            for (int i = rnd.between(0, 3); i > 0; --i)
                edges.emplace_back(rnd.between(-1, 12), rnd.edge());
            if (!edges.empty() && rnd.between(0, 1)) edges.erase(edges.begin());
            return Network::setEdgeAssocs(edges, net);
        }
        case 10:
            // The two edge numbers are drawn separately, so the removal and the insertion often
            // hit different edges, and the positions from -1 to 2 include ones outside an edge's
            // list.
            return Network::newViaEdge(rnd.between(0, lastEdge), rnd.between(-1, 2), {1.0, 2.0},
                                       Network::removeVia(rnd.between(0, lastEdge), 0, net));
        default:
            // Clearing happens in about one step of 120, rare enough for doubled ports to build up
            // in between.
            if (rnd.between(0, 9) == 0) return Network::removeAllEdges(net);
            return Network::mapNodeNetwork(
                [](const Network::Node& n) {
                    return Network::setPosition({0.5, 0.5}, n);
                },
                net);
    }
}

}  // namespace

TEST(NetworkIndex, AgreesWithAScanOverRandomEdits) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Random rnd{std::mt19937(seed)};
        Net net = Network::addNodes("agent", kPalette, 4, Network::empty()).second;
        std::vector<std::pair<Net, std::string>> kept;
        int doubled = 0;  // steps that left some port with two edges or more
        for (int i = 0; i < 300; ++i) {
            net = step(net, rnd);
            checkAgainstScan(net, rnd);
            doubled += hasDoubledPort(net);
            // A failed ASSERT in checkAgainstScan ends only that function, so without this test
            // the loop would go on and bury the first mismatch.
            if (HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << i << "\n"
                              << Network::dumpNetwork(net);
                return;
            }
            // Keeps the net with its text at steps 0, 25 and so on up to 275, twelve versions per
            // seed, for the check after the loop.
            if (i % 25 == 0) kept.emplace_back(net, Network::dumpNetwork(net));
        }
        // Guards the test itself: if the edits hardly ever doubled a port, the agreement above
        // would say little about that case.
        EXPECT_GT(doubled, 20) << "seed " << seed;
        // Every older version is intact, index included.
        for (const auto& [old, dump] : kept) {
            ASSERT_EQ(Network::dumpNetwork(old), dump);
            ASSERT_EQ(old.indexEntries(), scanIndex(Network::getEdgeAssocs(old)));
        }
    }
}

// What a version differs in from the one before it rebuilds that version from the older one, and
// the older from the newer, index included: the undo history keeps nets this way.
TEST(NetworkIndex, ChangesBetweenVersionsRebuildThem) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Random rnd{std::mt19937(seed)};
        Net net = Network::addNodes("agent", kPalette, 4, Network::empty()).second;
        for (int i = 0; i < 300; ++i) {
            const Net old = net;
            net = step(net, rnd);
            // The height depends on i, so a canvas change differs from the earlier ones and really
            // has to be carried by the change.
            if (rnd.between(0, 9) == 0) net = Network::setCanvasSize({3.0, 4.0 + i}, net);
            // Takes the pair forwards and backwards, so one edit tests both a growing and a
            // shrinking net.
            for (const auto& [from, to] : {std::pair{old, net}, std::pair{net, old}}) {
                const auto change = to.changeFrom(from, 1u << 20);
                // The result is dereferenced on the next line, so an empty one has to end the test
                // here.
                ASSERT_TRUE(change) << "seed " << seed << " step " << i;
                const Net rebuilt = from.withChange(*change);
                ASSERT_EQ(Network::dumpNetwork(rebuilt), Network::dumpNetwork(to))
                    << "seed " << seed << " step " << i;
                ASSERT_TRUE(rebuilt == to);
                // The dump holds only nodes and edges, so the canvas size, the index and the next
                // numbers need comparisons of their own.
                ASSERT_EQ(rebuilt.canvasSize(), to.canvasSize());
                ASSERT_EQ(rebuilt.indexEntries(), to.indexEntries());
                ASSERT_EQ(rebuilt.nextNodeNumber(), to.nextNodeNumber());
                ASSERT_EQ(rebuilt.nextEdgeNumber(), to.nextEdgeNumber());
            }
        }
    }
}
