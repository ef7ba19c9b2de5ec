// Opening a document whose one node has a name of many megabytes (one line, or lines of a
// thousand characters) and painting its main canvas twice, as the window does after Open and on
// the next repaint, with node labels on and off. The goal: labels on cost at most about a second
// and 100 MB more than labels off. Besides the time, "peakMB" reports the highest resident memory
// during one open and paint, against the same process before it. Needs a display: run it under
// tests/support/with-display.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "DocumentFile.h"
#include "INRules.h"
#include "NetworkViewUI.h"
#include "ToolkitMain.h"

namespace {

// The resident memory's high-water mark in MB; reset starts it afresh from the present.
double peakMB(bool reset = false) {
    if (reset) {
        malloc_trim(0);  // what was freed before no longer counts as resident
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The file of a document whose node "big" has a name of the given megabytes, a line break
// after every `line` characters (none when 0), beside an ordinary node.
std::string documentText(int megabytes, std::size_t line) {
    std::string name(static_cast<std::size_t>(megabytes) << 20, 'n');
    if (line > 0)
        for (std::size_t i = line; i < name.size(); i += line + 1) name[i] = '\n';
    Shape::Shape ellipse{Shape::TextInEllipse{Shape::defaultShapeStyle(), "plus"}};
    Palette::Palette palette({{"plus", {ellipse, {{"p", {0.0, -0.5}}}, std::nullopt}}});
    Network::Network net = Network::empty()
                               .withNode(1, Network::constructNode(name, {3, 3}, false, "plus", {}))
                               .withNode(2, Network::constructNode("a", {6, 3}, true, "plus", {}));
    Document::Document doc = Document::setPalette(palette, Document::empty());
    doc = Document::setRules(
        INRules::INRules({INRule::construct("R", Network::empty(), Network::empty(), {})}), doc);
    doc = Document::unsafeSetNetwork(net, doc);
    return DocumentFile::toString(doc).text.value_or("");
}

void openAndPaint(benchmark::State& state) {
    const bool labels = state.range(0) != 0;
    const std::string text = documentText(static_cast<int>(state.range(1)),
                                          static_cast<std::size_t>(state.range(2)));
    if (text.empty()) {
        state.SkipWithError("the document cannot be written");
        return;
    }
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    DisplayOptions::DP options;
    if (labels) options.dpShowInfo = {DisplayOptions::What::NodeLabel};
    wxBitmap bitmap(800, 600, 24);
    wxMemoryDC dc(bitmap);
    double rise = 0.0;
    for (auto _ : state) {
        const double before = peakMB(true);
        DocumentFile::Read read = DocumentFile::fromString(text);
        if (!read.ok()) {
            state.SkipWithError(read.error.c_str());
            return;
        }
        const Document::Document& doc = *read.document;
        NetworkView::PaintCache cache;  // the canvas's, kept from paint to paint
        for (int paint = 0; paint < 2; ++paint) {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            NetworkView::drawCanvas(kind, kind, doc.docNetwork, doc.docPalette,
                                    Document::NoSelection{}, {}, dc, options, &cache);
        }
        rise = std::max(rise, peakMB() - before);
    }
    state.counters["peakMB"] = rise;
}
BENCHMARK(openAndPaint)
    ->ArgNames({"labels", "MB", "line"})
    ->ArgsProduct({{0, 1}, {10, 200}, {0, 1000}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::toolkitMain(argc, argv);
}
