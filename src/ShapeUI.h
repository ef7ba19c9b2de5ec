// The toolkit side of shape drawing: carries out the draw steps of a shape or of a chain of
// line segments on a device context, with the options of each step applied around it.
#pragma once

#include <wx/dc.h>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CommonIO.h"
#include "Math.h"
#include "Shape.h"

namespace Shape {

// Pango layouts of the texts drawn on contexts that draw through cairo, kept so that a text is
// laid out once rather than at every drawing of it (laying out costs far more than showing).
// A text is shown exactly as the context's own text drawing shows it. Holds one font: another
// font starts afresh.
class TextLayouts {
  public:
    TextLayouts() = default;
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    // Draws one line of text with its top left at the point, in the context's font and text
    // colour; false, with nothing drawn, where the context does not draw text through cairo
    // as plain lines.
    bool draw(wxDC& dc, const std::string& text, const wxPoint& at);
    // The extent of one line of text in the context's font, as the context's own measure gives
    // it, from the layout that draws it; nothing where draw would draw nothing or return false.
    std::optional<CommonIO::Size> measure(wxDC& dc, const std::string& text);
    // The next draw brings the layouts in line with its context, whose scale or font options
    // may have changed since the last.
    void restart() { cairo_ = nullptr; }

  private:
    static constexpr std::size_t kMaxLayouts = 100000;
    void clear();
    // Brings the layouts in line with the context's cairo context, scale and font; false where
    // the context does not draw the text through cairo.
    bool prepare(wxDC& dc, const std::string& text);
    PangoLayout* layoutOf(const std::string& text);
    PangoContext* context_ = nullptr;
    void* cairo_ = nullptr;          // the cairo context the layouts were last brought in line with
    std::array<double, 4> scale_{};  // and the linear part of its matrix then
    wxFont font_;
    std::unordered_map<std::string, PangoLayout*> layouts_;  // null: nothing to draw
};

// Carries out draw steps on a device context. Each step's options apply over the pen, brush,
// font and text colour that the context had when the painter was made; a setting is handed to
// the context only when it differs from the one set last, so one painter can draw many shapes
// cheaply. The destructor gives the context back those settings.
class Painter {
  public:
    // Texts are laid out through layouts when given (kept by the caller), else through the
    // painter's own.
    explicit Painter(wxDC& dc, TextLayouts* layouts = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void draw(const DrawStep& step);
    void draw(const std::vector<DrawStep>& steps);
    // Steps of one kind with the options of the first, as one path where the context has paths
    // and the kind is a line, circle, ellipse or polygon (overlaps painted once); else in turn.
    void drawPath(const std::vector<DrawStep>& steps);
    // The context draws paths.
    bool hasPaths() const;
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
    void drawText(const std::string& text, const wxPoint& topLeft);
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
    bool forgetful_;               // a printer's context, whose own idea of its colour can be wrong
    std::vector<wxPoint> points_;  // reused by polygons
    TextLayouts ownLayouts_;
    TextLayouts* layouts_;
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
