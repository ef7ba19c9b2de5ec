/*
 * Clamps, prints and reads colours; only clampForDrawing alters a component, so one of 300 is
 * printed by show as it stands, while drawing gets 255.
 */
#include "Colors.h"

#include <algorithm>

namespace Colors {

Colour clampForDrawing(const Colour& c) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return {clamp(c.red), clamp(c.green), clamp(c.blue)};
}

std::string show(const Colour& c, TextForm::Position pos) {
    using TextForm::Position;
    using TextForm::showInt;
    return TextForm::showConstructor(
        "RGB",
        {showInt(c.red, Position::Arg), showInt(c.green, Position::Arg),
         showInt(c.blue, Position::Arg)},
        pos);
}

Colour readColour(TextForm::Reader& r) {
    r.isWord("RGB");
    int red = r.readInt();
    int green = r.readInt();
    int blue = r.readInt();
    return {red, green, blue};
}

}  // namespace Colors
