// The symbol shapes: the style record, the twelve shape kinds, their shared field accessors,
// the ready-made style and circle, the drawing options, and the pixel geometry of drawing a
// shape. The window layer (ShapeUI) only carries out the draw steps on a device context.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Colors.h"
#include "CommonIO.h"
#include "Math.h"
#include "TextForm.h"

namespace Shape {

using Math::DoublePoint;

// A default-built style equals defaultShapeStyle().
struct ShapeStyle {
    int styleStrokeWidth = 1;  // pixels, never scaled
    Colors::Colour styleStrokeColour = Colors::licorice;
    Colors::Colour styleFill = Colors::nodeColor;
    bool operator==(const ShapeStyle&) const = default;
};

// Points are in centimetres relative to the node position; angles in degrees,
// counter-clockwise from 3 o'clock.
struct Circle {
    ShapeStyle shapeStyle;
    double shapeRadius = 0.0;
    bool operator==(const Circle&) const = default;
};
struct Polygon {
    ShapeStyle shapeStyle;
    std::vector<DoublePoint> shapePerimeter;
    bool operator==(const Polygon&) const = default;
};
struct Lines {
    ShapeStyle shapeStyle;
    std::vector<DoublePoint> shapePerimeter;
    bool operator==(const Lines&) const = default;
};
struct Points {
    ShapeStyle shapeStyle;
    std::vector<DoublePoint> shapePoints;
    bool operator==(const Points&) const = default;
};
struct Rectangle {
    ShapeStyle shapeStyle;
    DoublePoint shapeUpperLeft;
    DoublePoint shapeLowerRight;
    bool operator==(const Rectangle&) const = default;
};
struct Arc {
    ShapeStyle shapeStyle;
    double shapeRadius = 0.0;
    double shapeStart = 0.0;
    double shapeEnd = 0.0;
    DoublePoint shapeCenter;
    bool operator==(const Arc&) const = default;
};
struct Ellipse {
    ShapeStyle shapeStyle;
    DoublePoint shapeCenter;
    double shapeHRadius = 0.0;
    double shapeVRadius = 0.0;
    bool operator==(const Ellipse&) const = default;
};
struct EllipticArc {
    ShapeStyle shapeStyle;
    DoublePoint shapeCenter;
    double shapeHRadius = 0.0;
    double shapeVRadius = 0.0;
    double shapeStart = 0.0;
    double shapeEnd = 0.0;
    bool operator==(const EllipticArc&) const = default;
};
// The corner radius goes to the toolkit unconverted.
struct RoundRec {
    ShapeStyle shapeStyle;
    double shapeRadius = 0.0;
    DoublePoint shapeUpperLeft;
    DoublePoint shapeLowerRight;
    bool operator==(const RoundRec&) const = default;
};
struct Text {
    ShapeStyle shapeStyle;
    std::string shapeText;
    bool operator==(const Text&) const = default;
};
struct Shape;
// Its segments drawn in order; a composite has no style of its own.
struct Composite {
    std::vector<Shape> shapeSegments;
    friend bool operator==(const Composite& a, const Composite& b);
};
struct TextInEllipse {
    ShapeStyle shapeStyle;
    std::string shapeText;
    bool operator==(const TextInEllipse&) const = default;
};

// Structural equality: same kind and equal fields (doubles by ==, so NaN equals nothing).
struct Shape {
    std::variant<Circle, Polygon, Lines, Points, Rectangle, Arc, Ellipse, EllipticArc, RoundRec,
                 Text, Composite, TextInEllipse>
        kind;
    bool operator==(const Shape&) const = default;
};

inline bool operator==(const Composite& a, const Composite& b) {
    return a.shapeSegments == b.shapeSegments;
}

// The kind's name: "Circle" ... "TextInEllipse".
std::string kindName(const Shape& s);

// The shared field accessors; on a kind that lacks the field they raise the run-time error
// "No match in record selector Shape.<field>".
const ShapeStyle& shapeStyle(const Shape& s);
double shapeRadius(const Shape& s);
const std::vector<DoublePoint>& shapePerimeter(const Shape& s);
const std::vector<DoublePoint>& shapePoints(const Shape& s);
const DoublePoint& shapeUpperLeft(const Shape& s);
const DoublePoint& shapeLowerRight(const Shape& s);
const DoublePoint& shapeCenter(const Shape& s);
double shapeHRadius(const Shape& s);
double shapeVRadius(const Shape& s);
double shapeStart(const Shape& s);
double shapeEnd(const Shape& s);
const std::string& shapeText(const Shape& s);
const std::vector<Shape>& shapeSegments(const Shape& s);

inline int styleStrokeWidth(const ShapeStyle& s) {
    return s.styleStrokeWidth;
}
inline const Colors::Colour& styleStrokeColour(const ShapeStyle& s) {
    return s.styleStrokeColour;
}
inline const Colors::Colour& styleFill(const ShapeStyle& s) {
    return s.styleFill;
}

// Width 1, black stroke, fill RGB 200 255 255.
ShapeStyle defaultShapeStyle();
// A Circle of radius kNODE_RADIUS in the default style.
Shape circle();

// ---------------------------------------------------------------------------------------------
// The printed form and its reader (palette files, and one message of the validity checks).

// "ShapeStyle {styleStrokeWidth = 1, styleStrokeColour = RGB 0 0 0, styleFill = RGB 200 255 255}"
std::string show(const ShapeStyle& style);
// "Circle {shapeStyle = ShapeStyle {..}, shapeRadius = 1.0}": the kind's name and its fields in
// the order of the structs above; a composite's segments as a list of shapes.
std::string show(const Shape& shape);

// Composites nest at most this deep (a composite inside kMaxCompositeNesting others is refused)
// in every file the program reads or writes: palette files and document files alike. The
// program itself builds them at most one deep.
inline constexpr int kMaxCompositeNesting = 1000;
// The refusal of a shape nested deeper, in both readers and the writer's check.
std::string compositesTooDeep();

// The failure of any shape, appended once per enclosing shape (a line break first).
inline constexpr std::string_view kExpectedShape =
    "\nexpected a Shape (Circle,Polygon,Lines,Points,Rectangle,Arc,Ellipse,EllipticArc,RoundRec,"
    "Text,Composite,TextInEllipse)";

// The word ShapeStyle and the record; once a field name has matched, a failure is committed.
ShapeStyle readShapeStyle(TextForm::Reader& r);
// One shape, its kind chosen by its first word. A failure before a field name has matched makes
// the shape not apply ("failed to parse any of the possible choices"); after it, the failure is
// committed. Every failure gets kExpectedShape appended. No parentheses around a shape. The
// segment lists of composites count as kMaxCompositeNesting levels, not as brackets.
Shape readShape(TextForm::Reader& r);

// ---------------------------------------------------------------------------------------------
// Drawing options: device-context settings applied in order for one drawing call, a later one
// overriding an earlier one of the same kind.

enum class BrushStyle { Solid, Transparent };
enum class FontFamily { Default };

struct PenWidth {
    int width;
    bool operator==(const PenWidth&) const = default;
};
struct PenColour {
    Colors::Colour colour;
    bool operator==(const PenColour&) const = default;
};
struct BrushKind {
    BrushStyle style;
    bool operator==(const BrushKind&) const = default;
};
struct BrushColour {
    Colors::Colour colour;
    bool operator==(const BrushColour&) const = default;
};
struct TextColour {
    Colors::Colour colour;
    bool operator==(const TextColour&) const = default;
};
struct FontFamilyOption {
    FontFamily family;
    bool operator==(const FontFamilyOption&) const = default;
};
struct FontSize {
    int points;
    bool operator==(const FontSize&) const = default;
};
using DrawOption = std::variant<PenWidth, PenColour, BrushKind, BrushColour, TextColour,
                                FontFamilyOption, FontSize>;
using DrawOptions = std::vector<DrawOption>;

// The settings that a list of options leaves, each absent when no option sets it; a pen width
// is held within CommonIO::kPixelLimit either way.
struct ResolvedOptions {
    std::optional<int> penWidth;
    std::optional<Colors::Colour> penColour;
    std::optional<BrushStyle> brushStyle;
    std::optional<Colors::Colour> brushColour;
    std::optional<Colors::Colour> textColour;
    std::optional<FontFamily> fontFamily;
    std::optional<int> fontSize;
    bool operator==(const ResolvedOptions&) const = default;
};
ResolvedOptions resolveOptions(const DrawOptions& options);

// Pen width, pen colour, solid brush, brush colour, in this order.
DrawOptions style2options(const ShapeStyle& style);
// a followed by b.
DrawOptions operator+(DrawOptions a, const DrawOptions& b);

// ---------------------------------------------------------------------------------------------
// Pixel geometry of drawing: what the device context is asked to draw, in pixels.

// A toolkit rectangle: left, top, width, height.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};
// The rectangle between two pixel points, whatever their order.
PixelRect rectBetween(const Math::IntPoint& a, const Math::IntPoint& b);

// The angles (degrees) handed to the toolkit for an arc from start to end. Equal angles, a span
// of 360 degrees or more, or one that is no number give one angle twice, which the toolkit draws
// as the whole ellipse; otherwise both angles are reduced modulo 360 and the span is kept. So
// the toolkit's work stays bounded whatever the numbers; angles of one turn or less come back
// as they are.
std::pair<double, double> arcAngles(double start, double end);
// The corner radius handed to the toolkit for a rounded rectangle of the pixel rectangle: as
// given, but at most CommonIO::kPixelLimit, and a negative one (a part of the shorter side) at
// most that limit in pixels too; NaN gives 0.
double cornerRadius(double radius, const PixelRect& rect);

struct DrawCircle {
    Math::IntPoint centre;
    int radius;
    bool operator==(const DrawCircle&) const = default;
};
struct DrawPolygon {
    std::vector<Math::IntPoint> points;
    bool operator==(const DrawPolygon&) const = default;
};
struct DrawLine {
    Math::IntPoint from, to;
    bool operator==(const DrawLine&) const = default;
};
struct DrawPoint {
    Math::IntPoint at;
    bool operator==(const DrawPoint&) const = default;
};
struct DrawRectangle {
    PixelRect rect;
    bool operator==(const DrawRectangle&) const = default;
};
struct DrawEllipse {
    PixelRect rect;
    bool operator==(const DrawEllipse&) const = default;
};
struct DrawEllipticArc {
    PixelRect rect;
    double start, end;  // degrees
    bool operator==(const DrawEllipticArc&) const = default;
};
struct DrawRoundedRectangle {
    PixelRect rect;
    double radius;  // handed to the toolkit as it is
    bool operator==(const DrawRoundedRectangle&) const = default;
};
struct DrawText {
    std::string text;  // quotes already removed
    Math::IntPoint topLeft;
    bool operator==(const DrawText&) const = default;
};
using Primitive = std::variant<DrawCircle, DrawPolygon, DrawLine, DrawPoint, DrawRectangle,
                               DrawEllipse, DrawEllipticArc, DrawRoundedRectangle, DrawText>;

// One toolkit drawing call with the options applied around it.
struct DrawStep {
    Primitive primitive;
    DrawOptions options;
    bool operator==(const DrawStep&) const = default;
};

// The extent (width, height in pixels) of a text in the device context's current font.
using MeasureText = std::function<CommonIO::Size(const std::string&)>;

// The steps that draw the shape at the node position pos (cm): each shape point is added to
// pos in centimetres and the sum converted to pixels; options are the style's followed by the
// caller's (a composite passes only the caller's on to its segments).
std::vector<DrawStep> drawSteps(const CommonIO::Size& ppi, const DoublePoint& pos, const Shape& s,
                                const DrawOptions& options, const MeasureText& measure);

// A line between each two consecutive points (absolute, cm); fewer than two draw nothing.
std::vector<DrawStep> lineSegmentSteps(const CommonIO::Size& ppi,
                                       const std::vector<DoublePoint>& points,
                                       const DrawOptions& options);

// Where a text of the measured extent is drawn to stand centred on pos.
Math::IntPoint textTopLeft(const CommonIO::Size& ppi, const DoublePoint& pos,
                           const CommonIO::Size& extent);

}  // namespace Shape
