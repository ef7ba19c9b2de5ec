// The "Valid IN system" check runs before every save, so it must stay instant on large nets: on
// valid documents whose main net holds 1,000 to 100,000 agents in chains, with a few rules, its
// time should grow as n log n.
#include <benchmark/benchmark.h>

#include <map>

#include "INChecks.h"
#include "SpecialSymbols.h"

namespace {

using Doc = Document::Document;
using Net = Network::Network;

// Held in a static, so one symbol serves both the palette and any later call. Its two ports, a and
// b, are the names that chains() and rules() use in their edges, so renaming a port here means
// changing those too.
const Palette::Symbol& agentSymbol() {
    static const Palette::Symbol s{
        "agent", {Shape::circle(), {{"a", {0.0, -0.5}}, {"b", {0.0, 0.5}}}, std::nullopt}};
    return s;
}

Palette::Palette palette() {
    std::vector<Palette::Symbol> symbols{SpecialSymbols::interfaceSymbol(), agentSymbol()};
    for (const auto& s : SpecialSymbols::managementSymbols().symbols()) symbols.push_back(s);
    return Palette::Palette(symbols);
}

// The net is taken by value: a caller that moves its net in hands it over and must use the
// returned one. The number n is both the node's key and the end of its name.
Net withNode(Net net, int n, const std::string& shape) {
    return std::move(net).withNode(
        n, Network::constructNode("Node " + std::to_string(n), {0.0, 0.0}, true, shape, {}));
}

Net withEdge(Net net, int from, const std::string& pf, int to, const std::string& pt) {
    // The edge number is read in its own statement, before net is moved from on the next line.
    int n = static_cast<int>(net.nextEdgeNumber());
    return std::move(net).withEdge(n, Network::constructEdge(from, pf, to, pt, {}, {}));
}

// Chains of 100 nodes: Erase, 98 agents, Erase; every port joined once.
Net chains(int n) {
    Net net;
    // Only whole chains are built: n = 250 gives nodes 1 to 200, and n below 100 an empty net. The
    // benchmarked sizes are multiples of 100, so the net holds exactly as many nodes as the size
    // says.
    for (int start = 1; start + 99 <= n; start += 100) {
        const int last = start + 99;
        net = withNode(std::move(net), start, "Erase");
        net = withNode(std::move(net), last, "Erase");
        for (int i = start + 1; i < last; ++i) net = withNode(std::move(net), i, "agent");
        // For the first chain: 1.down to 2.a, then 2.b to 3.a up to 98.b to 99.a, and last 99.b to
        // 100.down. These 99 edges use up the 196 agent ports and the two Erase ports.
        net = withEdge(std::move(net), start, "down", start + 1, "a");
        for (int i = start + 1; i + 1 < last; ++i)
            net = withEdge(std::move(net), i, "b", i + 1, "a");
        net = withEdge(std::move(net), last - 1, "b", last, "down");
    }
    return net;
}

std::vector<INRule::INRule> rules() {
    // Two agents meet at their a ports, and each b port leads to an interface node. On the right,
    // interfaces 3 and 4 are joined directly, so the pair disappears and its outer wires connect.
    // The number pairs given to construct match left interfaces with right ones.
    Net aaL = withNode(withNode(withNode(withNode(Net(), 1, "agent"), 2, "agent"), 3, "interface"),
                       4, "interface");
    aaL = withEdge(withEdge(withEdge(std::move(aaL), 1, "a", 2, "a"), 1, "b", 3, "interface"), 4,
                   "interface", 2, "b");
    Net aaR = withEdge(withNode(withNode(Net(), 3, "interface"), 4, "interface"), 3, "interface", 4,
                       "interface");
    Net aeL = withNode(withNode(withNode(Net(), 1, "agent"), 2, "Erase"), 3, "interface");
    aeL = withEdge(withEdge(std::move(aeL), 1, "a", 2, "down"), 1, "b", 3, "interface");
    // The agent is gone and a new Erase, node 5, stands at the wire its b port led to.
    Net aeR =
        withEdge(withNode(withNode(Net(), 3, "interface"), 5, "Erase"), 5, "down", 3, "interface");
    // Neither side has an interface node, so the right side is an empty net and the mapping is
    // empty.
    Net eeL = withEdge(withNode(withNode(Net(), 1, "Erase"), 2, "Erase"), 1, "down", 2, "down");
    return {INRule::construct("agent-agent", aaL, aaR, {{3, 3}, {4, 4}}),
            INRule::construct("agent-Erase", aeL, aeR, {{3, 3}}),
            INRule::construct("Erase-Erase", eeL, Net(), {})};
}

const Doc& document(int n) {
    // Building stays outside the timed loops, and the size 100,000 is shared by both benchmarks.
    // References handed out earlier stay valid, as a std::map does not move its elements when
    // others are added.
    static std::map<int, Doc> built;
    auto it = built.find(n);
    if (it == built.end())
        it = built
                 .emplace(n, Doc{chains(n), palette(), Document::NoSelection{},
                                 INRules::INRules(rules())})
                 .first;
    return it->second;
}

void validINSystemCheck(benchmark::State& state) {
    const Doc& doc = document(static_cast<int>(state.range(0)));
    const INChecks::Check& check = INChecks::iNCheck();
    // An empty result means that the document passed. This untimed call keeps a failing document
    // from being measured, since an error set before the loop stops the loop from being entered.
    if (!check.checkFunction(doc).empty()) state.SkipWithError("the document is not valid");
    for (auto _ : state) benchmark::DoNotOptimize(check.checkFunction(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(validINSystemCheck)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// All three offered checks, as "Multiple checks at once" runs them.
void everyOfferedCheck(benchmark::State& state) {
    const Doc& doc = document(static_cast<int>(state.range(0)));
    // One iteration covers the whole list, so the reported time is the sum of the checks, with the
    // call to checksList() included.
    for (auto _ : state)
        for (const INChecks::Check& check : INChecks::checksList())
            benchmark::DoNotOptimize(check.checkFunction(doc));
}
BENCHMARK(everyOfferedCheck)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
