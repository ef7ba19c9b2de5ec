// The canvases paint what their net holds: the paint handler on a bitmap and on the canvases
// themselves, failures shown at the top left, rule sides of a vanished rule, selections of
// vanished items, scrolling, a scroll area that reaches every node, and the scale on devices of
// another resolution.
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include "CanvasArea.h"
#include "ColorsUI.h"
#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "DocumentFile.h"
#include "Editor.h"
#include "InEventLoop.h"
#include "NetworkViewUI.h"
#include "StateUtil.h"

namespace {

using Colors::Colour;

using uitest::Picture;

Colour at(const wxImage& image, int x, int y) {
    return Colors::RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

using uitest::inked;

const InfoKind::Infos& infos() {
    static const InfoKind::Infos value{
        InfoKind::intListKind(), InfoKind::intListKind(), InfoKind::unitForms(), {}, {}, {}};
    return value;
}

using uitest::repaintNow;

// The picture without the window's border, from the given top down.
wxRect inner(const wxImage& image, int top = 2) {
    return {2, top, image.GetWidth() - 4, image.GetHeight() - top - 2};
}

// What the window shows once it has painted itself.
wxImage shownOn(wxWindow* window) {
    repaintNow(window);
    wxSize size = window->GetClientSize();
    wxClientDC source(window);
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    target.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

void setDocument(uitest::Editor& editor,
                 const std::function<Document::Document(Document::Document)>& f) {
    PersistentDocument::superficialSetDocument(f(editor.document()), editor.store());
}

// A plain circle symbol "c" of radius 0.5 without ports, and nodes of it at the given places.
Document::Document withCircles(Document::Document doc, const std::vector<Math::DoublePoint>& at,
                               const std::string& symbol = "c") {
    Shape::Shape circle{Shape::Circle{{1, Colors::RGB(0, 0, 0), Colors::RGB(0, 0, 255)}, 0.5}};
    doc = Document::setPalette(Palette::Palette({{"c", {circle, {}, {}}}}), doc);
    Network::Network net = doc.docNetwork;
    int n = 1;
    for (const auto& p : at)
        net = net.withNode(n++, Network::constructNode("n", p, true, symbol, {}));
    return Document::unsafeSetNetwork(net, doc);
}

}  // namespace

TEST(Canvas, PaintHandlerDrawsTheNetOfTheCanvas) {
    uitest::Editor editor;
    setDocument(editor, [](auto d) { return withCircles(d, {{2.0, 2.0}}); });
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    Math::IntPoint centre = CommonIO::logicalToScreenPoint(ppi, {2.0, 2.0});
    Picture main(300, 200);
    CommonUI::paintHandler(infos(), editor.state, main.dc, Document::Net{});
    EXPECT_EQ(at(main.image(), centre.x, centre.y), Colors::RGB(0, 0, 255));
    // The rule's left-hand side is empty.
    Picture left(300, 200);
    CommonUI::paintHandler(infos(), editor.state, left.dc, Document::LHS{"Rule 1"});
    EXPECT_EQ(inked(left.image(), {0, 0, 300, 200}), 0);
}

TEST(Canvas, APaintFailureIsShownAtTheTopLeftOfTheVisibleArea) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // A node far down the canvas whose symbol the palette lacks.
    setDocument(editor, [](auto d) { return withCircles(d, {{2.0, 2.0}, {12.0, 8.0}}, "lost"); });
    Picture p(400, 300);
    p.dc.SetDeviceOrigin(-30, -40);  // as a canvas scrolled by (30, 40) draws
    CommonUI::paintHandler(infos(), editor.state, p.dc, Document::Net{});
    wxImage image = p.image();
    EXPECT_GT(inked(image, {0, 0, 300, 20}), 50);
    EXPECT_EQ(inked(image, {0, 30, 400, 270}), 0);

    // The canvas itself shows it, and raises no dialog at any repaint.
    wxImage shown = shownOn(State::getCanvas(editor.state));
    EXPECT_GT(inked(shown, {0, 0, 300, 20}), 50);
    EXPECT_EQ(inked(shown, inner(shown, 30)), 0);
    StateUtil::repaintAll(editor.state);
    repaintNow(editor.frame);
}

TEST(Canvas, ARuleSideOfAVanishedRuleIsEmpty) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    State::setActiveRule("Gone", editor.state);
    for (wxScrolledWindow* canvas :
         {State::getLHSCanvas(editor.state), State::getRHSCanvas(editor.state)}) {
        wxImage shown = shownOn(canvas);
        EXPECT_EQ(inked(shown, inner(shown)), 0);
    }
}

TEST(Canvas, SelectionsOfVanishedItemsDrawNothing) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    for (Document::Selection s : std::vector<Document::Selection>{
             Document::NodeSelection{Document::Net{}, 42, "p"},
             Document::EdgeSelection{Document::Net{}, 3},
             Document::ViaSelection{Document::Net{}, 3, 0},
             Document::MultipleSelection{Document::Net{}, {{{0, 0}, {1, 1}}}, {5}, {}}}) {
        setDocument(editor, [&](auto d) { return Document::setSelection(s, d); });
        Picture p(300, 200);
        CommonUI::paintHandler(infos(), editor.state, p.dc, Document::Net{});
        EXPECT_EQ(inked(p.image(), {0, 0, 300, 200}), 0);
    }
}

TEST(Canvas, AScrolledCanvasDrawsAtUnscrolledPositions) {
    uitest::Editor editor;
    wxScrolledWindow* canvas = State::getLHSCanvas(editor.state);
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    setDocument(editor, [](auto d) {
        d = withCircles(d, {});
        return Document::updateSelNetwork(
            [](const Network::Network& n) {
                return n.withNode(1, Network::constructNode("n", {20.0, 10.0}, true, "c", {}));
            },
            Document::LHS{"Rule 1"}, d);
    });
    Math::IntPoint centre = CommonIO::logicalToScreenPoint(ppi, {20.0, 10.0});
    canvas->Scroll((centre.x - 50) / 10, (centre.y - 40) / 10);
    wxPoint shownAt = canvas->CalcScrolledPosition(wxPoint(centre.x, centre.y));
    ASSERT_NE(shownAt, wxPoint(centre.x, centre.y));
    wxImage shown = shownOn(canvas);
    ASSERT_TRUE(wxRect(wxPoint(0, 0), shown.GetSize()).Contains(shownAt));
    EXPECT_EQ(at(shown, shownAt.x, shownAt.y), Colors::RGB(0, 0, 255));
    // A mouse event is handed on in unscrolled pixels.
    wxPoint unscrolled = canvas->CalcUnscrolledPosition(shownAt);
    EXPECT_EQ(unscrolled, wxPoint(centre.x, centre.y));
}

namespace {

// Nodes 1 at (-5, -3) and 2 at (2, 2) cm of a circle symbol with a port, and an edge between
// them through a control point at (30, 25) cm: the net reaches past the 15 by 9 cm canvas on
// every side.
Document::Document farFlung(const Document::Document& start) {
    Document::Document doc = withCircles(start, {{-5.0, -3.0}, {2.0, 2.0}});
    Palette::SymbolDescription circle = doc.docPalette.symbols().front().description;
    circle.ports = {{"p", {0.4, 0.0}}};
    doc = Document::setPalette(Palette::Palette({{"c", circle}}), doc);
    return Document::unsafeSetNetwork(
        doc.docNetwork.withEdge(1, Network::constructEdge(1, "p", 2, "p", {{30.0, 25.0}}, {})),
        doc);
}

int roundedUp(int value, int step) {
    return (value + step - 1) / step * step;
}

wxPoint pixel(const Math::IntPoint& origin, const Math::DoublePoint& cm) {
    const Math::IntPoint p = CommonIO::logicalToScreenPoint(CommonIO::getScreenPPI(), cm);
    return {origin.x + p.x, origin.y + p.y};
}

}  // namespace

// The main canvas's scroll area covers its canvas size and every node and control point, the
// net's point (0, 0) moved inside it; the document, its file and the printed drawing stay.
TEST(Canvas, TheMainScrollAreaReachesEveryNodeAndControlPoint) {
    uitest::Editor editor;
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    const CommonIO::Size ppi = CommonIO::getScreenPPI();
    const Document::Document doc = farFlung(editor.document());
    const std::string file = *DocumentFile::toString(doc).text;
    PersistentDocument::resetDocument(std::nullopt, doc, editor.store());
    StateUtil::repaintAll(editor.state);

    const State::ScrollArea area = State::getScrollArea(editor.state);
    const Math::IntPoint origin{roundedUp(-CommonIO::logicalToScreenX(ppi, -6.0), 10),
                                roundedUp(-CommonIO::logicalToScreenY(ppi, -4.0), 10)};
    EXPECT_EQ(area.origin, origin);
    EXPECT_EQ(area.size, (Math::IntPoint{origin.x + CommonIO::logicalToScreenX(ppi, 31.0),
                                         origin.y + CommonIO::logicalToScreenY(ppi, 26.0)}));
    canvas->SetSize(50, 50);
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(area.size.x, area.size.y));
    EXPECT_EQ(CommonUI::canvasOrigin(editor.state, Document::Net{}), origin);
    EXPECT_EQ(CommonUI::canvasOrigin(editor.state, Document::LHS{"Rule 1"}),
              (Math::IntPoint{0, 0}));
    EXPECT_EQ(editor.document(), doc);
    EXPECT_EQ(Network::getCanvasSize(editor.document().docNetwork),
              (Network::CanvasSize{15.0, 9.0}));
    EXPECT_EQ(*DocumentFile::toString(editor.document()).text, file);
    // Printing draws through the paint handler alone, at the net's own pixels.
    Picture page(300, 200);
    CommonUI::paintHandler(infos(), editor.state, page.dc, Document::Net{});
    const Math::IntPoint two = CommonIO::logicalToScreenPoint(ppi, {2.0, 2.0});
    EXPECT_EQ(at(page.image(), two.x, two.y), Colors::RGB(0, 0, 255));
}

// At the top left of the scroll area the node at negative coordinates is drawn, and a real
// click where it is drawn selects it.
TEST(Canvas, ANodeAtNegativeCoordinatesIsDrawnAndHitWhereItIs) {
    uitest::Editor editor;
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    PersistentDocument::resetDocument(std::nullopt, farFlung(editor.document()), editor.store());
    StateUtil::repaintAll(editor.state);
    editor.frame->Raise();
    canvas->Scroll(0, 0);
    const Math::IntPoint origin = CommonUI::canvasOrigin(editor.state, Document::Net{});
    const wxPoint shownAt = canvas->CalcScrolledPosition(pixel(origin, {-5.0, -3.0}));
    wxImage shown = shownOn(canvas);
    ASSERT_TRUE(wxRect(wxPoint(0, 0), shown.GetSize()).Contains(shownAt));
    EXPECT_EQ(at(shown, shownAt.x, shownAt.y), Colors::RGB(0, 0, 255));

    wxUIActionSimulator sim;
    uitest::inEventLoop({[&] { sim.MouseMove(canvas->ClientToScreen(shownAt)); },
                         [&] { sim.MouseClick(); }, [] {}});
    const Document::Selection selection = editor.document().docSelection;
    const auto* selected = std::get_if<Document::NodeSelection>(&selection);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->node, 1);
}

// When the area grows to the left and up, the view moves with the origin: what the user saw
// stays where it was in the window, on a canvas smaller than the net's area as on one larger.
TEST(Canvas, TheViewFollowsAMovingOrigin) {
    struct Case {
        bool farFlung;
        wxSize window;
        wxPoint scroll;
    };
    for (const Case& c : {Case{true, {200, 150}, {12, 9}}, Case{false, {800, 500}, {0, 0}}}) {
        uitest::Editor editor;
        wxScrolledWindow* canvas = State::getCanvas(editor.state);
        const Document::Document start =
            c.farFlung ? farFlung(editor.document()) : withCircles(editor.document(), {{2.0, 2.0}});
        PersistentDocument::resetDocument(std::nullopt, start, editor.store());
        canvas->SetSize(c.window);
        StateUtil::repaintAll(editor.state);
        canvas->Scroll(c.scroll.x, c.scroll.y);
        auto shownAt = [&] {
            return canvas->CalcScrolledPosition(
                pixel(CommonUI::canvasOrigin(editor.state, Document::Net{}), {2.0, 2.0}));
        };
        const wxPoint before = shownAt();
        const Network::Network grown = editor.document().docNetwork.withNode(
            9, Network::constructNode("n", {-20.0, -12.0}, true, "c", {}));
        PersistentDocument::superficialSetDocument(
            Document::unsafeSetNetwork(grown, editor.document()), editor.store());
        StateUtil::repaintAll(editor.state);
        EXPECT_GT(CommonUI::canvasOrigin(editor.state, Document::Net{}).x, 400);
        EXPECT_EQ(shownAt(), before) << c.window.x;
        // And back: the node gone, the view stays too.
        PersistentDocument::superficialSetDocument(start, editor.store());
        StateUtil::repaintAll(editor.state);
        EXPECT_EQ(shownAt(), before) << c.window.x;
    }
}

TEST(Canvas, DevicesOfAnotherResolutionScaleWithinTheirOwnScale) {
    const wxString path = wxFileName::CreateTempFileName("ravelles-svg");
    {
        wxSVGFileDC dc(path, 400, 300, 48.0);
        ASSERT_EQ(dc.GetPPI(), wxSize(48, 48));
        dc.SetUserScale(2.0, 2.0);  // a preview's zoom
        CommonIO::Size screen = CommonIO::getScreenPPI();
        Network::Network empty;
        Palette::Palette none;
        NetworkView::drawCanvas(InfoKind::intListKind(), InfoKind::intListKind(), empty, none,
                                Document::NoSelection{}, {}, dc, {});
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        EXPECT_DOUBLE_EQ(sx, 2.0 * 48.0 / screen.w);
        EXPECT_DOUBLE_EQ(sy, 2.0 * 48.0 / screen.h);
        EXPECT_EQ(dc.GetFont().GetPointSize(), 10);
    }
    wxRemoveFile(path);
}

TEST(Canvas, RepaintAllAsksMainThenLeftThenRight) {
    uitest::Editor editor;
    std::vector<std::string> order;
    struct Recording : wxScrolledWindow {
        std::vector<std::string>* order;
        std::string name;
        Recording(wxWindow* parent, std::vector<std::string>* o, std::string n)
            : wxScrolledWindow(parent), order(o), name(std::move(n)) {}
        void Refresh(bool erase, const wxRect* rect) override {
            order->push_back(name + (erase ? " erase" : ""));
            wxScrolledWindow::Refresh(erase, rect);
        }
    };
    State::setRHSCanvas(new Recording(editor.frame, &order, "rhs"), editor.state);
    State::setCanvas(new Recording(editor.frame, &order, "main"), editor.state);
    State::setLHSCanvas(new Recording(editor.frame, &order, "lhs"), editor.state);
    StateUtil::repaintAll(editor.state);
    EXPECT_EQ(order, (std::vector<std::string>{"main", "lhs", "rhs"}));
}
