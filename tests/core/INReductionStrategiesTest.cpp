/*
 * Tests how active pairs are recognised and how a strategy picks the next one to reduce. The
 * helpers build small nets over one shared palette and wrap them in documents, so a test spells
 * out its wiring and the edge number it expects. Nodes are numbered from 1 in the order of the
 * symbols and edges from 1 in the order they are added, and the expected results depend on both. A
 * strategy answers with a Result holding an edge number, or with an InfoD or ErrorD holding a
 * message; a net that breaks a precondition makes it throw instead.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "INReduction.h"
#include "INReductionStrategies.h"
#include "SpecialSymbols.h"

namespace {

namespace S = INReductionStrategies;
using Net = Network::Network;
using Network::Edge;

// A: principal p, auxiliary x and y. B: principal q, auxiliary z. Two: two ports named p.
Palette::Palette makePalette() {
    auto symbol = [](std::string name, std::vector<Ports::Port> ports) {
        return Palette::Symbol{std::move(name), {Shape::circle(), std::move(ports), std::nullopt}};
    };
    // The order of the ports matters: the first one listed is the symbol's principal port, and the
    // names p and q carry no meaning of their own.
    return Palette::Palette({
        SpecialSymbols::interfaceSymbol(),
        symbol("A", {{"p", {0, -0.5}}, {"x", {-0.5, 0.5}}, {"y", {0.5, 0.5}}}),
        symbol("B", {{"q", {0, -0.5}}, {"z", {0, 0.5}}}),
        symbol("Two", {{"p", {0, -0.5}}, {"p", {0, 0.5}}}),
        symbol("Bare", {}),
    });
}
const Palette::Palette kPalette = makePalette();

// Nodes 1.. of the given symbols, then the edges in order.
Net net(const std::vector<std::string>& symbols,
        const std::vector<std::pair<Network::FullPort, Network::FullPort>>& edges) {
    Net r;
    // The number of the new node is dropped, since nodes added to an empty net are counted from 1
    // and the callers rely on that.
    for (const auto& s : symbols) r = Network::addNode(s, kPalette, r).second;
    for (const auto& [a, b] : edges)
        r = Network::addEdge(kPalette, a.first, a.second, b.first, b.second, r);
    return r;
}

Document::Document doc(const Net& n, Document::Selection selection = Document::NoSelection{}) {
    Document::Document d =
        Document::setPalette(kPalette, Document::setNetwork(n, Document::empty()));
    return Document::setSelection(selection, d);
}

// Lets a test pass a list that disagrees with the net, which shows whether a strategy reads the
// list or the document.
S::ActivePairList pairsOf(std::initializer_list<int> edges) {
    return S::ActivePairList(edges);
}

// Returns the message of a thrown std::exception, or a fixed text when nothing is thrown, so a
// missing failure shows up as a mismatch of strings.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

const S::InfoD kDone{"WRINF is done", "Nothing to be done using WRINF strategy"};
const S::ErrorD kSelectFirst{"Reduction error",
                             "Please select an active pair first and press 'REDUCE' again."};

}  // namespace

// An end at an interface agent counts only for the interface variant, so the two flags differ just
// in the rows with an interface.
TEST(ActivePairs, PrincipalToPrincipalOfOrdinaryAgentsOnly) {
    struct Case {
        std::vector<std::string> symbols;
        Network::FullPort from, to;
        bool active, interfaceActive;
    };
    const Case cases[] = {
        {{"A", "B"}, {1, "p"}, {2, "q"}, true, true},
        {{"A", "A"}, {2, "p"}, {1, "p"}, true, true},
        {{"A", "interface"}, {1, "p"}, {2, "interface"}, false, true},
        {{"interface", "B"}, {1, "interface"}, {2, "q"}, false, true},
        {{"A", "B"}, {1, "p"}, {2, "z"}, false, false},  // principal to auxiliary
        {{"A", "B"}, {1, "x"}, {2, "q"}, false, false},  // auxiliary to principal
        {{"A", "B"}, {1, "x"}, {2, "z"}, false, false},
        {{"A", "Gone"}, {1, "p"}, {2, "q"}, false, false},  // a symbol not in the palette
        {{"A", "Bare"}, {1, "p"}, {2, "q"}, false, false},  // a symbol without ports
    };
    for (const auto& c : cases) {
        // The single edge of each net gets number 1, which is the number queried below.
        const Net n = net(c.symbols, {{c.from, c.to}});
        EXPECT_EQ(S::isActivePair(1, kPalette, n), c.active) << c.from.second << c.to.second;
        EXPECT_EQ(S::isTheInterfaceActivePair(1, kPalette, n), c.interfaceActive);
    }
    // A missing edge is an error, not merely an inactive pair.
    EXPECT_EQ(failure([&] { S::isActivePair(9, kPalette, net({"A"}, {})); }),
              "Network.getEdge: no edge 9");
}

TEST(ActivePairs, ListedAscendingAndRandomTakesTheLowest) {
    // Edges stored in the order 7, 3, 12, 5; 5 joins auxiliary ports.
    Net n = net({"A", "B", "A", "B", "A", "B", "A", "B"}, {});
    // The edges are set directly because addEdge would number them 1 to 4. Edge 3 also runs from q
    // to p, so the direction of storage is covered too.
    n = Network::setEdgeAssocs({{7, Edge{1, "p", 2, "q", {}, {}}},
                                {3, Edge{4, "q", 3, "p", {}, {}}},
                                {12, Edge{5, "p", 6, "q", {}, {}}},
                                {5, Edge{7, "x", 8, "z", {}, {}}}},
                               n);
    // The full scan and the cache must agree: edge 5 is left out and the rest come in ascending
    // order.
    EXPECT_EQ(INReduction::activePairs(kPalette, n), (std::vector<int>{3, 7, 12}));
    const auto cache = INReduction::ActivePairs::build(kPalette, n);
    EXPECT_EQ(std::vector<int>(cache.list().begin(), cache.list().end()),
              (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(S::chooseRandom(cache.list(), doc(n)), S::StrategyResult(S::Result{3}));
    // The document is not read.
    EXPECT_EQ(S::chooseRandom(pairsOf({12, 7}), Document::empty()),
              S::StrategyResult(S::Result{7}));
}

TEST(ActivePairs, CacheFollowsThePalette) {
    // Edge 1 is active here because p and q are both listed first in their symbols.
    const Net n = net({"A", "B"}, {{{1, "p"}, {2, "q"}}});
    const auto cache = INReduction::ActivePairs::build(kPalette, n);
    EXPECT_TRUE(cache.contains(1));
    // The same net under a palette where q is no longer B's principal port.
    const Palette::Palette other(
        {Palette::Symbol{"A", *kPalette.find("A")},
         Palette::Symbol{"B", {Shape::circle(), {{"z", {0, 0}}, {"q", {0, 1}}}, std::nullopt}}});
    EXPECT_TRUE(cache.isKeyedOn(kPalette, n));
    EXPECT_FALSE(cache.isKeyedOn(other, n));
    // The cache is keyed on another palette, so its pairs no longer hold: with z listed first, q
    // is auxiliary and edge 1 drops out.
    EXPECT_TRUE(INReduction::refreshActivePairs(cache, other, n).empty());
    EXPECT_FALSE(INReduction::ActivePairs().isKeyedOn(kPalette, n));
}

TEST(ManualSelection, OnlyAnEdgeOnTheMainCanvas) {
    const Net n = net({"A", "B"}, {{{1, "x"}, {2, "z"}}});
    // The node and via selections also carry the number 1, which is an edge of the net and is in
    // the list passed below, so they are refused for their kind and not for a bad number.
    const Document::Selection refused[] = {
        Document::NoSelection{},
        Document::NodeSelection{Document::Net{}, 1, std::nullopt},
        Document::EdgeSelection{Document::LHS{"r"}, 1},
        Document::EdgeSelection{Document::RHS{"r"}, 1},
        Document::ViaSelection{Document::Net{}, 1, 0},
    };
    for (const auto& s : refused)
        EXPECT_EQ(S::chooseManualSelection(pairsOf({1}), doc(n, s)),
                  S::StrategyResult(kSelectFirst));
    // Given even though it joins two auxiliary ports: the driver checks it.
    EXPECT_EQ(
        S::chooseManualSelection(pairsOf({}), doc(n, Document::EdgeSelection{Document::Net{}, 1})),
        S::StrategyResult(S::Result{1}));
}

TEST(WRINF, InterfaceOnAPrincipalPortIsDone) {
    const Net n = net({"interface", "A"}, {{{1, "interface"}, {2, "p"}}});
    EXPECT_EQ(S::chooseWRINF(pairsOf({}), doc(n)), S::StrategyResult(kDone));
}

TEST(WRINF, WalksAlongPrincipalPortsToTheActivePair) {
    // I - A.x; A.p - B.z; B.q - C.p (edge 3), and an active pair elsewhere (edge 4).
    const Net n = net({"interface", "A", "B", "A", "A", "B"}, {{{1, "interface"}, {2, "x"}},
                                                               {{2, "p"}, {3, "z"}},
                                                               {{3, "q"}, {4, "p"}},
                                                               {{5, "p"}, {6, "q"}}});
    // The walk enters A at x and leaves by p over edge 2, enters B at z and leaves by q over edge
    // 3, which ends at a principal port. Edge 4 is active too but is not on this path.
    EXPECT_EQ(S::chooseWRINF(pairsOf({3, 4}), doc(n)), S::StrategyResult(S::Result{3}));
    EXPECT_EQ(S::walk(kPalette, n, {}, 1), std::optional<int>(3));
    // The 3 in the set is a node number, B's, whereas the 3 returned above is an edge number.
    EXPECT_EQ(S::walk(kPalette, n, {3}, 1), std::nullopt);  // B counts as passed already
}

// In the cycle, B's q leads back to A, which was passed already, so the walk must stop there or it
// would go round forever.
TEST(WRINF, ChainThatReturnsOrEndsFreeIsDone) {
    // A cycle of principal-to-auxiliary wires: I - A.x, A.p - B.z, B.q - A.y.
    const Net cycle =
        net({"interface", "A", "B"},
            {{{1, "interface"}, {2, "x"}}, {{2, "p"}, {3, "z"}}, {{3, "q"}, {2, "y"}}});
    // B's principal port is free.
    const Net open =
        net({"interface", "A", "B"}, {{{1, "interface"}, {2, "x"}}, {{2, "p"}, {3, "z"}}});
    // The walk reaches an agent whose symbol is not in the palette.
    const Net unknown =
        net({"interface", "A", "Gone"}, {{{1, "interface"}, {2, "x"}}, {{2, "p"}, {3, "g"}}});
    for (const Net& n : {cycle, open, unknown})
        EXPECT_EQ(S::chooseWRINF(pairsOf({}), doc(n)), S::StrategyResult(kDone));
}

// A walk that recursed once per agent would need 100000 nested calls here.
TEST(WRINF, LongChainKeepsTheStackFlat) {
    // I - B1.z, B1.q - B2.z, ..., and the last B's q to A's principal port.
    const int length = 100000;
    Net n = Network::addNode("interface", kPalette, Net()).second;
    n = Network::addNodes("B", kPalette, length, n).second;
    n = Network::addNode("A", kPalette, n).second;
    n = Network::addEdge(kPalette, 1, "interface", 2, "z", n);
    // The B agents are nodes 2 to length + 1, so the last round joins node length to node length +
    // 1, and A is node length + 2.
    for (int i = 2; i <= length; ++i) n = Network::addEdge(kPalette, i, "q", i + 1, "z", n);
    n = Network::addEdge(kPalette, length + 1, "q", length + 2, "p", n);
    // The pair is found although the list passed is empty. It is the edge added last, hence the
    // next free number less one: 1 + 99999 + 1 = 100001 edges.
    EXPECT_EQ(S::chooseWRINF(pairsOf({}), doc(n)),
              S::StrategyResult(S::Result{static_cast<int>(n.nextEdgeNumber()) - 1}));
}

TEST(WRINF, FailsWithoutExactlyOneConnectedInterface) {
    const Net none = net({"A", "B"}, {{{1, "p"}, {2, "q"}}});
    // The second interface has no wire but still counts, so the number of agents is checked and
    // not the number of connections.
    const Net two = net({"interface", "interface", "A"}, {{{1, "interface"}, {3, "x"}}});
    // One interface is present, so the count passes and the failure comes from looking up its
    // edge.
    const Net free = net({"interface", "A", "B"}, {{{2, "p"}, {3, "q"}}});
    EXPECT_EQ(failure([&] { S::chooseWRINF(pairsOf({}), doc(none)); }),
              "INReductionStrategies.chooseWRINF: the main net holds 0 interface agents; "
              "exactly one was expected");
    EXPECT_EQ(failure([&] { S::chooseWRINF(pairsOf({}), doc(two)); }),
              "INReductionStrategies.chooseWRINF: the main net holds 2 interface agents; "
              "exactly one was expected");
    EXPECT_EQ(failure([&] { S::chooseWRINF(pairsOf({1}), doc(free)); }),
              "INReductionStrategies.dd: no edge at node 1");
}

TEST(WRINF, SymbolWithTwoPortsOfThePrincipalNameFails) {
    const Net n = net({"interface", "Two"}, {{{1, "interface"}, {2, "p"}}});
    EXPECT_EQ(failure([&] { S::walk(kPalette, n, {}, 1); }),
              "INReductionStrategies.walk: more than one port is named p");
}

TEST(FirstEdgeOfANode, PortsInSymbolOrder) {
    const Net n = net({"A", "B", "B"}, {{{1, "y"}, {2, "z"}}, {{3, "z"}, {1, "x"}}});
    EXPECT_EQ(S::dd(kPalette, n, 1), 2);  // x comes before y
    // B's first port q is free, so the search goes on to z and finds edge 1.
    EXPECT_EQ(S::dd(kPalette, n, 2), 1);
}

TEST(Strategies, RegistryAndLookupByName) {
    std::vector<std::string> names;
    for (const auto& s : S::strategiesList()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Manual selection", "Random", "WRINF"}));
    const Net n = net({"A", "B"}, {{{1, "p"}, {2, "q"}}});
    EXPECT_EQ(INReduction::findStrategy(pairsOf({1}), "Random", doc(n)),
              S::StrategyResult(S::Result{1}));
    // Names are matched with case, and an unknown one yields an ErrorD value and not an exception.
    EXPECT_EQ(
        INReduction::findStrategy(pairsOf({1}), "random", doc(n)),
        S::StrategyResult(S::ErrorD{
            "Error", "Strategy name without choose function.\nPlease report bug to authors."}));
}
