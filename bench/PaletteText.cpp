// Printing and reading palette files: both should take time in proportion to the symbols.
#include <benchmark/benchmark.h>

#include <string>

#include "Palette.h"

namespace {

using namespace Shape;

// A symbol of each kind in turn, with three ports, some infos and names that need escapes.
Palette::Palette samplePalette(int n) {
    const ShapeStyle style{2, Colors::RGB(250, 0, 0), Colors::RGB(255, 255, 255)};
    // Twelve kinds, picked below by i % 12, so symbol 12 is a circle again. Adding or removing a
    // kind changes the mix, and with it the size of the text that both benchmarks work on.
    const std::vector<Shape::Shape> kinds = {
        {Circle{style, 0.5}},
        {Polygon{style, {{0.0, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}}},
        {Lines{style, {{0.0, -0.5}, {0.5, 0.5}}}},
        {Points{style, {{0.1, 0.2}}}},
        {Rectangle{style, {-0.5, -0.25}, {0.5, 0.25}}},
        {Arc{style, 0.2, 70.0, 270.0, {0.0, -0.18}}},
        {Ellipse{style, {0.0, 0.0}, 0.5, 0.3}},
        {EllipticArc{style, {0.0, 0.0}, 0.5, 0.3, -90.0, 90.0}},
        {RoundRec{style, 5.0, {-0.5, -0.25}, {0.5, 0.25}}},
        {Text{style, "t\"x\""}},
        {Composite{{{Circle{style, 0.5}}, {Arc{style, 0.2, 90.0, 270.0, {0.0, 0.18}}}}}},
        {TextInEllipse{style,
                       "\xCE\xBB"
                       "x"}},
    };
    std::vector<Palette::Symbol> symbols;
    symbols.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Palette::Info info;
        // Even symbols carry a list, such as {2, -2} for i = 2; odd ones keep the default info. As
        // the number of kinds is even too, a given kind either has a list each time or never has
        // one.
        if (i % 2 == 0) info = InfoKind::IntList{i, -i};
        // The index makes each name distinct. It is appended at run time because a digit written
        // straight after \xA9 in the literal would be read as part of that escape.
        symbols.push_back({"sym\xC3\xA9" + std::to_string(i),
                           {kinds[static_cast<std::size_t>(i) % kinds.size()],
                            {{"down", {0.0, 0.5}}, {"copy1", {-0.3, -0.3}}, {"copy2", {0.3, -0.3}}},
                            std::move(info)}});
    }
    return Palette::Palette(std::move(symbols));
}

void printPalette(benchmark::State& state) {
    const Palette::Palette p = samplePalette(static_cast<int>(state.range(0)));
    // Declared outside the loop to outlive it. Each pass prints the same palette, so the last size
    // times the iterations gives the total for the throughput.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Palette::show(p);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(printPalette)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void readPalette(benchmark::State& state) {
    // The input is the printer's own output, made before timing starts, so a change to the format
    // in Palette::show alters what is read here as well.
    const std::string text = Palette::show(samplePalette(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto r = Palette::fromText(text);
        // A text that the reader refuses is reported as an error with the reader's message, not as
        // a fast time.
        if (!r.ok()) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readPalette)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
