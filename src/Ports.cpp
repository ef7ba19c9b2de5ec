/*
 * Turns ports into zones and pixel draw steps without touching a window. Positions arrive in
 * centimetres as a symbol's centre plus a port's offset, are added first and only then converted
 * to pixels at the given resolution. portSteps chooses between the circle and the square for each
 * port and builds its option list, in which a later entry overrides an earlier one. figUserScale
 * and figCentre supply the scale and the centre for drawing a whole symbol in a pixel rectangle.
 */
#include "Ports.h"

#include "Constants.h"

namespace Ports {

PortZone portZone(const Port& port) {
    double x = port.offset.x, y = port.offset.y;
    if (y > x && y <= -x) return PortZone::Zleft;
    if (y >= x && y > -x) return PortZone::Zbottom;
    if (y < x && y >= -x) return PortZone::Zright;
    return PortZone::Ztop;  // y <= x && y < -x, and the centre or NaN, which no rule takes
}

bool isUp(const Port& port) {
    return port.offset.y <= 0.0;
}

bool isInterfacePort(std::string_view name) {
    return name == "interface";
}

// Name and offset must both be equal; two ports of one name at different places differ.
bool isTheSameAs(const Port& a, const Port& b) {
    return a == b;
}

Shape::DrawStep portStep(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                         const Shape::DrawOptions& options, const Math::DoublePoint& offset) {
    return {Shape::DrawCircle{CommonIO::logicalToScreenPoint(ppi, Math::translate(pos, offset)),
                              CommonIO::logicalToScreenX(ppi, Constants::kPortRadius)},
            options};
}

Shape::DrawStep principalPortStep(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                                  const Shape::DrawOptions& options,
                                  const Math::DoublePoint& offset) {
    Math::IntPoint p = CommonIO::logicalToScreenPoint(ppi, Math::translate(pos, offset));
    // The size is added to pixel coordinates after the conversion, so the square does not grow
    // with the resolution as the circle's radius does.
    const int s = Constants::kPrincipalPortSize;
    return {Shape::DrawPolygon{
                {{p.x + s, p.y + s}, {p.x + s, p.y - s}, {p.x - s, p.y - s}, {p.x - s, p.y + s}}},
            options};
}

namespace {

Shape::DrawOptions colours(const Colors::Colour& brush, const Colors::Colour& pen) {
    return {Shape::BrushColour{brush}, Shape::PenColour{pen}};
}

}  // namespace

std::vector<Shape::DrawStep> portSteps(const CommonIO::Size& ppi, const Math::DoublePoint& pos,
                                       const std::vector<Port>& ports,
                                       const Shape::DrawOptions& options) {
    using namespace Constants;
    // The solid brush stands before the caller's options, so a caller can still replace it.
    Shape::DrawOptions base =
        Shape::DrawOptions{Shape::BrushKind{Shape::BrushStyle::Solid}} + options;
    // The size test comes first and also keeps ports[0] from being read in an empty list.
    if (ports.size() == 1 && isInterfacePort(ports[0].name))
        return {principalPortStep(ppi, pos,
                                  colours(kInterfacePortBrushColor, kInterfacePortPenColor) + base,
                                  ports[0].offset)};
    std::vector<Shape::DrawStep> steps;
    // The port colours go in front of base, so a brush or pen colour from the caller wins over
    // them.
    Shape::DrawOptions ordinary = colours(kPortBrushColor, kPortPenColor) + base;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (i == 0 && hasPrincipalPorts)
            steps.push_back(principalPortStep(
                ppi, pos, colours(kPrincipalPortBrushColor, kPrincipalPortPenColor) + base,
                ports[0].offset));
        else
            steps.push_back(portStep(ppi, pos, ordinary, ports[i].offset));
    }
    return steps;
}

std::optional<std::pair<double, double>> figUserScale(const CommonIO::Size& devicePPI,
                                                      const CommonIO::Size& screenPPI) {
    CommonIO::Size device = CommonIO::effectivePPI(devicePPI);
    CommonIO::Size screen = CommonIO::effectivePPI(screenPPI);
    // Nothing tells the caller to leave the device's scale alone.
    if (device == screen) return std::nullopt;
    // The casts keep the fraction: effective resolutions of 600 and 96 give 6.25, where integer
    // division would give 6.
    return std::make_pair(static_cast<double>(device.w) / static_cast<double>(screen.w),
                          static_cast<double>(device.h) / static_cast<double>(screen.h));
}

// The halves are whole pixels: a width of 101 moves the centre 50 pixels from the left edge.
Math::DoublePoint figCentre(const CommonIO::Size& screenPPI, const Shape::PixelRect& rect) {
    return CommonIO::screenToLogicalPoint(screenPPI,
                                          {rect.left + rect.width / 2, rect.top + rect.height / 2});
}

}  // namespace Ports
