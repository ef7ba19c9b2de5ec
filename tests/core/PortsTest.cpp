/*
 * Checks how ports are classified and how they become drawing steps. An offset from the symbol's
 * centre is sorted into one of four zones, with y growing downwards. The step functions take a
 * resolution, positions in centimetres and options, and return a primitive in pixels; portSteps
 * does this for a whole list, in which the first port gets a square and a later one a circle. The
 * steps are plain values, so the tests compare them without painting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Constants.h"
#include "Ports.h"

using Ports::Port;
using Ports::PortZone;

namespace {

PortZone zoneOf(double x, double y) {
    return Ports::portZone({"p", {x, y}});
}

}  // namespace

TEST(Ports, ZonesOnTheAxesAndDiagonals) {
    struct Case {
        double x, y;
        PortZone zone;
    };
    // A diagonal belongs to the zone that follows it clockwise on the screen: upper left to Ztop,
    // upper right to Zright, lower right to Zbottom, lower left to Zleft. The centre and any
    // offset with a NaN fall to Ztop.
    const Case cases[] = {
        {0.0, -0.5, PortZone::Ztop},       {0.0, 0.5, PortZone::Zbottom},
        {-0.5, 0.0, PortZone::Zleft},      {0.5, 0.0, PortZone::Zright},
        {0.3, -0.3, PortZone::Zright},     {-0.3, -0.3, PortZone::Ztop},
        {0.3, 0.3, PortZone::Zbottom},     {-0.3, 0.3, PortZone::Zleft},
        {0.2, -0.25, PortZone::Ztop},      {0.25, -0.2, PortZone::Zright},
        {-1.0, -1.0, PortZone::Ztop},      {1.0, -1.0, PortZone::Zright},
        {1.0, 1.0, PortZone::Zbottom},     {-1.0, 1.0, PortZone::Zleft},
        {0.0, 0.0, PortZone::Ztop},        {-0.0, 0.0, PortZone::Ztop},
        {NAN, 1.0, PortZone::Ztop},        {1.0, NAN, PortZone::Ztop},
        {INFINITY, 0.0, PortZone::Zright}, {0.0, -INFINITY, PortZone::Ztop},
    };
    for (const auto& c : cases) EXPECT_EQ(zoneOf(c.x, c.y), c.zone) << c.x << ", " << c.y;
}

TEST(Ports, Predicates) {
    EXPECT_TRUE(Ports::isUp({"p", {0.5, 0.0}}));
    // An offset of exactly 0 counts as up, so the smallest step below the centre is what turns the
    // answer.
    EXPECT_FALSE(Ports::isUp({"p", {0.0, 0.01}}));
    EXPECT_TRUE(Ports::isInterfacePort("interface"));
    for (const char* name : {"Interface", "interface ", ""})
        EXPECT_FALSE(Ports::isInterfacePort(name));
    EXPECT_TRUE(Ports::isTheSameAs({"a", {0.0, 1.0}}, {"a", {-0.0, 1.0}}));
    EXPECT_FALSE(Ports::isTheSameAs({"a", {0.0, 1.0}}, {"A", {0.0, 1.0}}));
    EXPECT_FALSE(Ports::isTheSameAs({"a", {0.0, 1.0}}, {"a", {0.0, 1.5}}));
}

TEST(Ports, OrdinaryPortRadiusFollowsTheResolution) {
    // In proportion to 3 pixels at 96 ppi, 120 would give 3.75 and 300 would give 9.375; the
    // expected radii are these with the fraction dropped.
    const std::pair<int, int> radii[] = {{96, 3}, {120, 3}, {300, 9}};
    for (auto [ppi, radius] : radii) {
        auto step = Ports::portStep({ppi, ppi}, {1.0, 1.0}, {}, {0.0, 0.0});
        EXPECT_EQ(std::get<Shape::DrawCircle>(step.primitive).radius, radius) << ppi;
    }
}

TEST(Ports, PrincipalPortSquareKeepsItsPixelSize) {
    for (int ppi : {96, 300}) {
        // 2.54 centimetres are one inch, so the centre lies at x = ppi, and the corners stay 3
        // pixels away from it at either resolution.
        auto step = Ports::principalPortStep({ppi, ppi}, {0.0, 0.0}, {}, {2.54, 0.0});
        EXPECT_EQ(std::get<Shape::DrawPolygon>(step.primitive).points,
                  (std::vector<Math::IntPoint>{
                      {ppi + 3, 3}, {ppi + 3, -3}, {ppi - 3, -3}, {ppi - 3, 3}}));
    }
}

TEST(Ports, PortStepsChooseShapesAndColours) {
    using namespace Shape;
    const CommonIO::Size ppi{96, 96};
    const BrushKind solid{BrushStyle::Solid};
    auto lone = Ports::portSteps(ppi, {1, 1}, {{"interface", {0.0, 0.25}}}, {});
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DrawPolygon>(lone[0].primitive));
    EXPECT_EQ(lone[0].options, (DrawOptions{BrushColour{Colors::RGB(0, 0, 255)},
                                            PenColour{Colors::RGB(0, 0, 255)}, solid}));

    // With a second port beside it, a first port named "interface" is green like any principal
    // port; the blue above needs it to be alone.
    auto two = Ports::portSteps(ppi, {1, 1}, {{"interface", {0, 0}}, {"b", {0.5, 0}}}, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<DrawPolygon>(two[0].primitive));
    EXPECT_EQ(resolveOptions(two[0].options).brushColour, Colors::RGB(0, 255, 0));
    EXPECT_TRUE(std::holds_alternative<DrawCircle>(two[1].primitive));
    EXPECT_EQ(resolveOptions(two[1].options).penColour, Colors::RGB(255, 255, 0));
    // 1 + 0.5 cm at 96 ppi is 56.69 pixels and 1 cm is 37.8; both are truncated, not rounded.
    EXPECT_EQ(std::get<DrawCircle>(two[1].primitive).centre, (Math::IntPoint{56, 37}));

    EXPECT_TRUE(Ports::portSteps(ppi, {1, 1}, {}, {}).empty());

    // The caller's options come last and win.
    auto red = Ports::portSteps(ppi, {0, 0}, {{"a", {0, 0}}, {"b", {0, 1}}},
                                {PenColour{Colors::RGB(1, 2, 3)}, PenWidth{3}});
    for (const auto& step : red) {
        EXPECT_EQ(resolveOptions(step.options).penColour, Colors::RGB(1, 2, 3));
        EXPECT_EQ(resolveOptions(step.options).penWidth, 3);
    }
}

TEST(Ports, FigureScaleAndCentre) {
    // Equal resolutions need no scaling and give no value, as does a zero divisor below. Otherwise
    // each axis has its own ratio: 600 / 96 = 6.25 and 300 / 100 = 3.
    EXPECT_EQ(Ports::figUserScale({96, 96}, {96, 96}), std::nullopt);
    EXPECT_EQ(Ports::figUserScale({600, 300}, {96, 100}), std::make_pair(6.25, 3.0));
    EXPECT_EQ(Ports::figUserScale({96, 96}, {0, 0}), std::nullopt);
    // The halves are taken in whole pixels, 10 + 75 / 2 = 47 and 20 + 51 / 2 = 45, before the
    // conversion to centimetres.
    Math::DoublePoint c = Ports::figCentre({96, 96}, {10, 20, 75, 51});
    EXPECT_DOUBLE_EQ(c.x, 47 / (96 / 2.54));
    EXPECT_DOUBLE_EQ(c.y, 45 / (96 / 2.54));
}
