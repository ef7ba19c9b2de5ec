#include "NetworkViewUI.h"

#include <wx/font.h>

#include <exception>
#include <optional>
#include <unordered_map>

#include "CommonIOUI.h"
#include "Ports.h"
#include "SafetyNet.h"
#include "ShapeUI.h"

namespace NetworkView {

namespace {

// Carries out steps through one painter, so pens and brushes change only where a step needs
// other settings. A step that cannot change a pixel of the context's clipping box is left out:
// the toolkit would clip all of it away, and skipping it costs one rectangle test. Text extents
// are measured once per text, in the one font of the painter.
class PainterTarget : public Target {
  public:
    PainterTarget(wxDC& dc, PaintCache& cache, const PaintShortcuts& shortcuts)
        : painter_(dc, &cache.layouts),
          cache_(cache),
          paths_(shortcuts.paths),
          keepsIndex_(shortcuts.onlyVisible) {
        fontKey_ = TextExtents::fontKey(dc);
        CommonIO::Size ppi = CommonIO::getScreenPPI();
        std::string key = fontKey_ + " " + std::to_string(ppi.w) + " " + std::to_string(ppi.h);
        if (key != cache_.items.key()) cache_.index = ItemIndex{};
        cache_.items.useKey(key);
        wxRect box;
        dc.GetClippingBox(box);
        if (shortcuts.onlyVisible && box.width > 0 && box.height > 0)
            clip_ = Shape::PixelRect{box.x, box.y, box.width, box.height};
        const wxPen& pen = dc.GetPen();
        basePenWidth_ = pen.IsOk() ? pen.GetWidth() : 1;
    }

    void draw(const std::vector<Shape::DrawStep>& steps) override {
        for (const Shape::DrawStep& step : steps)
            if (visible(step)) painter_.draw(step);
    }

    // The path goes out whole: what it holds must not depend on what can be seen, since the
    // toolkit may blend a path of other extents slightly differently.
    void drawPath(const std::vector<Shape::DrawStep>& steps) override { painter_.drawPath(steps); }

    bool drawsPaths() const override { return paths_ && painter_.hasPaths(); }

    CommonIO::Size measure(const std::string& text) override {
        return cache_.extents.measure(fontKey_, text,
                                      [this](const std::string& t) { return painter_.measure(t); });
    }

    std::optional<Shape::PixelRect> visibleArea() override { return clip_; }
    int basePenWidth() override { return basePenWidth_; }
    ItemTexts* keptTexts() override { return &cache_.items; }
    ItemIndex* keptIndex() override { return keepsIndex_ ? &cache_.index : nullptr; }
    ShownInfos* keptInfos() override { return &cache_.infos; }

  private:
    bool visible(const Shape::DrawStep& step) {
        if (!clip_) return true;
        return meets(stepReach(
                         step, [this](const std::string& t) { return measure(t); }, basePenWidth_),
                     reachOf(*clip_));
    }

    Shape::Painter painter_;
    PaintCache& cache_;
    bool paths_, keepsIndex_;
    std::string fontKey_;
    std::optional<Shape::PixelRect> clip_;
    int basePenWidth_ = 1;
};

void setCanvasFont(wxDC& dc) {
    wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
    font.SetFamily(wxFONTFAMILY_DEFAULT);
    font.SetPointSize(10);
    dc.SetFont(font);
}

// A device of another resolution than the screen's draws screen pixels at its own size.
void scaleForDevice(wxDC& dc, const CommonIO::Size& screen) {
    wxSize device = dc.GetPPI();
    auto quotient = Ports::figUserScale({device.x, device.y}, screen);
    if (!quotient) return;
    double sx = 1.0, sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    dc.SetUserScale(sx * quotient->first, sy * quotient->second);
}

void showFailure(wxDC& dc, Target& target, const std::string& failure) {
    constexpr int kMargin = 4;  // device pixels
    Math::IntPoint topLeft{dc.DeviceToLogicalX(kMargin), dc.DeviceToLogicalY(kMargin)};
    target.draw(
        failureSteps([&](const std::string& t) { return target.measure(t); }, topLeft, failure));
}

}  // namespace

std::string TextExtents::fontKey(wxDC& dc) {
    double sx = 1.0, sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    return dc.GetFont().GetNativeFontInfoDesc().utf8_string() + " " + std::to_string(sx) + " " +
           std::to_string(sy);
}

CommonIO::Size TextExtents::measure(
    const std::string& fontKey, const std::string& text,
    const std::function<CommonIO::Size(const std::string&)>& measure) {
    if (fontKey != font_ || sizes_.size() >= kMaxTexts) {
        font_ = fontKey;
        sizes_.clear();
    }
    auto [it, added] = sizes_.try_emplace(text);
    if (added) it->second = measure(text);
    return it->second;
}

void drawCanvas(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
                const Network::Network& net, const Palette::Palette& palette,
                const Document::Selection& selection, const std::vector<int>& mapping, wxDC& dc,
                const DisplayOptions::DP& options, PaintCache* cache,
                const PaintShortcuts& shortcuts) {
    try {
        CommonIO::Size screen = CommonIO::getScreenPPI();
        scaleForDevice(dc, screen);
        setCanvasFont(dc);
        std::optional<PaintCache> own;
        if (!cache) cache = &own.emplace();
        PainterTarget target(dc, *cache, shortcuts);
        Scene scene{nodeKind, edgeKind, net, palette, selection, mapping, options};
        if (auto failure = SafetyNet::runCaught([&] { paintCanvas(screen, scene, target); }))
            showFailure(dc, target, *failure);
    } catch (...) {
        // Nothing more can be shown on this context.
    }
}

void drawFailure(wxDC& dc, const std::string& failure) {
    try {
        setCanvasFont(dc);
        PaintCache cache;
        PainterTarget target(dc, cache, {});
        showFailure(dc, target, failure);
    } catch (...) {
    }
}

Extent measureText(const CommonIO::Size& ppi, wxDC& dc, const std::string& text) {
    Shape::Painter painter(dc);
    return measureText(ppi, painter.measurer(), text);
}

void drawTextBlock(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& anchor,
                   const std::string& text, const Justify& justify,
                   const Shape::DrawOptions& options) {
    Shape::Painter painter(dc);
    painter.draw(textBlockSteps(ppi, painter.measurer(), anchor, text, justify, options));
}

void drawLogicalRect(const CommonIO::Size& ppi, wxDC& dc, double x, double y, double w, double h,
                     const Shape::DrawOptions& options) {
    Shape::Painter(dc).draw(logicalRectStep(ppi, x, y, w, h, options));
}

}  // namespace NetworkView
