// One reduction step as the driver makes it, without the window: the "Random" pass from the
// cached active pairs, the match of the rules in list order, the rewrite, and the undoable store.
// Nets of 1,000 to 100,000 agents of unary-arithmetic jobs (3 * 3, using the duplicator and
// Erase); a step should cost O(R + k log n), so the time per step may grow with log n only.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "../tests/support/UnaryArithmetic.h"
#include "INReduction.h"
#include "PersistentDocument.h"

namespace {

namespace PDoc = PersistentDocument;
namespace R = INReduction;
using Doc = Document::Document;
using Net = Network::Network;

// The store is made afresh this often, so that the history it keeps does not grow without bound
// and the figure does not measure the allocator.
constexpr long long kResetEvery = 10000;

struct Base {
    Doc document;
    R::ActivePairs pairs;
};

// Jobs of 10 agents each until the net holds at least `agents`. Built once per size.
const Base& base(int agents) {
    static std::map<int, Base> built;
    auto it = built.find(agents);
    if (it != built.end()) return it->second;
    Net net;
    while (static_cast<int>(net.nodes().size()) < agents)
        net = unary::job("Mult", 3, 3, net).second;
    Doc doc = unary::document(net);
    R::ActivePairs pairs = R::ActivePairs::build(doc.docPalette, doc.docNetwork);
    return built.emplace(agents, Base{std::move(doc), std::move(pairs)}).first->second;
}

PDoc::PersistentDocument store(const Doc& doc) {
    auto h = PDoc::dummy();
    PDoc::PD r;
    r.document = doc;
    PDoc::initialise(h, std::move(r));
    return h;
}

// One pass and its step, as the driver makes them with nothing happening during the yield.
void step(const PDoc::PersistentDocument& h, R::ActivePairs& pairs) {
    R::PassChoice pass = R::choosePass("Random", PDoc::getDocument(h), std::move(pairs));
    pairs = std::move(pass.pairs);
    const auto& chosen = std::get<R::EdgeChosen>(pass.outcome);
    PDoc::superficialSetDocument(chosen.document, h);
    R::StepChoice choice = R::chooseRule(chosen, PDoc::getDocument(h), std::move(pairs));
    pairs = std::move(choice.pairs);
    const auto& rule = std::get<R::RuleChosen>(choice.outcome);
    benchmark::DoNotOptimize(rule.line.data());
    PDoc::updateDocument(
        "reduce",
        [&](const Doc& current) {
            R::Rewritten done = R::applyRule(rule, current, std::move(pairs));
            pairs = std::move(done.pairs);
            return std::move(done.document);
        },
        h);
}

void reductionStep(benchmark::State& state) {
    const Base& b = base(static_cast<int>(state.range(0)));
    auto h = store(b.document);
    R::ActivePairs pairs = b.pairs;
    long long sinceReset = 0;
    for (auto _ : state) {
        if (sinceReset == kResetEvery || pairs.empty()) {
            state.PauseTiming();
            h = store(b.document);
            pairs = b.pairs;
            sinceReset = 0;
            // The freed history's chunks are merged now rather than in a timed step; the memory
            // stays with the process (see main), so the next steps do not fault pages in.
            std::free(std::malloc(4096));
            state.ResumeTiming();
        }
        step(h, pairs);
        ++sinceReset;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["agents"] = static_cast<double>(PDoc::getDocument(h).docNetwork.nodes().size());
}
// Five runs of each size; besides their mean and median, the fastest is reported: the machine
// is shared, and the run the least disturbed by other work tells most about the step itself.
BENCHMARK(reductionStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200000)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// For comparison: what one step would pay to list every active pair afresh.
void activePairsScan(benchmark::State& state) {
    const Base& b = base(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(R::activePairs(b.document.docPalette, b.document.docNetwork));
}
BENCHMARK(activePairsScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
