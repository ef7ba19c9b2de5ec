// Undoable edits on nets of 1,000 to 100,000 agents joined in a chain: the time of one edit
// should grow with log n only, and the undo history should hold 100,000 node moves on the
// largest net in a few hundred megabytes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "BlockPool.h"
#include "Document.h"
#include "PersistentDocument.h"

namespace {

namespace PDoc = PersistentDocument;
using Doc = Document::Document;
using Net = Network::Network;

const Palette::Palette& palette() {
    static const Palette::Palette p({Palette::Symbol{
        "agent", {Shape::circle(), {{"a", {0.0, -0.5}}, {"b", {0.0, 0.5}}}, std::nullopt}}});
    return p;
}

// Agents 1..n, port b of each joined to port a of the next.
Net chain(int n) {
    Net net = Network::addNodes("agent", palette(), n, Network::empty()).second;
    for (int i = 1; i < n; ++i) net = Network::addEdge(palette(), i, "b", i + 1, "a", net);
    return net;
}

// Built once per size: the benchmark runs each case several times.
const Doc& document(int n) {
    static std::map<int, Doc> built;
    auto it = built.find(n);
    if (it == built.end())
        it = built
                 .emplace(n, Document::setPalette(
                                 palette(), Document::setNetwork(chain(n), Document::empty())))
                 .first;
    return it->second;
}

PDoc::PersistentDocument store(const Doc& doc, std::optional<int> limit) {
    auto h = PDoc::dummy();
    PDoc::PD r;
    r.document = doc;
    r.limit = limit;
    PDoc::initialise(h, std::move(r));
    return h;
}

// The history is unbounded, as in the program, so the count of edits is fixed to bound memory.

// A new agent joined to the free port at the end of the chain, on the base document (so that
// the net keeps its size).
void undoableAddNodeAndEdge(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Doc base = document(n);
    auto h = store(base, std::nullopt);
    for (auto _ : state) {
        PDoc::updateDocument(
            "add node",
            [&](const Doc&) {
                return Document::updateNetwork(
                    [&](const Net& net) {
                        auto [k, added] = Network::addNode("agent", palette(), net);
                        return Network::addEdge(palette(), k, "a", n, "b", added);
                    },
                    base);
            },
            h);
    }
    state.SetComplexityN(n);
}
BENCHMARK(undoableAddNodeAndEdge)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(20000);

// One node after another moved on the current document.
void undoableMoveNode(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto h = store(document(n), std::nullopt);
    int k = 0;
    for (auto _ : state) {
        k = k % n + 1;
        PDoc::updateDocument(
            "move node",
            [&](const Doc& d) {
                return Document::updateNetwork(
                    [&](const Net& net) {
                        return Network::setNodePosition(k, {1.0 * k, 2.0}, net);
                    },
                    d);
            },
            h);
    }
    state.SetComplexityN(n);
}
BENCHMARK(undoableMoveNode)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(100000);

// A node in the middle of the chain, with its two edges.
void removeNode(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Net net = document(n).docNetwork;
    for (auto _ : state) benchmark::DoNotOptimize(Network::removeNode(n / 2, net));
    state.SetComplexityN(n);
}
BENCHMARK(removeNode)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// The heap in use, with the blocks handed out of the model's pools: memory that
// earlier cases freed and the allocator kept does not hide what a case takes, as it does in the
// resident size.
double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return (static_cast<double>(m.uordblks + m.hblkhd) + static_cast<double>(poolBytes.blocks)) /
           1048576.0;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / 1048576.0;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 100,000 undoable moves on the 100,000-agent net with an unbounded history: net_MB is the heap
// the net takes, history_MB the heap the moves' history takes (history_B_per_move per move).
// Run it alone (--benchmark_filter=undoableMoves100k) for a clean peak.
void undoableMoves100k(benchmark::State& state) {
    for (auto _ : state) {
        const double before = heapMegabytes();
        // A net of its own: the one the other cases share was built before.
        auto h = store(
            Document::setPalette(palette(), Document::setNetwork(chain(100000), Document::empty())),
            std::nullopt);
        const double withNet = heapMegabytes();
        for (int i = 0; i < 100000; ++i) {
            const int k = (i * 7919) % 100000 + 1;
            PDoc::updateDocument(
                "move node",
                [&](const Doc& d) {
                    return Document::updateNetwork(
                        [&](const Net& net) {
                            return Network::setNodePosition(k, {0.5 * i, 1.0}, net);
                        },
                        d);
                },
                h);
        }
        const double after = heapMegabytes();
        state.counters["net_MB"] = withNet - before;
        state.counters["history_MB"] = after - withNet;
        state.counters["history_B_per_move"] = (after - withNet) * 1048576.0 / 100000.0;
        state.counters["rss_MB"] = residentMegabytes();
        state.counters["peak_rss_MB"] = peakMegabytes();
        benchmark::DoNotOptimize(PDoc::getRecord(h).history.size());
    }
}
BENCHMARK(undoableMoves100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
