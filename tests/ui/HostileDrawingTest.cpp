// Shapes, positions and canvas sizes with the most hostile numbers a file can hold, drawn where a
// user meets them: memory contexts at the screen's and a printer's scale, palette buttons, the
// symbol dialog's preview, a printed page and the main canvas. Each must finish, leave the
// context able to draw on, and keep ordinary items where they belong.
#include <wx/dcmemory.h>
#include <wx/dcps.h>

#include <limits>
#include <sstream>

#include "CanvasArea.h"
#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "CommonUIDocument.h"
#include "CommonUIPalette.h"
#include "CommonUIPrint.h"
#include "DocumentFile.h"
#include "HostileShapes.h"
#include "INRules.h"
#include "Menus.h"
#include "PortsUI.h"
#include "ShapeUI.h"

namespace {

const CommonIO::Size k96{96, 96};

bool red(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

// A red square at (80, 80) drawn after the rest: the context still draws.
bool drawsOn(uitest::Picture& picture) {
    picture.dc.SetUserScale(1.0, 1.0);
    picture.dc.SetPen(*wxRED_PEN);
    picture.dc.SetBrush(*wxRED_BRUSH);
    picture.dc.DrawRectangle(80, 80, 10, 10);
    return red(picture.image(), 85, 85);
}

// A symbol of the shape with ports at the same numbers.
Palette::Symbol symbolOf(const Shape::Shape& shape, double v) {
    return {"hostile", {shape, hostile::ports(v), std::nullopt}};
}

}  // namespace

TEST(HostileDrawing, EveryShapeDrawsAndTheContextDrawsOnAfterIt) {
    for (double v : hostile::values())
        for (const Shape::Shape& shape : hostile::shapes(v))
            for (double scale : {1.0, 6.25}) {
                SCOPED_TRACE(Shape::show(shape) + " at the scale " + std::to_string(scale));
                uitest::Picture picture(100, 100);
                picture.dc.SetUserScale(scale, scale);
                Shape::logicalDraw(k96, picture.dc, {1.0, 1.0}, shape);
                Shape::logicalDraw(k96, picture.dc, {v, v}, shape);
                Ports::drawPorts(k96, picture.dc, {1.0, 1.0}, hostile::ports(v));
                EXPECT_TRUE(drawsOn(picture));
            }
}

// The palette button's picture keeps its bounded size, and the symbol dialog's preview draws.
TEST(HostileDrawing, PaletteButtonsAndTheSymbolPreviewDrawAnyShape) {
    for (double v : hostile::values())
        for (const Shape::Shape& shape : hostile::shapes(v)) {
            SCOPED_TRACE(Shape::show(shape));
            wxBitmap button = CommonUI::symbolBitmap(symbolOf(shape, v));
            ASSERT_TRUE(button.IsOk());
            EXPECT_LE(button.GetWidth(), 64);
            EXPECT_LE(button.GetHeight(), 64);
            uitest::Picture preview(100, 100);
            Ports::drawFig(preview.dc, wxRect(0, 0, 300, 50), shape, hostile::ports(v));
            EXPECT_TRUE(drawsOn(preview));
        }
}

namespace {

// A node of every hostile shape at every hostile value, each at a hostile position too, and an
// ordinary node "plain" at (2, 2) cm, drawn last; edges join the hostile nodes to the ordinary
// one through hostile control points. A document file holds only finite numbers.
Document::Document hostileDocument(bool finiteOnly = false) {
    const Shape::Shape circle{
        Shape::Circle{{1, Colors::RGB(0, 0, 0), Colors::RGB(0, 0, 255)}, 0.5}};
    std::vector<Palette::Symbol> symbols = {{"plain", {circle, {{"p", {0.0, -0.5}}}, {}}}};
    Network::Network net = Network::empty();
    int n = 0;
    std::vector<double> vias;
    for (double v : hostile::values()) {
        if (finiteOnly && !std::isfinite(v)) continue;
        for (const Shape::Shape& shape : hostile::shapes(v)) {
            std::string name = "s" + std::to_string(++n);
            symbols.push_back({name, {shape, hostile::ports(v), {}}});
            const Math::DoublePoint at =
                std::isfinite(v) ? Math::DoublePoint{v, -v} : Math::DoublePoint{3.0, 3.0};
            net = net.withNode(n, Network::constructNode(name, at, true, name, {}));
            vias.push_back(std::isfinite(v) ? v : 1.0);
        }
    }
    const int plain = n + 1;
    net = net.withNode(plain, Network::constructNode("plain", {2.0, 2.0}, true, "plain", {}));
    for (int k = 1; k <= n; ++k) {
        double v = vias[static_cast<std::size_t>(k - 1)];
        net = net.withEdge(k, Network::constructEdge(plain, "p", k, "a", {{-v, v}}, {}));
    }
    Document::Document doc = Document::setPalette(Palette::Palette(symbols), Document::empty());
    doc = Document::setRules(
        INRules::INRules({INRule::construct("R", Network::empty(), Network::empty(), {})}), doc);
    return Document::unsafeSetNetwork(net, doc);
}

bool blue(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255;
}

}  // namespace

// A printout of such a net, on a PostScript page of its own resolution, finishes and keeps the
// ordinary node; a canvas picture of it at the printer's scale draws on after it.
TEST(HostileDrawing, APrintoutOfHostileSymbolsAndPositionsFinishes) {
    uitest::Editor editor;
    PersistentDocument::resetDocument(std::nullopt, hostileDocument(), editor.store());
    DisplayOptions::DP shown;
    shown.dpShowInfo = {DisplayOptions::What::NodeLabel, DisplayOptions::What::EdgeLabel,
                        DisplayOptions::What::NodeInfo, DisplayOptions::What::EdgeInfo};
    State::setDisplayOptions(shown, editor.state);
    const std::string path = uitest::tempPath("hostile.ps");
    {
        wxPrintData data;
        data.SetFilename(wxString::FromUTF8(path));
        data.SetPrintMode(wxPRINT_MODE_FILE);
        wxPostScriptDC dc(data);
        ASSERT_TRUE(dc.IsOk());
        ASSERT_TRUE(dc.StartDoc("hostile"));
        dc.StartPage();
        CommonUI::NetPrintout printout("Ravelles print", InfoKind::programInfos(), editor.state);
        const CommonIO::Size screen = CommonIO::getScreenPPI();
        printout.SetPPIScreen(screen.w, screen.h);
        printout.SetPPIPrinter(dc.GetPPI().x, dc.GetPPI().y);
        printout.SetPageSizePixels(dc.GetSize().x, dc.GetSize().y);
        printout.SetDC(&dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
        dc.EndPage();
        dc.EndDoc();
    }
    EXPECT_NE(uitest::readText(path).find("showpage"), std::string::npos);

    uitest::Picture picture(200, 200);
    picture.dc.SetUserScale(6.25, 6.25);
    CommonUI::paintHandler(InfoKind::programInfos(), editor.state, picture.dc, Document::Net{});
    EXPECT_TRUE(drawsOn(picture));
}

// Documents whose nodes, control points and canvas sizes hold extreme numbers open in the
// editor, and the main canvas shows their ordinary node where it belongs.
TEST(HostileDrawing, ExtremePositionsAndCanvasSizesOpenAndShowTheNet) {
    const double big = std::numeric_limits<double>::max();
    const std::vector<Network::CanvasSize> sizes = {
        {1e308, 1e308}, {big, 9.0},       {15.0, 1e300}, {4.9e-324, 4.9e-324},
        {-0.0, 9.0},    {-1e308, -1e308}, {15.0, 9.0}};
    const CommonIO::Size ppi = CommonIO::getScreenPPI();
    const Math::IntPoint plain = CommonIO::logicalToScreenPoint(ppi, {2.0, 2.0});
    for (const Network::CanvasSize& size : sizes) {
        std::ostringstream trace;
        trace << size.first << " by " << size.second;
        SCOPED_TRACE(trace.str());
        uitest::Editor editor;
        Document::Document doc = hostileDocument(true);
        doc = Document::unsafeSetNetwork(Network::setCanvasSize(size, doc.docNetwork), doc);
        const std::string path = uitest::tempPath("extreme.Ravelles");
        auto written = DocumentFile::toString(doc);
        ASSERT_TRUE(written.ok()) << written.refusal;
        uitest::writeText(path, *written.text);
        CommonUI::openNetworkFile(InfoKind::programInfos(), path, editor.state, editor.frame);
        uitest::pump();
        ASSERT_EQ(editor.document().docNetwork.nodes().size(), doc.docNetwork.nodes().size());
        DisplayOptions::DP shown;
        shown.dpShowInfo = {DisplayOptions::What::NodeLabel, DisplayOptions::What::EdgeLabel};
        State::setDisplayOptions(shown, editor.state);
        wxScrolledWindow* canvas = State::getCanvas(editor.state);
        // The scroll area reaches every node: the net's point (0, 0) lies at the origin.
        const Math::IntPoint origin = CommonUI::canvasOrigin(editor.state, Document::Net{});
        int stepX = 1, stepY = 1;
        canvas->GetScrollPixelsPerUnit(&stepX, &stepY);
        canvas->Scroll(origin.x / std::max(stepX, 1), origin.y / std::max(stepY, 1));
        uitest::repaintNow(canvas);
        const wxSize client = canvas->GetClientSize();
        ASSERT_GT(client.x, plain.x);
        ASSERT_GT(client.y, plain.y);
        wxClientDC source(canvas);
        uitest::Picture shownOn(client.x, client.y);
        shownOn.dc.Blit(0, 0, client.x, client.y, &source, 0, 0);
        const wxPoint at =
            canvas->CalcScrolledPosition(wxPoint(origin.x + plain.x, origin.y + plain.y));
        EXPECT_TRUE(blue(shownOn.image(), at.x, at.y)) << "the ordinary node is not drawn";
    }
}
