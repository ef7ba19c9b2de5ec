/*
 * Checks shapes as values and as drawing steps. A shape is one of twelve kinds; the accessors read
 * its fields or fail, and drawSteps turns it, with a position in centimetres, a resolution and the
 * caller's options, into primitives in pixels. Text is measured through a function passed in, so
 * no window is needed. The helpers fix the resolution at 96 ppi and the text extent at 30 by 14.
 * The later tests feed in extreme numbers and check that the pixels, angles, corner radii and pen
 * widths stay bounded.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "Common.h"
#include "Constants.h"
#include "HostileShapes.h"
#include "Shape.h"

using AShape = Shape::Shape;
using Math::DoublePoint;
using Math::IntPoint;
using Shape::Arc;
using Shape::BrushColour;
using Shape::BrushKind;
using Shape::BrushStyle;
using Shape::circle;
using Shape::Circle;
using Shape::Composite;
using Shape::defaultShapeStyle;
using Shape::DrawCircle;
using Shape::DrawEllipse;
using Shape::DrawEllipticArc;
using Shape::DrawLine;
using Shape::DrawOptions;
using Shape::DrawPoint;
using Shape::DrawPolygon;
using Shape::DrawRectangle;
using Shape::DrawRoundedRectangle;
using Shape::DrawStep;
using Shape::drawSteps;
using Shape::DrawText;
using Shape::Ellipse;
using Shape::EllipticArc;
using Shape::kindName;
using Shape::Lines;
using Shape::lineSegmentSteps;
using Shape::PenColour;
using Shape::PenWidth;
using Shape::Points;
using Shape::Polygon;
using Shape::Primitive;
using Shape::Rectangle;
using Shape::ResolvedOptions;
using Shape::resolveOptions;
using Shape::RoundRec;
using Shape::ShapeStyle;
using Shape::style2options;
using Shape::Text;
using Shape::TextInEllipse;
using Shape::textTopLeft;

namespace {

const ShapeStyle kStyle = defaultShapeStyle();
const ShapeStyle kThick{4, Colors::darkRed, Colors::gold};

// One shape of each kind in declaration order. The letter table and the index numbers in the tests
// below depend on this order, so a new kind has to be entered there too.
std::vector<AShape> oneOfEachKind() {
    return {
        {Circle{kStyle, 1.0}},
        {Polygon{kStyle, {{0, 0}, {1, 0}}}},
        {Lines{kStyle, {{0, 0}, {1, 1}}}},
        {Points{kStyle, {{0.5, 0.5}}}},
        {Rectangle{kStyle, {-1, -1}, {1, 1}}},
        {Arc{kStyle, 0.5, 0.0, 90.0, {0, 0}}},
        {Ellipse{kStyle, {0, 0}, 0.5, 0.3}},
        {EllipticArc{kStyle, {0, 0}, 0.5, 0.3, -90.0, 90.0}},
        {RoundRec{kStyle, 0.2, {-1, -1}, {1, 1}}},
        {Text{kStyle, "t"}},
        {Composite{{{Circle{kStyle, 1.0}}}}},
        {TextInEllipse{kStyle, "t"}},
    };
}

// Returns the message of a runtime error, or an empty text if the call succeeds; other exceptions
// pass through and fail the test.
std::string failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Common::RuntimeError& e) {
        return e.what();
    }
    return "";
}

// A text measure that ignores its text. Both sides are even, so half of them, 15 and 7, are whole
// pixels.
CommonIO::Size fixedExtent(const std::string&) {
    return {30, 14};
}

// At 96 ppi one centimetre is 96 / 2.54 = 37.8 pixels, the factor behind the expected numbers
// below.
std::vector<DrawStep> stepsAt96(DoublePoint pos, const AShape& s, const DrawOptions& o = {}) {
    return drawSteps({96, 96}, pos, s, o, fixedExtent);
}

}  // namespace

TEST(Shape, AccessorsFailOnKindsWithoutTheField) {
    // Which kinds (in declaration order) have each field.
    struct Row {
        const char* field;
        const char* kinds;  // one letter per kind: y has it
        // The accessors are named without their namespace and have no using declaration; they are
        // found through the type of their argument.
        std::function<void(const AShape&)> get;
    };
    const Row rows[] = {
        {"shapeStyle", "yyyyyyyyyyny", [](const auto& s) { shapeStyle(s); }},
        {"shapeRadius", "ynnnnynnynnn", [](const auto& s) { shapeRadius(s); }},
        {"shapePerimeter", "nyynnnnnnnnn", [](const auto& s) { shapePerimeter(s); }},
        {"shapePoints", "nnnynnnnnnnn", [](const auto& s) { shapePoints(s); }},
        {"shapeUpperLeft", "nnnnynnnynnn", [](const auto& s) { shapeUpperLeft(s); }},
        {"shapeLowerRight", "nnnnynnnynnn", [](const auto& s) { shapeLowerRight(s); }},
        {"shapeCenter", "nnnnnyyynnnn", [](const auto& s) { shapeCenter(s); }},
        {"shapeHRadius", "nnnnnnyynnnn", [](const auto& s) { shapeHRadius(s); }},
        {"shapeVRadius", "nnnnnnyynnnn", [](const auto& s) { shapeVRadius(s); }},
        {"shapeStart", "nnnnnynynnnn", [](const auto& s) { shapeStart(s); }},
        {"shapeEnd", "nnnnnynynnnn", [](const auto& s) { shapeEnd(s); }},
        {"shapeText", "nnnnnnnnnyny", [](const auto& s) { shapeText(s); }},
        {"shapeSegments", "nnnnnnnnnnyn", [](const auto& s) { shapeSegments(s); }},
    };
    auto shapes = oneOfEachKind();
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            // Every accessor is tried on every kind. A field that a kind lacks must raise an error
            // that names the accessor, not return a default. Composite is the one kind without a
            // style of its own, as its segments bring theirs.
            std::string failure = failureOf([&] { row.get(shapes[k]); });
            if (row.kinds[k] == 'y')
                EXPECT_EQ(failure, "") << row.field << " of " << kindName(shapes[k]);
            else
                EXPECT_EQ(failure, std::string("No match in record selector Shape.") + row.field)
                    << kindName(shapes[k]);
        }
    }
}

TEST(Shape, AccessorsGiveTheFields) {
    auto shapes = oneOfEachKind();
    // The indices are those of oneOfEachKind: 8 is the rounded rectangle, 7 the elliptic arc, 5
    // the arc, 4 the rectangle, 10 the composite and 11 the text in an ellipse.
    EXPECT_EQ(shapeRadius(shapes[8]), 0.2);
    EXPECT_EQ(shapeStart(shapes[7]), -90.0);
    EXPECT_EQ(shapeCenter(shapes[5]), (DoublePoint{0, 0}));
    EXPECT_EQ(shapeLowerRight(shapes[4]), (DoublePoint{1, 1}));
    EXPECT_EQ(shapeSegments(shapes[10]).size(), 1u);
    EXPECT_EQ(shapeText(shapes[11]), "t");
    EXPECT_EQ(kindName(shapes[11]), "TextInEllipse");
}

TEST(Shape, DefaultsAndCircle) {
    EXPECT_EQ(defaultShapeStyle(),
              (ShapeStyle{1, Colors::RGB(0, 0, 0), Colors::RGB(200, 255, 255)}));
    EXPECT_EQ(ShapeStyle{}, defaultShapeStyle());
    EXPECT_EQ(circle(), (AShape{Circle{defaultShapeStyle(), 1.0}}));
}

TEST(Shape, StructuralEquality) {
    auto shapes = oneOfEachKind();
    // Every pair is compared, so each kind must equal itself and differ from the other eleven.
    // This works only as long as no sample contains a NaN.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = 0; j < shapes.size(); ++j) EXPECT_EQ(shapes[i] == shapes[j], i == j);
    // Same fields, different kinds.
    EXPECT_NE((AShape{Polygon{kStyle, {{0, 0}}}}), (AShape{Lines{kStyle, {{0, 0}}}}));
    EXPECT_NE((AShape{Text{kStyle, "a"}}), (AShape{TextInEllipse{kStyle, "a"}}));
    // Numbers compare as doubles do: the two zeros are equal, and a shape with a NaN does not even
    // equal a copy of itself.
    EXPECT_EQ((AShape{Circle{kStyle, 0.0}}), (AShape{Circle{kStyle, -0.0}}));
    EXPECT_NE((AShape{Circle{kStyle, NAN}}), (AShape{Circle{kStyle, NAN}}));
    EXPECT_NE((AShape{Circle{kStyle, 1.0}}), (AShape{Circle{kThick, 1.0}}));
    // Nested composites are compared by their contents, including the order and the number of
    // segments.
    AShape inner{Composite{{{Text{kStyle, "x"}}, circle()}}};
    EXPECT_EQ((AShape{Composite{{inner, circle()}}}), (AShape{Composite{{inner, circle()}}}));
    EXPECT_NE((AShape{Composite{{inner, circle()}}}), (AShape{Composite{{circle(), inner}}}));
    EXPECT_NE((AShape{Composite{{inner}}}), (AShape{Composite{{inner, inner}}}));
}

TEST(Shape, StyleToOptions) {
    EXPECT_EQ(style2options(defaultShapeStyle()),
              (DrawOptions{PenWidth{1}, PenColour{Colors::RGB(0, 0, 0)},
                           BrushKind{BrushStyle::Solid}, BrushColour{Colors::RGB(200, 255, 255)}}));
    // Later options override earlier ones: the style sets a width of 4 and the selection's 3 wins,
    // while the pen colour, which it leaves alone, stays dark red. An option that nobody set
    // remains empty.
    ResolvedOptions r = resolveOptions(style2options(kThick) + Constants::kSELECTED_OPTIONS());
    EXPECT_EQ(r.penWidth, 3);
    EXPECT_EQ(r.penColour, Colors::darkRed);
    EXPECT_EQ(r.fontSize, std::nullopt);
}

TEST(Shape, CirclesAndRectanglesInPixels) {
    // Radius and centre are truncated: 37.8 gives 37 and, below, 18.9 gives 18 and 9.4 gives 9.
    EXPECT_EQ(stepsAt96({1, 1}, circle())[0].primitive, (Primitive{DrawCircle{{37, 37}, 37}}));
    EXPECT_EQ(std::get<DrawCircle>(stepsAt96({1, 1}, {Circle{kStyle, 0.5}})[0].primitive).radius,
              18);
    EXPECT_EQ(std::get<DrawCircle>(stepsAt96({1, 1}, {Circle{kStyle, 0.25}})[0].primitive).radius,
              9);
    // Both corners are converted first and the size is their difference: 0.5 cm gives 18 and 1.5
    // cm gives 56, so the width is 38, although 1 cm alone would be 37. Corners given in the
    // opposite order must lead to the same rectangle.
    Primitive rect = DrawRectangle{{18, 18, 38, 38}};
    EXPECT_EQ(stepsAt96({1, 1}, {Rectangle{kStyle, {-0.5, -0.5}, {0.5, 0.5}}})[0].primitive, rect);
    EXPECT_EQ(stepsAt96({1, 1}, {Rectangle{kStyle, {0.5, 0.5}, {-0.5, -0.5}}})[0].primitive, rect);
    EXPECT_EQ(stepsAt96({1, 1}, {RoundRec{kStyle, 0.2, {-0.5, -0.5}, {0.5, 0.5}}})[0].primitive,
              (Primitive{DrawRoundedRectangle{{18, 18, 38, 38}, 0.2}}));
}

TEST(Shape, EllipsesAndArcsInPixels) {
    // The box comes from its converted edges: 0.7 cm gives 26 and 1.3 cm gives 49, so the height
    // is 23.
    EXPECT_EQ(stepsAt96({1, 1}, {Ellipse{kStyle, {0, 0}, 0.5, 0.3}})[0].primitive,
              (Primitive{DrawEllipse{{18, 26, 38, 23}}}));
    EXPECT_EQ(stepsAt96({1, 1}, {EllipticArc{kStyle, {0, 0}, 0.5, 0.3, 10, 20}})[0].primitive,
              (Primitive{DrawEllipticArc{{18, 26, 38, 23}, 10, 20}}));
    // A circular arc is converted differently from an ellipse. Its centre (1.5, 1) becomes (56,
    // 37) and its radius 18 pixels, so the box starts at 56 - 18 = 38 and 37 - 18 = 19 and is 2 *
    // 18 = 36 wide, not 38.
    EXPECT_EQ(stepsAt96({1, 1}, {Arc{kStyle, 0.5, 0, 180, {0.5, 0}}})[0].primitive,
              (Primitive{DrawEllipticArc{{38, 19, 36, 36}, 0, 180}}));
}

TEST(Shape, LinesPointsAndPolygons) {
    auto lines = stepsAt96({1, 1}, {Lines{kStyle, {{0, 0}, {1, 0}, {1, 1}}}});
    // Three points give two segments, each starting where the one before ended; a single point or
    // none gives no step at all.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].primitive, (Primitive{DrawLine{{37, 37}, {75, 37}}}));
    EXPECT_EQ(lines[1].primitive, (Primitive{DrawLine{{75, 37}, {75, 75}}}));
    EXPECT_TRUE(stepsAt96({1, 1}, {Lines{kStyle, {{0, 0}}}}).empty());
    EXPECT_TRUE(stepsAt96({1, 1}, {Lines{kStyle, {}}}).empty());
    EXPECT_TRUE(lineSegmentSteps({96, 96}, {{1, 1}}, {}).empty());
    EXPECT_TRUE(lineSegmentSteps({96, 96}, {}, {}).empty());
    EXPECT_EQ(lineSegmentSteps({96, 96}, {{0, 0}, {1, 0}}, {})[0].primitive,
              (Primitive{DrawLine{{0, 0}, {37, 0}}}));
    EXPECT_TRUE(stepsAt96({1, 1}, {Points{kStyle, {}}}).empty());
    auto points = stepsAt96({0, 0}, {Points{kStyle, {{1, 0}, {-0.5, 0}}}});
    ASSERT_EQ(points.size(), 2u);
    // -18.9 becomes -18, so negative values are truncated towards zero and not rounded down to
    // -19.
    EXPECT_EQ(points[1].primitive, (Primitive{DrawPoint{{-18, 0}}}));
    EXPECT_EQ(stepsAt96({1, 1}, {Polygon{kStyle, {{0, -0.7}, {-0.7, 0.15}}}})[0].primitive,
              (Primitive{DrawPolygon{{{37, 11}, {11, 43}}}}));
}

TEST(Shape, TextsAreCentredByTheirMeasuredExtent) {
    // The position (2, 1) is pixel (75, 37); half the extent is taken off, 75 - 15 = 60 and 37 - 7
    // = 30.
    EXPECT_EQ(textTopLeft({96, 96}, {2, 1}, {30, 14}), (IntPoint{60, 30}));
    std::vector<std::string> measured;
    auto measure = [&](const std::string& t) {
        measured.push_back(t);
        return CommonIO::Size{30, 14};
    };
    auto steps = drawSteps({96, 96}, {2, 1}, {TextInEllipse{kStyle, "\"abc\""}}, {}, measure);
    ASSERT_EQ(steps.size(), 2u);
    // The ellipse is the text's box with a margin of 5 pixels on every side: 60 - 5 = 55, 30 - 5 =
    // 25, 30 + 10 = 40 and 14 + 10 = 24. It comes first so that the text is drawn over it.
    EXPECT_EQ(steps[0].primitive, (Primitive{DrawEllipse{{55, 25, 40, 24}}}));
    EXPECT_EQ(steps[1].primitive, (Primitive{DrawText{"abc", {60, 30}}}));
    // The text is measured once and with its quotes, although it is drawn without them.
    EXPECT_EQ(measured, std::vector<std::string>{"\"abc\""});
    EXPECT_EQ(stepsAt96({2, 1}, {Text{kStyle, "abc"}})[0].primitive,
              (Primitive{DrawText{"abc", {60, 30}}}));
    // A leading quote takes off the first and the last character, whatever the last one is; here
    // that is the c.
    EXPECT_EQ(std::get<DrawText>(stepsAt96({2, 1}, {Text{kStyle, "\"abc"}})[0].primitive).text,
              "ab");
}

TEST(Shape, CompositesDrawTheirSegmentsInOrderWithTheCallersOptions) {
    AShape inner{Composite{{{Circle{kThick, 0.5}}}}};
    // The nested composite is flattened in place and the empty one adds nothing, so two steps
    // remain.
    AShape outer{Composite{{circle(), inner, {Composite{}}}}};
    auto steps = stepsAt96({1, 1}, outer, Constants::kSELECTED_OPTIONS());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].primitive, (Primitive{DrawCircle{{37, 37}, 37}}));
    EXPECT_EQ(steps[1].primitive, (Primitive{DrawCircle{{37, 37}, 18}}));
    // Each segment keeps its own style, and the caller's options are appended to every one of
    // them, so they win at any depth.
    EXPECT_EQ(steps[0].options, style2options(kStyle) + Constants::kSELECTED_OPTIONS());
    EXPECT_EQ(steps[1].options, style2options(kThick) + Constants::kSELECTED_OPTIONS());
    EXPECT_TRUE(stepsAt96({1, 1}, {Composite{}}).empty());
}

// Arcs: equal angles or a whole turn and more give the whole ellipse (one angle twice), any other
// span is kept with its start reduced modulo 360, and angles within one turn stay as they are.
TEST(Shape, ArcAnglesStayWithinOneTurn) {
    using Shape::arcAngles;
    const double inf = INFINITY;
    const struct {
        // The pair (725, 735) shows the reduction: 725 - 2 * 360 = 5, and the span of 10 is added
        // again to give 15. Negative starts keep their sign, -725 giving -5. For (5e7, 0) the span
        // exceeds a turn, so the reduced start 320 is returned twice. An infinite or NaN start
        // becomes 0.
        double start, end, a, b;
    } cases[] = {{10, 20, 10, 20},         {180, 0, 180, 0},     {-90, 90, -90, 90},
                 {0.1, 0.3, 0.1, 0.3},     {350, 700, 350, 700}, {30, 30, 30, 30},
                 {400, 400, 40, 40},       {0, 360, 0, 0},       {90, -270, 90, 90},
                 {725, 735, 5, 15},        {-725, -700, -5, 20}, {1.5e308, 1.5e308, 264, 264},
                 {0, 1.5e308, 0, 0},       {5e7, 0, 320, 320},   {-inf, inf, 0, 0},
                 {inf, inf, 0, 0},         {10, inf, 10, 10},    {NAN, 10, 0, 0},
                 {10, NAN, 10, 10},        {-0.0, -0.0, -0.0, -0.0}};
    for (const auto& c : cases) {
        auto [a, b] = arcAngles(c.start, c.end);
        EXPECT_EQ(a, c.a) << c.start << " " << c.end;
        EXPECT_EQ(b, c.b) << c.start << " " << c.end;
    }
    // A reduced span is kept exactly as the two given angles make it.
    auto [a, b] = arcAngles(1e9 + 0.25, 1e9 + 100.5);
    // The start reduces to 280.25 and the end to 380.5. Only the start is brought below 360;
    // reducing the end as well would change the span of 100.25.
    EXPECT_EQ(b - a, (1e9 + 100.5) - (1e9 + 0.25));
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 360.0);
    // Checks that drawing really goes through the reduction: 3600 and 3690 degrees arrive as 0 and
    // 90.
    EXPECT_EQ(stepsAt96({0, 0}, {EllipticArc{kStyle, {0, 0}, 1, 1, 3600.0, 3690.0}})[0].primitive,
              (Primitive{DrawEllipticArc{{-37, -37, 74, 74}, 0, 90}}));
}

// The corner radius goes to the toolkit unconverted, but never beyond the pixel limit, and a
// negative one (a part of the shorter side) not beyond it in pixels either.
TEST(Shape, CornerRadiusIsHeldWithinThePixelLimit) {
    using Shape::cornerRadius;
    const double limit = CommonIO::kPixelLimit;
    const Shape::PixelRect rect{0, 0, 100, 50};
    EXPECT_EQ(cornerRadius(0.2, rect), 0.2);
    EXPECT_EQ(cornerRadius(-0.25, rect), -0.25);
    EXPECT_EQ(cornerRadius(1e300, rect), limit);
    EXPECT_EQ(cornerRadius(INFINITY, rect), limit);
    // A negative radius is a fraction of the shorter side, here 50 pixels, so -limit / 50 is the
    // value that comes to exactly the limit in pixels. The empty rectangle below has no side to
    // divide by and uses the plain limit.
    EXPECT_EQ(cornerRadius(-1e300, rect), -limit / 50);
    EXPECT_EQ(cornerRadius(-1e300, {0, 0, 0, 0}), -limit);
    EXPECT_EQ(cornerRadius(NAN, rect), 0.0);
    EXPECT_EQ(cornerRadius(-0.0, rect), 0.0);
}

TEST(Shape, PenWidthsAreHeldWithinThePixelLimit) {
    EXPECT_EQ(resolveOptions({PenWidth{INT_MAX}}).penWidth, CommonIO::kPixelLimit);
    // The sign is kept when a width is cut. INT_MIN has no positive counterpart in an int, so
    // taking its absolute value before cutting would overflow.
    EXPECT_EQ(resolveOptions({PenWidth{INT_MIN}}).penWidth, -CommonIO::kPixelLimit);
    EXPECT_EQ(resolveOptions({PenWidth{7}}).penWidth, 7);
}

namespace {

// Converted values lie within the limit; a corner or size made of two of them (an arc's box
// around its centre, the margin around a text) within twice the limit and a few pixels.
constexpr int kBound = 2 * CommonIO::kPixelLimit + 16;

// The absolute values are defined because a coordinate anywhere near INT_MIN would already have
// broken the bound; width and height in the overload below are checked alike.
void expectWithinLimit(const IntPoint& p) {
    EXPECT_LE(std::abs(p.x), kBound);
    EXPECT_LE(std::abs(p.y), kBound);
}

void expectWithinLimit(const Shape::PixelRect& r) {
    expectWithinLimit(IntPoint{r.left, r.top});
    EXPECT_LE(std::abs(r.width), kBound);
    EXPECT_LE(std::abs(r.height), kBound);
}

}  // namespace

// A shape of any numbers gives pixels within the limit, arcs within one turn and bounded
// corners; the sanitizer build sees that nothing overflows on the way.
TEST(Shape, HostileNumbersGiveBoundedPixels) {
    // Every hostile value goes into the shapes and is also combined with three positions: the
    // origin, the value itself, and a pair so large that adding to it can leave the range of a
    // double.
    for (double v : hostile::values())
        for (DoublePoint pos : {DoublePoint{0, 0}, DoublePoint{v, v}, DoublePoint{-1e308, 1e308}})
            for (const AShape& shape : hostile::shapes(v))
                for (const DrawStep& step : stepsAt96(pos, shape)) {
                    // Without this trace a failure inside the visitor would not tell which shape
                    // and number caused it.
                    SCOPED_TRACE(Shape::show(shape) + " at " + std::to_string(v));
                    // The generic last case takes the kinds not named before it, rectangles and
                    // ellipses. It needs a rect member, so a new primitive without one fails to
                    // compile until it gets a case of its own.
                    std::visit(Common::Overloaded{
                                   [](const DrawCircle& c) {
                                       expectWithinLimit(c.centre);
                                       EXPECT_LE(std::abs(c.radius), CommonIO::kPixelLimit);
                                   },
                                   [](const DrawPolygon& c) {
                                       for (const IntPoint& q : c.points) expectWithinLimit(q);
                                   },
                                   [](const DrawLine& c) {
                                       expectWithinLimit(c.from);
                                       expectWithinLimit(c.to);
                                   },
                                   [](const DrawPoint& c) { expectWithinLimit(c.at); },
                                   [](const DrawText& c) { expectWithinLimit(c.topLeft); },
                                   [](const DrawEllipticArc& c) {
                                       expectWithinLimit(c.rect);
                                       EXPECT_TRUE(std::isfinite(c.start) && std::isfinite(c.end));
                                       EXPECT_LT(std::abs(c.start), 360.0);
                                       // The end alone may lie beyond 360; what is bounded is its
                                       // distance from the start.
                                       EXPECT_LT(std::abs(c.end - c.start), 360.0);
                                   },
                                   [](const DrawRoundedRectangle& c) {
                                       expectWithinLimit(c.rect);
                                       EXPECT_FALSE(std::isnan(c.radius));
                                       EXPECT_LE(std::abs(c.radius), CommonIO::kPixelLimit);
                                   },
                                   [](const auto& c) { expectWithinLimit(c.rect); }},
                               step.primitive);
                    auto width = resolveOptions(step.options).penWidth;
                    // A step without a pen width counts as 0 and passes.
                    EXPECT_LE(std::abs(width.value_or(0)), CommonIO::kPixelLimit);
                }
}
