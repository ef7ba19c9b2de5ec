// Plane geometry in centimetres: points and offsets, vectors, distances, angles, the rectangle
// test, and the printed form of points with its two readers. The y axis grows downwards.
#pragma once

#include <string>

#include "TextForm.h"

namespace Math {

// A position or an offset; equality is IEEE equality of both coordinates.
struct DoublePoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const DoublePoint&) const = default;
};

// The difference of two points.
struct Vector {
    double dx = 0.0;
    double dy = 0.0;
    bool operator==(const Vector&) const = default;
};

// An integer point (pixels); the window layer converts it to and from the toolkit's point.
struct IntPoint {
    int x = 0;
    int y = 0;
    bool operator==(const IntPoint&) const = default;
};

inline constexpr DoublePoint origin{0.0, 0.0};

inline double doublePointX(const DoublePoint& p) {
    return p.x;
}
inline double doublePointY(const DoublePoint& p) {
    return p.y;
}

// p moved by the offset q.
DoublePoint translate(const DoublePoint& p, const DoublePoint& q);
// p - q.
DoublePoint subtractDoublePoint(const DoublePoint& p, const DoublePoint& q);
// The vector from q to p.
Vector subtractDoublePointVector(const DoublePoint& p, const DoublePoint& q);
double distancePointPoint(const DoublePoint& p, const DoublePoint& q);
// The distance from p to the segment from a to b.
double distanceSegmentPoint(const DoublePoint& a, const DoublePoint& b, const DoublePoint& p);
// p moved by d in the direction angle (radians; positive turns clockwise on the screen).
DoublePoint translatePolar(double angle, double d, const DoublePoint& p);
double vectorLength(const Vector& v);
// atan2(dy, dx), in [-pi, pi].
double vectorAngle(const Vector& v);
// p in the closed rectangle with the opposite corners c1 and c2 (in any order).
bool enclosedInRectangle(const DoublePoint& p, const DoublePoint& c1, const DoublePoint& c2);
DoublePoint scale(double f, const DoublePoint& p);
DoublePoint intPointToDoublePoint(const IntPoint& p);
// Each coordinate to the nearest integer, a tie to the even one; NaN gives 0 and values beyond
// the int range give its ends.
IntPoint doublePointToIntPoint(const DoublePoint& p);

// "DoublePoint 1.0 (-0.25)"; enclosed in parentheses at Arg.
std::string show(const DoublePoint& p, TextForm::Position pos = TextForm::Position::Top);

// The word DoublePoint and two numbers. Fails with "expected DoublePoint got X" or
// "no parse, expected a Double"; accepts no parentheses around the point.
DoublePoint readDoublePoint(TextForm::Reader& r);
// The same enclosed in any number of parentheses; at Arg at least one pair is required.
DoublePoint readDoublePointGeneral(TextForm::Reader& r,
                                   TextForm::Position pos = TextForm::Position::Top);

}  // namespace Math
