// Palettes read from a file's text, with the checks before one replaces the document's.
#include <gtest/gtest.h>

#include "Common.h"
#include "CommonIO.h"
#include "DocumentFile.h"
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

namespace {

// A symbol whose shape is a text inside that many composites.
Palette::Symbol deepSymbol(int composites) {
    Shape::Shape s{Shape::Polygon{Shape::defaultShapeStyle(), {{0.0, -0.5}, {-0.5, 0.5}}}};
    for (int i = 0; i < composites; ++i) s = Shape::Shape{Shape::Composite{{std::move(s)}}};
    return {"deep", {std::move(s), {{"p", {0.0, -0.5}}}, std::nullopt}};
}

Document::Document sampleDocument() {
    auto read = DocumentFile::fromString(
        CommonIO::strictReadFile(std::string(RAVELLES_TEST_DATA) + "/documents/rules.Ravelles"));
    EXPECT_TRUE(read.ok()) << read.error;
    return *read.document;
}

}  // namespace

// What the program writes, it reads back: a palette saved from a document whose composites nest
// as deep as a document file allows reads again, and so does the document saved with it; one
// level more is refused by both readers and by the document's writer, with one message.
TEST(PaletteFile, CompositesAtTheLimitGoFromDocumentToPaletteAndBack) {
    const int limit = Shape::kMaxCompositeNesting;
    const Palette::Palette deep({deepSymbol(limit)});
    auto written = DocumentFile::toString(Document::setPalette(deep, sampleDocument()));
    ASSERT_TRUE(written.ok()) << written.refusal;
    auto document = DocumentFile::fromString(*written.text);
    ASSERT_TRUE(document.ok()) << document.error.substr(0, 300);
    const Palette::Palette& fromDocument = Document::getPalette(*document.document);
    ASSERT_EQ(fromDocument, deep);
    Palette::Palette fromFile = PaletteFile::fromFileText("p", Palette::show(fromDocument));
    EXPECT_EQ(fromFile, deep);
    EXPECT_TRUE(DocumentFile::toString(Document::setPalette(fromFile, sampleDocument())).ok());

    const Palette::Palette deeper({deepSymbol(limit + 1)});
    const std::string tooDeep = Shape::compositesTooDeep();
    EXPECT_NE(userError("p", Palette::show(deeper)).find(tooDeep), std::string::npos);
    Xml::TextSink sink;  // what another program could write: the writer itself refuses it
    DocumentFile::write(sink, Document::setPalette(deeper, sampleDocument()));
    auto refused = DocumentFile::fromString(sink.take());
    EXPECT_EQ(refused.error.rfind(tooDeep + " (input file, line ", 0), 0u)
        << refused.error.substr(0, 300);
    auto refusal = DocumentFile::toString(Document::setPalette(deeper, sampleDocument())).refusal;
    EXPECT_NE(refusal.find("nests more than 1000 composites"), std::string::npos) << refusal;
}

// A file that starts with the UTF-8 byte order mark reads as the same file without it, palette
// or document alike; the mark anywhere else is no part of the form.
TEST(PaletteFile, AByteOrderMarkIsTakenAsTheDocumentReaderTakesIt) {
    const std::string bom = "\xEF\xBB\xBF";
    const Palette::Palette p({SpecialSymbols::interfaceSymbol()});
    EXPECT_EQ(PaletteFile::fromFileText("p", bom + Palette::show(p)), p);
    EXPECT_NE(userError("p", bom + bom + Palette::show(p)), "no error");
    EXPECT_NE(userError("p", "Palette " + bom + "[]"), "no error");

    auto text = DocumentFile::toString(sampleDocument());
    ASSERT_TRUE(text.ok());
    auto withMark = DocumentFile::fromString(bom + *text.text);
    ASSERT_TRUE(withMark.ok()) << withMark.error;
    EXPECT_EQ(*withMark.document, sampleDocument());
    EXPECT_FALSE(DocumentFile::fromString(bom + bom + *text.text).ok());
}
