/*
 * Builds the constants that need run-time construction: the file dialog filters, whose description
 * and pattern share one extension, and the drawing options for selected items.
 */
#include "Constants.h"

namespace Constants {

std::vector<FileFilter> extensions() {
    std::string ext(netExt);
    return {{std::string(toolName) + " files (." + ext + ")", {"*." + ext}}};
}

std::vector<FileFilter> paletteExtensions() {
    std::string ext(paletteExt);
    return {{"Shape palettes (." + ext + ")", {"*." + ext}}};
}

// Made on the first call and kept until the program ends, so callers may hold on to the reference.
const Shape::DrawOptions& kSELECTED_OPTIONS() {
    static const Shape::DrawOptions options{Shape::PenWidth{kSELECTED_WIDTH}};
    return options;
}

}  // namespace Constants
