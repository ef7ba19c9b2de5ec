/*
 * Checks plane geometry on points of doubles, their rounding to integer points, and their text
 * form. Geometry results are compared exactly where the inputs allow it and with a tolerance where
 * roots or trigonometric functions may round. For the text form, Math::show writes a point and
 * TextForm::read parses it again with a given reader, yielding either a value or a message. Two
 * readers are compared: one takes the bare form, the other also allows parentheses around the
 * whole point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Math.h"

using Math::DoublePoint;
using TextForm::Position;

TEST(Math, SegmentDistance) {
    DoublePoint a{0, 0}, b{2, 0};
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, b, {1, 1}), 1.0);
    // Both ends coincide, so there is no direction to project on; the result is the plain distance
    // to that point.
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, a, {1, 1}), std::sqrt(2.0));
    // The projection x = 3 lies beyond b, so the distance to b counts, the root of 1 + 1, and not
    // the height 1 above the line.
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, b, {3, 1}), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, b, {-1, 0}), 1.0);
    // Projections exactly at an end use that end.
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, b, {2, 5}), 5.0);
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint(a, b, {0, -3}), 3.0);
    // The projection falls halfway, at (2, 2), which is the root of 2 away from (3, 1).
    EXPECT_DOUBLE_EQ(Math::distanceSegmentPoint({1, 1}, {3, 3}, {3, 1}), std::sqrt(2.0));
}

TEST(Math, RectangleIncludesItsBordersWhateverTheCornerOrder) {
    EXPECT_TRUE(Math::enclosedInRectangle({0, 0}, {0, 0}, {1, 1}));
    EXPECT_TRUE(Math::enclosedInRectangle({1, 0.5}, {1, 1}, {0, 0}));
    // The corners may also lie on the other diagonal, so both axes need their own minimum and
    // maximum.
    EXPECT_TRUE(Math::enclosedInRectangle({0.5, 0.5}, {0, 1}, {1, 0}));
    EXPECT_FALSE(Math::enclosedInRectangle({1.0001, 0.5}, {0, 0}, {1, 1}));
    EXPECT_FALSE(Math::enclosedInRectangle({0.5, -0.1}, {1, 1}, {0, 0}));
}

TEST(Math, AnglesTranslationsAndDifferences) {
    EXPECT_DOUBLE_EQ(Math::vectorAngle({0, 1}), std::numbers::pi / 2);
    // Angles are in radians, and the negative x axis gives plus pi rather than minus pi.
    EXPECT_DOUBLE_EQ(Math::vectorAngle({-1, 0}), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Math::vectorAngle({1, 1}), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(Math::vectorLength(Math::subtractDoublePointVector({4, 6}, {1, 2})), 5.0);
    EXPECT_EQ(Math::subtractDoublePointVector({4, 6}, {1, 2}), (Math::Vector{3, 4}));
    EXPECT_EQ(Math::subtractDoublePoint({4, 6}, {1, 2}), (DoublePoint{3, 4}));
    EXPECT_EQ(Math::translate({1, 2}, {0.5, -1}), (DoublePoint{1.5, 1}));
    EXPECT_EQ(Math::scale(2, {1, -3}), (DoublePoint{2, -6}));
    DoublePoint p = Math::translatePolar(std::numbers::pi / 2, 2.0, {1, 1});
    // The cosine of the double nearest pi / 2 is about 6e-17 and not zero, hence the tolerance for
    // x.
    EXPECT_NEAR(p.x, 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    EXPECT_DOUBLE_EQ(Math::distancePointPoint({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(Math::origin, (DoublePoint{0, 0}));
}

TEST(Math, PointEqualityIsIeeeEquality) {
    EXPECT_EQ((DoublePoint{0.0, 1.0}), (DoublePoint{-0.0, 1.0}));
    // NaN differs from itself, so a point holding one is unequal even to its own copy.
    EXPECT_NE((DoublePoint{NAN, 1.0}), (DoublePoint{NAN, 1.0}));
}

TEST(Math, IntPointConversions) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and likewise below zero.
    EXPECT_EQ(Math::doublePointToIntPoint({2.5, 3.5}), (Math::IntPoint{2, 4}));
    EXPECT_EQ(Math::doublePointToIntPoint({-2.5, 0.49}), (Math::IntPoint{-2, 0}));
    EXPECT_EQ(Math::doublePointToIntPoint({-3.5, 0.51}), (Math::IntPoint{-4, 1}));
    // NaN becomes 0 and too large values stop at the greatest int; a plain cast of either would be
    // undefined behaviour.
    EXPECT_EQ(Math::doublePointToIntPoint({NAN, 1e300}), (Math::IntPoint{0, 2147483647}));
    EXPECT_EQ(Math::intPointToDoublePoint({-7, 2147483647}), (DoublePoint{-7.0, 2147483647.0}));
}

TEST(Math, PrintedForm) {
    EXPECT_EQ(Math::show({1, -0.25}), "DoublePoint 1.0 (-0.25)");
    EXPECT_EQ(Math::show({0.05, 10000000}), "DoublePoint 5.0e-2 1.0e7");
    EXPECT_EQ(Math::show({0.0, -0.5}), "DoublePoint 0.0 (-0.5)");
    // Negative zero keeps its sign but, unlike -0.5, gets no parentheses.
    EXPECT_EQ(Math::show({-0.0, 1.0}), "DoublePoint -0.0 1.0");
    EXPECT_EQ(Math::show({-0.3, -0.3}, Position::Arg), "(DoublePoint (-0.3) (-0.3))");
}

namespace {

// These wrappers fix the position argument, so the readers share one signature and can be looped
// over.
DoublePoint textForm(TextForm::Reader& r) {
    return Math::readDoublePoint(r);
}
DoublePoint general(TextForm::Reader& r) {
    return Math::readDoublePointGeneral(r);
}
DoublePoint generalArg(TextForm::Reader& r) {
    return Math::readDoublePointGeneral(r, Position::Arg);
}

}  // namespace

TEST(Math, ReadersAcceptWhatThePrinterWrites) {
    const DoublePoint points[] = {{1, -0.25}, {-0.0, 1.0}, {0.05, 1e7}, {-1e-300, 123.456}};
    for (const auto& p : points) {
        for (auto reader : {textForm, general}) {
            auto r = TextForm::read(Math::show(p), reader);
            ASSERT_TRUE(r.ok()) << Math::show(p) << ": " << r.message;
            EXPECT_EQ(*r.value, p);
            // Equality treats 0.0 and -0.0 as the same, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(r.value->x), std::signbit(p.x));
        }
        // The argument form encloses the point in parentheses, which textForm would refuse.
        EXPECT_EQ(*TextForm::read(Math::show(p, Position::Arg), generalArg).value, p);
    }
}

TEST(Math, ReadersDifferOnlyInEnclosingParentheses) {
    for (auto reader : {textForm, general}) {
        auto r = TextForm::read(" DoublePoint\n 1\t-2 ", reader);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r.value, (DoublePoint{1.0, -2.0}));
        // Parentheses around a single number may be nested for both readers.
        EXPECT_EQ(*TextForm::read("DoublePoint ((-1)) (3e-1)", reader).value,
                  (DoublePoint{-1.0, 0.3}));
    }
    EXPECT_EQ(*TextForm::read("((DoublePoint 1.0 2.0))", general).value, (DoublePoint{1, 2}));
    EXPECT_EQ(TextForm::read("(DoublePoint 1.0 2.0)", textForm).message,
              "expected DoublePoint got (");
    // In argument position the enclosing parentheses are required, not just allowed.
    EXPECT_EQ(TextForm::read("DoublePoint 1.0 2.0", generalArg).message,
              "expected ( got DoublePoint");
    EXPECT_EQ(TextForm::read("((DoublePoint 1.0 2.0)", general).message,
              "expected ) got end of input");
}

TEST(Math, ReaderFailures) {
    EXPECT_EQ(TextForm::read("Point 1 2", textForm).message, "expected DoublePoint got Point");
    EXPECT_EQ(TextForm::read("DoublePointX 1 2", textForm).message,
              "expected DoublePoint got DoublePointX");
    // Missing, non-finite, overflowing and unclosed numbers all give one message; 1e309 is above
    // the largest double, about 1.8e308.
    for (const char* bad : {"DoublePoint 1", "DoublePoint x 2", "DoublePoint 1 NaN",
                            "DoublePoint 1e309 0", "DoublePoint Infinity 0", "DoublePoint 1 (-2"})
        EXPECT_EQ(TextForm::read(bad, textForm).message, "no parse, expected a Double") << bad;
}
