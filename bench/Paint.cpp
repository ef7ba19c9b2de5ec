// Painting a large net as the main canvas does: 10,000 agents of a text-in-ellipse symbol with
// three ports, 3 cm apart on a 300 by 300 cm canvas, every port joined by one of 15,000 edges
// (neighbours in a row, the two ends of a row, and principal ports of vertical neighbours),
// drawn into a 1200 by 800 memory context that shows the top-left corner of the net, as the
// visible part of the canvas does. With labels, every node and edge adds a text of its own. Needs a
// display: run it under tests/support/with-display.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>
#include <string>

#include "NetworkViewUI.h"

namespace {

constexpr int kSide = 100;  // agents per row and column
constexpr double kSpacing = 3.0;

Palette::Palette palette() {
    Shape::Shape shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), "plus"}};
    std::vector<Ports::Port> ports = {{"p", {0.0, -0.5}}, {"l", {-0.5, 0.4}}, {"r", {0.5, 0.4}}};
    return Palette::Palette({{"plus", {shape, ports, std::nullopt}}});
}

int number(int row, int col) {
    return row * kSide + col + 1;
}

Network::Network bigNet(const Palette::Palette& symbols) {
    Network::Network net = Network::setCanvasSize({kSide * kSpacing, kSide * kSpacing}, {});
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col)
            net = std::move(net).withNode(
                number(row, col),
                Network::constructNode("Node " + std::to_string(number(row, col)),
                                       {1.0 + col * kSpacing, 1.0 + row * kSpacing}, true, "plus",
                                       {}));
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col + 1 < kSide; ++col)
            net = Network::addEdge(symbols, number(row, col), "r", number(row, col + 1), "l", net);
        net = Network::addEdge(symbols, number(row, kSide - 1), "r", number(row, 0), "l", net);
    }
    for (int row = 0; row + 1 < kSide; row += 2)
        for (int col = 0; col < kSide; ++col)
            net = Network::addEdge(symbols, number(row, col), "p", number(row + 1, col), "p", net);
    return net;
}

void paintBigNet(benchmark::State& state) {
    const Palette::Palette symbols = palette();
    const Network::Network net = bigNet(symbols);
    if (net.nodes().size() != 10000 || net.edges().size() != 15000) {
        state.SkipWithError("the net is not as planned");
        return;
    }
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    DisplayOptions::DP options;
    if (state.range(0))
        options.dpShowInfo = {DisplayOptions::What::NodeLabel, DisplayOptions::What::EdgeLabel};
    const bool keepExtents = state.range(1) != 0;
    NetworkView::TextExtents extents;
    wxBitmap bitmap(1200, 800, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        NetworkView::drawCanvas(kind, kind, net, symbols, Document::NoSelection{}, {}, dc, options,
                                keepExtents ? &extents : nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// Labels off and on; text extents measured in every paint, or kept by the canvas between paints.
BENCHMARK(paintBigNet)
    ->ArgNames({"labels", "keptExtents"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
