// Painting large nets as the canvases and the printouts do. A net is a grid of agents of a
// text-in-ellipse symbol with three ports, 3 cm apart; every port is joined by one edge (each row
// a ring of neighbours, and the principal ports of vertical neighbours joined in pairs of rows):
// 10,000 agents with 15,000 edges (100 by 100), 100,000 with 150,000 (250 rows of 400).
// - fullScale: the repaint of a canvas of 1200 by 800 pixels scrolled to the middle of the net,
//   the canvas keeping what it keeps from one paint to the next;
// - fullScaleEdited: the same after an edit (a node moved at every paint), so the paint first
//   brings what the canvas keeps up to date with the new net;
// - wholeNet: the whole net in view on a page of 1200 by 800 pixels (the user scale fits the
//   net in), drawn afresh as a printout or a preview page is.
// With labels, every node and edge adds a text of its own. Needs a display: run it under
// tests/support/with-display.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "CommonIOUI.h"
#include "NetworkViewUI.h"

namespace {

constexpr double kSpacing = 3.0;
constexpr int kWidth = 1200, kHeight = 800;

Palette::Palette palette() {
    Shape::Shape shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), "plus"}};
    std::vector<Ports::Port> ports = {{"p", {0.0, -0.5}}, {"l", {-0.5, 0.4}}, {"r", {0.5, 0.4}}};
    return Palette::Palette({{"plus", {shape, ports, std::nullopt}}});
}

struct Grid {
    int rows, cols;
    int number(int row, int col) const { return row * cols + col + 1; }
};

Grid gridOf(int agents) {
    return agents == 100000 ? Grid{250, 400} : Grid{100, 100};
}

Network::Network gridNet(const Palette::Palette& symbols, const Grid& g) {
    Network::Network net =
        Network::setCanvasSize({g.cols * kSpacing, g.rows * kSpacing}, Network::Network{});
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.cols; ++col)
            net = std::move(net).withNode(
                g.number(row, col),
                Network::constructNode("Node " + std::to_string(g.number(row, col)),
                                       {1.0 + col * kSpacing, 1.0 + row * kSpacing}, true, "plus",
                                       {}));
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col + 1 < g.cols; ++col)
            net = Network::addEdge(symbols, g.number(row, col), "r", g.number(row, col + 1), "l",
                                   net);
        net = Network::addEdge(symbols, g.number(row, g.cols - 1), "r", g.number(row, 0), "l", net);
    }
    for (int row = 0; row + 1 < g.rows; row += 2)
        for (int col = 0; col < g.cols; ++col)
            net = Network::addEdge(symbols, g.number(row, col), "p", g.number(row + 1, col), "p",
                                   net);
    return net;
}

// Built once per size: the 100,000-agent net takes a while.
const Network::Network& net(int agents) {
    static std::map<int, Network::Network> nets;
    auto it = nets.find(agents);
    if (it == nets.end()) it = nets.emplace(agents, gridNet(palette(), gridOf(agents))).first;
    return it->second;
}

DisplayOptions::DP displayOptions(bool labels) {
    DisplayOptions::DP options;
    if (labels)
        options.dpShowInfo = {DisplayOptions::What::NodeLabel, DisplayOptions::What::EdgeLabel};
    return options;
}

bool asPlanned(benchmark::State& state, const Network::Network& n, int agents) {
    if (n.nodes().size() == static_cast<std::size_t>(agents) &&
        n.edges().size() == static_cast<std::size_t>(agents) * 3 / 2)
        return true;
    state.SkipWithError("the net is not as planned");
    return false;
}

// A canvas of 1200 by 800 pixels scrolled to the middle of the net, as DoPrepareDC leaves a
// scrolled canvas's context, with what the canvas keeps between paints; the first paint is done.
struct Canvas {
    const Palette::Palette symbols = palette();
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    DisplayOptions::DP options;
    NetworkView::PaintCache kept;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC dc{bitmap};

    Canvas(const Network::Network& n, bool labels) : options(displayOptions(labels)) {
        CommonIO::Size ppi = CommonIO::getScreenPPI();
        dc.SetDeviceOrigin(
            kWidth / 2 - CommonIO::logicalToScreenX(ppi, n.canvasSize().first) / 2,
            kHeight / 2 - CommonIO::logicalToScreenY(ppi, n.canvasSize().second) / 2);
        paint(n);
    }
    void paint(const Network::Network& n) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        NetworkView::drawCanvas(kind, kind, n, symbols, Document::NoSelection{}, {}, dc, options,
                                &kept);
    }
};

void fullScale(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const Network::Network& n = net(agents);
    if (!asPlanned(state, n, agents)) return;
    Canvas canvas(n, state.range(1) != 0);
    for (auto _ : state) canvas.paint(n);
    state.SetItemsProcessed(state.iterations() * agents);
}
BENCHMARK(fullScale)
    ->ArgNames({"agents", "labels"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void fullScaleEdited(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    Network::Network n = net(agents);
    if (!asPlanned(state, n, agents)) return;
    Canvas canvas(n, state.range(1) != 0);
    int step = 0;
    for (auto _ : state) {
        // A node far from the visible part goes back and forth.
        n = Network::setNodePosition(1, {1.0 + (++step % 2) * 0.5, 1.0}, n);
        canvas.paint(n);
    }
    state.SetItemsProcessed(state.iterations() * agents);
}
BENCHMARK(fullScaleEdited)
    ->ArgNames({"agents", "labels"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void wholeNet(benchmark::State& state) {
    const int agents = 10000;
    const Palette::Palette symbols = palette();
    const Network::Network& n = net(agents);
    if (!asPlanned(state, n, agents)) return;
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    const DisplayOptions::DP options = displayOptions(state.range(0) != 0);
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    double scale = std::min(kWidth / (n.canvasSize().first * ppi.w / 2.54),
                            kHeight / (n.canvasSize().second * ppi.h / 2.54));
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        dc.SetUserScale(1.0, 1.0);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        NetworkView::drawCanvas(kind, kind, n, symbols, Document::NoSelection{}, {}, dc, options);
    }
    state.SetItemsProcessed(state.iterations() * agents);
}
BENCHMARK(wholeNet)->ArgName("labels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
