/*
 * Compares what show writes for shapes and styles with literal strings, reads those strings back,
 * and pins the exact messages of failed readings. Shape readings go through readShapeText, whose
 * result carries a value, the unread remainder and a message; failureOf keeps just the message.
 * The expected strings are assembled from two shared constants: kStyle, the text of the style S,
 * and kSuffix, the list of kinds that a failing shape reading appends. A change to the default
 * style or to the set of kinds therefore shows up in many cases at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Shape.h"

using namespace Shape;
using Colors::RGB;

namespace {

// The text of S below, spliced into the expected strings. The style test compares it with show(S),
// so when the default style changes, this constant has to follow.
const std::string kStyle =
    "ShapeStyle {styleStrokeWidth = 1, styleStrokeColour = RGB 0 0 0, styleFill = RGB 200 255 255}";
// Begins with a line break because it is appended to the message of the inner failure. A failing
// readShape adds it once, so its number of repetitions in a message tells how many shapes, one
// inside another, have failed.
const std::string kSuffix =
    "\nexpected a Shape (Circle,Polygon,Lines,Points,Rectangle,Arc,Ellipse,EllipticArc,RoundRec,"
    "Text,Composite,TextInEllipse)";

const ShapeStyle S = defaultShapeStyle();

// Does not demand that the text is used up: what follows the shape comes back in rest, so a test
// that wants a complete reading has to compare rest itself.
TextForm::Result<Shape::Shape> readShapeText(std::string_view text) {
    return TextForm::read(text, readShape);
}

// A reading that succeeds against expectation marks the test as failed but does not stop it, so
// the remaining texts of a table are still tried; the streamed text tells which one it was.
std::string failureOf(std::string_view text) {
    auto r = readShapeText(text);
    EXPECT_FALSE(r.ok()) << text;
    return r.message;
}

}  // namespace

// Rules for numbers seen in the table: a negative number is bare after an equals sign, as in
// shapeStart = -90.0, but parenthesised as an argument of DoublePoint, as in (-0.5). Some
// magnitudes take an exponent and keep a decimal point: 1e7 becomes 1.0e7 and 0.05 becomes 5.0e-2,
// while 0.2 stays as it is.
TEST(ShapeText, EveryKindPrintsItsFieldsInOrderAndReadsBack) {
    struct Case {
        Shape::Shape shape;
        std::string text;
    };
    // Besides a row for each kind, the rows cover an empty list, quotes escaped within a text, and
    // a Composite within a Composite, where the inner shapes repeat their whole style.
    const Case cases[] = {
        {{Circle{S, 1.0}}, "Circle {shapeStyle = " + kStyle + ", shapeRadius = 1.0}"},
        {{Polygon{S, {{0.0, -0.5}, {0.5, 0.5}}}},
         "Polygon {shapeStyle = " + kStyle +
             ", shapePerimeter = [DoublePoint 0.0 (-0.5),DoublePoint 0.5 0.5]}"},
        {{Lines{S, {}}}, "Lines {shapeStyle = " + kStyle + ", shapePerimeter = []}"},
        {{Points{S, {{1.0, 2.0}}}},
         "Points {shapeStyle = " + kStyle + ", shapePoints = [DoublePoint 1.0 2.0]}"},
        {{Rectangle{S, {-1.0, -1.0}, {1.0, 1.0}}},
         "Rectangle {shapeStyle = " + kStyle +
             ", shapeUpperLeft = DoublePoint (-1.0) (-1.0), shapeLowerRight = DoublePoint 1.0 "
             "1.0}"},
        {{Arc{S, 0.2, -90.0, 270.0, {0.0, -0.18}}},
         "Arc {shapeStyle = " + kStyle +
             ", shapeRadius = 0.2, shapeStart = -90.0, shapeEnd = 270.0, shapeCenter = DoublePoint "
             "0.0 (-0.18)}"},
        {{Ellipse{S, {0.0, 0.0}, 0.5, 0.3}},
         "Ellipse {shapeStyle = " + kStyle +
             ", shapeCenter = DoublePoint 0.0 0.0, shapeHRadius = 0.5, shapeVRadius = 0.3}"},
        {{EllipticArc{S, {0.25, 1e7}, 0.5, 0.05, 0.0, 180.0}},
         "EllipticArc {shapeStyle = " + kStyle +
             ", shapeCenter = DoublePoint 0.25 1.0e7, shapeHRadius = 0.5, shapeVRadius = 5.0e-2, "
             "shapeStart = 0.0, shapeEnd = 180.0}"},
        {{RoundRec{S, 5.0, {-0.5, -0.25}, {0.5, 0.25}}},
         "RoundRec {shapeStyle = " + kStyle +
             ", shapeRadius = 5.0, shapeUpperLeft = DoublePoint (-0.5) (-0.25), shapeLowerRight = "
             "DoublePoint 0.5 0.25}"},
        {{Text{S, "a \"b\""}}, "Text {shapeStyle = " + kStyle + ", shapeText = \"a \\\"b\\\"\"}"},
        {{Composite{}}, "Composite {shapeSegments = []}"},
        {{Composite{{circle(), {Composite{{{Text{S, ""}}}}}}}},
         "Composite {shapeSegments = [Circle {shapeStyle = " + kStyle +
             ", shapeRadius = 1.0},Composite {shapeSegments = [Text {shapeStyle = " + kStyle +
             ", shapeText = \"\"}]}]}"},
        {{TextInEllipse{S, "A"}}, "TextInEllipse {shapeStyle = " + kStyle + ", shapeText = \"A\"}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(c.shape), c.text);
        auto back = readShapeText(c.text);
        // Has to be fatal: the next line dereferences the value, which can be compared only after
        // a successful reading.
        ASSERT_TRUE(back.ok()) << c.text << "\n" << back.message;
        EXPECT_EQ(*back.value, c.shape) << c.text;
        EXPECT_EQ(back.rest, "");
    }
}

// Components are kept as given, with no clamping to 0..255: -1 and 300 survive both directions.
// The sign follows the position again: the width -2 is bare after its equals sign, while the
// component -1 is an argument of RGB and gets parentheses.
TEST(ShapeText, StyleWithNegativesAndOutOfRangeComponents) {
    const ShapeStyle style{-2, RGB(-1, 0, 300), RGB(0, 0, 0)};
    const std::string text =
        "ShapeStyle {styleStrokeWidth = -2, styleStrokeColour = RGB (-1) 0 300, styleFill = RGB 0 "
        "0 0}";
    EXPECT_EQ(show(style), text);
    EXPECT_EQ(show(S), kStyle);
    EXPECT_EQ(*TextForm::read(text, readShapeStyle).value, style);
}

// For doubles -0.0 == 0.0 holds, so a comparison with == could not reveal a lost sign; the test
// looks at the text and at signbit instead. A negative zero is printed without parentheses even as
// an argument, unlike -0.5.
TEST(ShapeText, NegativeZeroKeepsItsSign) {
    const Shape::Shape s{Arc{S, -0.0, -0.0, 0.0, {-0.0, -0.0}}};
    const std::string text = show(s);
    EXPECT_NE(text.find("shapeRadius = -0.0, shapeStart = -0.0"), std::string::npos) << text;
    EXPECT_NE(text.find("shapeCenter = DoublePoint -0.0 -0.0}"), std::string::npos) << text;
    const Arc back = std::get<Arc>(readShapeText(text).value->kind);
    EXPECT_TRUE(std::signbit(back.shapeRadius));
    EXPECT_TRUE(std::signbit(back.shapeCenter.y));
    // The counterpart: shapeEnd was a positive zero and must not pick up a sign.
    EXPECT_FALSE(std::signbit(back.shapeEnd));
}

// Blanks, tabs and line breaks may be absent or plentiful around the punctuation, and a number may
// sit in nested parentheses and lack a decimal point: ((-2)) reads as -2.0. Reading stops right
// behind the closing brace, so the two blanks before "and more" remain in rest.
TEST(ShapeText, WhiteSpaceBetweenWordsAndTheRest) {
    auto r = readShapeText(
        " Circle{shapeStyle=ShapeStyle{styleStrokeWidth=1,styleStrokeColour=RGB 0 0 0,\n"
        "\tstyleFill = RGB 200 255 255} ,\n shapeRadius =\n((-2))}  and more");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(*r.value, (Shape::Shape{Circle{S, -2.0}}));
    EXPECT_EQ(r.rest, "  and more");
    // The kind is matched as a whole word.
    auto t = readShapeText("TextInEllipse {shapeStyle = " + kStyle + ", shapeText = \"x\"}");
    // A match on the beginning of the word would see Text here and stumble over InEllipse.
    EXPECT_EQ(*t.value, (Shape::Shape{TextInEllipse{S, "x"}}));
}

// Two sorts of failure are told apart. While the kind, a field name or the punctuation between
// fields does not fit, the reader gives the general message in none. Once a field name has
// matched, a fault in its equals sign or value is reported in its own words. After the value has
// been read, a missing comma or brace falls back to the general message.
TEST(ShapeText, FailureMessages) {
    const std::string circleStyle = "Circle {shapeStyle = " + kStyle;
    const std::string none = "failed to parse any of the possible choices";
    struct Case {
        std::string text;
        std::string message;
    };
    // In this table =- counts as a single symbol, so shapeRadius =- 1.0 lacks its equals sign. A
    // missing comma inside ShapeStyle is named precisely, since it belongs to the value of
    // shapeStyle, whereas one between the fields of Circle yields none. A bare Circle inside two
    // composites fails on three levels and carries kSuffix three times, but shapeSegments = Circle
    // carries it once, as no segment was begun.
    const Case cases[] = {
        {"", "ran out of input" + kSuffix},
        {"   \n", "ran out of input" + kSuffix},
        {"circle {shapeStyle = " + kStyle + ", shapeRadius = 1.0}", none + kSuffix},
        {"Square {}", none + kSuffix},
        {"\"Circle\"", none + kSuffix},
        {"(" + circleStyle + ", shapeRadius = 1.0})", none + kSuffix},
        // Anything before a field name matched only makes the kind not apply.
        {"Circle {shapeRadius = 1.0, shapeStyle = " + kStyle + "}", none + kSuffix},
        {"Circle (shapeStyle = " + kStyle + ", shapeRadius = 1.0}", none + kSuffix},
        {circleStyle + " shapeRadius = 1.0}", none + kSuffix},
        {circleStyle + ", shapeRadius = 1.0", none + kSuffix},
        {circleStyle + ", shapeRadius = 1.0, shapeRadius = 2.0}", none + kSuffix},
        {circleStyle + "}", none + kSuffix},
        {"Circle", none + kSuffix},
        // After a field name, the failure is final.
        {circleStyle + ", shapeRadius = big}", "no parse, expected a Double" + kSuffix},
        {circleStyle + ", shapeRadius = 1e999}", "no parse, expected a Double" + kSuffix},
        {circleStyle + ", shapeRadius =- 1.0}", "expected = got =-" + kSuffix},
        {circleStyle + ", shapeRadius", "expected = got end of input" + kSuffix},
        {"Circle {shapeStyle = RGB 0 0 0, shapeRadius = 1.0}",
         "expected ShapeStyle got RGB" + kSuffix},
        {"Circle {shapeStyle = (" + kStyle + "), shapeRadius = 1.0}",
         "expected ShapeStyle got (" + kSuffix},
        {"Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 1.5}, shapeRadius = 1.0}",
         "no parse, expected a Int" + kSuffix},
        {"Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 1}, shapeRadius = 1.0}",
         "expected , got }" + kSuffix},
        {"Text {shapeStyle = " + kStyle + ", shapeText = A}", "not a string" + kSuffix},
        {"Text {shapeStyle = " + kStyle + ", shapeText = \"A}", "not a string" + kSuffix},
        {"Text {shapeStyle = " + kStyle + ", shapeText = \"\\q\"}",
         "not a string: bad escape \\q" + kSuffix},
        {"Points {shapeStyle = " + kStyle + ", shapePoints = [DoublePoint 1.0 2.0 DoublePoint]}",
         "expected , or ] got DoublePoint" + kSuffix},
        {"Rectangle {shapeStyle = " + kStyle +
             ", shapeUpperLeft = (DoublePoint 0.0 0.0), shapeLowerRight = DoublePoint 1.0 1.0}",
         "expected DoublePoint got (" + kSuffix},
        // A segment's failure is a failure of the segment and of the composite.
        {"Composite {shapeSegments = [" + circleStyle + ", shapeRadius = x}]}",
         "no parse, expected a Double" + kSuffix + kSuffix},
        {"Composite {shapeSegments = [circle]}", none + kSuffix + kSuffix},
        {"Composite {shapeSegments = [Composite {shapeSegments = [Circle]}]}",
         none + kSuffix + kSuffix + kSuffix},
        {"Composite {shapeSegments = Circle}", "expected [ got Circle" + kSuffix},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.message) << c.text;
}

// The list of kinds is added by readShape, not by readShapeStyle, so these messages stand bare.
// Empty input also reads differently: a style names the word it expected, a shape says that it ran
// out of input.
TEST(ShapeText, StyleAloneHasNoShapeSuffix) {
    auto fail = [](std::string_view text) { return TextForm::read(text, readShapeStyle).message; };
    EXPECT_EQ(fail("RGB 0 0 0"), "expected ShapeStyle got RGB");
    EXPECT_EQ(fail(""), "expected ShapeStyle got end of input");
    // styleFill is a valid field but comes one place too early; the fixed order makes the reader
    // ask for styleStrokeColour.
    EXPECT_EQ(fail("ShapeStyle {styleStrokeWidth = 1, styleFill = RGB 0 0 0}"),
              "expected styleStrokeColour got styleFill");
    EXPECT_EQ(fail("ShapeStyle {styleStrokeWidth = x}"), "no parse, expected a Int");
}
