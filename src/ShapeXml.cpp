/*
 * Writes shapes as XML elements, reads them back, and tells whether a shape can be written at all.
 * Writing names the element after the kind and visits the variant to put out its fields; reading
 * finds the kind from the element's name and takes the fields one after another. No field names
 * are passed on either side, so the two must keep the same order. Composites recurse through the
 * form for a vector of shapes, and while reading, their depth is counted in the Xml::Source.
 * Writing does not consult cannotWrite, so that is left to the caller.
 */
#include "ShapeXml.h"

#include <algorithm>
#include <cmath>

#include "Common.h"
#include "TextForm.h"

// The shape kinds, for both the file form below and the checks after it.
using Shape::Arc;
using Shape::Circle;
using Shape::Composite;
using Shape::Ellipse;
using Shape::EllipticArc;
using Shape::Lines;
using Shape::Points;
using Shape::Polygon;
using Shape::Rectangle;
using Shape::RoundRec;
using Shape::ShapeStyle;
using Shape::Text;
using Shape::TextInEllipse;

namespace NetworkFile {

using Xml::Input;

void XmlForm<ShapeStyle>::write(Xml::Sink& sink, const ShapeStyle& style) {
    makeTag(sink, "ShapeStyle", [&] {
        XmlForm<int>::write(sink, style.styleStrokeWidth);
        // Stroke and fill go through the same form, so only their order tells them apart.
        XmlForm<Colors::Colour>::write(sink, style.styleStrokeColour);
        XmlForm<Colors::Colour>::write(sink, style.styleFill);
    });
}

ShapeStyle XmlForm<ShapeStyle>::fromXml(Input& in) {
    return Xml::enter(in, "ShapeStyle", [](Input& c) {
        ShapeStyle style;
        // Each read takes its value from c in turn, so these statements must follow the order of
        // write. Exchanging the last two would still compile and would swap the two colours.
        style.styleStrokeWidth = XmlForm<int>::fromXml(c);
        style.styleStrokeColour = XmlForm<Colors::Colour>::fromXml(c);
        style.styleFill = XmlForm<Colors::Colour>::fromXml(c);
        return style;
    });
}

namespace {

using PointList = std::vector<Math::DoublePoint>;

// The children of each kind's element, in the order of its fields.
class Children {
  public:
    explicit Children(Xml::Sink& sink) : sink_(sink) {}
    void operator()(const Circle& s) const { fields(s.shapeStyle, s.shapeRadius); }
    void operator()(const Polygon& s) const { fields(s.shapeStyle, s.shapePerimeter); }
    void operator()(const Lines& s) const { fields(s.shapeStyle, s.shapePerimeter); }
    void operator()(const Points& s) const { fields(s.shapeStyle, s.shapePoints); }
    void operator()(const Rectangle& s) const {
        fields(s.shapeStyle, s.shapeUpperLeft, s.shapeLowerRight);
    }
    void operator()(const Arc& s) const {
        fields(s.shapeStyle, s.shapeRadius, s.shapeStart, s.shapeEnd, s.shapeCenter);
    }
    void operator()(const Ellipse& s) const {
        fields(s.shapeStyle, s.shapeCenter, s.shapeHRadius, s.shapeVRadius);
    }
    void operator()(const EllipticArc& s) const {
        fields(s.shapeStyle, s.shapeCenter, s.shapeHRadius, s.shapeVRadius, s.shapeStart,
               s.shapeEnd);
    }
    // The radius comes before the corners, which lets readKind share one branch between this kind
    // and Rectangle.
    void operator()(const RoundRec& s) const {
        fields(s.shapeStyle, s.shapeRadius, s.shapeUpperLeft, s.shapeLowerRight);
    }
    void operator()(const Text& s) const { fields(s.shapeStyle, s.shapeText); }
    // The one kind without a style of its own; readKind skips the style for it accordingly.
    void operator()(const Composite& s) const { fields(s.shapeSegments); }
    void operator()(const TextInEllipse& s) const { fields(s.shapeStyle, s.shapeText); }

  private:
    // The fold over the comma operator runs from left to right, so the order of the arguments is
    // the order in the file. The type of each argument selects the XmlForm that writes it.
    template <class... Fs>
    void fields(const Fs&... fs) const {
        (XmlForm<Fs>::write(sink_, fs), ...);
    }
    Xml::Sink& sink_;
};

// In the order in which the kinds are tested: a longer name before the names it begins with.
constexpr std::string_view kKindTests[] = {"TextInEllipse", "Text",      "RoundRec", "Rectangle",
                                           "Polygon",       "Points",    "Lines",    "EllipticArc",
                                           "Ellipse",       "Composite", "Circle",   "Arc"};

// Names the same kinds as kKindTests. A new kind belongs in both, and needs its own branch in
// readKind, where a kind without one would be read as a composite.
constexpr std::string_view kExpectedShape =
    "a shape element (Circle, Polygon, Lines, Points, Rectangle, Arc, Ellipse, EllipticArc, "
    "RoundRec, Text, Composite or TextInEllipse)";

ShapeStyle readStyle(Input& c) {
    return XmlForm<ShapeStyle>::fromXml(c);
}
double readNumber(Input& c) {
    return XmlForm<double>::fromXml(c);
}
Math::DoublePoint readPoint(Input& c) {
    return XmlForm<Math::DoublePoint>::fromXml(c);
}
PointList readPoints(Input& c) {
    return XmlForm<PointList>::fromXml(c);
}
std::string readText(Input& c) {
    return XmlForm<std::string>::fromXml(c);
}

// Counts the composites being read inside one another.
class Nesting {
  public:
    // The test comes before the increment because a constructor left by an exception gets no
    // destructor call, and the count would stay too high. Counting from 0 with a limit of 3,
    // composites entered at 0, 1 and 2 pass and a fourth inside them is refused, the same bound
    // that problem applies.
    Nesting(Xml::Source& source, pugi::xml_node element) : source_(source) {
        if (source_.shapeDepth >= Shape::kMaxCompositeNesting)
            Xml::failAt(Shape::compositesTooDeep(), element);
        ++source_.shapeDepth;
    }
    ~Nesting() { --source_.shapeDepth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    Xml::Source& source_;
};

// The fields of the kind, read in order from the element's children. Arguments are read in
// separate statements so that they come in file order.
Shape::Shape readKind(std::string_view kind, Input& c) {
    ShapeStyle s;
    if (kind != "Composite") s = readStyle(c);
    if (kind == "Circle") return {Circle{s, readNumber(c)}};
    if (kind == "Polygon") return {Polygon{s, readPoints(c)}};
    if (kind == "Lines") return {Lines{s, readPoints(c)}};
    if (kind == "Points") return {Points{s, readPoints(c)}};
    if (kind == "Text") return {Text{s, readText(c)}};
    if (kind == "TextInEllipse") return {TextInEllipse{s, readText(c)}};
    if (kind == "Rectangle" || kind == "RoundRec") {
        // Only RoundRec has a radius child. Reading one for a Rectangle would take a value that is
        // not there, so the 0.0 merely fills the variable and is not used.
        double radius = kind == "RoundRec" ? readNumber(c) : 0.0;
        Math::DoublePoint upperLeft = readPoint(c);
        Math::DoublePoint lowerRight = readPoint(c);
        if (kind == "Rectangle") return {Rectangle{s, upperLeft, lowerRight}};
        return {RoundRec{s, radius, upperLeft, lowerRight}};
    }
    if (kind == "Arc") {
        double radius = readNumber(c);
        double start = readNumber(c);
        double end = readNumber(c);
        // The centre is the last child, so it can be read inside the braces once the three numbers
        // have been taken.
        return {Arc{s, radius, start, end, readPoint(c)}};
    }
    if (kind == "Ellipse" || kind == "EllipticArc") {
        Math::DoublePoint centre = readPoint(c);
        double h = readNumber(c);
        double v = readNumber(c);
        if (kind == "Ellipse") return {Ellipse{s, centre, h, v}};
        double start = readNumber(c);
        return {EllipticArc{s, centre, h, v, start, readNumber(c)}};
    }
    // Only "Composite" gets this far. The guard lives until the return value is built, so
    // composites among the segments are read while this one is still counted.
    Nesting level(c.source(), c.owner());
    return {Composite{XmlForm<std::vector<Shape::Shape>>::fromXml(c)}};
}

}  // namespace

void XmlForm<Shape::Shape>::write(Xml::Sink& sink, const Shape::Shape& shape) {
    makeTag(sink, kindName(shape), [&] { std::visit(Children(sink), shape.kind); });
}

Shape::Shape XmlForm<Shape::Shape>::fromXml(Input& in) {
    pugi::xml_node e = Xml::nextElementByPrefix(in, kKindTests, kExpectedShape);
    // readKind compares whole names, so it gets the matching entry and not the element's own name,
    // which may be longer: "Circle2" is read as "Circle".
    std::string_view kind = Xml::matchingPrefix(e.name(), kKindTests);
    return Xml::readChildren(in, e, [kind](Input& c) { return readKind(kind, c); });
}

}  // namespace NetworkFile

namespace ShapeXml {

namespace {

bool finite(const Math::DoublePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool finite(const std::vector<Math::DoublePoint>& ps) {
    // An empty list counts as finite, so a polygon or line chain without points passes.
    return std::all_of(ps.begin(), ps.end(), [](const auto& p) { return finite(p); });
}

// The numbers of one kind are finite and its text can be stored; composites are left to the
// caller.
struct Storable {
    bool operator()(const Circle& s) const { return std::isfinite(s.shapeRadius); }
    bool operator()(const Polygon& s) const { return finite(s.shapePerimeter); }
    bool operator()(const Lines& s) const { return finite(s.shapePerimeter); }
    bool operator()(const Points& s) const { return finite(s.shapePoints); }
    bool operator()(const Rectangle& s) const {
        return finite(s.shapeUpperLeft) && finite(s.shapeLowerRight);
    }
    bool operator()(const Arc& s) const {
        return std::isfinite(s.shapeRadius) && std::isfinite(s.shapeStart) &&
               std::isfinite(s.shapeEnd) && finite(s.shapeCenter);
    }
    bool operator()(const Ellipse& s) const {
        return finite(s.shapeCenter) && std::isfinite(s.shapeHRadius) &&
               std::isfinite(s.shapeVRadius);
    }
    bool operator()(const EllipticArc& s) const {
        return finite(s.shapeCenter) && std::isfinite(s.shapeHRadius) &&
               std::isfinite(s.shapeVRadius) && std::isfinite(s.shapeStart) &&
               std::isfinite(s.shapeEnd);
    }
    bool operator()(const RoundRec& s) const {
        return std::isfinite(s.shapeRadius) && finite(s.shapeUpperLeft) &&
               finite(s.shapeLowerRight);
    }
    bool operator()(const Text& s) const { return Common::isStorableText(s.shapeText); }
    // True here only means that there is nothing to test at this level; problem goes through the
    // segments itself.
    bool operator()(const Composite&) const { return true; }
    bool operator()(const TextInEllipse& s) const { return Common::isStorableText(s.shapeText); }
};

// Returns the first problem met, going depth first through the segments in order. The depth is the
// number of composites around this shape.
std::optional<std::string> problem(const Shape::Shape& shape, int depth) {
    if (!std::visit(Storable{}, shape.kind)) {
        // Storable answers only yes or no. For the two text kinds it tests nothing but the text,
        // so the kind alone decides which message is true.
        if (std::holds_alternative<Text>(shape.kind) ||
            std::holds_alternative<TextInEllipse>(shape.kind))
            return "has a text that cannot be stored: " + TextForm::showString(shapeText(shape));
        return "has a " + kindName(shape) + " with a number that is not finite";
    }
    const auto* composite = std::get_if<Composite>(&shape.kind);
    if (!composite) return std::nullopt;
    // Tested for composites only, so a plain shape may still sit inside the deepest one allowed.
    // It comes before the loop and so also bounds the recursion.
    if (depth >= Shape::kMaxCompositeNesting)
        return "nests more than " + std::to_string(Shape::kMaxCompositeNesting) +
               " composites in one another";
    // An inner problem is handed up unchanged, without saying which segment it came from. An empty
    // composite has none.
    for (const Shape::Shape& segment : composite->shapeSegments)
        if (auto p = problem(segment, depth + 1)) return p;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> cannotWrite(const Shape::Shape& shape) {
    return problem(shape, 0);
}

}  // namespace ShapeXml
