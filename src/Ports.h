// Ports: a named connection point at a fixed offset from a node's centre, the side of the node
// on which it lies, small predicates, and the pixel geometry of drawing a symbol's ports. The
// window layer (PortsUI) carries out the draw steps and draws whole symbols.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CommonIO.h"
#include "Math.h"
#include "Shape.h"

namespace Ports {

struct Port {
    std::string name;
    Math::DoublePoint offset;  // cm from the node centre, y downwards
    bool operator==(const Port&) const = default;
};

enum class PortZone { Ztop, Zbottom, Zleft, Zright };

// The quarter of the plane, cut by the two diagonals, in which the offset lies; a point of a
// diagonal belongs to the quarter that follows it clockwise on the screen. The centre and
// offsets with a NaN coordinate give Ztop.
PortZone portZone(const Port& port);
// The offset's y is <= 0.
bool isUp(const Port& port);
bool isInterfacePort(std::string_view name);
bool isTheSameAs(const Port& a, const Port& b);

// An ordinary port: a circle of radius kPortRadius at pos + offset, with the options.
Shape::DrawStep portStep(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                         const Shape::DrawOptions& options, const Math::DoublePoint& offset);
// A principal port: a square of half side kPrincipalPortSize pixels at any resolution.
Shape::DrawStep principalPortStep(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                                  const Shape::DrawOptions& options,
                                  const Math::DoublePoint& offset);
// All ports of a symbol: a lone "interface" port as a blue square; otherwise the first port as
// a green square and the others as yellow circles; the caller's options come last.
std::vector<Shape::DrawStep> portSteps(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                                       const std::vector<Port>& ports,
                                       const Shape::DrawOptions& options);

// The user scale that maps drawing at the screen's resolution onto a device of another
// resolution: nothing when the two are equal.
std::optional<std::pair<double, double>> figUserScale(const CommonIO::Size& devicePPI,
                                                      const CommonIO::Size& screenPPI);
// The centre of a pixel rectangle in centimetres at the screen's resolution.
Math::DoublePoint figCentre(const CommonIO::Size& screenPPI, const Shape::PixelRect& rect);

}  // namespace Ports
