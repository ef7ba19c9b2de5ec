/*
 * Small functions without shared state on points and vectors: sums, distances, angles, a rectangle
 * test, conversion to and from integer points, and the printing and reading of points.
 */
#include "Math.h"

#include <climits>
#include <cmath>

namespace Math {

DoublePoint translate(const DoublePoint& p, const DoublePoint& q) {
    return {q.x + p.x, q.y + p.y};
}

DoublePoint subtractDoublePoint(const DoublePoint& p, const DoublePoint& q) {
    return {p.x - q.x, p.y - q.y};
}

Vector subtractDoublePointVector(const DoublePoint& p, const DoublePoint& q) {
    return {p.x - q.x, p.y - q.y};
}

double distancePointPoint(const DoublePoint& p, const DoublePoint& q) {
    double dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

double distanceSegmentPoint(const DoublePoint& a, const DoublePoint& b, const DoublePoint& p) {
    double vx = b.x - a.x, vy = b.y - a.y;
    // The projection of p on the segment, scaled by the segment's squared length, so no division
    // is needed to compare it with both ends. For a = (0,0), b = (4,0) and p = (1,3), t is 4,
    // between 0 and 16, and the distance is 12 / 4 = 3.
    double t = (p.x - a.x) * vx + (p.y - a.y) * vy;
    // If a and b coincide, t is 0 and this line answers, so the division below does not meet a
    // zero length.
    if (t <= 0.0) return distancePointPoint(p, a);
    if (vx * vx + vy * vy <= t) return distancePointPoint(p, b);
    // From the implicit equation of the line through a and b.
    double numerator = (a.y - b.y) * p.x + (b.x - a.x) * p.y + (a.x * b.y - b.x * a.y);
    return std::fabs(numerator / std::sqrt(vx * vx + vy * vy));
}

DoublePoint translatePolar(double angle, double d, const DoublePoint& p) {
    return {p.x + std::cos(angle) * d, p.y + std::sin(angle) * d};
}

double vectorLength(const Vector& v) {
    return std::sqrt(v.dx * v.dx + v.dy * v.dy);
}

double vectorAngle(const Vector& v) {
    return std::atan2(v.dy, v.dx);
}

namespace {

// Takes the bounds in either order and counts both as inside; a NaN among the three gives false.
bool between(double a, double b, double c) {
    return b <= c ? b <= a && a <= c : c <= a && a <= b;
}

int nearestInt(double v) {
    // NaN must go first: it would pass both range tests, and converting it to int is undefined, as
    // it is for values out of range. So 2.5 gives 2, 3.5 gives 4 and 1e10 gives INT_MAX.
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);  // the default rounding mode: ties to even
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

}  // namespace

bool enclosedInRectangle(const DoublePoint& p, const DoublePoint& c1, const DoublePoint& c2) {
    return between(p.x, c1.x, c2.x) && between(p.y, c1.y, c2.y);
}

DoublePoint scale(double f, const DoublePoint& p) {
    return {f * p.x, f * p.y};
}

DoublePoint intPointToDoublePoint(const IntPoint& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

IntPoint doublePointToIntPoint(const DoublePoint& p) {
    return {nearestInt(p.x), nearestInt(p.y)};
}

std::string show(const DoublePoint& p, TextForm::Position pos) {
    using TextForm::Position;
    // The coordinates are arguments of a constructor and so are shown at Arg, where a negative
    // number gets parentheses of its own.
    return TextForm::showConstructor(
        "DoublePoint",
        {TextForm::showDouble(p.x, Position::Arg), TextForm::showDouble(p.y, Position::Arg)}, pos);
}

DoublePoint readDoublePoint(TextForm::Reader& r) {
    r.isWord("DoublePoint");
    double x = r.readDouble();
    double y = r.readDouble();
    return {x, y};
}

DoublePoint readDoublePointGeneral(TextForm::Reader& r, TextForm::Position pos) {
    return r.parens(readDoublePoint, pos == TextForm::Position::Arg);
}

}  // namespace Math
