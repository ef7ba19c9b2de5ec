// Painting many nodes into a bitmap: a shape and three ports per node, with one painter for the
// whole picture or one per drawing call, and plain circles through logicalDraw against the same
// circles drawn on the context directly (what the draw-step layer costs). Needs a display: run
// it under tests/support/with-display. The memory context's own cost per primitive grows with
// the bitmap's area, so all cases use the same bitmap.
#include "ShapeUI.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>


#include "PortsUI.h"
#include "ToolkitMain.h"

namespace {

const CommonIO::Size k96{96, 96};
constexpr int kSide = 1920;

const std::vector<Ports::Port> kPorts = {{"p", {0.0, -0.5}}, {"a", {-0.5, 0.4}}, {"b", {0.5, 0.4}}};

Math::DoublePoint place(int i) {
    return {0.6 + (i % 100) * 0.5, 0.6 + (i / 100) * 0.5};
}

const Shape::Shape kCircle{Shape::Circle{Shape::defaultShapeStyle(), 0.2}};
const Shape::Shape kText{Shape::TextInEllipse{Shape::defaultShapeStyle(), "plus"}};

void paintNodes(benchmark::State& state, bool onePainter) {
    const int n = static_cast<int>(state.range(0));
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        if (onePainter) {
            Shape::Painter painter(dc);
            for (int i = 0; i < n; ++i) {
                Shape::logicalDraw(k96, painter, place(i), i % 2 ? kCircle : kText);
                Ports::drawPorts(k96, painter, place(i), kPorts);
            }
        } else {
            for (int i = 0; i < n; ++i) {
                Shape::logicalDraw(k96, dc, place(i), i % 2 ? kCircle : kText);
                Ports::drawPorts(k96, dc, place(i), kPorts);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void nodesOnePainter(benchmark::State& state) {
    paintNodes(state, true);
}
void nodesPainterPerCall(benchmark::State& state) {
    paintNodes(state, false);
}
BENCHMARK(nodesOnePainter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(nodesPainterPerCall)->Arg(10000)->Unit(benchmark::kMillisecond);

void circlesThroughSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        for (int i = 0; i < n; ++i) Shape::logicalDraw(k96, dc, place(i), kCircle);
    state.SetItemsProcessed(state.iterations() * n);
}
void circlesDirect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(wxColour(200, 255, 255)));
    for (auto _ : state)
        for (int i = 0; i < n; ++i) {
            Math::IntPoint p = CommonIO::logicalToScreenPoint(k96, place(i));
            dc.DrawCircle(p.x, p.y, 7);
        }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(circlesThroughSteps)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(circlesDirect)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::toolkitMain(argc, argv);
}
