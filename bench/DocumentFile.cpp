// Saving and opening a document whose main net has 100,000 agents: to a text, to a file through
// the safe write, and from a file; each should take well under a second. The open benchmark also
// reports how far the resident memory rose while reading, against the file's size.
#include "DocumentFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CommonIO.h"
#include "SpecialSymbols.h"

namespace {

constexpr int kAgents = 100000;

// A chain of agents of a three-port symbol, each joined to the next; every tenth edge bends.
Document::Document bigDocument(int agents) {
    std::vector<Palette::Symbol> symbols = SpecialSymbols::specialSymbols().symbols();
    symbols.push_back({"lambda",
                       {{Shape::TextInEllipse{Shape::defaultShapeStyle(), "\xCE\xBB"}},
                        {{"p", {0.0, -0.5}}, {"body", {-0.5, 0.5}}, {"arg", {0.5, 0.5}}},
                        std::nullopt}});
    Palette::Palette palette(std::move(symbols));
    Network::Network net;
    for (int i = 1; i <= agents; ++i)
        net = std::move(net).withNode(
            i, Network::constructNode("Node " + std::to_string(i), {i * 0.5, (i % 97) * 0.25},
                                      i % 2 == 0, i % 3 == 0 ? "copy" : "lambda",
                                      i % 5 == 0 ? InfoKind::IntList{i, -i} : InfoKind::IntList{}));
    for (int i = 1; i < agents; ++i) {
        std::vector<Math::DoublePoint> via;
        if (i % 10 == 0) via = {{i * 0.5 + 0.1, 1.0}, {i * 0.5 + 0.2, 2.0}};
        std::string from = i % 3 == 0 ? "fst_target" : "body";
        std::string to = (i + 1) % 3 == 0 ? "src" : "p";
        net = std::move(net).withEdge(i, Network::constructEdge(i, from, i + 1, to, via, {}));
    }
    Document::Document doc = Document::empty();
    doc.docNetwork = net;
    doc.docPalette = palette;
    doc.docRules = INRules::INRules({INRule::initial()});
    return doc;
}

const Document::Document& document() {
    static const Document::Document doc = bigDocument(kAgents);
    return doc;
}

std::string path() {
    return "/tmp/ravelles_bench_document.Ravelles";
}

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

void saveToString(benchmark::State& state) {
    const Document::Document& doc = document();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = DocumentFile::toString(doc);
        bytes = written.text->size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["fileMB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(saveToString)->Unit(benchmark::kMillisecond);

void saveToFile(benchmark::State& state) {
    const Document::Document& doc = document();
    for (auto _ : state) {
        auto written = DocumentFile::toString(doc);
        if (auto failure = CommonIO::safeWrite(path(), *written.text))
            state.SkipWithError(failure->c_str());
    }
}
BENCHMARK(saveToFile)->Unit(benchmark::kMillisecond);

void openFromFile(benchmark::State& state) {
    const Document::Document& doc = document();
    CommonIO::safeWrite(path(), *DocumentFile::toString(doc).text);
    for (auto _ : state) {
        auto read = DocumentFile::fromString(CommonIO::strictReadFile(path()));
        if (!read.ok()) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(openFromFile)->Unit(benchmark::kMillisecond);

// One open with the peak of the resident memory reset first (freed memory handed back to the
// system, so that the growth is not hidden in the allocator's free lists).
void openMemory(benchmark::State& state) {
    const Document::Document& doc = document();
    std::string text = *DocumentFile::toString(doc).text;
    CommonIO::safeWrite(path(), text);
    double fileBytes = static_cast<double>(text.size());
    text = {};
    double growth = 0.0;
    for (auto _ : state) {
        malloc_trim(0);
        long before = statusKiB("VmRSS");
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);  // resets the peak to the current size
            std::fclose(f);
        }
        {
            auto read = DocumentFile::fromString(CommonIO::strictReadFile(path()));
            if (!read.ok()) state.SkipWithError(read.error.c_str());
            growth = static_cast<double>(statusKiB("VmHWM") - before) * 1024.0;
        }
    }
    state.counters["fileMB"] = fileBytes / 1e6;
    state.counters["peakGrowthMB"] = growth / 1e6;
    state.counters["growthPerFileByte"] = growth / fileBytes;
}
BENCHMARK(openMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
