// The toolkit side of the ports: draws one port, a symbol's ports, and a whole symbol centred
// in a pixel rectangle of a device context whose resolution may differ from the screen's.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <vector>

#include "CommonIO.h"
#include "Math.h"
#include "Ports.h"
#include "Shape.h"
#include "ShapeUI.h"

namespace Ports {

// An ordinary port: a circle at pos + offset; colours come from the options.
void drawPort(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
              const Shape::DrawOptions& options, const Math::DoublePoint& offset);
// A principal port: a filled square of fixed pixel size at pos + offset.
void drawPrincipalPort(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
                       const Shape::DrawOptions& options, const Math::DoublePoint& offset);
// All ports of a symbol in their colours; the caller's options come last.
void drawPorts(const CommonIO::Size& ppi, wxDC& dc, const Math::DoublePoint& pos,
               const std::vector<Port>& ports, const Shape::DrawOptions& options = {});
void drawPorts(const CommonIO::Size& ppi, Shape::Painter& painter, const Math::DoublePoint& pos,
               const std::vector<Port>& ports, const Shape::DrawOptions& options = {});

// The shape and its ports centred in rect, computed at the screen's resolution; a device of
// another resolution gets the user scale between the two. The user scale and a font of the
// default family in 10 points stay on the device context.
void drawFig(wxDC& dc, const wxRect& rect, const Shape::Shape& shape,
             const std::vector<Port>& ports, const Shape::DrawOptions& options = {});

}  // namespace Ports
