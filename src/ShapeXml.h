// The XML form of a symbol's drawing: the ShapeStyle element and one element per shape kind,
// named after the kind and holding its fields in order (Shape.h), a composite its segments in
// a "list-Shape" element.
#pragma once

#include <optional>
#include <string>

#include "NetworkFile.h"
#include "Shape.h"

namespace NetworkFile {

// <ShapeStyle> with an int (stroke width) and two RGB (stroke, fill).
template <>
struct XmlForm<Shape::ShapeStyle> {
    static std::string xmlTypeName() { return "ShapeStyle"; }
    static void write(Xml::Sink& sink, const Shape::ShapeStyle& style);
    static Shape::ShapeStyle fromXml(Xml::Input& in);
};

// The reader takes the next element whose name begins with a kind name and chooses the kind by
// the first of "TextInEllipse", "Text", "RoundRec", "Rectangle", "Polygon", "Points", "Lines",
// "EllipticArc", "Ellipse", "Composite", "Circle", "Arc" that it begins with. Composites nest at
// most Shape::kMaxCompositeNesting deep.
template <>
struct XmlForm<Shape::Shape> {
    static std::string xmlTypeName() { return "Shape"; }
    static void write(Xml::Sink& sink, const Shape::Shape& shape);
    static Shape::Shape fromXml(Xml::Input& in);
};

}  // namespace NetworkFile

namespace ShapeXml {

// Why the shape cannot be written so that it reads back, as words that follow "the shape"
// ("has a text that cannot be stored: ..."): a number that is not finite, a text that cannot be
// stored, or composites nested too deep; nothing when it can.
std::optional<std::string> cannotWrite(const Shape::Shape& shape);

}  // namespace ShapeXml
