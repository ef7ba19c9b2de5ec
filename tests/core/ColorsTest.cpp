/*
 * Checks the named colours, the clamping done for drawing, and the text form of a colour together
 * with its reader. A colour keeps the ints it is given, so printing and reading work on unclamped
 * values, and clampForDrawing returns a colour held to 0..255. The reader test feeds show's output
 * back through readColour, which ties the two forms together.
 */
#include <gtest/gtest.h>

#include "Colors.h"

using Colors::Colour;
using Colors::RGB;

TEST(Colors, AliasesAndEqualNamedColours) {
    EXPECT_EQ(Colors::lightBlue, Colors::nodeColor);
    EXPECT_EQ(Colors::pink, Colors::lightRed);
    EXPECT_EQ(Colors::licorice, RGB(0, 0, 0));
    EXPECT_EQ(Colors::coconut, RGB(255, 255, 255));
    EXPECT_EQ(Colors::labelBackgroundColor, RGB(236, 236, 169));
    EXPECT_EQ(Colors::lightGrey, RGB(150, 150, 150));
    EXPECT_NE(Colors::darkGreen, Colors::darkBlue);
}

TEST(Colors, ComponentsAreStoredAsGivenAndClampedOnlyForDrawing) {
    Colour odd = RGB(-5, 300, 128);
    EXPECT_EQ(odd.red, -5);
    EXPECT_EQ(odd.green, 300);
    EXPECT_EQ(Colors::clampForDrawing(odd), RGB(0, 255, 128));
    EXPECT_EQ(Colors::clampForDrawing(Colors::nodeColor), RGB(200, 255, 255));
}

TEST(Colors, PrintedForm) {
    using TextForm::Position;
    EXPECT_EQ(Colors::show(Colors::nodeColor), "RGB 200 255 255");
    EXPECT_EQ(Colors::show(Colors::licorice), "RGB 0 0 0");
    EXPECT_EQ(Colors::show(Colors::coconut), "RGB 255 255 255");
    EXPECT_EQ(Colors::show(RGB(-1, 2, -3)), "RGB (-1) 2 (-3)");
    EXPECT_EQ(Colors::show(RGB(1, 2, 3), Position::Arg), "(RGB 1 2 3)");
}

TEST(Colors, Reader) {
    auto read = [](std::string_view text) { return TextForm::read(text, Colors::readColour); };
    EXPECT_EQ(*read("RGB 10\n 20\n\t30").value, RGB(10, 20, 30));
    EXPECT_EQ(*read("RGB (10) 20 30").value, RGB(10, 20, 30));
    EXPECT_EQ(*read("RGB (-1) -2 ((-3))").value, RGB(-1, -2, -3));
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(*read(Colors::show(RGB(-2147483647 - 1, 0, 2147483647))).value,
              RGB(-2147483647 - 1, 0, 2147483647));
    EXPECT_EQ(read("(RGB 10 20 30)").message, "expected RGB got (");
    EXPECT_EQ(read("rgb 10 20 30").message, "expected RGB got rgb");
    // The last text is one above the largest int: it is refused, not wrapped to a negative number.
    for (const char* bad : {"RGB 10 20.5 30", "RGB 10 20", "RGB 1e2 0 0", "RGB 2147483648 0 0"})
        EXPECT_EQ(read(bad).message, "no parse, expected a Int") << bad;
}
