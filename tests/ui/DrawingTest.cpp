// Shapes and ports drawn into a bitmap, checked pixel by pixel.
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>

#include "ColorsUI.h"
#include "CommonIOUI.h"
#include "Constants.h"
#include "PortsUI.h"
#include "ShapeUI.h"
#include "UiHarness.h"

using Colors::Colour;
using Colors::RGB;
using Math::DoublePoint;
using namespace Shape;

namespace Colors {
// GoogleTest finds PrintTo through the namespace of the argument's type, so this overload has to
// stand in Colors. A failed comparison of two colours then prints the text from show.
void PrintTo(const Colour& c, std::ostream* os) {
    *os << show(c);
}
}  // namespace Colors

namespace {

const CommonIO::Size k96{96, 96};
// The probes read this grey as "nothing drawn here", so a shape or port under test must not be
// drawn in it.
const Colour kBackground = RGB(90, 90, 90);
const Colour kRed = RGB(255, 0, 0);

// A bitmap with a memory device context on it, cleared to kBackground.
struct Picture : uitest::Picture {
    Picture(int w, int h) : uitest::Picture(w, h, Colors::wxcolor(kBackground)) {}
    // Gives a Colour and not a wxColour, so that a probe compares directly with the colours used
    // in the styles and is printed by PrintTo. The point must lie inside the bitmap.
    Colour at(int x, int y) {
        wxImage i = image();
        return RGB(i.GetRed(x, y), i.GetGreen(x, y), i.GetBlue(x, y));
    }
};

// The colours come first here, while ShapeStyle begins with the width. Both colours have the same
// type, so swapping them at a call would still compile.
ShapeStyle style(Colour stroke, Colour fill, int width = 1) {
    return {width, stroke, fill};
}

Shape::Shape erase() {
    ShapeStyle s = style(RGB(250, 0, 0), Colors::coconut, 2);
    return {Composite{{Shape::Shape{Circle{s, 0.5}},
                       Shape::Shape{Arc{s, 0.2, 90.0, 270.0, {0.0, -0.18}}},
                       Shape::Shape{Arc{s, 0.2, 90.0, 270.0, {0.0, 0.18}}}}}};
}

// Differs from erase only in the angles: counted counterclockwise, the upper arc spans 200 degrees
// (70 to 270) and the lower one 300 (150 through 360 to 90).
Shape::Shape duplicator() {
    ShapeStyle s = style(RGB(250, 0, 0), Colors::coconut, 2);
    return {Composite{{Shape::Shape{Circle{s, 0.5}},
                       Shape::Shape{Arc{s, 0.2, 70.0, 270.0, {0.0, -0.18}}},
                       Shape::Shape{Arc{s, 0.2, 150.0, 90.0, {0.0, 0.18}}}}}};
}

}  // namespace

TEST(Drawing, ColoursForTheToolkit) {
    EXPECT_EQ(Colors::wxcolor(Colors::nodeColor), wxColour(200, 255, 255));
    // Channels outside 0 to 255 are clamped and not wrapped: 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(Colors::wxcolor(RGB(300, -5, 128)), wxColour(255, 0, 128));
    EXPECT_TRUE(Colors::systemGrey().IsOk());
}

TEST(Drawing, PortsAtTheirPixels) {
    const DoublePoint node{1.0, 1.0};  // pixel (37, 37); the offset (0, 0.25) lands on (37, 47)
    struct Case {
        std::vector<Ports::Port> ports;
        Colour atFirst;                  // at (37, 47)
        // Empty when the case has no second port; the probe then expects the untouched background.
        std::optional<Colour> atSecond;  // at (56, 37), the offset (0.5, 0)
    };
    // The first port is green and the next one yellow, whatever their names. The name "interface"
    // matters only when that port stands alone: it is then blue, but green again as soon as "b"
    // follows it. The last case checks that an empty list draws nothing.
    const Case cases[] = {
        {{{"interface", {0.0, 0.25}}}, RGB(0, 0, 255), std::nullopt},
        {{{"interface", {0.0, 0.25}}, {"b", {0.5, 0.0}}}, RGB(0, 255, 0), RGB(255, 255, 0)},
        {{{"a", {0.0, 0.25}}, {"b", {0.5, 0.0}}}, RGB(0, 255, 0), RGB(255, 255, 0)},
        {{}, kBackground, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh bitmap, so that a port left by the case before cannot satisfy or
        // spoil a probe.
        Picture p(80, 80);
        Ports::drawPorts(k96, p.dc, node, c.ports);
        EXPECT_EQ(p.at(37, 47), c.atFirst);
        EXPECT_EQ(p.at(56, 37), c.atSecond.value_or(kBackground));
        EXPECT_EQ(p.at(37, 37), kBackground);      // the node itself is not drawn
        EXPECT_EQ(p.at(37 + 6, 47), kBackground);  // the square's half side is 3 pixels
    }
}

TEST(Drawing, PortSizesAtAnotherResolution) {
    const CommonIO::Size k300{300, 300};
    Picture p(300, 300);
    // At 300 PPI the node (1, 1) is at pixel 118; the square keeps its half side of 3 pixels,
    // the circle grows to radius 9.
    Ports::drawPorts(k300, p.dc, {1.0, 1.0}, {{"a", {0.0, 0.0}}, {"b", {0.5, 0.0}}});
    // Two pixels off in both directions is still inside the square, and the probe at 5 pixels is
    // past its half side of 3.
    EXPECT_EQ(p.at(118 + 2, 118 + 2), RGB(0, 255, 0));
    EXPECT_EQ(p.at(118 + 5, 118), kBackground);
    // 1.5 cm at 300 PPI is 177.2, so pixel 177. The probe at +6 is inside the radius of 9, and the
    // one at +12 is outside it.
    const int cx = CommonIO::logicalToScreenX(k300, 1.5);
    EXPECT_EQ(p.at(cx + 6, 118), RGB(255, 255, 0));
    EXPECT_EQ(p.at(cx + 12, 118), kBackground);
}

TEST(Drawing, CallerOptionsOverridePortColours) {
    Picture p(80, 80);
    // The caller's brush and pen must win over the port defaults for the first port and for the
    // later ones, so the green and the yellow both give way to red.
    Ports::drawPorts(k96, p.dc, {1.0, 1.0}, {{"a", {0.0, 0.25}}, {"b", {0.5, 0.0}}},
                     {BrushColour{kRed}, PenColour{kRed}});
    EXPECT_EQ(p.at(37, 47), kRed);
    EXPECT_EQ(p.at(56, 37), kRed);

    Picture q(80, 80);
    // The two single-port functions are called directly here, without drawPorts choosing between
    // them by position in the list. Each takes the node's position first and the port's offset
    // last.
    Ports::drawPort(k96, q.dc, {1.0, 1.0}, {BrushKind{BrushStyle::Solid}, BrushColour{kRed}},
                    {0.5, 0.0});
    Ports::drawPrincipalPort(k96, q.dc, {1.0, 1.0}, {BrushColour{RGB(0, 0, 255)}}, {0.0, 0.25});
    EXPECT_EQ(q.at(56, 37), kRed);
    EXPECT_EQ(q.at(37, 47), RGB(0, 0, 255));
}

TEST(Drawing, FilledShapesAtTheirPixels) {
    const Colour fill = RGB(10, 200, 30);
    // Stroke and fill differ, so a probe inside a shape that finds the fill proves that the brush
    // was used and not only the pen.
    const ShapeStyle s = style(Colors::licorice, fill);
    struct Case {
        const char* what;
        Shape::Shape shape;
        DrawOptions options;
        // Absolute bitmap pixels with the colour expected there. The shapes are centred on pixel
        // (37, 37), and an offset of 0.5 cm reaches 18 or 19 pixels further.
        std::vector<std::pair<wxPoint, Colour>> probes;
    };
    // Probes sit on both sides of an edge where they can. The rectangle's corners are given in
    // reverse order and must still fill pixels 18 to 56. The ellipse has radii of about 18 and 11
    // pixels, so (50, 37) is inside while (37, 20) is outside, which would fail if the axes were
    // swapped. Angles run counterclockwise from the right: 90 to 270 is the left half, 270 to 90
    // the right half. The open line stays unfilled although its style has a fill, and a point
    // takes the stroke colour.
    const Case cases[] = {
        {"circle", Shape::circle(), {}, {{{37, 37}, Colors::nodeColor}, {{37, 76}, kBackground}}},
        {"circle of 0.5", {Circle{s, 0.5}}, {}, {{{37, 37}, fill}, {{37 + 21, 37}, kBackground}}},
        {"rectangle",
         {Rectangle{s, {0.5, 0.5}, {-0.5, -0.5}}},
         {},
         {{{37, 37}, fill}, {{20, 54}, fill}, {{60, 37}, kBackground}, {{37, 14}, kBackground}}},
        {"polygon",
         {Polygon{s, {{-0.5, 0.5}, {0.5, 0.5}, {0.0, -0.5}}}},
         {},
         {{{37, 45}, fill}, {{22, 22}, kBackground}, {{52, 22}, kBackground}}},
        {"ellipse",
         {Ellipse{s, {0.0, 0.0}, 0.5, 0.3}},
         {},
         {{{37, 37}, fill}, {{50, 37}, fill}, {{37, 30}, fill}, {{37, 20}, kBackground}}},
        {"left half of a circle",
         {Arc{s, 0.5, 90.0, 270.0, {0.0, 0.0}}},
         {},
         {{{30, 37}, fill}, {{44, 37}, kBackground}}},
        {"right half of an ellipse",
         {EllipticArc{s, {0.0, 0.0}, 0.5, 0.3, 270.0, 90.0}},
         {},
         {{{44, 37}, fill}, {{30, 37}, kBackground}}},
        {"lines",
         {Lines{style(kRed, fill, 3), {{-0.5, 0.0}, {0.5, 0.0}, {0.5, 0.5}}}},
         {},
         {{{30, 37}, kRed}, {{55, 45}, kRed}, {{37, 45}, kBackground}}},
        {"point", {Points{style(kRed, fill), {{0.0, 0.0}}}}, {}, {{{37, 37}, kRed}}},
        {"caller's brush", Shape::circle(), {BrushColour{kRed}}, {{{37, 37}, kRed}}},
        {"transparent brush",
         {Circle{s, 0.5}},
         {BrushKind{BrushStyle::Transparent}},
         {{{37, 37}, kBackground}}},
        {"later segment covers",
         {Composite{{Shape::Shape{Circle{s, 0.5}}, Shape::Shape{Circle{style(kRed, kRed), 0.2}}}}},
         {},
         {{{37, 37}, kRed}, {{37 + 12, 37}, fill}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture p(80, 80);
        // The case's options go in beside the shape's own style and override it, as the red and
        // the transparent brush cases show.
        logicalDraw(k96, p.dc, {1.0, 1.0}, c.shape, c.options);
        for (const auto& [at, colour] : c.probes)
            EXPECT_EQ(p.at(at.x, at.y), colour) << "at " << at.x << "," << at.y;
    }
}

TEST(Drawing, RoundRecCornerRadiusIsNotConverted) {
    const ShapeStyle s = style(Colors::licorice, RGB(10, 200, 30));
    auto corner = [&](double radius) {
        Picture p(80, 80);
        // The same rectangle is drawn each time and only the radius changes, so a different pixel
        // at the corner can come from the rounding alone.
        logicalDraw(k96, p.dc, {1.0, 1.0}, {RoundRec{s, radius, {-0.5, -0.5}, {0.5, 0.5}}});
        return p.at(19, 19);  // just inside the corner of the rectangle (18, 18)-(56, 56)
    };
    // 0.2 pixels: the corner stays square; 7 pixels (0.2 cm) would cut it off.
    EXPECT_NE(corner(0.2), kBackground);
    // With radius 7 the corner's arc is centred near (25, 25). The probe at (19, 19) is about 8.5
    // pixels away from there, so it falls outside the shape.
    EXPECT_EQ(corner(7.0), kBackground);
}

TEST(Drawing, TextInEllipseIsFilledAroundTheText) {
    const Colour fill = RGB(10, 200, 30);
    Picture p(120, 80);
    // The font has to be set before the text is measured, because the expected position below is
    // computed from w and h and must match the text that is drawn.
    p.dc.SetFont(*wxNORMAL_FONT);
    wxCoord w = 0, h = 0;
    p.dc.GetTextExtent("\"abc\"", &w, &h);
    logicalDraw(k96, p.dc, {1.5, 1.0}, {TextInEllipse{style(Colors::licorice, fill), "\"abc\""}},
                {TextColour{kRed}});
    Math::IntPoint tl = textTopLeft(k96, {1.5, 1.0}, {w, h});
    EXPECT_EQ(p.at(tl.x - 2, tl.y + h / 2), fill);  // inside the 5-pixel margin
    EXPECT_EQ(p.at(tl.x - 10, tl.y - 10), kBackground);
    // The text is drawn in the caller's text colour: some pixel of it is reddish.
    wxImage img = p.image();
    // Glyph edges may be blended with the fill, so the scan asks for one clearly red pixel instead
    // of an exact colour. The fill (red 10) and the background (red 90) cannot pass the threshold
    // of 200.
    bool reddish = false;
    for (int x = tl.x; x < tl.x + w; ++x)
        for (int y = tl.y; y < tl.y + h; ++y)
            reddish = reddish || (img.GetRed(x, y) > 200 && img.GetGreen(x, y) < 100);
    EXPECT_TRUE(reddish);
}

TEST(Drawing, SettingsOfTheContextAreGivenBack) {
    Picture p(80, 80);
    // The values differ from one another and from those passed to the drawing calls, so a setting
    // that leaks or is restored from the wrong source shows up below.
    p.dc.SetPen(wxPen(wxColour(1, 2, 3), 5));
    p.dc.SetBrush(wxBrush(wxColour(4, 5, 6)));
    p.dc.SetTextForeground(wxColour(7, 8, 9));
    const int points = p.dc.GetFont().GetPointSize();
    logicalDraw(k96, p.dc, {1.0, 1.0}, Shape::circle(),
                {PenWidth{3}, TextColour{kRed}, FontSize{points + 4}});
    Ports::drawPorts(k96, p.dc, {1.0, 1.0}, {{"a", {0.0, 0.0}}, {"b", {0.5, 0.0}}});
    EXPECT_EQ(p.dc.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(p.dc.GetPen().GetWidth(), 5);
    EXPECT_EQ(p.dc.GetBrush().GetColour(), wxColour(4, 5, 6));
    EXPECT_EQ(p.dc.GetTextForeground(), wxColour(7, 8, 9));
    EXPECT_EQ(p.dc.GetFont().GetPointSize(), points);
}

TEST(Drawing, LineSegments) {
    auto draw = [](const std::vector<DoublePoint>& points) {
        auto p = std::make_unique<Picture>(80, 80);
        // These points are positions on the canvas, not offsets from a centre: (0.5, 0.5) is pixel
        // (18, 18).
        logicalLineSegments(k96, p->dc, points, {PenColour{kRed}, PenWidth{3}});
        return p;
    };
    auto two = draw({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}});
    EXPECT_EQ(two->at(37, 18), kRed);
    EXPECT_EQ(two->at(56, 37), kRed);
    // A line closing the path from (56, 56) back to (18, 18) would cross this pixel, so the
    // background here shows that the path stays open.
    EXPECT_EQ(two->at(37, 37), kBackground);
    // Fewer than two points make no segment; an empty list and a single point must both leave the
    // bitmap untouched.
    for (const auto& few : {std::vector<DoublePoint>{}, std::vector<DoublePoint>{{1.0, 1.0}}}) {
        auto none = draw(few);
        EXPECT_EQ(none->at(37, 37), kBackground);
    }
}

TEST(Drawing, FigCentredInTheRectangle) {
    Picture p(100, 100);
    Ports::drawFig(p.dc, wxRect(0, 0, 100, 100), {Circle{style(Colors::licorice, kRed), 0.5}},
                   {{"a", {0.0, 0.5}}});
    double sx = 0, sy = 0;
    p.dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);  // the memory context has the screen's resolution
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(p.dc.GetFont().GetPointSize(), 10);
    EXPECT_EQ(p.at(50, 50), kRed);
    // The port lies 18 pixels below the centre. Probing one pixel short of that stays inside its
    // square even if rounding shifts it slightly.
    EXPECT_EQ(p.at(50, 50 + CommonIO::logicalToScreenY(k96, 0.5) - 1), RGB(0, 255, 0));
}

TEST(Drawing, FigOnAnotherResolutionIsScaled) {
    wxString svg = wxFileName::CreateTempFileName("fig");
    {
        // The inner block ends the context's life before the file is removed, since wxSVGFileDC
        // completes and closes its file on destruction.
        wxSVGFileDC dc(svg, 200, 200, 72.0);
        Ports::drawFig(dc, wxRect(0, 0, 200, 200), Shape::circle(), {});
        CommonIO::Size screen = CommonIO::getScreenPPI();
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        // The scale is the context's resolution over the screen's; on a 96 PPI screen it would be
        // 0.75.
        EXPECT_DOUBLE_EQ(sx, 72.0 / screen.w);
        EXPECT_DOUBLE_EQ(sy, 72.0 / screen.h);
    }
    wxRemoveFile(svg);
}

// All twelve kinds and the special agents, saved for a look.
TEST(Drawing, Gallery) {
    const ShapeStyle s = style(Colors::licorice, Colors::nodeColor);
    const ShapeStyle silver = style(Colors::licorice, Colors::silver);
    const std::vector<std::pair<Shape::Shape, std::vector<Ports::Port>>> shapes = {
        {Shape::circle(), {{"p", {0.0, -1.0}}, {"q", {1.0, 0.0}}}},
        {{Polygon{s, {{-0.8, 0.6}, {0.8, 0.6}, {0.0, -0.8}}}}, {{"p", {0.0, -0.8}}}},
        {{Lines{style(kRed, Colors::nodeColor, 2), {{-0.8, 0.5}, {0.0, -0.5}, {0.8, 0.5}}}}, {}},
        {{Points{style(kRed, Colors::nodeColor, 3),
                 {{-0.5, 0.0}, {0.0, 0.0}, {0.5, 0.0}, {0.0, 0.5}}}},
         {}},
        {{Rectangle{s, {-0.8, -0.5}, {0.8, 0.5}}}, {{"p", {0.0, -0.5}}, {"q", {0.0, 0.5}}}},
        {{Arc{s, 0.8, 0.0, 270.0, {0.0, 0.0}}}, {}},
        {{Ellipse{s, {0.0, 0.0}, 0.9, 0.5}}, {{"p", {0.9, 0.0}}}},
        {{EllipticArc{s, {0.0, 0.0}, 0.9, 0.5, 180.0, 0.0}}, {}},
        {{RoundRec{s, 8.0, {-0.8, -0.5}, {0.8, 0.5}}}, {}},
        {{Text{s, "\"Text\""}}, {}},
        {{Composite{{Shape::Shape{Rectangle{silver, {-0.8, -0.8}, {0.8, 0.8}}},
                     Shape::Shape{Circle{s, 0.5}}}}},
         {}},
        {{TextInEllipse{s, "plus"}}, {{"p", {0.0, -0.4}}, {"a", {-0.5, 0.4}}, {"b", {0.5, 0.4}}}},
        {{Circle{style(Colors::coconut, Colors::coconut, 2), 0.25}}, {{"interface", {0.0, 0.25}}}},
        {erase(), {{"down", {0.0, 0.5}}}},
        {duplicator(), {{"down", {0.0, 0.5}}, {"copy1", {-0.3, -0.3}}, {"copy2", {0.3, -0.3}}}},
        {{TextInEllipse{silver, "c"}},
         {{"src", {0.0, 0.3}}, {"fst_target", {-0.3, -0.3}}, {"snd_target", {0.3, -0.3}}}},
    };
    // A grid of 4 by 4 cells, each 90 pixels wide, which the sixteen entries fill exactly. Another
    // entry would land below the bitmap, so the height has to grow with the list.
    Picture p(4 * 90, 4 * 90);
    p.dc.SetBackground(*wxWHITE_BRUSH);
    p.dc.Clear();
    p.dc.SetFont(*wxNORMAL_FONT);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Cell centres are chosen in pixels and converted back, because the drawing functions take
        // logical positions. Entry 5 is in column 1, row 1, so its centre is (135, 135).
        DoublePoint pos = CommonIO::screenToLogicalPoint(
            k96, {static_cast<int>(i % 4) * 90 + 45, static_cast<int>(i / 4) * 90 + 45});
        logicalDraw(k96, p.dc, pos, shapes[i].first);
        Ports::drawPorts(k96, p.dc, pos, shapes[i].second);
    }
    // The bitmap is released from the context before it is converted, so that no device context
    // still holds it while its pixels are read.
    p.dc.SelectObject(wxNullBitmap);
    const char* dir = std::getenv("RAVELLES_PICTURES");
    // Without the variable the path is relative to the working directory. The directory must
    // already exist, or saving fails and the test with it.
    std::string path = std::string(dir ? dir : "build") + "/shapes-gallery.png";
    EXPECT_TRUE(p.bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
}
