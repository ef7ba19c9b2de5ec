// Reading printed values: the time per word should stay flat as the text grows.
#include "TextForm.h"

#include <benchmark/benchmark.h>

#include "Math.h"

namespace {

std::string pointList(int n) {
    std::vector<Math::DoublePoint> points;
    // Point 3 is (0.75, -0.003). The integer i is negated before the multiplication, so point 0
    // gets 0.0 and not -0.0.
    for (int i = 0; i < n; ++i) points.push_back({i * 0.25, -i * 1e-3});
    return TextForm::showList(points, [](const Math::DoublePoint& p) { return Math::show(p); });
}

void readPointList(benchmark::State& state) {
    // Printed once, before the timed loop, so that only the reading is measured.
    std::string text = pointList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto r =
            TextForm::read(text, [](TextForm::Reader& r) { return r.list(Math::readDoublePoint); });
        benchmark::DoNotOptimize(r);
    }
    // The fit is against the number of points, not the length of the text.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readPointList)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

void printPointList(benchmark::State& state) {
    // The points are built anew in each iteration, so the time covers filling the vector as well
    // as printing it.
    for (auto _ : state) benchmark::DoNotOptimize(pointList(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(printPointList)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

}  // namespace
