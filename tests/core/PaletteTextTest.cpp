/*
 * Checks the text form of palettes in both directions: the exact characters that show prints, and
 * what fromText makes of printed, hand-written and broken text. Small builders make the palettes,
 * and expectText prints one, compares the text, reads it back and compares the value. Broken text
 * goes through failureOf, which hands back the parser's message so that it can be compared word
 * for word. A parse result carries a value, a message and the unread rest of the input, and the
 * tests look at all three. The last test probes the nesting limit from both sides.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Palette.h"

using Colors::RGB;
using Palette::Symbol;
using Ports::Port;

namespace {

// Ends the messages of failures met where a shape had to start: an unknown constructor, input that
// runs out there, or composites nested too deep. It begins with a line break, so such a message
// has two lines, and the order of the names is part of the comparison.
const std::string kSuffix =
    "\nexpected a Shape (Circle,Polygon,Lines,Points,Rectangle,Arc,Ellipse,EllipticArc,RoundRec,"
    "Text,Composite,TextInEllipse)";

// The members are stroke width, stroke colour and fill, in the order the expected texts print
// them.
const Shape::ShapeStyle kWhite{2, RGB(255, 255, 255), RGB(255, 255, 255)};
const Shape::ShapeStyle kRed{2, RGB(250, 0, 0), RGB(255, 255, 255)};
const Shape::ShapeStyle kGrey{1, RGB(0, 0, 0), RGB(192, 192, 192)};

Symbol interfaceSymbol() {
    return {"interface", {{Shape::Circle{kWhite, 0.25}}, {{"interface", {0.0, 0.25}}}, {}}};
}

// A circle with two small arcs inside, one centred at y -0.18 and one at y 0.18. The first pair of
// angles goes to the arc at -0.18. Callers vary only the angles, so the expected texts can share
// everything else.
Shape::Shape managementShape(double start2, double end2, double start3, double end3) {
    return {Shape::Composite{{{Shape::Circle{kRed, 0.5}},
                              {Shape::Arc{kRed, 0.2, start2, end2, {0.0, -0.18}}},
                              {Shape::Arc{kRed, 0.2, start3, end3, {0.0, 0.18}}}}}};
}

// The interface agent and the three management agents.
Palette::Palette specialSymbols() {
    return Palette::Palette(
        {interfaceSymbol(),
         {"copy",
          {{Shape::TextInEllipse{kGrey, "c"}},
           {{"src", {0.0, 0.3}}, {"fst_target", {-0.3, -0.3}}, {"snd_target", {0.3, -0.3}}},
           {}}},
         {"duplicator",
          {managementShape(70.0, 270.0, 150.0, 90.0),
           {{"down", {0.0, 0.5}}, {"copy1", {-0.3, -0.3}}, {"copy2", {0.3, -0.3}}},
           {}}},
         {"Erase", {managementShape(90.0, 270.0, 90.0, 270.0), {{"down", {0.0, 0.5}}}, {}}}});
}

// Wraps a single symbol in a palette. A caller gives just the part under test, and the defaults
// fill in a plain circle, no ports and an absent info, which prints as Nothing.
Palette::Palette one(std::string name, Shape::Shape shape = Shape::circle(),
                     std::vector<Port> ports = {}, Palette::Info info = {}) {
    return Palette::Palette({{std::move(name), {std::move(shape), std::move(ports), info}}});
}

// Prints p, checks the text, and checks that it reads back equal with nothing left.
void expectText(const Palette::Palette& p, const std::string& text) {
    // The text is compared before it is read back, so a matching error in printer and parser
    // cannot hide behind a successful round trip.
    EXPECT_EQ(Palette::show(p), text);
    auto back = Palette::fromText(text);
    // The value may be dereferenced only after a successful parse, hence ASSERT. It leaves this
    // helper alone; the calling test goes on with its next line.
    ASSERT_TRUE(back.ok()) << text << "\n" << back.message;
    EXPECT_EQ(*back.value, p) << text;
    EXPECT_EQ(back.rest, "");
}

// Returns the message even if the text was unexpectedly accepted. The expectation inside then
// fails first and prints the text, and the caller's comparison of messages follows.
std::string failureOf(std::string_view text) {
    auto r = Palette::fromText(text);
    EXPECT_FALSE(r.ok()) << text;
    return r.message;
}

}  // namespace

TEST(PaletteText, WorkedExamples) {
    expectText(Palette::Palette({interfaceSymbol()}),
               "Palette [(\"interface\",(Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 2, "
               "styleStrokeColour = RGB 255 255 255, styleFill = RGB 255 255 255}, shapeRadius = "
               "0.25},[(\"interface\",DoublePoint 0.0 0.25)],Nothing))]");
    // The palette called empty still holds one symbol, the default circle. The palette without
    // symbols is the default-constructed one at the end of this test, which prints as a bare pair
    // of brackets.
    expectText(Palette::empty(),
               "Palette [(\"circle\",(Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 1, "
               "styleStrokeColour = RGB 0 0 0, styleFill = RGB 200 255 255}, shapeRadius = "
               "1.0},[],Nothing))]");
    // Negative coordinates are arguments of DoublePoint and so get parentheses: -0.3 prints as
    // (-0.3), while 0.5 stands bare. A present info prints as Just and its list.
    expectText(one("A", {Shape::TextInEllipse{kGrey, "A"}},
                   {{"p", {0.0, 0.5}}, {"q", {-0.3, -0.3}}}, InfoKind::IntList{3}),
               "Palette [(\"A\",(TextInEllipse {shapeStyle = ShapeStyle {styleStrokeWidth = 1, "
               "styleStrokeColour = RGB 0 0 0, styleFill = RGB 192 192 192}, shapeText = "
               "\"A\"},[(\"p\",DoublePoint 0.0 0.5),(\"q\",DoublePoint (-0.3) (-0.3))],Just "
               "[3]))]");
    expectText(Palette::Palette(), "Palette []");
}

TEST(PaletteText, SpecialAgents) {
    const std::string red =
        "ShapeStyle {styleStrokeWidth = 2, styleStrokeColour = RGB 250 0 0, styleFill = RGB 255 "
        "255 255}";
    // Takes the numbers as ready text because the parentheses depend on the sign: the caller
    // passes "(-0.18)" for one arc and "0.18" for the other.
    auto arc = [&](const char* start, const char* end, const char* y) {
        return "Arc {shapeStyle = " + red + ", shapeRadius = 0.2, shapeStart = " + start +
               ", shapeEnd = " + end + ", shapeCenter = DoublePoint 0.0 " + y + "}";
    };
    const std::string circle = "Circle {shapeStyle = " + red + ", shapeRadius = 0.5}";
    expectText(specialSymbols(),
               "Palette [(\"interface\",(Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 2, "
               "styleStrokeColour = RGB 255 255 255, styleFill = RGB 255 255 255}, shapeRadius = "
               "0.25},[(\"interface\",DoublePoint 0.0 0.25)],Nothing)),"
               "(\"copy\",(TextInEllipse {shapeStyle = ShapeStyle {styleStrokeWidth = 1, "
               "styleStrokeColour = RGB 0 0 0, styleFill = RGB 192 192 192}, shapeText = "
               "\"c\"},[(\"src\",DoublePoint 0.0 0.3),(\"fst_target\",DoublePoint (-0.3) (-0.3)),"
               "(\"snd_target\",DoublePoint 0.3 (-0.3))],Nothing)),"
               "(\"duplicator\",(Composite {shapeSegments = [" +
                   circle + "," + arc("70.0", "270.0", "(-0.18)") + "," +
                   arc("150.0", "90.0", "0.18") +
                   "]},[(\"down\",DoublePoint 0.0 0.5),(\"copy1\",DoublePoint (-0.3) (-0.3)),"
                   "(\"copy2\",DoublePoint 0.3 (-0.3))],Nothing)),"
                   "(\"Erase\",(Composite {shapeSegments = [" +
                   circle + "," + arc("90.0", "270.0", "(-0.18)") + "," +
                   arc("90.0", "270.0", "0.18") + "]},[(\"down\",DoublePoint 0.0 0.5)],Nothing))]");
}

// Parentheses depend on position as well as sign. Negative record fields and list elements stand
// bare, as in shapeRadius = -1.5e-3 and [-1,0], but a negative argument of DoublePoint is wrapped,
// as in (-1.0e7). Negative zero is the exception and stays bare, since it does not compare less
// than zero.
TEST(PaletteText, NumbersAndInfos) {
    const std::string circle0 =
        "Circle {shapeStyle = ShapeStyle {styleStrokeWidth = -3, styleStrokeColour = RGB 0 0 0, "
        "styleFill = RGB 200 255 255}, shapeRadius = -1.5e-3}";
    const Shape::Shape shape{Shape::Circle{{-3, RGB(0, 0, 0), RGB(200, 255, 255)}, -1.5e-3}};
    // The values sit at the edges of their types: 5e-324 is the smallest positive double, and
    // INT_MIN has no positive counterpart in int. Large and tiny doubles print with an exponent
    // and at least one decimal, so 1e7 becomes 1.0e7.
    expectText(one("n", shape, {{"a", {-0.0, -1e7}}, {"b", {1.5e300, 5e-324}}},
                   InfoKind::IntList{-1, 0, INT_MAX, INT_MIN}),
               "Palette [(\"n\",(" + circle0 +
                   ",[(\"a\",DoublePoint -0.0 (-1.0e7)),(\"b\",DoublePoint 1.5e300 5.0e-324)],Just "
                   "[-1,0,2147483647,-2147483648]))]");
    // An info that is present but empty prints as Just [] and must stay distinct from an absent
    // one, Nothing.
    expectText(one("e", Shape::circle(), {}, InfoKind::IntList{}),
               "Palette [(\"e\",(" + Shape::show(Shape::circle()) + ",[],Just []))]");
    // Negative zero survives the round trip with its sign.
    auto back = Palette::fromText(Palette::show(one("z", Shape::circle(), {{"p", {-0.0, 0.0}}})));
    // Comparing palettes cannot show this, because -0.0 == 0.0 holds for doubles. Only the sign
    // bit tells them apart.
    EXPECT_TRUE(std::signbit(back.value->symbols()[0].description.ports[0].offset.x));
}

TEST(PaletteText, StringEscapes) {
    struct Case {
        std::string name;
        std::string text;
    };
    // Characters outside ASCII print as decimal code points: the bytes C3 A9 encode 3 * 64 + 41 =
    // 233, hence \233. If a digit follows, \& must end the number, or \233 and 1 would read as
    // \2331; before a letter it is not needed. In the same way \SO before H needs \&, since \SOH
    // is an escape of its own. Some C++ literals are split because a hex escape would swallow a
    // following hex digit, and the one with a leading NUL needs its explicit length.
    const Case cases[] = {
        {"", "\"\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"it's", "\"it's\""},
        {"\xC3\xA9"
         "1",
         "\"\\233\\&1\""},
        {"\xC3\xA9"
         "a",
         "\"\\233a\""},
        {"\x07\x08\t\n\v\f\r", "\"\\a\\b\\t\\n\\v\\f\\r\""},
        {"\x0EH", "\"\\SO\\&H\""},
        {"\x0E"
         "I\x0F",
         "\"\\SOI\\SI\""},
        {std::string("\0\x01\x1B\x1F\x7F", 5), "\"\\NUL\\SOH\\ESC\\US\\DEL\""},
        {"\xCE\xBB\xE2\x86\x92\xF0\x9F\x98\x80"
         "0",
         "\"\\955\\8594\\128512\\&0\""},
        {"\xF4\x8F\xBF\xBF", "\"\\1114111\""},
    };
    for (const auto& c : cases) {
        // The same string serves as symbol name, shape text and port name, so one case covers the
        // three places where a palette holds a string.
        const Palette::Palette p =
            one(c.name, {Shape::Text{Shape::defaultShapeStyle(), c.name}}, {{c.name, {0.0, 0.0}}});
        const std::string text = Palette::show(p);
        EXPECT_NE(text.find("[(" + c.text + ",(Text {"), std::string::npos) << text;
        EXPECT_NE(text.find("shapeText = " + c.text + "},[(" + c.text + ",DoublePoint"),
                  std::string::npos)
            << text;
        // Whatever the name contains, the output stays within printable ASCII, codes 32 to 126.
        for (char ch : text) EXPECT_TRUE(ch >= 32 && ch <= 126) << text;
        auto back = Palette::fromText(text);
        ASSERT_TRUE(back.ok()) << text << "\n" << back.message;
        EXPECT_EQ(*back.value, p) << text;
    }
}

// The parser is more lenient than the printer. It takes spaces, tabs and line breaks between
// tokens, a whole number where a double is due, a bare negative coordinate, and extra parentheses
// around numbers and around the info list.
TEST(PaletteText, HandFormattedTextAndTheRest) {
    const std::string text =
        "  Palette[\n"
        "    ( \"circle\" ,\n"
        "      ( Circle { shapeStyle = ShapeStyle { styleStrokeWidth = 1 ,\n"
        "          styleStrokeColour = RGB 0 0 0 , styleFill = RGB 200 255 255 } ,\n"
        "          shapeRadius = 1 } ,\n"
        "        [ ] ,\n"
        "        Nothing ) ) ,\n"
        "\t(\"b\",(Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 1, styleStrokeColour = RGB "
        "0 0 0, styleFill = RGB 200 255 255}, shapeRadius = 1.0},[(\"p\",DoublePoint (0.0) -0.5)],"
        "Just ((( [ (-1) , 2 ] )))))\n"
        "  ]  trailing words ) (";
    auto r = Palette::fromText(text);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(*r.value,
              Palette::join(Palette::empty(), one("b", Shape::circle(), {{"p", {0.0, -0.5}}},
                                                  InfoKind::IntList{-1, 2})));
    // Reading stops right after the closing bracket. The blanks behind it belong to the rest and
    // are not skipped.
    EXPECT_EQ(r.rest, "  trailing words ) (");
    // What follows a complete palette is not examined, so the broken second palette does no harm.
    auto e = Palette::fromText("Palette []Palette [(\"x\"");
    ASSERT_TRUE(e.ok());
    EXPECT_TRUE(e.value->symbols().empty());
}

TEST(PaletteText, FailureMessages) {
    const std::string circle = Shape::show(Shape::circle());
    const std::string none = "failed to parse any of the possible choices";
    struct Case {
        std::string text;
        std::string message;
    };
    // The message names what was due at the first point of failure and the token found there.
    // Extra parentheses are refused around the palette, a symbol's pair, a shape, a DoublePoint
    // and Nothing, unlike those around numbers. The number 99999999999 is well formed but does not
    // fit a 32-bit int, so it fails as no Int at all.
    const Case cases[] = {
        {"", "expected Palette got end of input"},
        {" \n\t", "expected Palette got end of input"},
        {"palette []", "expected Palette got palette"},
        {"[(\"a\",(" + circle + ",[],Nothing))]", "expected Palette got ["},
        {"(Palette [])", "expected Palette got ("},
        {"Palette", "expected [ got end of input"},
        {"Palette [(\"a\",(" + circle + ",[],Nothing)", "expected ) got end of input"},
        {"Palette [((\"a\",(" + circle + ",[],Nothing)))]", "not a string"},
        {"Palette [(a,(" + circle + ",[],Nothing))]", "not a string"},
        {"Palette [(\"a\",((" + circle + "),[],Nothing))]", none + kSuffix},
        {"Palette [(\"a\",(circle,[],Nothing))]", none + kSuffix},
        {"Palette [(\"a\",(" + circle + ",[],Nothing),1)]", "expected ) got ,"},
        {"Palette [(\"a\",(", "ran out of input" + kSuffix},
        {"Palette [(\"a\",(" + circle + ",[(p,DoublePoint 0.0 0.0)],Nothing))]", "not a string"},
        {"Palette [(\"a\",(" + circle + ",[(\"p\",(DoublePoint 0.0 0.0))],Nothing))]",
         "expected DoublePoint got ("},
        {"Palette [(\"a\",(" + circle + ",[(\"p\",DoublePoint 0.0)],Nothing))]",
         "no parse, expected a Double"},
        {"Palette [(\"a\",(" + circle + ",[],Nothin))]", "expected Nothing or Just got Nothin"},
        {"Palette [(\"a\",(" + circle + ",[],Just 3))]", "expected [ got 3"},
        {"Palette [(\"a\",(" + circle + ",[],Just ([3)))]", "expected , or ] got )"},
        {"Palette [(\"a\",(" + circle + ",[],Just [99999999999]))]", "no parse, expected a Int"},
        {"Palette [(\"a\",(" + circle + ",[],(Nothing)))]", "expected Nothing or Just got ("},
        {"Palette [(\"a\",(" + circle + ",[],Nothing))", "expected , or ] got end of input"},
        {"Palette [(\"a\\xZZ\",(" + circle + ",[],Nothing))]", "not a string: bad escape \\xZZ"},
        {"Palette [(\"a\xFF\",(" + circle + ",[],Nothing))]", "not a string: invalid UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.message) << c.text;
}

namespace {

// Composites nested depth deep around a polygon, as the one symbol of a palette.
Palette::Palette nestedComposites(int depth) {
    // The polygon is the innermost shape and adds no composite itself, so depth counts composites
    // exactly and depth 0 gives the bare polygon.
    Shape::Shape s{Shape::Polygon{kRed, {{0.0, -0.5}, {-0.5, 0.5}}}};
    // Each round moves the shape built so far into a new composite and stores that back in s, so
    // nothing is copied however deep it gets.
    for (int i = 0; i < depth; ++i) s = Shape::Shape{Shape::Composite{{std::move(s)}}};
    return one("deep", std::move(s));
}

}  // namespace

// Composites nest as deep in a palette as in a document file; the brackets of the palette and of
// the innermost shape's points do not count against that limit. The program builds composites
// at most one level deep, far below it.
TEST(PaletteText, CompositeNestingIsCapped) {
    const int deepest = Shape::kMaxCompositeNesting;
    const auto p = nestedComposites(deepest);
    auto back = Palette::fromText(Palette::show(p));
    // The message is cut to 200 characters so that a failure on such a long text stays readable.
    ASSERT_TRUE(back.ok()) << back.message.substr(0, 200);
    EXPECT_EQ(*back.value, p);
    const std::string tooDeep =
        "Shapes nested too deep: more than 1000 composites in one another" + kSuffix;
    // One composite beyond the limit is enough to fail, which together with the success above pins
    // the limit exactly.
    EXPECT_EQ(failureOf(Palette::show(nestedComposites(deepest + 1))), tooDeep);
    std::string open;
    // The 5000 composites are opened and never closed. The answer must still be the nesting
    // message and not the end of input, so the limit has to act on the way down, before the text
    // runs out.
    for (int i = 0; i < 5000; ++i) open += "Composite {shapeSegments = [";
    EXPECT_EQ(failureOf("Palette [(\"a\",(" + open), tooDeep);
}
