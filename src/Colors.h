// The program's own colour value (three integer components, stored as given), the table of
// named colours, and the printed form of colours with its reader. The conversion to the
// toolkit's colour belongs to the window layer (ColorsUI); it clamps each component to 0..255
// for drawing only, through clampForDrawing.
#pragma once

#include <string>

#include "TextForm.h"

namespace Colors {

// RGB red green blue; the components are meant to lie in 0..255 but nothing checks them.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Colour&) const = default;
};

constexpr Colour RGB(int red, int green, int blue) {
    return {red, green, blue};
}

// Each component limited to 0..255: what the toolkit is given to draw with.
Colour clampForDrawing(const Colour& c);

// "RGB 200 255 255", a negative component in parentheses; enclosed in parentheses at Arg.
std::string show(const Colour& c, TextForm::Position pos = TextForm::Position::Top);

// The word RGB and three integer literals. Fails with "expected RGB got X" or
// "no parse, expected a Int"; accepts no parentheses around the colour.
Colour readColour(TextForm::Reader& r);

inline constexpr Colour testSelectionTestColor = RGB(0, 255, 0);
inline constexpr Colour testSelectionTargetColor = RGB(255, 0, 0);
inline constexpr Colour evidenceColor = RGB(236, 236, 169);
inline constexpr Colour nodeColor = RGB(200, 255, 255);
inline constexpr Colour inactiveSelectionColor = RGB(150, 150, 150);
inline constexpr Colour wrongProbabilitiesColor = RGB(255, 200, 200);
inline constexpr Colour pink = RGB(255, 200, 200);
inline constexpr Colour evidenceHatchColor = RGB(0, 0, 0);
inline constexpr Colour paneBackgroundColor = RGB(255, 255, 255);
inline constexpr Colour darkGreen = RGB(0, 100, 0);
inline constexpr Colour darkBlue = RGB(0, 0, 139);
inline constexpr Colour violet = RGB(238, 130, 238);
inline constexpr Colour indigo = RGB(75, 0, 130);
inline constexpr Colour darkRed = RGB(139, 0, 0);
inline constexpr Colour darkMagenta = RGB(139, 0, 139);
inline constexpr Colour darkOrange = RGB(255, 140, 0);
inline constexpr Colour orange = RGB(255, 165, 0);
inline constexpr Colour lightPink = RGB(255, 182, 193);
inline constexpr Colour purple = RGB(128, 0, 128);
inline constexpr Colour lightGreen = RGB(144, 238, 144);
inline constexpr Colour mediumPurple = RGB(147, 112, 219);
inline constexpr Colour darkViolet = RGB(148, 0, 211);
inline constexpr Colour gray = RGB(128, 128, 128);
inline constexpr Colour darkGrey = RGB(169, 169, 169);
inline constexpr Colour darkGray = RGB(169, 169, 169);
inline constexpr Colour lightGray = RGB(211, 211, 211);
inline constexpr Colour silver = RGB(192, 192, 192);
inline constexpr Colour whiteSmoke = RGB(245, 245, 245);
inline constexpr Colour aqua = RGB(0, 255, 255);
inline constexpr Colour teal = RGB(0, 128, 128);
inline constexpr Colour maroon = RGB(128, 0, 0);
inline constexpr Colour olive = RGB(128, 128, 0);
inline constexpr Colour sienna = RGB(160, 82, 45);
inline constexpr Colour brown = RGB(165, 42, 42);
inline constexpr Colour fuchsia = RGB(255, 0, 255);
inline constexpr Colour turquoise = RGB(64, 224, 208);
inline constexpr Colour orangeRed = RGB(255, 69, 0);
inline constexpr Colour gold = RGB(255, 215, 0);
inline constexpr Colour darkSlateGray = RGB(47, 79, 79);

inline constexpr Colour lightYellow = evidenceColor;
inline constexpr Colour labelBackgroundColor = evidenceColor;
inline constexpr Colour lightBlue = nodeColor;
inline constexpr Colour lightGrey = inactiveSelectionColor;
inline constexpr Colour lightRed = wrongProbabilitiesColor;
inline constexpr Colour licorice = evidenceHatchColor;
inline constexpr Colour activeSelectionColor = evidenceHatchColor;
inline constexpr Colour coconut = paneBackgroundColor;

}  // namespace Colors
