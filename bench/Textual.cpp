// The textual description of a document is formed at once when the user asks for it, so it must
// stay quick on large nets: a unary number of n Succ agents at an interface agent, with the rules
// of unary arithmetic, described (doc2net), simplified and written in ZAN. The chain is built in
// both directions, so that either end of it takes the lowest edge numbers.
#include <benchmark/benchmark.h>

#include "../tests/support/UnaryArithmetic.h"
#include "INTextual.h"

namespace {

using Net = Network::Network;

// n Succ agents above a Zero, at an interface agent; reversed: the edges numbered from the top.
Document::Document chain(int n, bool reversed) {
    Net net;
    int out;
    std::tie(out, net) = unary::addAgent("interface", net);
    std::vector<int> succs;
    for (int i = 0; i < n; ++i) {
        int s;
        std::tie(s, net) = unary::addAgent("Succ", net);
        succs.push_back(s);
    }
    int zero;
    std::tie(zero, net) = unary::addAgent("Zero", net);
    std::vector<std::pair<Network::FullPort, Network::FullPort>> edges;
    edges.push_back({{out, "interface"}, {succs.front(), "out"}});
    for (int i = 0; i + 1 < n; ++i) edges.push_back({{succs[i], "in"}, {succs[i + 1], "out"}});
    edges.push_back({{succs.back(), "in"}, {zero, "out"}});
    if (!reversed) std::reverse(edges.begin(), edges.end());
    for (const auto& [a, b] : edges) net = unary::join(a, b, net);
    return unary::document(net);
}

void describe(benchmark::State& state, bool reversed) {
    const Document::Document doc = chain(static_cast<int>(state.range(0)), reversed);
    for (auto _ : state) {
        std::string text = INTextual::showRepresentation(
            INTextual::Representation::ZAN, INTextual::simplify(INTextual::doc2net(doc)));
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}

void BM_DescribeChain(benchmark::State& state) {
    describe(state, false);
}
void BM_DescribeReversedChain(benchmark::State& state) {
    describe(state, true);
}

}  // namespace

BENCHMARK(BM_DescribeChain)
    ->RangeMultiplier(4)
    ->Range(1000, 262144)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescribeReversedChain)
    ->RangeMultiplier(4)
    ->Range(1000, 262144)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
