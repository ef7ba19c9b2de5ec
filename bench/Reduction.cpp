// Reduction runs as the window's driver makes them, without the window: every step is the
// "Random" pass from the cached active pairs, the match of the rules in list order, the rewrite,
// and the undoable store, whose history is kept for the whole run as a user's would be.
//
// reductionRun: unary-arithmetic nets of about 1,000, 10,000 and 100,000 agents (jobs 3 * 3,
// using the duplicator and Erase), reduced to their normal form or for at most 200,000 steps.
// ackermann37: the unary Ackermann A(3, 7), 1,042,462 steps to its value, every one kept.
// Each reports ns_per_step (the run's time over its steps), history_B_per_step (the heap the
// run left in use, nearly all of it the undo history, over its steps), faults_per_step (minor
// page faults) and the peak resident size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "../tests/support/Ackermann.h"
#include "../tests/support/StoreReduction.h"
#include "../tests/support/UnaryArithmetic.h"
#include "BlockPool.h"
#include "INReduction.h"
#include "PersistentDocument.h"

namespace {

namespace R = INReduction;
using Doc = Document::Document;
using Net = Network::Network;

// Jobs of 10 agents each until the net holds at least `agents`. Built once per size.
const Doc& unaryDocument(int agents) {
    static std::map<int, Doc> built;
    auto it = built.find(agents);
    if (it != built.end()) return it->second;
    Net net;
    while (static_cast<int>(net.nodes().size()) < agents)
        net = unary::job("Mult", 3, 3, net).second;
    return built.emplace(agents, unary::document(net)).first->second;
}

// The heap in use, with the blocks handed out of the model's pools (their slabs lie outside).
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) + static_cast<double>(poolBytes.blocks);
}

double minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// "Random" from the document until nothing is left to do or maxSteps were made, the history
// kept; the store goes away untimed.
void run(benchmark::State& state, const Doc& doc, long long maxSteps) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = storerun::storeOf(doc);
        R::ActivePairs pairs = R::ActivePairs::build(doc.docPalette, doc.docNetwork);
        const double heap = heapInUse(), faults = minorFaults();
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        long long steps = 0;
        while (steps < maxSteps && storerun::step("Random", h, pairs)) ++steps;
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - began;
        state.PauseTiming();
        const double n = static_cast<double>(steps);
        state.counters["steps"] = n;
        state.counters["ns_per_step"] = took.count() / n;
        state.counters["history_B_per_step"] = (heapInUse() - heap) / n;
        state.counters["faults_per_step"] = (minorFaults() - faults) / n;
        state.counters["peak_rss_MB"] = peakMegabytes();
        state.counters["agents"] =
            static_cast<double>(PersistentDocument::getDocument(h).docNetwork.nodes().size());
        h.reset();
        pairs = R::ActivePairs();
        state.ResumeTiming();
    }
}

void reductionRun(benchmark::State& state) {
    run(state, unaryDocument(static_cast<int>(state.range(0))), 200000);
}
// Three runs of each size (their mean, median and fastest): the machine is shared, and the run
// the least disturbed by other work tells most about the step itself. The first run takes its
// memory fresh from the system, as the editor's first long run does; the later ones find much of
// it kept by the allocator.
BENCHMARK(reductionRun)
    ->ArgName("agents")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A million steps with their history. Run it alone (--benchmark_filter=ackermann37) for a
// clean peak.
void ackermann37(benchmark::State& state) {
    static const Doc doc = ackermann::document(3, 7);
    run(state, doc, 2000000);
}
BENCHMARK(ackermann37)->Iterations(1)->Unit(benchmark::kMillisecond);

// For comparison: what one step would pay to list every active pair afresh.
void activePairsScan(benchmark::State& state) {
    const Doc& d = unaryDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(R::activePairs(d.docPalette, d.docNetwork));
}
BENCHMARK(activePairsScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
