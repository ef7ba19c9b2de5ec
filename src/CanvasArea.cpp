#include "CanvasArea.h"

#include <algorithm>
#include <optional>

#include "CommonIOUI.h"
#include "NetworkView.h"

namespace CommonUI {

namespace {

// Within what the toolkit draws and scrolls safely: a net with far-flung nodes gets a large
// area, never an unusable one.
int clamped(int pixels) {
    return std::clamp(pixels, -CommonIO::kPixelLimit, CommonIO::kPixelLimit);
}

// The smallest multiple of step that is at least value (both non-negative).
int roundedUp(int value, int step) {
    return (value + step - 1) / step * step;
}

}  // namespace

Math::IntPoint canvasOrigin(const State::State& state, const Document::ActiveCanvas& canvas) {
    if (!std::holds_alternative<Document::Net>(canvas)) return {0, 0};
    return State::getScrollArea(state).origin;
}

void prepareCanvasDC(wxScrolledWindow& window, wxDC& dc, const Math::IntPoint& origin) {
    window.DoPrepareDC(dc);
    const wxPoint scrolled = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(scrolled.x + origin.x, scrolled.y + origin.y);
}

Math::IntPoint netPixel(const wxScrolledWindow& window, const wxPoint& at,
                        const Math::IntPoint& origin) {
    const wxPoint unscrolled = window.CalcUnscrolledPosition(at);
    return {unscrolled.x - origin.x, unscrolled.y - origin.y};
}

State::ScrollArea areaFor(const Network::Network& net, const Network::CanvasSize& base,
                          const Math::IntPoint& steps, const std::optional<wxRect>& shown,
                          NetworkView::KeptReach* kept) {
    const NetworkView::Reach reach =
        kept ? NetworkView::canvasReach(net, base, *kept) : NetworkView::canvasReach(net, base);
    const CommonIO::Size ppi = CommonIO::getScreenPPI();
    int left = clamped(CommonIO::logicalToScreenX(ppi, reach.topLeft.x));
    int top = clamped(CommonIO::logicalToScreenY(ppi, reach.topLeft.y));
    int right = clamped(CommonIO::logicalToScreenX(ppi, reach.bottomRight.x));
    int bottom = clamped(CommonIO::logicalToScreenY(ppi, reach.bottomRight.y));
    if (shown) {
        left = std::min(left, clamped(shown->GetLeft()));
        top = std::min(top, clamped(shown->GetTop()));
        right = std::max(right, clamped(shown->GetRight() + 1));
        bottom = std::max(bottom, clamped(shown->GetBottom() + 1));
    }
    State::ScrollArea area;
    area.base = base;
    area.origin = {roundedUp(std::max(-left, 0), std::max(steps.x, 1)),
                   roundedUp(std::max(-top, 0), std::max(steps.y, 1))};
    area.size = {area.origin.x + std::max(right, 0), area.origin.y + std::max(bottom, 0)};
    return area;
}

namespace {

// The area for the current main net; with keepView, it also covers what the canvas shows now,
// so that the view can follow a moving origin and nothing in sight jumps.
void fit(const State::State& state, bool keepView) {
    wxScrolledWindow* canvas = State::getCanvas(state);
    const State::ScrollArea old = State::getScrollArea(state);
    int stepX = 0, stepY = 0;
    canvas->GetScrollPixelsPerUnit(&stepX, &stepY);
    int viewX = 0, viewY = 0;
    canvas->GetViewStart(&viewX, &viewY);
    std::optional<wxRect> shown;
    if (keepView)
        shown = wxRect(wxPoint(viewX * stepX - old.origin.x, viewY * stepY - old.origin.y),
                       canvas->GetClientSize());
    NetworkView::KeptReach kept = State::getNetReach(state);
    const State::ScrollArea area =
        areaFor(Document::getNetwork(PersistentDocument::getDocument(State::getDocument(state))),
                old.base, {stepX, stepY}, shown, &kept);
    State::setNetReach(kept, state);
    if (area == old) return;
    State::setScrollArea(area, state);
    canvas->SetVirtualSize(area.size.x, area.size.y);
    // The origin moved by whole steps: the view follows it.
    const int movedX = stepX > 0 ? (area.origin.x - old.origin.x) / stepX : 0;
    const int movedY = stepY > 0 ? (area.origin.y - old.origin.y) / stepY : 0;
    if (movedX != 0 || movedY != 0)
        canvas->Scroll(std::max(viewX + movedX, 0), std::max(viewY + movedY, 0));
}

}  // namespace

void fitScrollArea(const State::State& state) {
    fit(state, true);
}

void setScrollBase(const Network::CanvasSize& size, const State::State& state) {
    State::ScrollArea area = State::getScrollArea(state);
    area.base = size;
    State::setScrollArea(area, state);
    fit(state, false);
}

}  // namespace CommonUI
