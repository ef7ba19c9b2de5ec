#include "Shape.h"

#include <algorithm>
#include <cstdlib>

#include "Common.h"
#include "Constants.h"

namespace Shape {

namespace {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

[[noreturn]] void noField(const char* field) {
    throw Common::RuntimeError(std::string("No match in record selector Shape.") + field);
}

// The field of the kinds that have it, through get; the selector failure for the others.
template <class R, class Get>
R select(const Shape& s, const char* field, Get get) {
    return std::visit(
        [&](const auto& k) -> R {
            if constexpr (std::is_invocable_v<Get, decltype(k)>)
                return get(k);
            else
                noField(field);
        },
        s.kind);
}

}  // namespace

std::string kindName(const Shape& s) {
    static const char* const names[] = {"Circle",    "Polygon", "Lines",     "Points",
                                        "Rectangle", "Arc",     "Ellipse",   "EllipticArc",
                                        "RoundRec",  "Text",    "Composite", "TextInEllipse"};
    return names[s.kind.index()];
}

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

double shapeRadius(const Shape& s) {
    return select<double>(s, "shapeRadius",
                          Overloaded{[](const Circle& k) { return k.shapeRadius; },
                                     [](const Arc& k) { return k.shapeRadius; },
                                     [](const RoundRec& k) { return k.shapeRadius; }});
}

const std::vector<DoublePoint>& shapePerimeter(const Shape& s) {
    using R = const std::vector<DoublePoint>&;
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
    return {1, Colors::licorice, Colors::nodeColor};
}

Shape circle() {
    return {Circle{defaultShapeStyle(), Constants::kNODE_RADIUS}};
}

ResolvedOptions resolveOptions(const DrawOptions& options) {
    ResolvedOptions r;
    for (const DrawOption& o : options)
        std::visit(Overloaded{[&](const PenWidth& v) { r.penWidth = v.width; },
                              [&](const PenColour& v) { r.penColour = v.colour; },
                              [&](const BrushKind& v) { r.brushStyle = v.style; },
                              [&](const BrushColour& v) { r.brushColour = v.colour; },
                              [&](const TextColour& v) { r.textColour = v.colour; },
                              [&](const FontFamilyOption& v) { r.fontFamily = v.family; },
                              [&](const FontSize& v) { r.fontSize = v.points; }},
                   o);
    return r;
}

DrawOptions style2options(const ShapeStyle& style) {
    return {PenWidth{style.styleStrokeWidth}, PenColour{style.styleStrokeColour},
            BrushKind{BrushStyle::Solid}, BrushColour{style.styleFill}};
}

DrawOptions operator+(DrawOptions a, const DrawOptions& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

PixelRect rectBetween(const Math::IntPoint& a, const Math::IntPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Math::IntPoint textTopLeft(const CommonIO::Size& ppi, const DoublePoint& pos,
                           const CommonIO::Size& extent) {
    DoublePoint size = CommonIO::screenToLogicalPoint(ppi, {extent.w, extent.h});
    return CommonIO::logicalToScreenPoint(ppi,
                                          Math::subtractDoublePoint(pos, Math::scale(0.5, size)));
}

std::vector<DrawStep> lineSegmentSteps(const CommonIO::Size& ppi,
                                       const std::vector<DoublePoint>& points,
                                       const DrawOptions& options) {
    std::vector<DrawStep> steps;
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back({DrawLine{CommonIO::logicalToScreenPoint(ppi, points[i - 1]),
                                  CommonIO::logicalToScreenPoint(ppi, points[i])},
                         options});
    return steps;
}

namespace {

struct StepBuilder {
    const CommonIO::Size& ppi;
    const DoublePoint& pos;
    const DrawOptions& caller;
    const MeasureText& measure;
    std::vector<DrawStep>& steps;

    Math::IntPoint T(const DoublePoint& p) const {
        return CommonIO::logicalToScreenPoint(ppi, Math::translate(pos, p));
    }
    int length(double r) const { return CommonIO::logicalToScreenX(ppi, r); }
    PixelRect ellipseRect(const DoublePoint& c, double h, double v) const {
        return rectBetween(T({c.x - h, c.y - v}), T({c.x + h, c.y + v}));
    }
    void add(Primitive p, const ShapeStyle& style) const {
        steps.push_back({std::move(p), style2options(style) + caller});
    }
    void text(const ShapeStyle& style, const std::string& t, bool inEllipse) const {
        CommonIO::Size extent = measure(t);
        Math::IntPoint tl = textTopLeft(ppi, pos, extent);
        if (inEllipse) add(DrawEllipse{{tl.x - 5, tl.y - 5, extent.w + 10, extent.h + 10}}, style);
        add(DrawText{Common::removeQuotes(t), tl}, style);
    }

    void operator()(const Circle& k) const {
        add(DrawCircle{CommonIO::logicalToScreenPoint(ppi, pos), length(k.shapeRadius)},
            k.shapeStyle);
    }
    void operator()(const Polygon& k) const {
        DrawPolygon p;
        for (const auto& q : k.shapePerimeter) p.points.push_back(T(q));
        add(std::move(p), k.shapeStyle);
    }
    void operator()(const Lines& k) const {
        std::vector<DoublePoint> absolute;
        for (const auto& q : k.shapePerimeter) absolute.push_back(Math::translate(pos, q));
        auto lines = lineSegmentSteps(ppi, absolute, style2options(k.shapeStyle) + caller);
        steps.insert(steps.end(), lines.begin(), lines.end());
    }
    void operator()(const Points& k) const {
        for (const auto& q : k.shapePoints) add(DrawPoint{T(q)}, k.shapeStyle);
    }
    void operator()(const Rectangle& k) const {
        add(DrawRectangle{rectBetween(T(k.shapeUpperLeft), T(k.shapeLowerRight))}, k.shapeStyle);
    }
    void operator()(const Arc& k) const {
        Math::IntPoint c = T(k.shapeCenter);
        int r = length(k.shapeRadius);
        add(DrawEllipticArc{{c.x - r, c.y - r, 2 * r, 2 * r}, k.shapeStart, k.shapeEnd},
            k.shapeStyle);
    }
    void operator()(const Ellipse& k) const {
        add(DrawEllipse{ellipseRect(k.shapeCenter, k.shapeHRadius, k.shapeVRadius)}, k.shapeStyle);
    }
    void operator()(const EllipticArc& k) const {
        add(DrawEllipticArc{ellipseRect(k.shapeCenter, k.shapeHRadius, k.shapeVRadius),
                            k.shapeStart, k.shapeEnd},
            k.shapeStyle);
    }
    void operator()(const RoundRec& k) const {
        add(DrawRoundedRectangle{rectBetween(T(k.shapeUpperLeft), T(k.shapeLowerRight)),
                                 k.shapeRadius},
            k.shapeStyle);
    }
    void operator()(const Text& k) const { text(k.shapeStyle, k.shapeText, false); }
    void operator()(const TextInEllipse& k) const { text(k.shapeStyle, k.shapeText, true); }
    void operator()(const Composite& k) const {
        for (const Shape& segment : k.shapeSegments) std::visit(*this, segment.kind);
    }
};

}  // namespace

std::vector<DrawStep> drawSteps(const CommonIO::Size& ppi, const DoublePoint& pos, const Shape& s,
                                const DrawOptions& options, const MeasureText& measure) {
    std::vector<DrawStep> steps;
    std::visit(StepBuilder{ppi, pos, options, measure, steps}, s.kind);
    return steps;
}

}  // namespace Shape
