// Where a canvas shows the net's pixels. The main canvas's scroll area covers its canvas size and
// every node and control point of the main net, negative coordinates included, so the net's
// point (0, 0) may lie inside the area rather than at its corner: drawing and hit testing both
// go through that origin. The rule canvases keep their fixed area with the origin at the corner.
#pragma once

#include <wx/dc.h>
#include <wx/scrolwin.h>

#include <optional>

#include "Document.h"
#include "Math.h"
#include "Network.h"
#include "State.h"

namespace CommonUI {

// Where the net's point (0, 0) lies in the canvas's unscrolled pixels.
Math::IntPoint canvasOrigin(const State::State& state, const Document::ActiveCanvas& canvas);

// The context draws the net's pixels where the window shows them: scrolled, then moved by the
// origin.
void prepareCanvasDC(wxScrolledWindow& window, wxDC& dc, const Math::IntPoint& origin);
// The net's pixel under a point of the window.
Math::IntPoint netPixel(const wxScrolledWindow& window, const wxPoint& at,
                        const Math::IntPoint& origin);

// The area that shows the net from the base size at the screen's resolution, and the shown
// rectangle (in the net's pixels) when one is given; its origin a multiple of the scroll steps
// (pixels per step, horizontal and vertical). With a kept reach, the net's reach follows from it.
State::ScrollArea areaFor(const Network::Network& net, const Network::CanvasSize& base,
                          const Math::IntPoint& steps,
                          const std::optional<wxRect>& shown = std::nullopt,
                          NetworkView::KeptReach* kept = nullptr);

// The main canvas's scroll area becomes its base size, the reach of the document's main net and
// the part of the net in view; when the origin moves, the view moves with it and keeps showing
// the same part of the net.
void fitScrollArea(const State::State& state);
// The base size becomes the given canvas size, then the area is fitted to the base and the net
// alone (a document has been opened).
void setScrollBase(const Network::CanvasSize& size, const State::State& state);

}  // namespace CommonUI
