// The toolkit side of shape drawing: carries out the draw steps of a shape or of a chain of
// line segments on a device context, with the options of each step applied around it.
#pragma once

#include <wx/dc.h>

#include <optional>
#include <string>
#include <vector>

#include "CommonIO.h"
#include "Math.h"
#include "Shape.h"

namespace Shape {

// Carries out draw steps on a device context. Each step's options apply over the pen, brush,
// font and text colour that the context had when the painter was made; a setting is handed to
// the context only when it differs from the one set last, so one painter can draw many shapes
// cheaply. The destructor gives the context back those settings.
class Painter {
  public:
    explicit Painter(wxDC& dc);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void draw(const DrawStep& step);
    void draw(const std::vector<DrawStep>& steps);
    // The extent of a text in the context's own font; no step's options apply to it.
    CommonIO::Size measure(const std::string& text);
    MeasureText measurer();
    wxDC& dc() { return dc_; }

  private:
    struct PenKey {
        std::optional<int> width;
        std::optional<Colors::Colour> colour;
        bool operator==(const PenKey&) const = default;
    };
    struct BrushKey {
        std::optional<BrushStyle> style;
        std::optional<Colors::Colour> colour;
        bool operator==(const BrushKey&) const = default;
    };
    struct FontKey {
        std::optional<FontFamily> family;
        std::optional<int> size;
        bool operator==(const FontKey&) const = default;
    };

    void apply(const ResolvedOptions& o);
    void setPen(const PenKey& key);
    void setBrush(const BrushKey& key);
    void setFont(const FontKey& key);
    void setTextColour(const std::optional<Colors::Colour>& colour);
    void drawPrimitive(const Primitive& p);
    void resynchronise();

    wxDC& dc_;
    wxPen basePen_;
    wxBrush baseBrush_;
    wxFont baseFont_;
    wxColour baseText_;
    PenKey pen_;
    BrushKey brush_;
    FontKey font_;
    std::optional<Colors::Colour> text_;
    bool forgetful_;  // a printer's context, whose own idea of its colour can be wrong
    std::vector<wxPoint> points_;  // reused by polygons
};

// Draws the shape with its centre at the node position pos (cm); the style's options come
// first, the caller's after them.
void logicalDraw(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
                 const Shape& shape, const DrawOptions& options = {});
void logicalDraw(const CommonIO::Size& ppi, Painter& painter, const Math::DoublePoint& pos,
                 const Shape& shape, const DrawOptions& options = {});

// A line between each two consecutive points (absolute, cm).
void logicalLineSegments(const CommonIO::Size& ppi, wxDC& dc,
                         const std::vector<Math::DoublePoint>& points,
                         const DrawOptions& options = {});
void logicalLineSegments(const CommonIO::Size& ppi, Painter& painter,
                         const std::vector<Math::DoublePoint>& points,
                         const DrawOptions& options = {});

}  // namespace Shape
