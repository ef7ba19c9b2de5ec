/*
 * Gives access to the fields of a shape, turns a shape into pixel draw steps, and prints and reads
 * its text form. All three work by visiting the variant Shape::kind. For drawing, StepBuilder
 * walks the shape, composites included, and appends primitives with their options to one flat
 * list, which resolveOptions can later reduce to final values. For text, forEachField gives
 * printer and reader the same names and order, and kKindNames, kKindReaders and the variant must
 * keep one common order.
 */
#include "Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "Common.h"
#include "Constants.h"

namespace Shape {

namespace {

using Common::Overloaded;

// In the order of the alternatives of Shape::kind, which is also the order in which a reader
// tries the kinds.
constexpr std::array<std::string_view, 12> kKindNames = {
    "Circle",  "Polygon",     "Lines",    "Points", "Rectangle", "Arc",
    "Ellipse", "EllipticArc", "RoundRec", "Text",   "Composite", "TextInEllipse"};
// Catches a kind added without a name, but not two names swapped; the order has to be kept by
// hand.
static_assert(kKindNames.size() == std::variant_size_v<decltype(Shape::kind)>);

// Being noreturn lets a branch that ends here stand in a function that must return a value or a
// reference. For shapeRadius the message ends in "Shape.shapeRadius".
[[noreturn]] void noField(const char* field) {
    throw Common::RuntimeError(std::string("No match in record selector Shape.") + field);
}

// The field of the kinds that have it, through get; the selector failure for the others.
template <class R, class Get>
R select(const Shape& s, const char* field, Get get) {
    // The result type is spelled out as R so that a reference stays a reference on its way through
    // std::visit.
    return std::visit(
        [&](const auto& k) -> R {
            // Decided at compile time for each kind: one that get has no overload for gets the
            // throwing branch.
            if constexpr (std::is_invocable_v<Get, decltype(k)>)
                return get(k);
            else
                noField(field);
        },
        s.kind);
}

}  // namespace

std::string kindName(const Shape& s) {
    return std::string(kKindNames[s.kind.index()]);
}

// Throws for a kind without a style of its own. The reference points into s and lives no longer
// than it.
const ShapeStyle& shapeStyle(const Shape& s) {
    return std::visit(
        [](const auto& k) -> const ShapeStyle& {
            if constexpr (requires { k.shapeStyle; })
                return k.shapeStyle;
            else
                noField("shapeStyle");
        },
        s.kind);
}

// For a RoundRec this is the radius of the corners, which may be negative; cornerRadius gives the
// meaning.
double shapeRadius(const Shape& s) {
    return select<double>(s, "shapeRadius",
                          Overloaded{[](const Circle& k) { return k.shapeRadius; },
                                     [](const Arc& k) { return k.shapeRadius; },
                                     [](const RoundRec& k) { return k.shapeRadius; }});
}

const std::vector<DoublePoint>& shapePerimeter(const Shape& s) {
    using R = const std::vector<DoublePoint>&;
    // The lambdas name R as their result, as here and below; without it they would return a copy
    // and the reference handed out would dangle.
    return select<R>(s, "shapePerimeter",
                     Overloaded{[](const Polygon& k) -> R { return k.shapePerimeter; },
                                [](const Lines& k) -> R { return k.shapePerimeter; }});
}

const std::vector<DoublePoint>& shapePoints(const Shape& s) {
    using R = const std::vector<DoublePoint>&;
    return select<R>(s, "shapePoints", [](const Points& k) -> R { return k.shapePoints; });
}

const DoublePoint& shapeUpperLeft(const Shape& s) {
    using R = const DoublePoint&;
    return select<R>(s, "shapeUpperLeft",
                     Overloaded{[](const Rectangle& k) -> R { return k.shapeUpperLeft; },
                                [](const RoundRec& k) -> R { return k.shapeUpperLeft; }});
}

const DoublePoint& shapeLowerRight(const Shape& s) {
    using R = const DoublePoint&;
    return select<R>(s, "shapeLowerRight",
                     Overloaded{[](const Rectangle& k) -> R { return k.shapeLowerRight; },
                                [](const RoundRec& k) -> R { return k.shapeLowerRight; }});
}

const DoublePoint& shapeCenter(const Shape& s) {
    using R = const DoublePoint&;
    return select<R>(s, "shapeCenter",
                     Overloaded{[](const Arc& k) -> R { return k.shapeCenter; },
                                [](const Ellipse& k) -> R { return k.shapeCenter; },
                                [](const EllipticArc& k) -> R { return k.shapeCenter; }});
}

double shapeHRadius(const Shape& s) {
    return select<double>(s, "shapeHRadius",
                          Overloaded{[](const Ellipse& k) { return k.shapeHRadius; },
                                     [](const EllipticArc& k) { return k.shapeHRadius; }});
}

double shapeVRadius(const Shape& s) {
    return select<double>(s, "shapeVRadius",
                          Overloaded{[](const Ellipse& k) { return k.shapeVRadius; },
                                     [](const EllipticArc& k) { return k.shapeVRadius; }});
}

// In degrees, as arcAngles takes a full turn to be 360.
double shapeStart(const Shape& s) {
    return select<double>(s, "shapeStart",
                          Overloaded{[](const Arc& k) { return k.shapeStart; },
                                     [](const EllipticArc& k) { return k.shapeStart; }});
}

double shapeEnd(const Shape& s) {
    return select<double>(s, "shapeEnd",
                          Overloaded{[](const Arc& k) { return k.shapeEnd; },
                                     [](const EllipticArc& k) { return k.shapeEnd; }});
}

const std::string& shapeText(const Shape& s) {
    using R = const std::string&;
    return select<R>(s, "shapeText",
                     Overloaded{[](const Text& k) -> R { return k.shapeText; },
                                [](const TextInEllipse& k) -> R { return k.shapeText; }});
}

const std::vector<Shape>& shapeSegments(const Shape& s) {
    using R = const std::vector<Shape>&;
    return select<R>(s, "shapeSegments", [](const Composite& k) -> R { return k.shapeSegments; });
}

ShapeStyle defaultShapeStyle() {
    // The values are positional, so they must follow the order of the members of ShapeStyle.
    return {1, Colors::licorice, Colors::nodeColor};
}

// A circle has no centre of its own; it is drawn around the position given to drawSteps.
Shape circle() {
    return {Circle{defaultShapeStyle(), Constants::kNODE_RADIUS}};
}

// Runs through the list from front to back and overwrites, so the last option of a sort wins: two
// pen colours leave the second. What no option mentions keeps the default of ResolvedOptions.
ResolvedOptions resolveOptions(const DrawOptions& options) {
    ResolvedOptions r;
    for (const DrawOption& o : options)
        std::visit(Overloaded{[&](const PenWidth& v) {
                                  // Limited on both sides, as a width read from text can be any
                                  // int, negative ones included.
                                  r.penWidth = std::clamp(v.width, -CommonIO::kPixelLimit,
                                                          CommonIO::kPixelLimit);
                              },
                              [&](const PenColour& v) { r.penColour = v.colour; },
                              [&](const BrushKind& v) { r.brushStyle = v.style; },
                              [&](const BrushColour& v) { r.brushColour = v.colour; },
                              [&](const TextColour& v) { r.textColour = v.colour; },
                              [&](const FontFamilyOption& v) { r.fontFamily = v.family; },
                              [&](const FontSize& v) { r.fontSize = v.points; }},
                   o);
    return r;
}

// The brush is solid for every style, so the fill shows unless a later option changes the brush.
DrawOptions style2options(const ShapeStyle& style) {
    return {PenWidth{style.styleStrokeWidth}, PenColour{style.styleStrokeColour},
            BrushKind{BrushStyle::Solid}, BrushColour{style.styleFill}};
}

// The order matters: b follows a and therefore overrides it when the options are resolved. a is
// taken by value, so the caller's list stays as it was.
DrawOptions operator+(DrawOptions a, const DrawOptions& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Brings the start within one turn and keeps the signed span. A span of a full turn or more gives
// two equal angles, which wxWidgets draws as a complete ellipse: 30 to 390 becomes 30 to 30.
std::pair<double, double> arcAngles(double start, double end) {
    constexpr double kTurn = 360.0;
    double span = end - start;
    // Also a span that is no number or infinite, which no reduction can keep.
    if (!(std::abs(span) < kTurn)) {
        // fmod of an infinite or NaN start would be NaN, so such a start becomes 0.
        double a = std::isfinite(start) ? std::fmod(start, kTurn) : 0.0;
        return {a, a};
    }
    // The start is finite here, since an infinite or NaN one makes the span fail the test above.
    double a = std::fmod(start, kTurn);
    if (a == start) return {start, end};  // within one turn: exactly as given
    // The end is rebuilt from the span instead of being reduced by itself: 710 to 730 becomes 350
    // to 370, where separate reduction would give 350 to 10 and turn the arc round.
    return {a, a + span};
}

double cornerRadius(double radius, const PixelRect& rect) {
    const double limit = CommonIO::kPixelLimit;
    // Tested first because every comparison with NaN is false and would let it through to the last
    // line.
    if (std::isnan(radius)) return 0.0;
    if (radius >= 0.0) return std::min(radius, limit);
    // The toolkit takes a negative radius as a part of the shorter side.
    double shorter = std::max(1, std::min(rect.width, rect.height));
    // Multiplied by the shorter side the result stays within the pixel limit: for a side of 50 the
    // lowest radius is -limit / 50. The max with 1 above keeps an empty rectangle from dividing by
    // zero.
    return std::max(radius, -limit / shorter);
}

// The corners may come in any order: (10, 20) and (4, 25) give left 4, top 20, width 6 and height
// 5.
PixelRect rectBetween(const Math::IntPoint& a, const Math::IntPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Centres the text on pos. The pixel extent is turned into centimetres, half of it is taken off
// the centre, and the corner is converted back to pixels once.
Math::IntPoint textTopLeft(const CommonIO::Size& ppi, const DoublePoint& pos,
                           const CommonIO::Size& extent) {
    DoublePoint size = CommonIO::screenToLogicalPoint(ppi, {extent.w, extent.h});
    return CommonIO::logicalToScreenPoint(ppi,
                                          Math::subtractDoublePoint(pos, Math::scale(0.5, size)));
}

// Joins neighbouring points without closing the line: three points give two steps. The points are
// absolute, not relative to a centre.
std::vector<DrawStep> lineSegmentSteps(const CommonIO::Size& ppi,
                                       const std::vector<DoublePoint>& points,
                                       const DrawOptions& options) {
    std::vector<DrawStep> steps;
    // Counting from 1 covers lists of no or one point, which give no steps; a bound of size() - 1
    // would wrap round on an empty list.
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back({DrawLine{CommonIO::logicalToScreenPoint(ppi, points[i - 1]),
                                  CommonIO::logicalToScreenPoint(ppi, points[i])},
                         options});
    return steps;
}

namespace {

// The visitor behind drawSteps, with one call operator for each kind. It holds only references, so
// it must not outlive the call that made it, and its const methods still append because steps is a
// reference.
struct StepBuilder {
    const CommonIO::Size& ppi;
    const DoublePoint& pos;
    const DrawOptions& caller;
    const MeasureText& measure;
    std::vector<DrawStep>& steps;

    // Moves a point relative to the centre to its absolute place, then to pixels.
    Math::IntPoint T(const DoublePoint& p) const {
        return CommonIO::logicalToScreenPoint(ppi, Math::translate(pos, p));
    }
    // Lengths go by the horizontal resolution in both directions, so a circle has a single pixel
    // radius.
    int length(double r) const { return CommonIO::logicalToScreenX(ppi, r); }
    // Both corners pass through T, so each radius follows the resolution of its own axis.
    // rectBetween sorts the corners, so a negative radius gives the same rectangle as a positive
    // one.
    PixelRect ellipseRect(const DoublePoint& c, double h, double v) const {
        return rectBetween(T({c.x - h, c.y - v}), T({c.x + h, c.y + v}));
    }
    // The caller's options follow the shape's style and so override it.
    void add(Primitive p, const ShapeStyle& style) const {
        steps.push_back({std::move(p), style2options(style) + caller});
    }
    // A text of any length is measured and drawn as far as it can be seen.
    void text(const ShapeStyle& style, const std::string& stored, bool inEllipse) const {
        const std::string t = Common::shownText(stored);
        CommonIO::Size extent = measure(t);
        // The extent is that of t before its quotes are taken off below, and it decides both the
        // place of the text and the size of the ellipse.
        Math::IntPoint tl = textTopLeft(ppi, pos, extent);
        // Added before the text so that it lies beneath it, with 5 pixels of margin on each side:
        // an extent of 40 by 12 at (100, 50) gives an ellipse 50 by 22 at (95, 45).
        if (inEllipse) add(DrawEllipse{{tl.x - 5, tl.y - 5, extent.w + 10, extent.h + 10}}, style);
        // A cut text has lost its closing quote already.
        bool cut = t != stored;
        // A cut text has only its opening quote left to lose, so one character is dropped; an
        // uncut one goes through removeQuotes.
        add(DrawText{cut && !t.empty() && t[0] == '"' ? t.substr(1) : Common::removeQuotes(t), tl},
            style);
    }

    void operator()(const Circle& k) const {
        add(DrawCircle{CommonIO::logicalToScreenPoint(ppi, pos), length(k.shapeRadius)},
            k.shapeStyle);
    }
    // The whole outline becomes a single step, which lets it be filled; Lines becomes one step for
    // each segment.
    void operator()(const Polygon& k) const {
        DrawPolygon p;
        for (const auto& q : k.shapePerimeter) p.points.push_back(T(q));
        add(std::move(p), k.shapeStyle);
    }
    void operator()(const Lines& k) const {
        // lineSegmentSteps does not know pos, so the points are moved to their absolute places
        // first.
        std::vector<DoublePoint> absolute;
        for (const auto& q : k.shapePerimeter) absolute.push_back(Math::translate(pos, q));
        // Bypasses add, so it has to join the style and the caller's options in the same order
        // itself.
        auto lines = lineSegmentSteps(ppi, absolute, style2options(k.shapeStyle) + caller);
        steps.insert(steps.end(), lines.begin(), lines.end());
    }
    void operator()(const Points& k) const {
        for (const auto& q : k.shapePoints) add(DrawPoint{T(q)}, k.shapeStyle);
    }
    void operator()(const Rectangle& k) const {
        add(DrawRectangle{rectBetween(T(k.shapeUpperLeft), T(k.shapeLowerRight))}, k.shapeStyle);
    }
    // Shared by both arc kinds, so that angles pass through arcAngles before they reach a step.
    void arc(const PixelRect& rect, double start, double end, const ShapeStyle& style) const {
        auto [a, b] = arcAngles(start, end);
        add(DrawEllipticArc{rect, a, b}, style);
    }
    void operator()(const Arc& k) const {
        Math::IntPoint c = T(k.shapeCenter);
        int r = length(k.shapeRadius);
        // The square around the centre: a centre of (100, 80) and a radius of 20 pixels give left
        // 80, top 60 and sides of 40.
        arc({c.x - r, c.y - r, 2 * r, 2 * r}, k.shapeStart, k.shapeEnd, k.shapeStyle);
    }
    void operator()(const Ellipse& k) const {
        add(DrawEllipse{ellipseRect(k.shapeCenter, k.shapeHRadius, k.shapeVRadius)}, k.shapeStyle);
    }
    void operator()(const EllipticArc& k) const {
        arc(ellipseRect(k.shapeCenter, k.shapeHRadius, k.shapeVRadius), k.shapeStart, k.shapeEnd,
            k.shapeStyle);
    }
    void operator()(const RoundRec& k) const {
        // Needed before the radius, because the bound on a negative radius depends on the shorter
        // side.
        PixelRect rect = rectBetween(T(k.shapeUpperLeft), T(k.shapeLowerRight));
        add(DrawRoundedRectangle{rect, cornerRadius(k.shapeRadius, rect)}, k.shapeStyle);
    }
    void operator()(const Text& k) const { text(k.shapeStyle, k.shapeText, false); }
    void operator()(const TextInEllipse& k) const { text(k.shapeStyle, k.shapeText, true); }
    // Segments share the composite's own pos and are added in list order, so later ones are
    // painted over earlier ones. A nested composite comes back to this operator and leaves no
    // trace of its own in the list.
    void operator()(const Composite& k) const {
        for (const Shape& segment : k.shapeSegments) std::visit(*this, segment.kind);
    }
};

}  // namespace

// Only the text kinds call measure; the other kinds are computed from the resolution and pos
// alone.
std::vector<DrawStep> drawSteps(const CommonIO::Size& ppi, const DoublePoint& pos, const Shape& s,
                                const DrawOptions& options, const MeasureText& measure) {
    std::vector<DrawStep> steps;
    std::visit(StepBuilder{ppi, pos, options, measure, steps}, s.kind);
    return steps;
}

// ---------------------------------------------------------------------------------------------
// Printed form and reader. One table of fields per record serves both directions, so the
// printer and the reader cannot disagree on names or order.

namespace {

using TextForm::Reader;

// Calls f(name, member) for each field of the record, in printed order.
template <class R, class F>
void forEachField(R& k, F&& f) {
    using T = std::remove_const_t<R>;
    // R is const when printing and mutable when reading, so const is removed before the types are
    // compared. The order of the calls is the text format itself: moving one changes what is
    // printed and what can be read back.
    if constexpr (std::is_same_v<T, ShapeStyle>) {
        f("styleStrokeWidth", k.styleStrokeWidth);
        f("styleStrokeColour", k.styleStrokeColour);
        f("styleFill", k.styleFill);
    } else if constexpr (std::is_same_v<T, Composite>) {
        f("shapeSegments", k.shapeSegments);
    } else {
        // Every kind but Composite begins with its style.
        f("shapeStyle", k.shapeStyle);
        if constexpr (std::is_same_v<T, Circle>) {
            f("shapeRadius", k.shapeRadius);
        } else if constexpr (std::is_same_v<T, Polygon> || std::is_same_v<T, Lines>) {
            f("shapePerimeter", k.shapePerimeter);
        } else if constexpr (std::is_same_v<T, Points>) {
            f("shapePoints", k.shapePoints);
        } else if constexpr (std::is_same_v<T, Rectangle>) {
            f("shapeUpperLeft", k.shapeUpperLeft);
            f("shapeLowerRight", k.shapeLowerRight);
        } else if constexpr (std::is_same_v<T, Arc>) {
            // The centre comes last here, while in Ellipse and EllipticArc it comes first after
            // the style.
            f("shapeRadius", k.shapeRadius);
            f("shapeStart", k.shapeStart);
            f("shapeEnd", k.shapeEnd);
            f("shapeCenter", k.shapeCenter);
        } else if constexpr (std::is_same_v<T, Ellipse>) {
            f("shapeCenter", k.shapeCenter);
            f("shapeHRadius", k.shapeHRadius);
            f("shapeVRadius", k.shapeVRadius);
        } else if constexpr (std::is_same_v<T, EllipticArc>) {
            f("shapeCenter", k.shapeCenter);
            f("shapeHRadius", k.shapeHRadius);
            f("shapeVRadius", k.shapeVRadius);
            f("shapeStart", k.shapeStart);
            f("shapeEnd", k.shapeEnd);
        } else if constexpr (std::is_same_v<T, RoundRec>) {
            f("shapeRadius", k.shapeRadius);
            f("shapeUpperLeft", k.shapeUpperLeft);
            f("shapeLowerRight", k.shapeLowerRight);
        } else {
            // A new kind without a branch of its own stops the build here instead of being taken
            // for a text.
            static_assert(std::is_same_v<T, Text> || std::is_same_v<T, TextInEllipse>);
            f("shapeText", k.shapeText);
        }
    }
}

// Printing appends to one buffer, so that a deep composite prints in linear time.
void printRecord(std::string& out, std::string_view name, const auto& record);
// Declared ahead because a composite makes the printers recursive: printShape, printRecord,
// printValue for the segments, and printShape again.
void printShape(std::string& out, const Shape& s);

void printValue(std::string& out, int n) {
    out += TextForm::showInt(n);
}
void printValue(std::string& out, double x) {
    out += TextForm::showDouble(x);
}
void printValue(std::string& out, const Colors::Colour& c) {
    out += Colors::show(c);
}
void printValue(std::string& out, const DoublePoint& p) {
    out += Math::show(p);
}
void printValue(std::string& out, const std::string& text) {
    out += TextForm::showString(text);
}
void printValue(std::string& out, const ShapeStyle& style) {
    printRecord(out, "ShapeStyle", style);
}
void printValue(std::string& out, const Shape& s) {
    printShape(out, s);
}

// Elements are separated by a bare comma, unlike the fields of a record, which get a comma and a
// space. An empty vector prints as "[]".
template <class T>
void printValue(std::string& out, const std::vector<T>& xs) {
    out += '[';
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) out += ',';
        printValue(out, xs[i]);
    }
    out += ']';
}

// Gives, for example, "Lines {shapeStyle = ShapeStyle {...}, shapePerimeter = [...]}". The generic
// lambda picks the printValue overload by the type of each field.
void printRecord(std::string& out, std::string_view name, const auto& record) {
    out += name;
    out += " {";
    bool first = true;
    forEachField(record, [&](std::string_view field, const auto& value) {
        if (!first) out += ", ";
        first = false;
        out += field;
        out += " = ";
        printValue(out, value);
    });
    out += '}';
}

void printShape(std::string& out, const Shape& s) {
    // The variant's index chooses the name, which ties the printed word to the order of
    // kKindNames.
    std::visit([&](const auto& k) { printRecord(out, kKindNames[s.kind.index()], k); }, s.kind);
}

// These overloads mirror those of printValue; a field type needs one in each set.
void readValue(Reader& r, int& n) {
    n = r.readInt();
}
void readValue(Reader& r, double& x) {
    x = r.readDouble();
}
void readValue(Reader& r, Colors::Colour& c) {
    c = Colors::readColour(r);
}
void readValue(Reader& r, DoublePoint& p) {
    p = Math::readDoublePoint(r);
}
void readValue(Reader& r, std::string& text) {
    text = r.readString();
}
void readValue(Reader& r, ShapeStyle& style) {
    style = readShapeStyle(r);
}

// T must be default-constructible, as the element is made first and then filled by its readValue.
template <class T>
void readValue(Reader& r, std::vector<T>& xs) {
    xs = r.list([](Reader& r) {
        T x;
        readValue(r, x);
        return x;
    });
}

// "{", the fields in their order with "," between them, "}"; each field committed once its
// name has matched.
template <class R>
R readFields(Reader& r) {
    // Fields are filled one after another, and a failure leaves by exception, so a partly read
    // record is never returned.
    R record;
    r.isWord("{");
    bool first = true;
    forEachField(record, [&](std::string_view field, auto& value) {
        if (!first) r.isWord(",");
        first = false;
        r.field(field, [&](Reader& r) { readValue(r, value); });
    });
    r.isWord("}");
    return record;
}

// Gives each kind's reader the same signature, so that their addresses fit in one table.
template <class K>
Shape readKind(Reader& r) {
    return Shape{readFields<K>(r)};
}

// Declared ahead because readComposite reads its segments through it, and it reaches readComposite
// through readAnyKind.
Shape readShapeAt(Reader& r, int composites);

// The segments of a composite inside `composites` others: the record read like the others,
// with the depth counted in place of bracket levels.
Shape readComposite(Reader& r, int composites) {
    // composites counts the enclosing ones and is 0 for the outermost. With a limit of 3, depths
    // 0, 1 and 2 are read and the composite at depth 3 fails before its brace, which bounds the
    // recursion.
    if (composites >= kMaxCompositeNesting)
        throw TextForm::ParseFailure(compositesTooDeep(), true, true);
    Composite k;
    r.isWord("{");
    k.shapeSegments = r.field("shapeSegments", [&](Reader& r) {
        return r.list([&](Reader& r) { return readShapeAt(r, composites + 1); }, 0);
    });
    r.isWord("}");
    return Shape{std::move(k)};
}

// In the order of kKindNames; a composite has its own reader.
using KindReader = Shape (*)(Reader&);
// The null entry keeps the later indices in step with kKindNames. It must never be called;
// readAnyKind branches on kCompositeKind before it uses the table.
constexpr std::array<KindReader, 12> kKindReaders = {
    readKind<Circle>,    readKind<Polygon>, readKind<Lines>,   readKind<Points>,
    readKind<Rectangle>, readKind<Arc>,     readKind<Ellipse>, readKind<EllipticArc>,
    readKind<RoundRec>,  readKind<Text>,    nullptr,           readKind<TextInEllipse>};
constexpr std::size_t kCompositeKind = 10;
// Stops the build if a change to the names moves Composite away from the index used for the branch
// and the null entry.
static_assert(kKindNames[kCompositeKind] == "Composite");

// The kinds have distinct names, so only the kind named by the next word can apply: trying the
// others would fail on their name. Choosing by the word keeps the reader linear.
Shape readAnyKind(Reader& r, int composites) {
    if (r.atEnd()) r.fail("ran out of input");
    std::string_view word = r.peekText();
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        // The whole word is compared, so "TextInEllipse" is not taken for "Text" and the order of
        // the names does not matter here.
        if (word != kKindNames[i]) continue;
        auto shape = r.attempt([&](Reader& r) {
            // Takes the kind's name, which peekText only looked at; the record readers start at
            // the brace.
            r.word();
            return i == kCompositeKind ? readComposite(r, composites) : kKindReaders[i](r);
        });
        if (shape) return std::move(*shape);
        // No other kind bears this name, so the search ends and the general failure below is
        // raised.
        break;
    }
    r.fail("failed to parse any of the possible choices");
}

// Reads one shape at the given depth and adds to a failure what was expected. Each enclosing shape
// adds its own line as the exception passes through, except for the depth failure, which gets it
// once.
Shape readShapeAt(Reader& r, int composites) {
    try {
        return readAnyKind(r, composites);
    } catch (TextForm::ParseFailure& e) {
        // The depth limit cuts through every enclosing shape; saying so once is enough.
        if (!(e.tooDeep() && e.message().ends_with(kExpectedShape)))
            e.appendToMessage(kExpectedShape);
        // Throws the same object on; e is a reference, so the added text goes with it.
        throw;
    }
}

}  // namespace

std::string show(const ShapeStyle& style) {
    std::string out;
    printValue(out, style);
    return out;
}

std::string show(const Shape& shape) {
    std::string out;
    printShape(out, shape);
    return out;
}

// Serves callers that read a style alone as well as the shapeStyle field inside a shape, through
// readValue.
ShapeStyle readShapeStyle(TextForm::Reader& r) {
    r.isWord("ShapeStyle");
    return readFields<ShapeStyle>(r);
}

std::string compositesTooDeep() {
    return "Shapes nested too deep: more than " + std::to_string(kMaxCompositeNesting) +
           " composites in one another";
}

// Starts with no enclosing composite.
Shape readShape(TextForm::Reader& r) {
    return readShapeAt(r, 0);
}

}  // namespace Shape
