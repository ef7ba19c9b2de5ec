// How far the main canvas must reach to show a net, measured again after every change of the
// net that the window repaints, for nets of 1,000 to 100,000 agents in a chain, each edge with
// one control point:
// - canvasReach: one pass over the nodes and control points;
// - canvasReachEdited: from the reach kept for the net before an edit (a node inside moved), as
//   the main canvas fits its scroll area.
#include <benchmark/benchmark.h>

#include <map>

#include "NetworkView.h"

namespace {

using Net = Network::Network;

const Net& chain(int n) {
    static std::map<int, Net> built;
    auto it = built.find(n);
    if (it != built.end()) return it->second;
    Net net;
    for (int i = 1; i <= n; ++i)
        net = net.withNode(i, Network::constructNode("n", {(i % 100) * 2.0, (i / 100) * 2.0 - 50.0},
                                                     true, "agent", {}));
    for (int i = 1; i < n; ++i)
        net =
            net.withEdge(i, Network::constructEdge(i, "b", i + 1, "a",
                                                   {{(i % 100) * 2.0 + 1.0, (i / 100) * 2.0}}, {}));
    return built.emplace(n, net).first->second;
}

void canvasReach(benchmark::State& state) {
    const Net& net = chain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(NetworkView::canvasReach(net, {15.0, 9.0}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(canvasReach)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void canvasReachEdited(benchmark::State& state) {
    Net net = chain(static_cast<int>(state.range(0)));
    NetworkView::KeptReach kept;
    NetworkView::canvasReach(net, {15.0, 9.0}, kept);
    int step = 0;
    for (auto _ : state) {
        net = Network::setNodePosition(50, {(++step % 2) * 0.5 + 40.0, 3.0}, net);
        benchmark::DoNotOptimize(NetworkView::canvasReach(net, {15.0, 9.0}, kept));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(canvasReachEdited)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
