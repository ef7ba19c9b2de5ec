#include "ShapeUI.h"

#include <pango/pangocairo.h>
#include <wx/brush.h>
#include <wx/dcprint.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <array>
#include <cmath>

#include "ColorsUI.h"
#include "Common.h"

namespace Shape {

namespace {

using Common::Overloaded;

wxPoint at(const Math::IntPoint& p) {
    return {p.x, p.y};
}

// The cairo context under the device context, when it draws through one.
cairo_t* cairoOf(wxDC& dc) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

}  // namespace

TextLayouts::~TextLayouts() {
    clear();
    if (context_) g_object_unref(context_);
}

void TextLayouts::clear() {
    for (auto& [text, layout] : layouts_)
        if (layout) g_object_unref(layout);
    layouts_.clear();
}

// As the context's own text drawing does: the text as the toolkit's string gives it back, the
// font's description and attributes.
PangoLayout* TextLayouts::layoutOf(const std::string& text) {
    auto [it, added] = layouts_.try_emplace(text, nullptr);
    if (!added) return it->second;
    const wxString shown = wxString::FromUTF8(text);
    const wxScopedCharBuffer bytes = shown.utf8_str();
    if (bytes.length() == 0) return nullptr;
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font_.GetNativeFontInfo()->description);
    pango_layout_set_text(layout, bytes.data(), static_cast<int>(bytes.length()));
    font_.GTKSetPangoAttrs(layout);
    return it->second = layout;
}

bool TextLayouts::prepare(wxDC& dc, const std::string& text) {
    cairo_t* cr = cairoOf(dc);
    const wxFont& font = dc.GetFont();
    if (!cr || !font.IsOk() || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
        text.find('\n') != std::string::npos)
        return false;
    if (!context_) context_ = pango_cairo_create_context(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    std::array<double, 4> scale{m.xx, m.yx, m.xy, m.yy};
    if (cr != cairo_ || scale != scale_) {
        // Another context or scale may lay texts out otherwise; the layouts follow.
        pango_cairo_update_context(cr, context_);
        cairo_ = cr;
        scale_ = scale;
    }
    // Comparing fonts by value costs a text extent: the font's description says what counts.
    if (font.GetRefData() != font_.GetRefData()) {
        bool same = font_.IsOk() &&
                    pango_font_description_equal(font.GetNativeFontInfo()->description,
                                                 font_.GetNativeFontInfo()->description) &&
                    font.GetUnderlined() == font_.GetUnderlined() &&
                    font.GetStrikethrough() == font_.GetStrikethrough();
        if (!same) clear();
        font_ = font;
    }
    if (layouts_.size() >= kMaxLayouts) clear();
    return true;
}

bool TextLayouts::draw(wxDC& dc, const std::string& text, const wxPoint& at) {
    if (!prepare(dc, text)) return false;
    auto* cr = static_cast<cairo_t*>(cairo_);
    PangoLayout* layout = layoutOf(text);
    if (!layout) return true;
    wxColour c = dc.GetTextForeground();
    cairo_set_source_rgba(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0,
                          c.Alpha() / 255.0);
    cairo_move_to(cr, at.x, at.y);
    pango_cairo_show_layout(cr, layout);
    return true;
}

// The toolkit rounds the layout's logical size up to whole pixels.
std::optional<CommonIO::Size> TextLayouts::measure(wxDC& dc, const std::string& text) {
    if (text.empty() || !prepare(dc, text)) return std::nullopt;
    PangoLayout* layout = layoutOf(text);
    if (!layout) return std::nullopt;
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return CommonIO::Size{static_cast<int>(std::ceil(w / static_cast<double>(PANGO_SCALE))),
                          static_cast<int>(std::ceil(h / static_cast<double>(PANGO_SCALE)))};
}

Painter::Painter(wxDC& dc, TextLayouts* layouts)
    : dc_(dc),
      basePen_(dc.GetPen()),
      baseBrush_(dc.GetBrush()),
      baseFont_(dc.GetFont()),
      baseText_(dc.GetTextForeground()),
      forgetful_(dc.IsKindOf(wxCLASSINFO(wxPrinterDC))),
      layouts_(layouts ? layouts : &ownLayouts_) {
    layouts_->restart();
}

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
    if (!forgetful_)
        if (auto size = layouts_->measure(dc_, text)) return *size;
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(wxString::FromUTF8(text), &w, &h);
    return {w, h};
}

MeasureText Painter::measurer() {
    return [this](const std::string& text) { return measure(text); };
}

void Painter::drawPrimitive(const Primitive& p) {
    std::visit(Overloaded{[&](const DrawCircle& c) { dc_.DrawCircle(at(c.centre), c.radius); },
                          [&](const DrawPolygon& c) {
                              if (c.points.empty()) return;
                              points_.clear();
                              for (const auto& q : c.points) points_.push_back(at(q));
                              dc_.DrawPolygon(static_cast<int>(points_.size()), points_.data());
                          },
                          [&](const DrawLine& c) { dc_.DrawLine(at(c.from), at(c.to)); },
                          [&](const DrawPoint& c) { dc_.DrawPoint(at(c.at)); },
                          [&](const DrawRectangle& c) {
                              dc_.DrawRectangle(c.rect.left, c.rect.top, c.rect.width,
                                                c.rect.height);
                          },
                          [&](const DrawEllipse& c) {
                              dc_.DrawEllipse(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
                          },
                          [&](const DrawEllipticArc& c) {
                              // The toolkit scales a unit circle to the rectangle: a flat one
                              // leaves the context unable to draw anything more, and there is
                              // nothing to see of it.
                              if (c.rect.width == 0 || c.rect.height == 0) return;
                              dc_.DrawEllipticArc(c.rect.left, c.rect.top, c.rect.width,
                                                  c.rect.height, c.start, c.end);
                          },
                          [&](const DrawRoundedRectangle& c) {
                              dc_.DrawRoundedRectangle(c.rect.left, c.rect.top, c.rect.width,
                                                       c.rect.height, c.radius);
                          },
                          [&](const DrawText& c) { drawText(c.text, at(c.topLeft)); }},
               p);
}

// A printer's context goes its own way: its drawing state must see every text.
void Painter::drawText(const std::string& text, const wxPoint& topLeft) {
    if (forgetful_ || !layouts_->draw(dc_, text, topLeft))
        dc_.DrawText(wxString::FromUTF8(text), topLeft);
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

bool Painter::hasPaths() const {
    return !forgetful_ && dc_.GetGraphicsContext() != nullptr;
}

// The path holds what the context's own call for each step would stroke or fill: a segment;
// an ellipse in its rectangle (a circle in its square); a polygon closed back to its start.
void Painter::drawPath(const std::vector<DrawStep>& steps) {
    wxGraphicsContext* gc = forgetful_ ? nullptr : dc_.GetGraphicsContext();
    if (steps.empty()) return;
    const Primitive& first = steps.front().primitive;
    bool lines = std::holds_alternative<DrawLine>(first);
    bool shapes = std::holds_alternative<DrawCircle>(first) ||
                  std::holds_alternative<DrawEllipse>(first) ||
                  std::holds_alternative<DrawPolygon>(first);
    if (!gc || (!lines && !shapes)) return draw(steps);
    apply(resolveOptions(steps.front().options));
    wxGraphicsPath path = gc->CreatePath();
    for (const DrawStep& step : steps)
        std::visit(Overloaded{[&](const DrawLine& c) {
                                  path.MoveToPoint(c.from.x, c.from.y);
                                  path.AddLineToPoint(c.to.x, c.to.y);
                              },
                              [&](const DrawCircle& c) {
                                  path.AddEllipse(c.centre.x - c.radius, c.centre.y - c.radius,
                                                  2 * c.radius, 2 * c.radius);
                              },
                              [&](const DrawEllipse& c) {
                                  path.AddEllipse(c.rect.left, c.rect.top, c.rect.width,
                                                  c.rect.height);
                              },
                              [&](const DrawPolygon& c) {
                                  if (c.points.empty()) return;
                                  path.MoveToPoint(c.points[0].x, c.points[0].y);
                                  for (std::size_t i = 1; i < c.points.size(); ++i)
                                      path.AddLineToPoint(c.points[i].x, c.points[i].y);
                                  if (c.points.back() != c.points.front())
                                      path.AddLineToPoint(c.points[0].x, c.points[0].y);
                                  path.CloseSubpath();
                              },
                              [](const auto&) {}},
                   step.primitive);
    if (lines)
        gc->StrokePath(path);
    else
        gc->DrawPath(path, wxODDEVEN_RULE);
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
