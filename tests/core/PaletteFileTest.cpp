// Palettes read from a file's text, with the checks before one replaces the document's.
#include <gtest/gtest.h>

#include "Common.h"
#include "PaletteFile.h"
#include "SpecialSymbols.h"

namespace {

Palette::Symbol named(const std::string& name, const std::string& text = "t",
                      const std::string& port = "p") {
    return {name,
            {Shape::Shape{
                 Shape::Composite{{Shape::Shape{Shape::Text{Shape::defaultShapeStyle(), text}}}}},
             {{port, {0.0, 0.5}}},
             std::nullopt}};
}

std::string userError(const std::string& path, std::string_view text) {
    try {
        PaletteFile::fromFileText(path, text);
    } catch (const Common::UserError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(PaletteFile, ReadsThePrintedFormAndIgnoresWhatFollows) {
    const Palette::Palette p({SpecialSymbols::interfaceSymbol(), named("a \"q\" \\ \n \xce\xbb")});
    for (const char* extra : {"", "\n", " trailing text"})
        EXPECT_EQ(PaletteFile::fromFileText("f", Palette::show(p) + extra), p);
}

TEST(PaletteFile, RefusesTextsWithoutAUsablePalette) {
    const std::string path = "/some/where.Ravellepalette";
    const std::string parse = "user error (Cannot parse shape palette file: " + path + "\n\t";
    for (const char* text : {"", "Palette", "nonsense", "Palette [(\"a\""})
        EXPECT_EQ(userError(path, text).rfind(parse, 0), 0u) << text;
    EXPECT_EQ(userError(path, "Palette []"),
              "user error (Shape palette file holds no symbol: " + path + ")");
    const std::string unstorable =
        "user error (Shape palette file holds a name or text that cannot be stored: " + path + ")";
    for (const Palette::Symbol& s :
         {named("a\x01"), named("a", "t\r"), named("a", "t", "\xef\xbf\xbe")})
        EXPECT_EQ(userError(path, Palette::show(Palette::Palette({named("ok"), s}))), unstorable);
}

TEST(PaletteFile, StorableNamesTextsAndPorts) {
    EXPECT_TRUE(PaletteFile::isStorable(Palette::Palette()));
    EXPECT_TRUE(PaletteFile::isStorable(SpecialSymbols::specialSymbols()));
    EXPECT_TRUE(PaletteFile::isStorable(Palette::Palette({named("tab\tand\nline")})));
    EXPECT_FALSE(PaletteFile::isStorable(Palette::Palette({named("a", "\x1f")})));
}

TEST(PaletteFile, KeepsNamesComparesWholeNamesOnly) {
    const Palette::Palette ab({named("a"), named("b")});
    EXPECT_TRUE(PaletteFile::keepsNames(
        ab, Palette::Palette({named("b", "other"), named("a"), named("c")})));
    EXPECT_TRUE(PaletteFile::keepsNames(Palette::Palette(), ab));
    EXPECT_FALSE(PaletteFile::keepsNames(ab, Palette::Palette({named("a")})));
    EXPECT_FALSE(PaletteFile::keepsNames(ab, Palette::Palette({named("A"), named("B")})));
    EXPECT_FALSE(PaletteFile::keepsNames(ab, Palette::Palette()));
}
