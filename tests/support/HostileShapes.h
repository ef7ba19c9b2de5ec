// Shapes whose numbers are as hostile as a palette or document can make them, for the tests
// that draw them: huge, tiny, negative and infinite values in every field of every kind, pen
// widths at the ends of the int range, and texts far longer than anyone can see.
#pragma once

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Ports.h"
#include "Shape.h"

namespace hostile {

// Every number a field can hold at its worst (the readers take no infinity or NaN today, but
// other code may build such shapes).
inline const std::vector<double>& values() {
    static const std::vector<double> v = {1e308,  -1e308, 1.5e308,   -1.5e308,  5e307,
                                          2.8e7,  -2.8e7, 4.9e-324,  -4.9e-324, -0.0,
                                          INFINITY, -INFINITY, NAN};
    return v;
}

// One shape or more of every kind with v in its fields.
inline std::vector<Shape::Shape> shapes(double v) {
    using namespace Shape;
    const ShapeStyle plain = defaultShapeStyle();
    const ShapeStyle wide{INT_MAX, Colors::licorice, Colors::nodeColor};
    const ShapeStyle narrow{INT_MIN, Colors::licorice, Colors::nodeColor};
    const Math::DoublePoint p{v, -v}, q{-v, v};
    return {
        {Circle{wide, v}},
        {Polygon{plain, {p, q, {v, v}, {0, 0}}}},
        {Lines{narrow, {p, q, {v, 0}}}},
        {Points{plain, {p, q}}},
        {Rectangle{plain, p, q}},
        {Arc{plain, v, v, -v, p}},
        {Arc{plain, 1.0, 0.0, v, {0, 0}}},
        {Ellipse{plain, p, v, -v}},
        {EllipticArc{plain, q, v, v, v, v}},
        {EllipticArc{plain, {0, 0}, 1.0, 0.5, -v, 90.0}},
        {EllipticArc{plain, {0, 0}, 1.0, 0.0, 0.0, 90.0}},
        {RoundRec{plain, v, p, q}},
        {RoundRec{plain, -v, {0, 0}, {1, 1}}},
        {Text{plain, "\"t\""}},
        {Composite{{{Circle{plain, v}}, {TextInEllipse{plain, "t"}}}}},
        {TextInEllipse{wide, "t"}},
    };
}

// Ports at the same numbers.
inline std::vector<Ports::Port> ports(double v) {
    return {{"p", {v, -v}}, {"a", {-v, v}}, {"b", {0.0, v}}};
}

}  // namespace hostile
