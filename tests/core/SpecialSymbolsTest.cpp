/*
 * Pins the name, shape, ports and absence of info of four built-in symbols, then the order and
 * lookup of the collections that hold them. Shapes are compared as whole values, so a change in a
 * colour, a coordinate or the order of segments fails a test. The special collection is the
 * management one with the interface symbol in front.
 */
#include <gtest/gtest.h>

#include "SpecialSymbols.h"

namespace {

using Math::DoublePoint;
using Ports::Port;

const Shape::ShapeStyle kRed{2, Colors::RGB(250, 0, 0), Colors::RGB(255, 255, 255)};

// Style, radius and a centre x of 0 are fixed, so the arcs below differ just in their angles and
// their y.
Shape::Shape arc(double start, double end, double y) {
    return {Shape::Arc{kRed, 0.2, start, end, {0.0, y}}};
}

}  // namespace

TEST(SpecialSymbols, Interface) {
    const auto& s = SpecialSymbols::interfaceSymbol();
    EXPECT_EQ(s.name, "interface");
    EXPECT_EQ(s.description.shape,
              (Shape::Shape{Shape::Circle{
                  {2, Colors::RGB(255, 255, 255), Colors::RGB(255, 255, 255)}, 0.25}}));
    EXPECT_EQ(s.description.ports, (std::vector<Port>{{"interface", {0.0, 0.25}}}));
    EXPECT_FALSE(s.description.info.has_value());
}

TEST(SpecialSymbols, ManagementAgents) {
    const Shape::Shape circle{Shape::Circle{kRed, 0.5}};
    const auto& erase = SpecialSymbols::eraseSymbol();
    EXPECT_EQ(erase.name, "Erase");
    EXPECT_EQ(erase.description.shape,
              (Shape::Shape{
                  Shape::Composite{{circle, arc(90.0, 270.0, -0.18), arc(90.0, 270.0, 0.18)}}}));
    EXPECT_EQ(erase.description.ports, (std::vector<Port>{{"down", {0.0, 0.5}}}));

    const auto& dup = SpecialSymbols::duplicatorSymbol();
    EXPECT_EQ(dup.name, "duplicator");
    EXPECT_EQ(dup.description.shape,
              (Shape::Shape{
                  Shape::Composite{{circle, arc(70.0, 270.0, -0.18), arc(150.0, 90.0, 0.18)}}}));
    EXPECT_EQ(
        dup.description.ports,
        (std::vector<Port>{{"down", {0.0, 0.5}}, {"copy1", {-0.3, -0.3}}, {"copy2", {0.3, -0.3}}}));

    const auto& copy = SpecialSymbols::copySymbol();
    EXPECT_EQ(copy.name, "copy");
    EXPECT_EQ(copy.description.shape,
              (Shape::Shape{Shape::TextInEllipse{
                  {1, Colors::RGB(0, 0, 0), Colors::RGB(192, 192, 192)}, "c"}}));
    EXPECT_EQ(copy.description.ports,
              (std::vector<Port>{
                  {"src", {0.0, 0.3}}, {"fst_target", {-0.3, -0.3}}, {"snd_target", {0.3, -0.3}}}));
    for (const auto* s : {&erase, &dup, &copy}) EXPECT_FALSE(s->description.info.has_value());
}

TEST(SpecialSymbols, Collections) {
    // The position matters beyond this list: checkManagementSymbol picks by index, 1 being
    // duplicator, so rearranging the symbols changes what an index selects.
    EXPECT_EQ(Palette::shapesNames(SpecialSymbols::managementSymbols()),
              (std::vector<std::string>{"copy", "duplicator", "Erase"}));
    EXPECT_EQ(Palette::shapesNames(SpecialSymbols::specialSymbols()),
              (std::vector<std::string>{"interface", "copy", "duplicator", "Erase"}));
    EXPECT_EQ(*Palette::getSymbol("Erase", SpecialSymbols::specialSymbols()),
              SpecialSymbols::eraseSymbol().description);
    // The lookup distinguishes case and answers with a null pointer when no name matches.
    EXPECT_EQ(Palette::getSymbol("Interface", SpecialSymbols::specialSymbols()), nullptr);
}
