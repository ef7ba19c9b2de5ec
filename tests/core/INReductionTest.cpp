#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "../support/UnaryArithmetic.h"
#include "Common.h"
#include "INReduction.h"
#include "SpecialSymbols.h"

namespace {

namespace R = INReduction;
using Net = Network::Network;
using Network::Edge;
using Network::FullPort;
using unary::ifc;
using unary::Interfaces;

// F agents: A (p; x, y) and C (p; x). T agents: B (q; z) and D (q; u, v). O: one port o.
Palette::Palette makePalette() {
    auto symbol = [](std::string name, std::vector<Ports::Port> ports) {
        return Palette::Symbol{std::move(name), {Shape::circle(), std::move(ports), std::nullopt}};
    };
    return Palette::Palette({
        SpecialSymbols::interfaceSymbol(),
        symbol("A", {{"p", {0, -0.5}}, {"x", {-0.5, 0.5}}, {"y", {0.5, 0.5}}}),
        symbol("C", {{"p", {0, -0.5}}, {"x", {0, 0.5}}}),
        symbol("B", {{"q", {0, -0.5}}, {"z", {0, 0.5}}}),
        symbol("D", {{"q", {0, -0.5}}, {"u", {-0.5, 0.5}}, {"v", {0.5, 0.5}}}),
        symbol("O", {{"o", {0, -0.5}}}),
    });
}
const Palette::Palette kPalette = makePalette();

Net join(const FullPort& a, const FullPort& b, const Net& n) {
    return Network::addEdge(kPalette, a.first, a.second, b.first, b.second, n);
}

// Nodes 1.. of the given symbols, then the edges in order.
Net net(const std::vector<std::string>& symbols,
        const std::vector<std::pair<FullPort, FullPort>>& edges) {
    Net r;
    for (const auto& s : symbols) r = Network::addNode(s, kPalette, r).second;
    for (const auto& [a, b] : edges) r = join(a, b, r);
    return r;
}

// RHS agents of the given symbols at (1, 1), (2, 1), ..., then the edges; an end whose node
// is 0 names the interface agent of the key in its port name.
unary::RhsBuilder rhs(std::vector<std::string> symbols,
                      std::vector<std::pair<FullPort, FullPort>> edges) {
    return [=](Net r, const Interfaces& iface) {
        std::vector<int> agents;
        double x = 1.0;
        for (const auto& s : symbols) {
            auto [k, added] = unary::addAgent(s, r, {x, 1.0});
            agents.push_back(k);
            r = added;
            x += 1.0;
        }
        auto end = [&](const FullPort& e) {
            return e.first == 0 ? ifc(iface, e.second)
                                : FullPort{agents[static_cast<std::size_t>(e.first - 1)], e.second};
        };
        for (const auto& [a, b] : edges) r = join(end(a), end(b), r);
        return r;
    };
}

INRule::INRule rule(const std::string& a, const std::string& b, const unary::RhsBuilder& build,
                    const std::string& name = "r") {
    return unary::rule(kPalette, name, a, b, build);
}

std::vector<Edge> edges(const Net& n) {
    return Network::getEdges(n);
}

Edge edge(FullPort a, FullPort b) {
    return Edge{a.first, a.second, b.first, b.second, {}, {}};
}

// Rewrites edge 1 of the net with the one rule that fits it.
Net rewrite(const INRule::INRule& r, const Net& n) {
    const auto matches = R::findMatches(n, 1, INRules::INRules({r}));
    EXPECT_EQ(matches.size(), 1u);
    const Edge e = Network::getEdge(1, n);
    return R::rewriteNet(kPalette, matches.at(0), e.edgeFrom, e.edgeTo, n);
}

std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

// No edge of the net has an end on a node that is not in it.
bool noDanglingEdge(const Net& n) {
    for (const auto& e : edges(n))
        if (!Network::nodeExists(e.edgeFrom, n) || !Network::nodeExists(e.edgeTo, n)) return false;
    return true;
}

const std::string kMalformed =
    "The LHS of rule \"bad\" is wrong; exactly two agents other than interface were expected but "
    "not found.";

}  // namespace

TEST(MatchRule, SymbolsAndPortsOfTheActiveEdge) {
    const INRule::INRule ab = rule("A", "B", rhs({}, {}));  // LHS: 1 is A, 2 is B
    const INRule::INRule aa = rule("A", "A", rhs({}, {}));
    const Network::Node a{{}, "", true, "A", {}}, b{{}, "", true, "B", {}};
    struct Case {
        const INRule::INRule& rule;
        Network::Node f, t;
        std::string pf, pt;
        std::optional<std::pair<int, int>> fromTo;
    };
    const Case cases[] = {
        {ab, a, b, "p", "q", std::pair{1, 2}},
        {ab, b, a, "q", "p", std::pair{2, 1}},  // the swapped assignment
        {aa, a, a, "p", "p", std::pair{1, 2}},  // one symbol: the lower LHS number is F
        {ab, a, b, "x", "q", std::nullopt},     // the LHS joins other ports
        {ab, a, a, "p", "p", std::nullopt},
    };
    for (const auto& c : cases) {
        auto m = R::matchRule(c.f, c.t, c.pf, c.pt, c.rule);
        ASSERT_EQ(m.has_value(), c.fromTo.has_value()) << c.f.nodeShape << c.pf;
        if (!m) continue;
        EXPECT_EQ(std::pair(m->lhsFrom, m->lhsTo), *c.fromTo);
        EXPECT_EQ(m->lhsEdge, 1);
    }
}

TEST(MatchRule, MalformedLeftHandSideFailsWhenTried) {
    INRule::INRule bad = rule("A", "B", rhs({}, {}), "bad");
    bad = INRule::updateLHS([](const Net& n) { return Network::addNode("O", kPalette, n).second; },
                            bad);
    const INRule::INRule one = rule("A", "B", rhs({}, {}), "one");
    const INRule::INRule two = rule("A", "B", rhs({}, {}), "two");
    const Net n = net({"A", "B"}, {{{1, "p"}, {2, "q"}}});
    // The search stops at the second match, before the malformed rule.
    EXPECT_EQ(R::findMatches(n, 1, INRules::INRules({one, two, bad})).size(), 2u);
    EXPECT_EQ(failure([&] {
                  R::findMatches(n, 1, INRules::INRules({one, bad, two}));
              }),
              kMalformed);
    INRule::INRule lone = INRule::setLHS(net({"A", "interface"}, {}), bad);
    EXPECT_EQ(failure([&] { R::findMatches(n, 1, INRules::INRules({lone})); }), kMalformed);
}

TEST(Rewrite, CopiesLandRigidlyOnTheFromAgent) {
    // F = A at (5, 3); outside agents 3, 4, 5 at x, y and z.
    Net n = net(
        {"A", "B", "O", "O", "O"},
        {{{1, "p"}, {2, "q"}}, {{1, "x"}, {3, "o"}}, {{1, "y"}, {4, "o"}}, {{2, "z"}, {5, "o"}}});
    n = Network::setNodePosition(1, {5.0, 3.0}, n);
    const Net before = n;
    // RHS: B at (1, 1) takes x and y, O at (2, 1) takes z.
    const auto r = rule(
        "A", "B",
        rhs({"B", "O"}, {{{1, "q"}, {0, "1.x"}}, {{1, "z"}, {0, "1.y"}}, {{2, "o"}, {0, "2.z"}}}));
    const Net out = rewrite(r, n);
    EXPECT_EQ(Network::getNodeNrs(out), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Network::getNode(6, out), (Network::Node{{5.0, 3.0}, "Node 6", true, "B", {}}));
    EXPECT_EQ(Network::getNode(7, out), (Network::Node{{6.0, 3.0}, "Node 7", true, "O", {}}));
    EXPECT_EQ(edges(out), (std::vector<Edge>{edge({3, "o"}, {6, "q"}), edge({4, "o"}, {6, "z"}),
                                             edge({5, "o"}, {7, "o"})}));
    EXPECT_EQ(Network::dumpNetwork(n), Network::dumpNetwork(before));  // the input is untouched
}

TEST(Rewrite, InterfaceOnlyRightHandSideJoinsOutsideEndsOnce) {
    // C's x and B's z are wired to each other in the RHS.
    const Net n = net({"O", "C", "B", "O"},
                      {{{2, "p"}, {3, "q"}}, {{2, "x"}, {1, "o"}}, {{3, "z"}, {4, "o"}}});
    const Net out = rewrite(rule("C", "B", rhs({}, {{{0, "1.x"}, {0, "2.z"}}})), n);
    EXPECT_EQ(Network::getNodeNrs(out), (std::vector<int>{1, 4}));
    EXPECT_EQ(edges(out), (std::vector<Edge>{edge({1, "o"}, {4, "o"})}));
}

TEST(Rewrite, AuxiliaryPortsWiredToEachOther) {
    struct Case {
        std::string name;
        Net net;
        INRule::INRule rule;
        std::vector<Edge> expected;
    };
    const auto bo =
        rhs({"B", "O"}, {{{1, "q"}, {0, "1.x"}}, {{1, "z"}, {0, "1.y"}}, {{2, "o"}, {0, "2.z"}}});
    const auto four = rhs({"O", "O", "O", "O"}, {{{1, "o"}, {0, "1.x"}},
                                                 {{2, "o"}, {0, "1.y"}},
                                                 {{3, "o"}, {0, "2.u"}},
                                                 {{4, "o"}, {0, "2.v"}}});
    const Case cases[] = {
        // F.x - T.z: the targets of x (the copy of B, port q) and z (the copy of O) joined.
        {"one wire",
         net({"A", "B", "O"}, {{{1, "p"}, {2, "q"}}, {{1, "x"}, {2, "z"}}, {{1, "y"}, {3, "o"}}}),
         rule("A", "B", bo),
         {edge({4, "q"}, {5, "o"}), edge({3, "o"}, {4, "z"})}},
        // F.x - T.v and F.y - T.u, crossed: x's target with v's, y's with u's.
        {"two wires",
         net({"A", "D"}, {{{1, "p"}, {2, "q"}}, {{1, "x"}, {2, "v"}}, {{1, "y"}, {2, "u"}}}),
         rule("A", "D", four),
         {edge({3, "o"}, {6, "o"}), edge({4, "o"}, {5, "o"})}},
        // F.x - F.y, a loop on F: the targets of x and y joined.
        {"loop on F",
         net({"A", "B", "O"}, {{{1, "p"}, {2, "q"}}, {{1, "x"}, {1, "y"}}, {{2, "z"}, {3, "o"}}}),
         rule("A", "B", bo),
         {edge({4, "q"}, {4, "z"}), edge({3, "o"}, {5, "o"})}},
        // F.x - T.z, and the RHS wires their images to each other: a closed loop vanishes.
        {"closed loop",
         net({"C", "B", "O"}, {{{1, "p"}, {2, "q"}}, {{1, "x"}, {2, "z"}}}),
         rule("C", "B", rhs({}, {{{0, "1.x"}, {0, "2.z"}}})),
         {}},
    };
    for (const auto& c : cases) {
        const Net out = rewrite(c.rule, c.net);
        auto got = edges(out);
        for (auto& e : got) e.edgeVia.clear();  // the loop's control point is not the point
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_TRUE(noDanglingEdge(out)) << c.name;
    }
}

TEST(Rewrite, DirectWireThroughALoopOfThePair) {
    // F.x - F.y; the RHS wires x's image straight to z's, and y's to an agent.
    const Net n =
        net({"A", "B", "O"}, {{{1, "p"}, {2, "q"}}, {{1, "x"}, {1, "y"}}, {{2, "z"}, {3, "o"}}});
    const auto r = rule("A", "B", rhs({"O"}, {{{0, "1.x"}, {0, "2.z"}}, {{1, "o"}, {0, "1.y"}}}));
    EXPECT_EQ(edges(rewrite(r, n)), (std::vector<Edge>{edge({3, "o"}, {4, "o"})}));
}

TEST(Rewrite, TouchingPairWithoutPartnerIsDropped) {
    // Two edges at T's principal port: F.x - T.q besides the active edge.
    Net n = net({"C", "B", "O"}, {});
    n = Network::setEdgeAssocs({{1, Edge{1, "p", 2, "q", {}, {}}},
                                {2, Edge{1, "x", 2, "q", {}, {}}},
                                {3, Edge{2, "z", 3, "o", {}, {}}}},
                               n);
    const auto r =
        rule("C", "B", rhs({"O", "O"}, {{{1, "o"}, {0, "1.x"}}, {{2, "o"}, {0, "2.z"}}}));
    const Net out = rewrite(r, n);
    EXPECT_EQ(edges(out), (std::vector<Edge>{edge({3, "o"}, {5, "o"})}));
    EXPECT_TRUE(noDanglingEdge(out));
}

TEST(Rewrite, FailuresBeforeAnythingChanges) {
    const auto bo =
        rhs({"B", "O"}, {{{1, "q"}, {0, "1.x"}}, {{1, "z"}, {0, "1.y"}}, {{2, "o"}, {0, "2.z"}}});
    const Net full = net(
        {"A", "B", "O", "O", "O"},
        {{{1, "p"}, {2, "q"}}, {{1, "x"}, {3, "o"}}, {{1, "y"}, {4, "o"}}, {{2, "z"}, {5, "o"}}});
    const Net freeY = net({"A", "B", "O", "O"},
                          {{{1, "p"}, {2, "q"}}, {{1, "x"}, {3, "o"}}, {{2, "z"}, {4, "o"}}});
    const INRule::INRule unmapped = INRule::setMapping({}, rule("A", "B", bo));
    // The image of z leads to an interface agent that stands for no port.
    INRule::INRule stray =
        rule("A", "B", rhs({"B"}, {{{1, "q"}, {0, "1.x"}}, {{1, "z"}, {0, "1.y"}}}));
    stray = INRule::updateRHS(
        [](const Net& n) {
            auto [k, r] = Network::addNode("interface", kPalette, n);
            return join({k, "interface"}, {5, "interface"}, r);  // 5 stands for z
        },
        stray);
    const INRule::INRule halfRhs = rule("A", "B", rhs({"B"}, {{{1, "q"}, {0, "1.x"}}}));
    struct Case {
        std::string name;
        Net net;
        INRule::INRule rule;
        std::string message;
    };
    const Case cases[] = {
        {"free auxiliary port", freeY, rule("A", "B", bo), "A port was expected here."},
        {"no mapping", full, unmapped, "Mapping not found."},
        {"RHS image without a wire", full, halfRhs, "A port was expected here."},
        {"stray interface agent", full, stray, "unexpected error"},
    };
    for (const auto& c : cases) {
        const auto matches = R::findMatches(c.net, 1, INRules::INRules({c.rule}));
        ASSERT_EQ(matches.size(), 1u) << c.name;
        EXPECT_EQ(failure([&] { R::rewriteNet(kPalette, matches[0], 1, 2, c.net); }), c.message)
            << c.name;
    }
    // F's symbol missing from the palette.
    const auto matches = R::findMatches(full, 1, INRules::INRules({rule("A", "B", bo)}));
    const Palette::Palette noA({kPalette.symbols()[3]});
    EXPECT_EQ(failure([&] { R::rewriteNet(noA, matches.at(0), 1, 2, full); }),
              "A port was expected here.");
}

// The rewrite of the document itself: what the copying rewrite gives, or on failure the very
// document it was given, with its index of edge ends as it was.
TEST(Rewrite, InPlaceGivesTheCopyingResultOrLeavesTheDocument) {
    const Net full = net(
        {"A", "B", "O", "O", "O"},
        {{{1, "p"}, {2, "q"}}, {{1, "x"}, {3, "o"}}, {{1, "y"}, {4, "o"}}, {{2, "z"}, {5, "o"}}});
    const auto bo =
        rhs({"B", "O"}, {{{1, "q"}, {0, "1.x"}}, {{1, "z"}, {0, "1.y"}}, {{2, "o"}, {0, "2.z"}}});
    // F's x and y lead to two ports of node 3, one of them not of its symbol: the wire the RHS
    // makes between them is a loop that cannot be placed, after the pair is gone already.
    Net loopy = net({"A", "B", "O", "O"}, {{{1, "p"}, {2, "q"}}, {{2, "z"}, {4, "o"}}});
    loopy = Network::setEdgeAssocs({{1, Edge{1, "p", 2, "q", {}, {}}},
                                    {2, Edge{1, "x", 3, "o", {}, {}}},
                                    {3, Edge{1, "y", 3, "w", {}, {}}},
                                    {4, Edge{2, "z", 4, "o", {}, {}}}},
                                   loopy);
    const auto bridge = rhs({"O"}, {{{0, "1.x"}, {0, "1.y"}}, {{1, "o"}, {0, "2.z"}}});
    struct Case {
        std::string name;
        Net net;
        INRule::INRule rule;
        std::string message;  // empty: it succeeds
    };
    const Case cases[] = {
        {"rewritten", full, rule("A", "B", bo), ""},
        {"free auxiliary port", net({"A", "B"}, {{{1, "p"}, {2, "q"}}}), rule("A", "B", bo),
         "A port was expected here."},
        {"loop without a place", loopy, rule("A", "B", bridge), "unexpected situation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const INRules::INRules rules({c.rule});
        const auto matches = R::findMatches(c.net, 1, rules);
        ASSERT_EQ(matches.size(), 1u);
        const Document::Document before{c.net, kPalette,
                                        Document::EdgeSelection{Document::Net{}, 1}, rules};
        const R::RuleChosen chosen{matches[0], 1, 2, "", 0};
        // An equal net that shares nothing with before's, so that the rewrite edits it in place.
        Document::Document doc = before;
        doc.docNetwork =
            Network::setEdgeAssocs(Network::getEdgeAssocs(c.net),
                                   Network::setNodeAssocs(Network::getNodeAssocs(c.net), Net()));
        const std::string got = failure([&] {
            R::RewrittenInPlace done =
                R::applyRuleInPlace(chosen, doc, R::ActivePairs::build(kPalette, doc.docNetwork));
            const R::Rewritten copied =
                R::applyRule(chosen, before, R::ActivePairs::build(kPalette, before.docNetwork));
            EXPECT_EQ(doc, copied.document);
            EXPECT_EQ(doc.docNetwork.indexEntries(), copied.document.docNetwork.indexEntries());
            EXPECT_EQ(done.pairs, copied.pairs);
            // The records it gives take the result back.
            const Net back = doc.docNetwork.withChange(done.undo);
            EXPECT_EQ(back, before.docNetwork);
            EXPECT_EQ(back.indexEntries(), before.docNetwork.indexEntries());
        });
        if (c.message.empty()) {
            EXPECT_EQ(got, "no failure");
            continue;
        }
        EXPECT_EQ(got, c.message);
        EXPECT_EQ(doc, before);
        EXPECT_EQ(doc.docNetwork.indexEntries(), before.docNetwork.indexEntries());
    }
}

TEST(Rewrite, DeltaNamesEveryEdgeTakenAndAdded) {
    const auto [out, n] = unary::job("Mult", 2, 3, Net());
    const auto rules = unary::rules();
    Net current = n;
    auto cache = R::ActivePairs::build(unary::palette(), current);
    for (int step = 0; !cache.empty(); ++step) {
        const int e = *cache.list().minKey();
        const Edge chosen = Network::getEdge(e, current);
        const auto matches = R::findMatches(current, e, rules);
        ASSERT_EQ(matches.size(), 1u);
        auto [delta, next] =
            R::rewriteNetEx(unary::palette(), matches[0], chosen.edgeFrom, chosen.edgeTo, current);
        for (int k : delta.removedEdges) EXPECT_TRUE(Network::edgeExists(k, current)) << step;
        for (int k : delta.addedEdges) EXPECT_TRUE(Network::edgeExists(k, next)) << step;
        EXPECT_EQ(current.edges().size() - delta.removedEdges.size() + delta.addedEdges.size(),
                  next.edges().size());
        cache = R::afterRewrite(std::move(cache), next, delta);
        EXPECT_EQ(std::vector<int>(cache.list().begin(), cache.list().end()),
                  R::activePairs(unary::palette(), next))
            << step;
        EXPECT_TRUE(noDanglingEdge(next));
        current = std::move(next);
    }
    EXPECT_EQ(unary::value(current, out), 6);
}

namespace {

// Random systems over four symbols of one to three ports, with random right-hand sides (agents
// and wires chosen at random, direct interface-to-interface wires and free ports included) and
// random nets (auxiliary ports of a pair wired to each other, loops, free ports).
struct RandomSystem {
    Palette::Palette palette;
    INRules::INRules rules;
};

std::vector<FullPort> freePorts(const Palette::Palette& palette, const Net& n) {
    std::vector<FullPort> ports;
    for (auto [k, node] : n.nodes())
        for (const auto& p : palette.find(node.nodeShape)->ports)
            if (!n.portInUse(k, p.name)) ports.emplace_back(k, p.name);
    return ports;
}

// Wires the free ports of the net two by two in a random order, leaving about one in `keep` free.
Net wireAtRandom(const Palette::Palette& palette, Net n, std::mt19937& rng, int keep) {
    auto ports = freePorts(palette, n);
    std::shuffle(ports.begin(), ports.end(), rng);
    for (std::size_t i = 0; i + 1 < ports.size(); i += 2) {
        if (keep > 0 && rng() % static_cast<unsigned>(keep) == 0) continue;
        n = Network::addEdge(palette, ports[i].first, ports[i].second, ports[i + 1].first,
                             ports[i + 1].second, n);
    }
    return n;
}

RandomSystem randomSystem(std::mt19937& rng) {
    std::vector<Palette::Symbol> symbols{SpecialSymbols::interfaceSymbol()};
    const char* names[] = {"p", "a", "b"};
    for (int s = 0; s < 4; ++s) {
        std::vector<Ports::Port> ports;
        const int count = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < count; ++i) ports.push_back({names[i], {0.1 * i, 0.5}});
        symbols.push_back({"S" + std::to_string(s), {Shape::circle(), ports, std::nullopt}});
    }
    Palette::Palette palette(symbols);
    std::vector<INRule::INRule> rules;
    for (int a = 0; a < 4; ++a)
        for (int b = a; b < 4; ++b) {
            const unsigned seed = static_cast<unsigned>(rng());
            auto build = [&palette, seed](Net r, const Interfaces&) {
                std::mt19937 local(seed);
                const int agents = static_cast<int>(local() % 4);
                for (int i = 0; i < agents; ++i)
                    r = Network::addNode("S" + std::to_string(local() % 4), palette, r).second;
                return wireAtRandom(palette, r, local, 12);
            };
            rules.push_back(unary::rule(palette, "S" + std::to_string(a) + "S" + std::to_string(b),
                                        "S" + std::to_string(a), "S" + std::to_string(b), build));
        }
    return {palette, INRules::INRules(rules)};
}

bool atMostOneEdgePerPort(const Net& n) {
    for (auto [e, edge] : n.edges())
        if (n.edgesAtPort(edge.edgeFrom, edge.portFrom).size() != 1 ||
            n.edgesAtPort(edge.edgeTo, edge.portTo).size() != 1)
            return false;
    return true;
}

}  // namespace

TEST(Rewrite, RandomSystemsNeverLeaveAnEdgeToARemovedAgent) {
    std::mt19937 rng(20240611);
    const std::set<std::string> known{"A port was expected here.", "Mapping not found.",
                                      "unexpected error"};
    int rewritten = 0, failed = 0;
    for (int round = 0; round < 600; ++round) {
        const RandomSystem sys = randomSystem(rng);
        Net n;
        const int agents = 2 + static_cast<int>(rng() % 10);
        for (int i = 0; i < agents; ++i)
            n = Network::addNode("S" + std::to_string(rng() % 4), sys.palette, n).second;
        n = wireAtRandom(sys.palette, n, rng, 10);
        const auto cache = R::ActivePairs::build(sys.palette, n);
        for (int e : R::activePairs(sys.palette, n)) {
            const Edge edge = Network::getEdge(e, n);
            const auto matches = R::findMatches(n, e, sys.rules);
            ASSERT_EQ(matches.size(), 1u);
            try {
                auto [delta, out] =
                    R::rewriteNetEx(sys.palette, matches[0], edge.edgeFrom, edge.edgeTo, n);
                ++rewritten;
                EXPECT_FALSE(Network::nodeExists(edge.edgeFrom, out));
                EXPECT_FALSE(Network::nodeExists(edge.edgeTo, out));
                EXPECT_TRUE(noDanglingEdge(out)) << round;
                EXPECT_TRUE(atMostOneEdgePerPort(out)) << round;
                const auto after = R::afterRewrite(cache, out, delta);
                EXPECT_EQ(std::vector<int>(after.list().begin(), after.list().end()),
                          R::activePairs(sys.palette, out))
                    << round;
            } catch (const Common::RuntimeError& error) {
                ++failed;
                EXPECT_TRUE(known.count(error.what())) << error.what();
            }
        }
    }
    // Both outcomes occur often enough for the test to mean something.
    EXPECT_GT(rewritten, 300);
    EXPECT_GT(failed, 100);
}
