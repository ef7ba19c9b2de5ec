/*
 * Carries out on a device context the steps that portStep, principalPortStep and portSteps
 * compute. The functions that take a wxDC wrap it in a Shape::Painter for one call, while the
 * painter overload of drawPorts lets a caller go on with a painter it already has. drawFig
 * prepares the scale and the font of the context before it draws, and puts the shape down before
 * its ports.
 */
#include "PortsUI.h"

#include <wx/font.h>

#include "CommonIOUI.h"

namespace Ports {

void drawPort(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
              const Shape::DrawOptions& options, const Math::DoublePoint& offset) {
    Shape::Painter(dc).draw(portStep(ppi, pos, options, offset));
}

void drawPrincipalPort(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
                       const Shape::DrawOptions& options, const Math::DoublePoint& offset) {
    Shape::Painter(dc).draw(principalPortStep(ppi, pos, options, offset));
}

void drawPorts(const CommonIO::Size& ppi, Shape::Painter& painter, const Math::DoublePoint& pos,
               const std::vector<Port>& ports, const Shape::DrawOptions& options) {
    painter.draw(portSteps(ppi, pos, ports, options));
}

void drawPorts(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
               const std::vector<Port>& ports, const Shape::DrawOptions& options) {
    Shape::Painter painter(dc);
    drawPorts(ppi, painter, pos, ports, options);
}

void drawFig(wxDC& dc, const wxRect& rect, const Shape::Shape& shape,
             const std::vector<Port>& ports, const Shape::DrawOptions& options) {
    wxSize devicePPI = dc.GetPPI();
    CommonIO::Size screen = CommonIO::getScreenPPI();
    // Everything below is computed at the screen's resolution, so the scale has to be set before
    // the first step is drawn.
    if (auto scale = figUserScale({devicePPI.x, devicePPI.y}, screen))
        dc.SetUserScale(scale->first, scale->second);
    // A context may have no valid font yet, and the changes below need a valid one to start from.
    wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
    font.SetFamily(wxFONTFAMILY_DEFAULT);
    font.SetPointSize(10);
    dc.SetFont(font);
    Math::DoublePoint centre =
        figCentre(screen, {rect.GetLeft(), rect.GetTop(), rect.GetWidth(), rect.GetHeight()});
    Shape::Painter painter(dc);
    Shape::logicalDraw(screen, painter, centre, shape, options);
    // The ports come after the shape so that its fill does not cover them.
    drawPorts(screen, painter, centre, ports, options);
}

}  // namespace Ports
