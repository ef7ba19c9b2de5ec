// The toolkit side of the canvas drawing: paints a net, a rule side or a printed page on a device
// context through one painter per paint, and the text blocks and rectangles that the painting
// uses, measured in the context's own font.
#pragma once

#include <wx/dc.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CanvasReach.h"
#include "CommonIO.h"
#include "NetworkView.h"
#include "ShapeUI.h"

namespace NetworkView {

// Text extents kept from one paint to the next by the canvas that owns them, for one font at one
// user scale (another font or scale starts afresh). Measuring a text costs far more than drawing
// it, and a large net has a label per item.
class TextExtents {
  public:
    // The extent of the text in the font that the key names, measured by measure when it is not
    // kept yet.
    CommonIO::Size measure(const std::string& fontKey, const std::string& text,
                           const std::function<CommonIO::Size(const std::string&)>& measure);
    // The key of the context's current font at its current user scale.
    static std::string fontKey(wxDC& dc);

  private:
    static constexpr std::size_t kMaxTexts = 200000;
    std::string font_;
    std::unordered_map<std::string, CommonIO::Size> sizes_;
};

// What a canvas keeps from one paint to the next: the extents of texts, the extents of each
// item's texts (to tell which items can be seen without drawing them), where each item of the
// net last painted can reach, the laid-out texts and the printed infos. Each part checks at every
// paint that it still fits the context and the net.
struct PaintCache {
    TextExtents extents;
    ItemTexts items;
    ItemIndex index;
    Shape::TextLayouts layouts;
    ShownInfos infos;
};

// The shortcuts of a paint. Leaving out what cannot be seen changes no pixel and is on by
// default. Stroking the lines of edges as a few paths (those lying in one span of tiles as one,
// their texts after all lines) saves about a tenth of a whole-net paint but paints a pixel that
// two lines of one path share once, which leaves a few faint pixels of a drawing out; it is off
// by default so that the canvases show what they always showed.
struct PaintShortcuts {
    bool onlyVisible = true;  // leave out what cannot change a visible pixel
    bool paths = false;       // the lines of edges as a few paths
};

// Paints the canvas: on a device whose resolution differs from the screen's, the quotient of the
// two is multiplied into the user scale already in effect (a print preview keeps its zoom); the
// font becomes the default family in 10 points; then every item as NetworkView::paintCanvas
// draws it, leaving out what lies outside the context's clipping box. A failure stops the
// drawing and shows "Exception while drawing: " and its text at the top left of the visible
// area. Never raises. What the paint measures and lays out is kept in cache when given, else
// only for this paint.
void drawCanvas(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
                const Network::Network& net, const Palette::Palette& palette,
                const Document::Selection& selection, const std::vector<int>& mapping, wxDC& dc,
                const DisplayOptions::DP& options, PaintCache* cache = nullptr,
                const PaintShortcuts& shortcuts = {});

// "Exception while drawing: " and the text at the top left of what the context shows (of the
// page, on a printout), in the canvas font. Never raises.
void drawFailure(wxDC& dc, const std::string& failure);

// The text blocks and the rectangle of NetworkView, measured in the context's current font.
Extent measureText(const CommonIO::Size& ppi, wxDC& dc, const std::string& text);
void drawTextBlock(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& anchor,
                   const std::string& text, const Justify& justify,
                   const Shape::DrawOptions& options = {});
void drawLogicalRect(const CommonIO::Size& ppi, wxDC& dc, double x, double y, double w, double h,
                     const Shape::DrawOptions& options = {});

}  // namespace NetworkView
