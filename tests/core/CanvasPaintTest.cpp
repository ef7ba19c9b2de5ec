// The draw steps of a canvas: what is drawn in which order for each kind of selection, the edge
// geometry with its arrowheads and text anchor, labels, infos and mapping numbers, text blocks
// and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Colors.h"
#include "Common.h"
#include "Constants.h"
#include "NetworkView.h"

namespace {

using Math::DoublePoint;
using Net = Network::Network;
using NetworkView::Horizontal;
using NetworkView::Vertical;
using Shape::DrawStep;
using What = DisplayOptions::What;

// The resolution passed to each conversion. One logical centimetre is 96 / 2.54 = 37.8 pixels and
// the fraction is dropped, so 0.5 cm gives 18 pixels, 1 cm gives 37 and 2 cm gives 75.
const CommonIO::Size k96{96, 96};

// Every character 7 pixels wide, every line 14 high (an empty line too).
CommonIO::Size fakeExtent(const std::string& text) {
    // A line break would count as one more character of 7 pixels and add no height. The block
    // sizes expected below therefore hold only if each line is measured on its own.
    return {7 * static_cast<int>(text.size()), 14};
}

// Stands in for the screen: it keeps the steps for inspection and answers measurements with the
// fixed font, so the expected positions do not depend on the platform's fonts.
struct Recorder : NetworkView::Target {
    std::vector<DrawStep> steps;
    void draw(const std::vector<DrawStep>& more) override {
        // Steps are appended because one paint may hand them over in several calls. Whatever
        // arrived before an exception stays in the list, which the failure cases count on.
        steps.insert(steps.end(), more.begin(), more.end());
    }
    CommonIO::Size measure(const std::string& text) override { return fakeExtent(text); }
};

// Symbol "s": a circle of radius 0.5 with the principal port "p" above and "q" below.
Palette::Palette palette() {
    // Port positions are relative to the node's centre and y grows downwards, so -0.5 is above.
    // For node 1 at (2, 2) this puts "p" at (2, 1.5) and "q" at (2, 2.5).
    Shape::Shape shape{Shape::Circle{Shape::defaultShapeStyle(), 0.5}};
    return Palette::Palette({{"s", {shape, {{"p", {0.0, -0.5}}, {"q", {0.0, 0.5}}}, {}}}});
}

// Nodes 1 at (2, 2) and 2 at (6, 2); edge 1 joins their principal ports, edge 2 runs from 1.q
// through one via to 2.q.
Net sample() {
    Net net;
    // The boolean places the name above the node (true) or below it (false), and the last argument
    // is the info. Node 1 has an empty one, printed as "[]", while the 7 of node 2 and the -3 of
    // edge 2 are printed as "[7]" and "[-3]". Each call returns the changed net, so the result has
    // to be assigned back.
    net = net.withNode(1, Network::constructNode("one", {2.0, 2.0}, true, "s", {}));
    net = net.withNode(2, Network::constructNode("two", {6.0, 2.0}, false, "s", {7}));
    net = net.withEdge(1, Network::constructEdge(1, "p", 2, "p", {}, {}));
    net = net.withEdge(2, Network::constructEdge(1, "q", 2, "q", {{4.0, 4.0}}, {-3}));
    return net;
}

Shape::ResolvedOptions resolved(const DrawStep& s) {
    return Shape::resolveOptions(s.options);
}

// A short name for each step: what it draws, "*" when drawn with the selected pen width.
std::string tag(const DrawStep& s) {
    auto o = resolved(s);
    std::string wide = o.penWidth == Constants::kSELECTED_WIDTH ? "*" : "";
    if (std::holds_alternative<Shape::DrawLine>(s.primitive)) return "line" + wide;
    if (const auto* t = std::get_if<Shape::DrawText>(&s.primitive)) return "text:" + t->text;
    if (std::holds_alternative<Shape::DrawPolygon>(s.primitive)) return "principal" + wide;
    if (std::holds_alternative<Shape::DrawCircle>(s.primitive)) {
        // Control points, ports and node shapes are all circles here, so only the brush colour
        // tells them apart. A circle with none of these three colours is taken for a node's shape,
        // so a new kind of disc needs its own case before that fallback.
        if (o.brushColour == Colors::violet) return "via" + wide;
        if (o.brushColour == Constants::kPortSelectedColor) return "selected port";
        if (o.brushColour == Constants::kPortBrushColor) return "port" + wide;
        return "shape" + wide;
    }
    if (std::holds_alternative<Shape::DrawRectangle>(s.primitive)) {
        // The rubber band is recognised by its pen and the box behind a text by its fill. A
        // rectangle with neither falls through to "other" and so shows up in a comparison of tags.
        if (o.penColour == Colors::lightGrey) return "band";
        if (o.brushColour == Colors::labelBackgroundColor) return "box";
    }
    return "other";
}

std::vector<std::string> tags(const std::vector<DrawStep>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(tag(s));
    return out;
}

struct Painted {
    std::vector<DrawStep> steps;
    std::optional<std::string> failure;
};

// Paints once into a fresh recorder. Only Common::RuntimeError is turned into a result; another
// exception leaves this function and fails the running test.
Painted paint(const Net& net, const Document::Selection& selection,
              const std::vector<What>& shown = {}, const std::vector<int>& mapping = {},
              const Palette::Palette& symbols = palette()) {
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    DisplayOptions::DP options{shown};
    NetworkView::Scene scene{kind, kind, net, symbols, selection, mapping, options};
    Recorder recorder;
    Painted result;
    try {
        NetworkView::paintCanvas(k96, scene, recorder);
    } catch (const Common::RuntimeError& e) {
        result.failure = e.what();
    }
    // Copied after the try block, so that a failed paint also reports the steps drawn before it
    // failed.
    result.steps = recorder.steps;
    return result;
}

using Tags = std::vector<std::string>;

// Edge 1: its line and two arrowheads of two lines each; edge 2 (no principal port): a line
// of two segments.
const Tags kEdges = {"line", "line", "line", "line", "line", "line", "line"};
// Three steps for each node, node 1 first: its circle, the principal port "p" as a polygon and the
// ordinary port "q" as a circle. The sizes of kEdges (5 + 2 = 7) and kNodes (6) serve below as
// offsets, so the first step of a selected node has index 13.
const Tags kNodes = {"shape", "principal", "port", "shape", "principal", "port"};

Tags concat(std::initializer_list<Tags> parts) {
    Tags all;
    for (const Tags& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// For geometry that went through sines and cosines, where an exact comparison could fail on
// rounding.
bool near(const DoublePoint& a, const DoublePoint& b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

}  // namespace

// Fixes the stacking order: edges, then selected edges and control points, then nodes, then
// selected nodes with a selected port, and the band on top. A selected item is drawn a second time
// with the wide pen, and its plain version stays in the list.
TEST(CanvasPaint, LayersEdgesSelectionNodesSelectionBand) {
    const Document::ActiveCanvas net = Document::Net{};
    struct Case {
        std::string name;
        Document::Selection selection;
        Tags expected;
    };
    // A control point is named by its edge and its index there, so 2, 0 is the only one of edge 2.
    // The multiple selection lists nodes 2 and 1 and that control point, which makes 7 + 1 + 6 + 6
    // + 1 = 21 steps.
    const Case cases[] = {
        {"nothing", Document::NoSelection{}, concat({kEdges, kNodes})},
        {"edge", Document::EdgeSelection{net, 2}, concat({kEdges, {"line*", "line*"}, kNodes})},
        {"via", Document::ViaSelection{net, 2, 0}, concat({kEdges, {"via*"}, kNodes})},
        {"node", Document::NodeSelection{net, 2, std::nullopt},
         concat({kEdges, kNodes, {"shape*", "principal*", "port*"}})},
        {"port", Document::NodeSelection{net, 1, "q"},
         concat({kEdges, kNodes, {"shape*", "principal*", "port*", "selected port"}})},
        {"multiple", Document::MultipleSelection{net, {{{3.0, 2.0}, {1.0, 1.0}}}, {2, 1}, {{2, 0}}},
         concat({kEdges,
                 {"via*"},
                 kNodes,
                 {"shape*", "principal*", "port*", "shape*", "principal*", "port*", "band"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Painted p = paint(sample(), c.selection);
        EXPECT_EQ(p.failure, std::nullopt);
        EXPECT_EQ(tags(p.steps), c.expected);
    }
}

TEST(CanvasPaint, SelectedNodesAreOutlinedInBlackAndThePortInRed) {
    Painted p = paint(sample(), Document::NodeSelection{Document::Net{}, 1, "q"});
    // The four extra steps are the node's circle, its two ports and the disc of the selected port,
    // 17 in total. The assertion has to stop the test on another count, since the next line
    // indexes step 13.
    ASSERT_EQ(p.steps.size(), kEdges.size() + kNodes.size() + 4);
    const DrawStep& shape = p.steps[kEdges.size() + kNodes.size()];
    EXPECT_EQ(resolved(shape).penColour, Colors::activeSelectionColor);
    EXPECT_EQ(resolved(shape).brushColour, Colors::nodeColor);  // the fill stays
    // The selected port comes last. Port "q" lies 0.5 below the centre of node 1, hence (2, 2.5).
    const DrawStep& port = p.steps.back();
    EXPECT_EQ(std::get<Shape::DrawCircle>(port.primitive),
              (Shape::DrawCircle{CommonIO::logicalToScreenPoint(k96, {2.0, 2.5}),
                                 CommonIO::logicalToScreenX(k96, Constants::kPortRadius)}));
}

// The first corner is the lower right one, so both differences are negative and the rectangle has
// to be turned round to a positive size. A transparent brush leaves what lies under the band
// visible.
TEST(CanvasPaint, TheRubberBandSpansItsCornersInAnyOrder) {
    Painted p = paint(
        Net{}, Document::MultipleSelection{Document::Net{}, {{{3.0, 2.0}, {1.0, 1.0}}}, {}, {}});
    ASSERT_EQ(tags(p.steps), Tags{"band"});
    const auto& rect = std::get<Shape::DrawRectangle>(p.steps[0].primitive).rect;
    // The size comes from converting the distance, not from subtracting converted corners. Across,
    // 3 cm is pixel 113 and 1 cm is pixel 37, which are 76 apart, but 2 cm converts to 75; the
    // left side is therefore 113 - 75 = 38, not 37.
    int x3 = CommonIO::logicalToScreenX(k96, 3.0), y2 = CommonIO::logicalToScreenY(k96, 2.0);
    EXPECT_EQ(rect, (Shape::PixelRect{x3 - 75, y2 - 37, 75, 37}));  // -2 cm and -1 cm from (3, 2)
    EXPECT_EQ(resolved(p.steps[0]).brushStyle, Shape::BrushStyle::Transparent);
}

TEST(CanvasPaint, ControlPointDiscsAreVioletWithTheClickRange) {
    Painted p = paint(sample(), Document::ViaSelection{Document::Net{}, 2, 0});
    // The disc directly follows the seven edge steps, so it has index 7.
    const DrawStep& via = p.steps[kEdges.size()];
    EXPECT_EQ(std::get<Shape::DrawCircle>(via.primitive),
              (Shape::DrawCircle{CommonIO::logicalToScreenPoint(k96, {4.0, 4.0}), 7}));
    EXPECT_EQ(resolved(via).brushStyle, Shape::BrushStyle::Solid);
}

// An exception ends the paint, and the number of recorded steps shows how far it got. This works
// only while the canvas hands over its steps as it goes; collecting them for one call at the end
// would leave nothing recorded.
TEST(CanvasPaint, FailuresEndTheDrawingAndKeepWhatWasDrawn) {
    struct Case {
        std::string name;
        Net net;
        Document::Selection selection;
        std::string failure;
        std::size_t drawn;
    };
    // Node 3 has a symbol that the palette lacks. Without an edge to it, the seven edge steps and
    // the six of nodes 1 and 2 are drawn before it fails, 13 in all.
    Net missingSymbol =
        sample().withNode(3, Network::constructNode("lost", {9.0, 9.0}, true, "gone", {}));
    Net edgeToMissing = missingSymbol.withEdge(3, Network::constructEdge(3, "x", 1, "p", {}, {}));
    Net missingPort = sample().withEdge(3, Network::constructEdge(1, "p", 2, "nope", {}, {}));
    // The selected port "r" is looked up after its node has been drawn again, which gives 7 + 6 +
    // 3 = 16 steps. The selected edge 9 is looked up between the edges and the nodes, so only 7
    // are there.
    const Case cases[] = {
        {"symbol", missingSymbol, Document::NoSelection{}, "No symbol definition",
         kEdges.size() + kNodes.size()},
        // Edges come first: the edge fails before the node is reached.
        {"edge to it", edgeToMissing, Document::NoSelection{}, "Inexistent port", kEdges.size()},
        {"port", missingPort, Document::NoSelection{}, "Inexistent port", kEdges.size()},
        {"selected port", sample(), Document::NodeSelection{Document::Net{}, 1, "r"},
         "inexistent port", kEdges.size() + kNodes.size() + 3},
        {"selected edge", sample(), Document::EdgeSelection{Document::Net{}, 9},
         "Network.getEdge: no edge 9", kEdges.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Painted p = paint(c.net, c.selection);
        EXPECT_EQ(p.failure, c.failure);
        EXPECT_EQ(p.steps.size(), c.drawn);
    }
}

TEST(CanvasPaint, EdgeShapeOfAStraightEdge) {
    auto shape = NetworkView::edgeShape({0.0, 0.0}, {}, {4.0, 0.0});
    ASSERT_EQ(shape.line.size(), 2u);
    // The line stops 0.08 short of each port, and each arrow tip lies 0.3 further along, at 0.38
    // from its port.
    EXPECT_TRUE(near(shape.line[0], {0.08, 0.0}));
    EXPECT_TRUE(near(shape.line[1], {3.92, 0.0}));
    // The arms of a V are 0.3 long and lie at 30 degrees to the edge, so dx is about 0.26 and dy
    // is 0.15. The first arm at the start therefore begins near (0.12, -0.15) and runs to the tip
    // at (0.38, 0).
    const double dx = 0.3 * std::cos(M_PI / 6), dy = 0.3 * std::sin(M_PI / 6);
    // Each V points away from its port, along the edge.
    EXPECT_TRUE(near(shape.fromArrow[0], {0.38 - dx, -dy}));
    EXPECT_TRUE(near(shape.fromArrow[1], {0.38, 0.0}));
    EXPECT_TRUE(near(shape.fromArrow[2], {0.38 - dx, dy}));
    // The arrow at the far end is the first one given a half turn, so its points come in the same
    // order with both signs reversed: +dy first, -dy last.
    EXPECT_TRUE(near(shape.toArrow[0], {3.62 + dx, dy}));
    EXPECT_TRUE(near(shape.toArrow[1], {3.62, 0.0}));
    EXPECT_TRUE(near(shape.toArrow[2], {3.62 + dx, -dy}));
    EXPECT_TRUE(near(shape.anchor, {2.0, 0.0}));
    EXPECT_EQ(NetworkView::edgeLabelAnchor({1.0, 2.0}, {}, {3.0, 5.0}), (DoublePoint{2.0, 3.5}));
}

TEST(CanvasPaint, EdgeShapeAnchorsAtTheMiddleVia) {
    std::vector<DoublePoint> vias;
    // The index is (n - 1) / 2 in whole numbers, so an even count takes the earlier of the two
    // middle points.
    const std::size_t expected[] = {0, 0, 1, 1, 2};  // 1 via -> V1, 2 -> V1, 3 -> V2, ...
    for (std::size_t n = 1; n <= 5; ++n) {
        // The list grows by one point on each pass, so the fifth pass checks five control points.
        vias.push_back({double(n), 1.0});
        auto shape = NetworkView::edgeShape({0.0, 0.0}, vias, {9.0, 0.0});
        EXPECT_EQ(shape.anchor, vias[expected[n - 1]]) << n << " vias";
        // The shape and the separate anchor function have to agree, or the text position would
        // depend on which of them a caller asks.
        EXPECT_EQ(NetworkView::edgeLabelAnchor({0.0, 0.0}, vias, {9.0, 0.0}), vias[expected[n - 1]])
            << n << " vias";
        // Both ends and each control point are kept, which gives n + 1 segments.
        EXPECT_EQ(shape.line.size(), n + 2);
    }
}

// The 0.08 is taken off even when the segment is shorter. From 5.0 to 5.05 the end becomes 5.05 -
// 0.08 = 4.97, so the last piece runs back past its control point by 0.03 and is not clamped to
// it.
TEST(CanvasPaint, AShortLastSegmentEndsBeyondItsStart) {
    auto shape = NetworkView::edgeShape({0.0, 0.0}, {{5.0, 0.0}}, {5.05, 0.0});
    EXPECT_TRUE(near(shape.line.back(), {4.97, 0.0}));
}

TEST(CanvasPaint, NoArrowheadAtAnInterfacePortOrAnOrdinaryPort) {
    Shape::Shape dot{Shape::Circle{Shape::defaultShapeStyle(), 0.25}};
    // The only port of "i" is drawn as a principal port, yet the edge gets no arrowhead there.
    // That leaves three lines for the edge, two steps for node 1 and three for node 2.
    Palette::Palette symbols({{"i", {dot, {{"interface", {0.0, 0.25}}}, {}}},
                              {"s", {dot, {{"p", {0.0, -0.5}}, {"q", {0.0, 0.5}}}, {}}}});
    Net net;
    net = net.withNode(1, Network::constructNode("a", {0.0, 0.0}, true, "i", {}));
    net = net.withNode(2, Network::constructNode("b", {4.0, 0.0}, true, "s", {}));
    net = net.withEdge(1, Network::constructEdge(1, "interface", 2, "p", {}, {}));
    Painted p = paint(net, Document::NoSelection{}, {}, {}, symbols);
    // The line and one arrowhead at the principal port "p".
    const Tags expected = {"line",      "line",  "line",      "shape",
                           "principal", "shape", "principal", "port"};
    EXPECT_EQ(tags(p.steps), expected);
}

// Texts follow the item they belong to: an edge's lines, its letter and its info, then a node's
// shape and ports, its name and its info. The mapping list holds 9, which names no node and is
// passed over without a failure, and 2, which yields the box and the number at the end.
TEST(CanvasPaint, LabelsInfosAndMappingNumbers) {
    Painted p = paint(sample(), Document::NoSelection{},
                      {What::NodeLabel, What::NodeInfo, What::EdgeLabel, What::EdgeInfo}, {9, 2});
    Tags expected = {"line",      "line",     "line",     "line",    "line",      "text:a",
                     "text:[]",   "line",     "line",     "text:b",  "text:[-3]", "shape",
                     "principal", "port",     "text:one", "text:[]", "shape",     "principal",
                     "port",      "text:two", "text:[7]", "box",     "text:2"};
    EXPECT_EQ(tags(p.steps), expected);
    // Indexes count the expected tags from 0: 5 and 6 are the texts of edge 1, 9 and 10 those of
    // edge 2, 14 and 15 those of node 1, 19 and 20 those of node 2, and 22 is the mapping number.
    auto topLeft = [&](std::size_t i) {
        return std::get<Shape::DrawText>(p.steps[i].primitive).topLeft;
    };
    auto px = [](DoublePoint cm) { return CommonIO::logicalToScreenPoint(k96, cm); };
    // Logical width of one character and height of one line. Half the width of a text of k
    // characters is k * w1 / 2, so "one" starts 3 * w1 / 2 left of the centre.
    const double w1 = CommonIO::screenToLogicalX(k96, 7), h = CommonIO::screenToLogicalY(k96, 14);
    // Edge 1's letter: the block centred on the anchor (4, 1.5) moved by (0.2, 0.1).
    EXPECT_EQ(topLeft(5), px({4.2 - w1 / 2, 1.6}));
    // Its info: centred on the anchor, its bottom on it.
    EXPECT_EQ(topLeft(6), px({4.0 - 2 * w1 / 2, 1.5 - h}));
    // Edge 2's texts at its one via.
    EXPECT_EQ(topLeft(9), px({4.2 - w1 / 2, 4.1}));
    // Node 1 (name above): the name's bottom 1 cm above the centre, the info hanging below.
    EXPECT_EQ(topLeft(14), px({2.0 - 3 * w1 / 2, 1.0 - h}));
    EXPECT_EQ(topLeft(15), px({2.0 - 2 * w1 / 2, 3.0}));
    // Node 2 (name below): the other way round; its mapping number 2 hangs 0.15 cm below the
    // centre in a light yellow box.
    EXPECT_EQ(topLeft(19), px({6.0 - 3 * w1 / 2, 3.0}));
    EXPECT_EQ(topLeft(20), px({6.0 - 3 * w1 / 2, 1.0 - h}));
    EXPECT_EQ(topLeft(22), px({6.0 - w1 / 2, 2.15}));
    EXPECT_EQ(resolved(p.steps[22]).textColour, Constants::kNodeMapColour);
    EXPECT_EQ(resolved(p.steps[5]).textColour, Constants::kEdgeLabelColour);
    EXPECT_EQ(resolved(p.steps[15]).textColour, Constants::kNodeInfoColour);
}

TEST(CanvasPaint, EdgeLabelsAreLetterNames) {
    Net net = sample();
    // The edge is copied before it is taken out of the net, then put back unchanged under another
    // number.
    Network::Edge e = *net.lookupEdge(1);
    // Letters run a to z for 1 to 26 and go on with aa for 27, so 28 becomes "ab". Edges are drawn
    // by rising number: edge 2 takes steps 0 to 2, and edge 28 has five lines at 3 to 7 and its
    // letter at 8.
    net = net.withoutEdge(1).withEdge(28, e);
    Painted p = paint(net, Document::NoSelection{}, {What::EdgeLabel});
    // Edge 2 (two segments, no arrowhead) comes first now.
    EXPECT_EQ(tag(p.steps[2]), "text:b");
    EXPECT_EQ(tag(p.steps[8]), "text:ab");
}

// The block as a whole is centred on the anchor across, whatever the justification; that only
// moves shorter lines inside it. Here the block is 28 pixels wide, from -14 to +14 around the
// anchor, and "abcd" fills it. The 14 pixels of "ab" start at -14 on the left, at 0 on the right
// and at -7 when centred.
TEST(CanvasPaint, TextBlocksAlignLinesInsideACentredBlock) {
    const DoublePoint anchor{5.0, 5.0};
    const std::string text = "ab\nabcd";
    const double w = CommonIO::screenToLogicalX(k96, 28),
                 lineH = CommonIO::screenToLogicalY(k96, 14);
    const double w1 = CommonIO::screenToLogicalX(k96, 14);
    struct Case {
        NetworkView::Justify justify;
        double left1, left2, top;
    };
    // Down the page the justification names the side of the block that lies on the anchor: with
    // TopJ the text hangs below it, with BottomJ it ends there after two lines, and with MiddleJ
    // one line lies on each side.
    const Case cases[] = {
        {{Horizontal::LeftJ, Vertical::TopJ}, 5 - w / 2, 5 - w / 2, 5.0},
        {{Horizontal::RightJ, Vertical::BottomJ}, 5 + w / 2 - w1, 5 + w / 2 - w, 5.0 - 2 * lineH},
        {{Horizontal::CentreJ, Vertical::MiddleJ}, 5 - w1 / 2, 5 - w / 2, 5.0 - lineH},
    };
    for (const Case& c : cases) {
        auto steps = NetworkView::textBlockSteps(k96, fakeExtent, anchor, text, c.justify, {});
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(std::get<Shape::DrawText>(steps[0].primitive).topLeft,
                  CommonIO::logicalToScreenPoint(k96, {c.left1, c.top}));
        EXPECT_EQ(std::get<Shape::DrawText>(steps[1].primitive).topLeft,
                  CommonIO::logicalToScreenPoint(k96, {c.left2, c.top + lineH}));
    }
}

TEST(CanvasPaint, TextLinesAndEmptyLines) {
    // An empty text has no lines at all, and one trailing break adds none, but an empty line
    // between two others is kept.
    EXPECT_EQ(NetworkView::textLines(""), std::vector<std::string>{});
    EXPECT_EQ(NetworkView::textLines("a\n"), std::vector<std::string>{"a"});
    EXPECT_EQ(NetworkView::textLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // Zero even though the fake font makes an empty string 14 high: with no lines there is nothing
    // to measure.
    EXPECT_EQ(NetworkView::measureText(k96, fakeExtent, ""), (NetworkView::Extent{0.0, 0.0}));
    // A trailing line break draws exactly as without it.
    const NetworkView::Justify j{Horizontal::CentreJ, Vertical::BottomJ};
    EXPECT_EQ(NetworkView::textBlockSteps(k96, fakeExtent, {1, 1}, "ab\n", j, {}),
              NetworkView::textBlockSteps(k96, fakeExtent, {1, 1}, "ab", j, {}));
    // The empty line advances nothing, though the block height counts the toolkit's extent.
    auto steps = NetworkView::textBlockSteps(k96, fakeExtent, {1.0, 1.0}, "a\n\nb",
                                             {Horizontal::LeftJ, Vertical::TopJ}, {});
    // The empty line still yields a step of its own, so "b" is step 2. It starts 14 pixels below
    // the top, not 28, while the measured height is 3 * 14 = 42.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(std::get<Shape::DrawText>(steps[2].primitive).topLeft.y,
              CommonIO::logicalToScreenY(k96, 1.0 + CommonIO::screenToLogicalY(k96, 14)));
    EXPECT_EQ(NetworkView::measureText(k96, fakeExtent, "a\n\nb").h,
              CommonIO::screenToLogicalY(k96, 42));
}

// The text has no extent, so what remains is the margin: 0.2 to either side of x = 2.0, and a
// height of 0.02 that starts 0.5 below the anchor. No text step is made. At this resolution the
// height converts to 0 pixels, since 0.02 cm is about 0.76 of one.
TEST(CanvasPaint, AnEmptyAnnotationInABoxIsAThinBox) {
    auto steps = NetworkView::annotationSteps(k96, fakeExtent, 0.5, true, "", {2.0, 2.0},
                                              {Horizontal::CentreJ, Vertical::TopJ}, {});
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(std::get<Shape::DrawRectangle>(steps[0].primitive).rect,
              (Shape::PixelRect{
                  CommonIO::logicalToScreenX(k96, 1.8), CommonIO::logicalToScreenY(k96, 2.5),
                  CommonIO::logicalToScreenX(k96, 0.4), CommonIO::logicalToScreenY(k96, 0.02)}));
}

TEST(CanvasPaint, RectanglesConvertEachValueOnItsOwn) {
    // Left and width are converted separately: 0.5 gives 18 and 1.0 gives 37. Taking the
    // difference of the converted sides would give 56 - 18 = 38.
    auto step = NetworkView::logicalRectStep(k96, 0.5, 0.5, 1.0, 1.0, {});
    EXPECT_EQ(std::get<Shape::DrawRectangle>(step.primitive).rect,
              (Shape::PixelRect{18, 18, 37, 37}));
    EXPECT_EQ(NetworkView::solidFill(Colors::violet),
              (Shape::DrawOptions{Shape::BrushKind{Shape::BrushStyle::Solid},
                                  Shape::BrushColour{Colors::violet}}));
}

TEST(CanvasPaint, FailureTextStartsAtTheGivenCorner) {
    // The corner is already in pixels, so no resolution is passed. The prefix goes in front of the
    // first line only, and the second line starts one line height lower, at 20 + 14 = 34.
    auto steps = NetworkView::failureSteps(fakeExtent, {10, 20}, "two\nlines");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(std::get<Shape::DrawText>(steps[0].primitive),
              (Shape::DrawText{"Exception while drawing: two", {10, 20}}));
    EXPECT_EQ(std::get<Shape::DrawText>(steps[1].primitive), (Shape::DrawText{"lines", {10, 34}}));
}

// Bounds count the last pixel too, so each size is the distance plus one: a circle of radius 3
// around 10 covers 7 to 13, which is 7 pixels. Reversed line ends and a negative width are put in
// order first, so the rectangle from 10 with width -4 starts at 6 and is 5 wide.
TEST(CanvasPaint, BoundsCoverWhatEachPrimitiveDraws) {
    using namespace Shape;
    EXPECT_EQ(NetworkView::primitiveBounds(DrawCircle{{10, 10}, 3}, fakeExtent),
              (PixelRect{7, 7, 7, 7}));
    EXPECT_EQ(NetworkView::primitiveBounds(DrawLine{{5, 9}, {1, 2}}, fakeExtent),
              (PixelRect{1, 2, 5, 8}));
    EXPECT_EQ(NetworkView::primitiveBounds(DrawRectangle{{10, 10, -4, 3}}, fakeExtent),
              (PixelRect{6, 10, 5, 4}));
    EXPECT_EQ(NetworkView::primitiveBounds(DrawText{"abc", {1, 1}}, fakeExtent),
              (PixelRect{1, 1, 22, 15}));
    // Rectangles that merely touch do not intersect: one from 0 with width 10 ends before pixel
    // 10. An empty one intersects nothing, even where it lies inside the other.
    EXPECT_TRUE(NetworkView::intersects({0, 0, 10, 10}, {9, 9, 5, 5}));
    EXPECT_FALSE(NetworkView::intersects({0, 0, 10, 10}, {10, 0, 5, 5}));
    EXPECT_FALSE(NetworkView::intersects({0, 0, 0, 10}, {0, 0, 5, 5}));
}

namespace {

// Every step's pixels, and its bounds as the painter's culling measures them, lie far inside the
// int range; the sanitizer build sees that no sum or difference on the way overflows.
void expectBounded(const std::vector<DrawStep>& steps) {
    // Some room above the limit is needed because bounds add radii, sizes and text extents to a
    // position. The product is formed in long long so that it cannot overflow.
    constexpr long long kBound = 4LL * CommonIO::kPixelLimit;
    for (const DrawStep& s : steps) {
        Shape::PixelRect r = NetworkView::primitiveBounds(s.primitive, fakeExtent);
        // Widened before abs, since the absolute value of the smallest int does not fit an int.
        EXPECT_LE(std::abs(static_cast<long long>(r.left)), kBound);
        EXPECT_LE(std::abs(static_cast<long long>(r.top)), kBound);
        EXPECT_LE(static_cast<long long>(r.width), kBound);
        EXPECT_LE(static_cast<long long>(r.height), kBound);
        // A rectangle with a positive size has to intersect itself; a sum that wrapped round
        // inside the test would make this false.
        EXPECT_TRUE(NetworkView::intersects(r, r) || r.width <= 0 || r.height <= 0);
    }
}

}  // namespace

// Positions, control points and rubber bands at any number a file holds: the canvas draws every
// item in pixels within the limit, with labels, selections and the band.
TEST(CanvasPaint, ExtremePositionsGiveBoundedSteps) {
    const double big = std::numeric_limits<double>::max();
    // Opposite ends at the largest double have a distance that overflows to infinity, and 4.9e-324
    // is the smallest positive double, where a division by length is delicate. At 2.8e7 cm a
    // position is about 1.06e9 pixels and the distance between the two about 2.12e9, just below
    // the int maximum of 2.147e9.
    const std::vector<std::pair<DoublePoint, DoublePoint>> places = {
        {{1e300, 0}, {-1e300, 0}},  {{0, 1e300}, {0, -1e300}}, {{big, big}, {-big, -big}},
        {{1e300, 1e300}, {2, 2}},   {{4.9e-324, -0.0}, {-4.9e-324, 0.0}},
        {{2.8e7, -2.8e7}, {-2.8e7, 2.8e7}}};
    for (const auto& [a, b] : places) {
        Net net;
        net = net.withNode(1, Network::constructNode("one", a, true, "s", {}));
        net = net.withNode(2, Network::constructNode("two", b, false, "s", {}));
        net = net.withEdge(1, Network::constructEdge(1, "p", 2, "p", {}, {}));
        // The control points repeat both places in reverse order and add a corner with mixed
        // signs, so the segments cross the whole range in several directions.
        net = net.withEdge(2, Network::constructEdge(1, "q", 2, "q", {b, a, {big, -big}}, {}));
        Document::MultipleSelection band{Document::Net{}, std::make_pair(a, b), {1, 2}, {{2, 1}}};
        // Two selections, because a multiple selection draws nodes, a control point and the band
        // again, while an edge selection draws the edge's own lines again.
        for (const Document::Selection& selection :
             {Document::Selection{band}, Document::Selection{Document::EdgeSelection{
                                             Document::Net{}, 2}}}) {
            Painted p = paint(net, selection, {What::NodeLabel, What::EdgeLabel, What::EdgeInfo});
            EXPECT_EQ(p.failure, std::nullopt);
            EXPECT_FALSE(p.steps.empty());
            expectBounded(p.steps);
        }
    }
}

// A name of megabytes with labels on: the canvas measures and draws a few thousand characters
// of it, each text once per paint.
TEST(CanvasPaint, AHugeLabelIsDrawnCutWithAnEllipsis) {
    // The first character and each thousandth after it become line breaks, so the text starts with
    // an empty line and goes on with 20,000 lines of 999 characters.
    std::string name(20'000'000, 'n');
    for (std::size_t i = 0; i < name.size(); i += 1000) name[i] = '\n';
    Net net;
    net = net.withNode(1, Network::constructNode(name, {2.0, 2.0}, true, "s", {}));
    // Adds up the length of each text it is asked to measure, since that is what makes measuring a
    // huge name slow. The sizes still come from the base class, so the layout is the same as in
    // the other tests.
    struct Counting : Recorder {
        std::size_t measuredBytes = 0;
        CommonIO::Size measure(const std::string& text) override {
            measuredBytes += text.size();
            return Recorder::measure(text);
        }
    } recorder;
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    DisplayOptions::DP options{{What::NodeLabel}};
    const Palette::Palette symbols = palette();
    NetworkView::Scene scene{kind, kind, net, symbols, Document::NoSelection{}, {}, options};
    NetworkView::paintCanvas(k96, scene, recorder);
    std::vector<std::string> texts;
    for (const DrawStep& s : recorder.steps)
        if (const auto* t = std::get_if<Shape::DrawText>(&s.primitive)) texts.push_back(t->text);
    // The line with the ellipsis counts towards the limit, so the name itself gets one line fewer.
    ASSERT_EQ(texts.size(), Common::kShownLines);
    EXPECT_EQ(texts.back(), std::string(Common::kEllipsis));
    for (const std::string& t : texts) EXPECT_LE(t.size(), Common::kShownLineLength);
    // The block and each line once, and nothing more.
    EXPECT_LE(recorder.measuredBytes, 3 * Common::kShownLines * Common::kShownLineLength);
    // The cut applies to the drawing alone; the net keeps the full name.
    EXPECT_EQ(net.lookupNode(1)->nodeName, name);
}
