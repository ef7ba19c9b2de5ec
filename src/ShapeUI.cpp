#include "ShapeUI.h"

#include <wx/brush.h>
#include <wx/dcprint.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "ColorsUI.h"
#include "Common.h"

namespace Shape {

namespace {

using Common::Overloaded;

wxPoint at(const Math::IntPoint& p) {
    return {p.x, p.y};
}

}  // namespace

Painter::Painter(wxDC& dc)
    : dc_(dc),
      basePen_(dc.GetPen()),
      baseBrush_(dc.GetBrush()),
      baseFont_(dc.GetFont()),
      baseText_(dc.GetTextForeground()),
      forgetful_(dc.IsKindOf(wxCLASSINFO(wxPrinterDC))) {}

Painter::~Painter() {
    setPen({});
    setBrush({});
    setFont({});
    setTextColour(std::nullopt);
}

void Painter::setPen(const PenKey& key) {
    if (key == pen_) return;
    pen_ = key;
    if (key == PenKey{}) {
        if (basePen_.IsOk()) dc_.SetPen(basePen_);
        return;
    }
    wxPen pen = basePen_.IsOk() ? basePen_ : *wxBLACK_PEN;
    if (key.width) pen.SetWidth(*key.width);
    if (key.colour) pen.SetColour(Colors::wxcolor(*key.colour));
    dc_.SetPen(pen);
}

void Painter::setBrush(const BrushKey& key) {
    if (key == brush_) return;
    brush_ = key;
    if (key == BrushKey{}) {
        if (baseBrush_.IsOk()) dc_.SetBrush(baseBrush_);
        return;
    }
    wxBrush brush = baseBrush_.IsOk() ? baseBrush_ : *wxWHITE_BRUSH;
    if (key.colour) brush.SetColour(Colors::wxcolor(*key.colour));
    if (key.style)
        brush.SetStyle(*key.style == BrushStyle::Solid ? wxBRUSHSTYLE_SOLID
                                                       : wxBRUSHSTYLE_TRANSPARENT);
    dc_.SetBrush(brush);
}

void Painter::setFont(const FontKey& key) {
    if (key == font_) return;
    font_ = key;
    if (key == FontKey{}) {
        if (baseFont_.IsOk()) dc_.SetFont(baseFont_);
        return;
    }
    wxFont font = baseFont_.IsOk() ? baseFont_ : *wxNORMAL_FONT;
    if (key.family) font.SetFamily(wxFONTFAMILY_DEFAULT);
    if (key.size) font.SetPointSize(*key.size);
    dc_.SetFont(font);
}

void Painter::setTextColour(const std::optional<Colors::Colour>& colour) {
    if (colour == text_) return;
    text_ = colour;
    dc_.SetTextForeground(colour ? Colors::wxcolor(*colour) : baseText_);
}

void Painter::apply(const ResolvedOptions& o) {
    setPen({o.penWidth, o.penColour});
    setBrush({o.brushStyle, o.brushColour});
    setFont({o.fontFamily, o.fontSize});
    setTextColour(o.textColour);
}

CommonIO::Size Painter::measure(const std::string& text) {
    setFont({});
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(wxString::FromUTF8(text), &w, &h);
    return {w, h};
}

MeasureText Painter::measurer() {
    return [this](const std::string& text) { return measure(text); };
}

void Painter::drawPrimitive(const Primitive& p) {
    std::visit(
        Overloaded{
            [&](const DrawCircle& c) { dc_.DrawCircle(at(c.centre), c.radius); },
            [&](const DrawPolygon& c) {
                if (c.points.empty()) return;
                points_.clear();
                for (const auto& q : c.points) points_.push_back(at(q));
                dc_.DrawPolygon(static_cast<int>(points_.size()), points_.data());
            },
            [&](const DrawLine& c) { dc_.DrawLine(at(c.from), at(c.to)); },
            [&](const DrawPoint& c) { dc_.DrawPoint(at(c.at)); },
            [&](const DrawRectangle& c) {
                dc_.DrawRectangle(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
            },
            [&](const DrawEllipse& c) {
                dc_.DrawEllipse(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
            },
            [&](const DrawEllipticArc& c) {
                // The toolkit scales a unit circle to the rectangle: a flat one leaves the context
                // unable to draw anything more, and there is nothing to see of it.
                if (c.rect.width == 0 || c.rect.height == 0) return;
                dc_.DrawEllipticArc(c.rect.left, c.rect.top, c.rect.width, c.rect.height, c.start,
                                    c.end);
            },
            [&](const DrawRoundedRectangle& c) {
                dc_.DrawRoundedRectangle(c.rect.left, c.rect.top, c.rect.width, c.rect.height,
                                         c.radius);
            },
            [&](const DrawText& c) { dc_.DrawText(wxString::FromUTF8(c.text), at(c.topLeft)); }},
        p);
}

// A printer's context keeps one colour for its pen, brush and text that it believes is set, and
// skips setting a colour equal to it; but its ellipses give the drawing state back without
// telling it, and it may start without a pen, so a text could come out in a node's fill and a line
// in the colour of the last text. A pen of another colour and then the pen itself make what it
// believes and what it draws with agree again before each step.
void Painter::resynchronise() {
    wxPen pen = dc_.GetPen().IsOk() ? dc_.GetPen() : *wxBLACK_PEN;
    wxPen other(pen);
    const wxColour c = pen.GetColour();
    other.SetColour(c.Red() ^ 0xFF, c.Green(), c.Blue());
    dc_.SetPen(other);
    dc_.SetPen(pen);
}

void Painter::draw(const DrawStep& step) {
    apply(resolveOptions(step.options));
    if (forgetful_) resynchronise();
    drawPrimitive(step.primitive);
}

void Painter::draw(const std::vector<DrawStep>& steps) {
    for (const DrawStep& step : steps) draw(step);
}

void logicalDraw(const CommonIO::Size& ppi, Painter& painter, const Math::DoublePoint& pos,
                 const Shape& shape, const DrawOptions& options) {
    painter.draw(drawSteps(ppi, pos, shape, options, painter.measurer()));
}

void logicalDraw(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
                 const Shape& shape, const DrawOptions& options) {
    Painter painter(dc);
    logicalDraw(ppi, painter, pos, shape, options);
}

void logicalLineSegments(const CommonIO::Size& ppi, Painter& painter,
                         const std::vector<Math::DoublePoint>& points, const DrawOptions& options) {
    painter.draw(lineSegmentSteps(ppi, points, options));
}

void logicalLineSegments(const CommonIO::Size& ppi, wxDC& dc,
                         const std::vector<Math::DoublePoint>& points, const DrawOptions& options) {
    Painter painter(dc);
    logicalLineSegments(ppi, painter, points, options);
}

}  // namespace Shape
