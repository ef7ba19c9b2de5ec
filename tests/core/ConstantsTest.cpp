/*
 * Pins the file filters, the drawing options of a selection and the colours of texts and ports to
 * fixed values, so that a changed constant fails here.
 */
#include <gtest/gtest.h>

#include "Constants.h"

TEST(Constants, FileFilters) {
    using Constants::FileFilter;
    EXPECT_EQ(Constants::extensions(),
              (std::vector<FileFilter>{{"Ravelles files (.Ravelles)", {"*.Ravelles"}}}));
    EXPECT_EQ(
        Constants::paletteExtensions(),
        (std::vector<FileFilter>{{"Shape palettes (.Ravellepalette)", {"*.Ravellepalette"}}}));
    // The name is put together from paletteExt, so the default palette keeps an extension that the
    // filter accepts.
    EXPECT_EQ(Constants::palette, "palettes/interface." + std::string(Constants::paletteExt));
}

TEST(Constants, SelectedOptionsSetOnlyThePenWidth) {
    // The options are compared as a whole, so setting another one besides the width would fail.
    EXPECT_EQ(Constants::kSELECTED_OPTIONS(), (Shape::DrawOptions{Shape::PenWidth{3}}));
}

TEST(Constants, TextAndPortColours) {
    EXPECT_EQ(Constants::kNodeInfoColour, Colors::RGB(148, 0, 211));
    EXPECT_EQ(Constants::kNodeMapColour, Colors::RGB(47, 79, 79));
    EXPECT_EQ(Constants::kEdgeLabelColour, Colors::RGB(255, 69, 0));
    EXPECT_EQ(Constants::kPortPenColor, Colors::RGB(255, 255, 0));
    EXPECT_EQ(Constants::kPrincipalPortBrushColor, Colors::RGB(0, 255, 0));
    EXPECT_EQ(Constants::kInterfacePortPenColor, Colors::RGB(0, 0, 255));
    EXPECT_EQ(Constants::kPortSelectedColor, Colors::RGB(255, 0, 0));
}
