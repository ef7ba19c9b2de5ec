/*
 * Checks how shapes are written as XML and read back, along with the messages for elements that do
 * not fit and the reasons for which cannotWrite turns a shape down. Written text is obtained
 * through printed, which also holds two ways of printing against each other, and is parsed again
 * through read, which yields a value or a message with a final flag. Hand-made elements combine
 * kStyleXml with further children, so a column in an expected message can depend on its length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShapeXml.h"
#include "XmlReading.h"

using namespace Shape;
using NetworkFile::XmlForm;
using xmltest::readXml;

namespace {

const ShapeStyle S = defaultShapeStyle();
// Differs from S in its width and both colours, so a reader that put in the default style instead
// of the stored one would fail the comparison.
const ShapeStyle kRed{2, Colors::RGB(250, 0, 0), Colors::RGB(255, 255, 255)};

// Printing directly and printing the tree built by toXml have to give the same characters; a test
// that calls this checks that too.
std::string printed(const Shape::Shape& s) {
    std::string text = NetworkFile::printXml(s);
    EXPECT_EQ(Xml::print(NetworkFile::toXml(s)), text);
    return text;
}

xmltest::Outcome<Shape::Shape> read(std::string_view text) {
    return readXml(text, XmlForm<Shape::Shape>::fromXml);
}

// Kept without blanks between the elements. It is 95 characters long, a number that goes into a
// column expected below.
const std::string kStyleXml =
    "<ShapeStyle><int value=\"1\"/><RGB R=\"0\" G=\"0\" B=\"0\"/><RGB R=\"200\" G=\"255\" "
    "B=\"255\"/></ShapeStyle>";

// The shape nested in n composites.
Shape::Shape nested(int n) {
    Shape::Shape s{Circle{S, 1.0}};
    // Wraps the shape once per pass: nested(0) is the bare circle, nested(2) a composite holding a
    // composite holding it.
    for (int i = 0; i < n; ++i) s = Shape::Shape{Composite{{s}}};
    return s;
}

}  // namespace

// Line breaks and indentation are put inside the tags, just before their closing characters, so no
// white space appears between elements where it could count as content. The last child is followed
// directly by the closing tag of its parent.
TEST(ShapeXml, ACircleInTheDefaultStyle) {
    EXPECT_EQ(printed({Circle{S, 1.0}}),
              "<Circle\n"
              "  ><ShapeStyle\n"
              "    ><int value=\"1\"\n"
              "    /><RGB R=\"0\" G=\"0\" B=\"0\"\n"
              "    /><RGB R=\"200\" G=\"255\" B=\"255\"/></ShapeStyle\n"
              "  ><double value=\"1.0\"/></Circle>");
    // Cuts away the style and looks at the rest. An empty list still gets its element, so the
    // number of children stays the same.
    EXPECT_EQ(printed({Polygon{S, {}}}).substr(printed({Polygon{S, {}}}).find("</ShapeStyle")),
              "</ShapeStyle\n  ><list-DoublePoint/></Polygon>");
    EXPECT_EQ(printed({Composite{}}), "<Composite\n  ><list-Shape/></Composite>");
}

TEST(ShapeXml, EveryKindReadsBackUnchanged) {
    // Chosen for the edges: an empty list, an empty text, quotes, a text with ]]> that would end a
    // CDATA section early, and composites nested exactly to the limit.
    const Shape::Shape shapes[] = {
        {Circle{S, 0.25}},
        {Polygon{S, {}}},
        {Polygon{kRed, {{0.0, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}}},
        {Lines{S, {{0.0, -0.5}, {0.5, 0.5}}}},
        {Points{kRed, {{0.1, 0.2}}}},
        {Rectangle{S, {-0.5, -0.25}, {0.5, 0.25}}},
        {Arc{kRed, 0.2, 70.0, 270.0, {0.0, -0.18}}},
        {Ellipse{S, {0.0, 0.1}, 0.5, 0.3}},
        {EllipticArc{S, {1.0, 0.0}, 0.5, 0.3, -90.0, 90.0}},
        {RoundRec{kRed, 5.0, {-0.5, -0.25}, {0.5, 0.25}}},
        {Text{S, "\"quoted\""}},
        {Text{S, ""}},
        {TextInEllipse{S, "a]]>b <&>"}},
        {Composite{}},
        {Composite{{{Circle{kRed, 0.5}}, {Composite{{{Text{S, "x"}}}}}, {Arc{S, 1, 2, 3, {}}}}}},
        nested(Shape::kMaxCompositeNesting),
    };
    for (const Shape::Shape& s : shapes) {
        auto r = read(printed(s));
        ASSERT_TRUE(r.value) << printed(s) << "\n" << r.message;
        EXPECT_EQ(*r.value, s) << printed(s);
        // cannotWrite answers nullopt when it has no objection, which must agree with the round
        // trip that has just succeeded.
        EXPECT_EQ(ShapeXml::cannotWrite(s), std::nullopt);
    }
}

// Trailing characters are ignored, as in Circle7. TextInEllipse2 begins with both Text and
// TextInEllipse, so the longer name has to be tried first; Ellipse and EllipticArc part at their
// sixth letter and cannot be confused.
TEST(ShapeXml, TheKindIsTheFirstKindNameThatTheElementNameBeginsWith) {
    const std::pair<std::string, std::string> cases[] = {
        {"TextInEllipse", "TextInEllipse"},
        {"Text", "Text"},
        {"TextInEllipse2", "TextInEllipse"},
        {"Texts", "Text"},
        {"EllipticArc", "EllipticArc"},
        {"Ellipse", "Ellipse"},
        {"Ellipses", "Ellipse"},
    };
    for (const auto& [name, kind] : cases) {
        // The children must suit the kind that the name resolves to: a text, a centre with four
        // numbers, or a centre with two.
        std::string fields = name.starts_with("Text") ? "<string><![CDATA[t]]></string>"
                             : name.starts_with("EllipticArc")
                                 ? "<Position X=\"0\" Y=\"0\"/><double value=\"1\"/><double "
                                   "value=\"2\"/><double value=\"3\"/><double value=\"4\"/>"
                                 : "<Position X=\"0\" Y=\"0\"/><double value=\"1\"/><double "
                                   "value=\"2\"/>";
        auto r = read("<" + name + ">" + kStyleXml + fields + "</" + name + ">");
        ASSERT_TRUE(r.value) << name << ": " << r.message;
        EXPECT_EQ(kindName(*r.value), kind) << name;
    }
    auto circle = read("<Circle7>" + kStyleXml + "<double value=\"2\"/></Circle7>");
    EXPECT_EQ(circle.value, (Shape::Shape{Circle{S, 2.0}}));
    auto unknown = read("<Square>" + kStyleXml + "</Square>");
    // A name that matches no kind leaves final unset, unlike the fault inside a recognised Circle
    // in the next test.
    EXPECT_FALSE(unknown.final);
    EXPECT_EQ(unknown.message,
              "Expected a shape element (Circle, Polygon, Lines, Points, Rectangle, Arc, Ellipse, "
              "EllipticArc, RoundRec, Text, Composite or TextInEllipse) but found element "
              "<Square> (input file, line 1, column 1)");
}

TEST(ShapeXml, ChildrenMissingOrLeftOverFail) {
    // Column 123 follows from the lengths: 8 for the opening Circle tag, 95 for the style and 19
    // for the first double make 122, and the surplus element starts right after.
    auto extra =
        read("<Circle>" + kStyleXml + "<double value=\"2\"/><double value=\"3\"/></Circle>");
    EXPECT_EQ(extra.message,
              "Unexpected content in element <Circle>: element <double value=\"3\"> (input file, "
              "line 1, column 123)");
    // An Arc needs three numbers and a centre; with one number given, the second is missed. There
    // is no child to point at, so the message gives the place where the parent starts.
    auto missing = read("<Arc>" + kStyleXml + "<double value=\"2\"/></Arc>");
    EXPECT_EQ(missing.message,
              "Expected element <double> but found the end of element <Arc>, which starts at "
              "input file, line 1, column 1");
    auto badStyle = read(
        "<Circle><ShapeStyle><int value=\"1\"/><RGB R=\"0\" G=\"0\" B=\"0\"/></ShapeStyle>"
        "<double value=\"2\"/></Circle>");
    // The fault lies in a child of Circle, yet it is final for the whole shape. Column 9 is where
    // ShapeStyle starts, behind the 8 characters of the opening Circle tag.
    EXPECT_TRUE(badStyle.final);
    EXPECT_EQ(badStyle.message,
              "Expected element <RGB> but found the end of element <ShapeStyle>, which starts at "
              "input file, line 1, column 9");
    auto badPoint = read("<Points>" + kStyleXml +
                         "<list-DoublePoint><Position X=\"1\"/></list-DoublePoint></Points>");
    EXPECT_EQ(badPoint.message, "Unexpected attributes or content in element Position");
}

// Printing does not enforce the limit: 1001 levels are written, then refused by the reader and by
// cannotWrite. The round trip above covers 1000, so both sides of the boundary are tested.
TEST(ShapeXml, CompositesNestAtMostTheirLimit) {
    std::string text = printed(nested(Shape::kMaxCompositeNesting + 1));
    auto r = read(text);
    // The first 66 characters end with the opening parenthesis; what stands inside it is not
    // compared.
    EXPECT_EQ(r.message.substr(0, 66),
              "Shapes nested too deep: more than 1000 composites in one another (");
    EXPECT_EQ(ShapeXml::cannotWrite(nested(Shape::kMaxCompositeNesting + 1)),
              "nests more than 1000 composites in one another");
}

// The reason names the kind that holds the bad number, not the composite around it, and shows a
// control character by its name, character 1 as \SOH.
TEST(ShapeXml, WhatCannotBeWrittenIsNamed) {
    EXPECT_EQ(ShapeXml::cannotWrite({Circle{S, NAN}}),
              "has a Circle with a number that is not finite");
    EXPECT_EQ(ShapeXml::cannotWrite({Composite{{{Polygon{S, {{0.0, INFINITY}}}}}}}),
              "has a Polygon with a number that is not finite");
    EXPECT_EQ(ShapeXml::cannotWrite({TextInEllipse{S, "a\x01"}}),
              "has a text that cannot be stored: \"a\\SOH\"");
}
