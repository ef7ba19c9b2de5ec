// The fixed values of the program: the tool's name, its file types and dialog filters, the
// sizes and ranges of drawing and hit testing, and the colours of labels, infos and ports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Colors.h"
#include "Shape.h"

namespace Constants {

inline constexpr std::string_view toolName = "Ravelles";
inline constexpr std::string_view netExt = "Ravelles";  // the document extension, without a dot
inline constexpr std::string_view paletteExt = "Ravellepalette";
inline constexpr std::string_view palette = "palettes/interface.Ravellepalette";  // unread

// A file-dialog filter: its description and its file-name patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
    bool operator==(const FileFilter&) const = default;
};
// "Ravelles files (.Ravelles)" with *.Ravelles.
std::vector<FileFilter> extensions();
// "Shape palettes (.Ravellepalette)" with *.Ravellepalette.
std::vector<FileFilter> paletteExtensions();

// Centimetres.
inline constexpr double kNODE_RADIUS = 1.0;
inline constexpr double kEDGE_CLICK_RANGE = 0.2;
inline constexpr double kARROW_SIZE = 0.3;
inline constexpr double kPortRadius = 0.08;
inline constexpr double kPortSelectionRadius = 0.2;

// Pixels.
inline constexpr int kSELECTED_WIDTH = 3;
inline constexpr int kPortPenWidth = 0;  // unread
inline constexpr int kPrincipalPortSize = 3;

// The drawing options of selected items: the pen width kSELECTED_WIDTH.
const Shape::DrawOptions& kSELECTED_OPTIONS();

inline constexpr bool hasPrincipalPorts = true;

inline constexpr Colors::Colour kNodeLabelColour = Colors::licorice;
inline constexpr Colors::Colour kNodeInfoColour = Colors::darkViolet;
inline constexpr Colors::Colour kNodeMapColour = Colors::darkSlateGray;
inline constexpr Colors::Colour kEdgeLabelColour = Colors::orangeRed;
inline constexpr Colors::Colour kEdgeInfoColour = Colors::orangeRed;

// The toolkit's yellow, green, blue and red.
inline constexpr Colors::Colour kPortPenColor = Colors::RGB(255, 255, 0);
inline constexpr Colors::Colour kPortBrushColor = Colors::RGB(255, 255, 0);
inline constexpr Colors::Colour kPrincipalPortPenColor = Colors::RGB(0, 255, 0);
inline constexpr Colors::Colour kPrincipalPortBrushColor = Colors::RGB(0, 255, 0);
inline constexpr Colors::Colour kInterfacePortPenColor = Colors::RGB(0, 0, 255);
inline constexpr Colors::Colour kInterfacePortBrushColor = Colors::RGB(0, 0, 255);
inline constexpr Colors::Colour kPortSelectedColor = Colors::RGB(255, 0, 0);

}  // namespace Constants
