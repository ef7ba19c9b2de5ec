/*
 * Checks the XML layer in both directions: item trees built in memory are printed and compared
 * with exact text, and texts are parsed and run through small readers. readXml turns each reading
 * into a value with the items left over, or into a message with a flag for final failures, so that
 * outcomes can be compared as plain data. textOf serves both the printing and the parsing tests,
 * which makes print followed by textOf a round trip. Number and attribute helpers are called
 * directly. The last tests pin down how soft and final failures travel through enter and repeat.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>

#include "XmlReading.h"

using xmltest::readXml;

namespace {

// The flag makes print write the text as a CDATA section; with false, as in plain, it is written
// bare.
Xml::Item cdata(std::string text) {
    return {Xml::CharData{std::move(text), true}};
}
Xml::Item plain(std::string text) {
    return {Xml::CharData{std::move(text), false}};
}
// Content comes before attributes here, the reverse of Xml::Element, so that calls without
// attributes can leave them out.
Xml::Item element(std::string name, std::vector<Xml::Item> content = {},
                  std::vector<Xml::Attribute> attributes = {}) {
    return {Xml::Element{std::move(name), std::move(attributes), std::move(content)}};
}
// The reference points into the item, which must outlive it; a temporary passed inside one print
// call lives long enough. An item holding character data makes std::get throw.
const Xml::Element& asElement(const Xml::Item& item) {
    return std::get<Xml::Element>(item.value);
}

// The text inside the one element of the text.
std::string textOf(std::string_view xml) {
    auto r = readXml(xml, [](Xml::Input& in) {
        pugi::xml_node e = Xml::nextElement(in, "a");
        return Xml::readChildren(in, e, [](Xml::Input& c) { return Xml::text(c); });
    });
    // The prefix lets one string comparison check either the text or the failure.
    return r.value ? *r.value : "failed: " + r.message;
}

}  // namespace

// Line breaks go inside a tag, before its closing mark, because white space between tags would be
// read back as character data. So </b is closed by the > that starts the next line, while a last
// child such as <e/> is followed directly by its parent's end tag.
TEST(XmlPrint, CarriesEachClosingMarkToTheNextLine) {
    Xml::Item root = element("a", {element("b", {cdata("x")}), element("c", {}, {{"k", "v"}}),
                                   element("d", {element("e")}), plain("7")});
    EXPECT_EQ(Xml::print(asElement(root)),
              "<a\n"
              "  ><b\n"
              "    ><![CDATA[x]]></b\n"
              "  ><c k=\"v\"\n"
              "  /><d\n"
              "    ><e/></d\n"
              "  >7</a>");
    EXPECT_EQ(Xml::print(asElement(element("a"))), "<a/>");
    // An empty section still counts as content, so the element does not shrink to <a/>; the reader
    // tells empty text from no text.
    EXPECT_EQ(Xml::print(asElement(element("a", {cdata("")}))), "<a\n  ><![CDATA[]]></a>");
}

TEST(XmlPrint, AttributesPastTheLineWidthContinueUnderTheFirst) {
    // Two attributes of this size make a line of 94 characters, and a third would bring it to 140,
    // so a3 moves down, indented by the three characters of "<e ".
    std::string x(40, 'x');
    Xml::Item e = element("e", {}, {{"a1", x}, {"a2", x}, {"a3", x}});
    EXPECT_EQ(Xml::print(asElement(e)),
              "<e a1=\"" + x + "\" a2=\"" + x + "\"\n   a3=\"" + x + "\"/>");
    // The continuation lines are inside the tag, so the attributes read back unchanged.
    std::string text = Xml::print(asElement(e));
    auto r = readXml(text, [](Xml::Input& in) {
        pugi::xml_node e = Xml::nextElement(in, "e");
        EXPECT_TRUE(Xml::hasAttributes(e, {"a1", "a2", "a3"}));
        // The value is copied because it points into the parsed document, and the Source is local
        // to readXml.
        return std::string(e.attribute("a3").value());
    });
    EXPECT_EQ(r.value, x);
}

TEST(XmlPrint, TextsWithTheCdataEndMarkerAreSplitAndReadBack) {
    // A section cannot contain its own end marker, so the text is cut after the two brackets:
    // "a]]" closes the first section and ">b" opens the second.
    EXPECT_EQ(Xml::print(asElement(element("a", {cdata("a]]>b")}))),
              "<a\n  ><![CDATA[a]]]]><![CDATA[>b]]></a>");
    // The texts cover brackets at the very end, markers side by side, a marker preceded by more
    // brackets, and markup characters and blanks that must come back unchanged.
    for (std::string t : {"", "]", "]]", "]]>", "]]>]]>", "]]]]>>", "x]]>y]]>z", "<&\"'>",
                          "line\nbreak", " lead and trail "})
        EXPECT_EQ(textOf(Xml::print(asElement(element("a", {cdata(t)})))), t) << t;
}

TEST(XmlNumbers, DoublesInTheShortestFormThatReadsBack) {
    // Magnitudes from 0.1 up to but not including 1e7 are written plainly, others with an
    // exponent: 9999999.0 but 1.0e7, and 0.1 but 5.0e-2. A digit follows the point in both forms.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},
        {-0.5, "-0.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.01, "1.0e-2"},
        {15.0, "15.0"},
        {100.0, "100.0"},
        {2.25, "2.25"},
        {0.05, "5.0e-2"},
        {0.1, "0.1"},
        {1e7, "1.0e7"},
        {9999999.0, "9999999.0"},
        {-1.5e-300, "-1.5e-300"},
        {5e-324, "5.0e-324"},
        {DBL_MAX, "1.7976931348623157e308"},
    };
    for (auto [x, text] : cases) {
        EXPECT_EQ(Xml::showDouble(x), text);
        double back = 1.0;
        EXPECT_EQ(Xml::readDouble(text, back), Xml::NumberRead::Ok) << text;
        // The sign is compared separately because -0.0 == 0.0 holds.
        EXPECT_EQ(std::signbit(back), std::signbit(x));
        EXPECT_EQ(back, x);
    }
    EXPECT_THROW(Xml::showDouble(NAN), std::runtime_error);
    EXPECT_EQ(Xml::showInt(-5), "-5");
    // The magnitude of INT_MIN does not fit in an int, so negating it before printing would
    // overflow.
    EXPECT_EQ(Xml::showInt(INT_MIN), "-2147483648");
}

TEST(XmlNumbers, RandomDoublesReadBackExactly) {
    // The fixed seed gives the same numbers on every run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, unlike random values from an interval, spread evenly over all
        // exponents, tiny and huge.
        std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // Patterns with all exponent bits set are infinities or NaN, and showDouble throws for
        // NaN.
        if (!std::isfinite(x)) continue;
        double back = 0.0;
        ASSERT_EQ(Xml::readDouble(Xml::showDouble(x), back), Xml::NumberRead::Ok);
        // Comparing bytes also tells the two zeros apart.
        ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << Xml::showDouble(x);
    }
}

TEST(XmlNumbers, TheReaderTakesOnlyDecimalLexemesWithinRange) {
    using R = Xml::NumberRead;
    // Blanks around the number and leading zeros are accepted, but a point needs digits on both
    // sides and a plus sign may stand only in the exponent. Too small a number is still Ok, while
    // one beyond DBL_MAX, about 1.798e308, is out of range.
    const std::pair<const char*, R> doubles[] = {
        {" 1.5\n", R::Ok},
        {"-2", R::Ok},
        {"1e3", R::Ok},
        {"1E+3", R::Ok},
        {"007", R::Ok},
        {"1e-400", R::Ok},
        {"", R::Malformed},
        {" ", R::Malformed},
        {"+1", R::Malformed},
        {".5", R::Malformed},
        {"5.", R::Malformed},
        {"1e", R::Malformed},
        {"0x10", R::Malformed},
        {"NaN", R::Malformed},
        {"Infinity", R::Malformed},
        {"inf", R::Malformed},
        {"1.5.2", R::Malformed},
        {"1 2", R::Malformed},
        {"--1", R::Malformed},
        {"- 1", R::Malformed},
        {"1,5", R::Malformed},
        {"(1)", R::Malformed},
        {"1e999", R::OutOfRange},
        {"-1.8e308", R::OutOfRange},
    };
    for (auto [text, status] : doubles) {
        double x = 0.0;
        EXPECT_EQ(Xml::readDouble(text, x), status) << text;
    }
    // Underflow gives a zero that keeps the sign. Starting from 1.0 shows that the result is
    // really stored.
    double tiny = 1.0;
    Xml::readDouble("-1e-400", tiny);
    EXPECT_EQ(tiny, 0.0);
    EXPECT_TRUE(std::signbit(tiny));

    // The limits of int are tried together with their neighbours just outside. The third field
    // counts only for Ok; "1.0" and "1e3" are malformed although their values are whole.
    const std::tuple<const char*, R, int> ints[] = {
        {"2147483647", R::Ok, INT_MAX},
        {"-2147483648", R::Ok, INT_MIN},
        {" 12 ", R::Ok, 12},
        {"-0", R::Ok, 0},
        {"2147483648", R::OutOfRange, 0},
        {"-2147483649", R::OutOfRange, 0},
        {"99999999999999999999999", R::OutOfRange, 0},
        {"1.0", R::Malformed, 0},
        {"+1", R::Malformed, 0},
        {"", R::Malformed, 0},
        {"-", R::Malformed, 0},
        {"1e3", R::Malformed, 0},
    };
    for (auto [text, status, value] : ints) {
        int n = 0;
        EXPECT_EQ(Xml::readInt(text, n), status) << text;
        if (status == R::Ok) {
            EXPECT_EQ(n, value);
        }
    }
    EXPECT_EQ(Xml::numberFailure(R::Malformed, "1x", "an integer"),
              "Cannot read \"1x\" as an integer");
    EXPECT_EQ(Xml::numberFailure(R::OutOfRange, "1e999", "a double"),
              "The number \"1e999\" is out of range for a double");
}

TEST(XmlAttributes, ReferencesArePiecesOfTheirOwn) {
    using P = Xml::Piece;
    // The flag marks a reference, which is kept as written and not decoded.
    EXPECT_EQ(Xml::attributePieces("12"), (std::vector<P>{{"12", false}}));
    EXPECT_EQ(Xml::attributePieces("1&amp;2"),
              (std::vector<P>{{"1", false}, {"&amp;", true}, {"2", false}}));
    EXPECT_EQ(Xml::attributePieces("&#65;&#x41;"),
              (std::vector<P>{{"&#65;", true}, {"&#x41;", true}}));
    EXPECT_EQ(Xml::attributePieces(""), std::vector<P>{});
    // An ampersand that begins no reference is plain text.
    EXPECT_EQ(Xml::attributePieces("a&b"), (std::vector<P>{{"a&b", false}}));
    // References without a name or digits do not split the text either: all three stay in one
    // plain piece.
    EXPECT_EQ(Xml::attributePieces("&;&#;&#x;"), (std::vector<P>{{"&;&#;&#x;", false}}));
    EXPECT_TRUE(Xml::isOnePlainPiece("1.5"));
    EXPECT_FALSE(Xml::isOnePlainPiece(""));
    // This is a single piece, but a reference, and the next text has two pieces; both are refused
    // although they would decode to 1 and 10.
    EXPECT_FALSE(Xml::isOnePlainPiece("&#49;"));
    EXPECT_FALSE(Xml::isOnePlainPiece("1&#48;"));
}

TEST(XmlParse, CharacterDataKeepsReferencesAndEmptySections) {
    EXPECT_EQ(textOf("<a><![CDATA[]]></a>"), "");
    // References stay undecoded, and the section's text is joined on as it is, so the result does
    // not show which part came from where.
    EXPECT_EQ(textOf("<a>x&amp;y&#65;<![CDATA[&lt;]]></a>"), "x&amp;y&#65;&lt;");
    // The comment and the processing instruction split the text into separate nodes, which are
    // joined again.
    EXPECT_EQ(textOf("<a>x<!-- skipped --><?pi skipped?>y</a>"), "xy");
    EXPECT_EQ(textOf("<a> </a>"), " ");
    EXPECT_EQ(textOf("\xEF\xBB\xBF<a>after a byte order mark</a>"), "after a byte order mark");
    EXPECT_EQ(textOf("<a>a\r\nb</a>"), "a\nb");
    // No character data at all, not even an empty section.
    EXPECT_EQ(textOf("<a></a>"),
              "failed: Expected text in element <a> but found the end of element <a>, which "
              "starts at input file, line 1, column 1");
    // The line break before <b> already satisfies the wish for text, so <b> is reported as left
    // over. Without it, in the next case, <b> stands where text was expected and the message
    // differs.
    EXPECT_EQ(textOf("<a>\n<b/></a>"),
              "failed: Unexpected content in element <a>: element <b> (input file, line 2, "
              "column 1)");
    EXPECT_EQ(textOf("<a><b/></a>"),
              "failed: Expected text in element <a> but found element <b> (input file, line 1, "
              "column 4)");
}

TEST(XmlParse, NoEntityIsEverLoadedOrExpanded) {
    // The reference comes back as its three characters, so the declared entity is not put in its
    // place.
    EXPECT_EQ(textOf("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"), "&e;");
    EXPECT_EQ(textOf("<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a>x</a>"), "x");
}

TEST(XmlParse, MalformedTextsAndTextsThatCannotBeStored) {
    auto malformed = [](std::string_view text) {
        Xml::Source s{std::string(text)};
        return s.malformed() ? s.render(*s.malformed()) : std::string("well-formed");
    };
    // The length is given because a string_view made from the bare literal would end at the NUL: 3
    // + 1 + 4 = 8 characters.
    EXPECT_EQ(malformed(std::string_view("<a>\0</a>", 8)),
              "Malformed XML: a NUL character (input file, line 1, column 4)");
    // The column is that of the name in the end tag: <b> takes columns 1 to 3, </ takes 4 and 5.
    EXPECT_EQ(malformed("<a>\n<b></a>"),
              "Malformed XML: Start-end tags mismatch (input file, line 2, column 6)");
    EXPECT_EQ(malformed(""),
              "Malformed XML: No document element found (input file, line 1, "
              "column 1)");
    // These texts pass the parser and fail only when the text is read, so the position is the
    // element's start and not the bad byte. The last one is an overlong encoding of NUL, which
    // UTF-8 forbids.
    for (std::string bad : {"<a>\x01</a>", "<a><![CDATA[\xff]]></a>", "<a>\xC0\x80</a>"})
        EXPECT_EQ(textOf(bad),
                  "failed: The text in element <a> cannot be stored: it is not UTF-8, or holds a "
                  "control character or a carriage return (input file, line 1, column 1)");
}

TEST(XmlRead, EnterMakesFailuresFinalAndChecksForLeftovers) {
    auto child = [](Xml::Input& in) {
        return Xml::enter(
            in, "a", [](Xml::Input& c) { return std::string(Xml::nextElement(c, "b").name()); });
    };
    // The outer element does not match, so nothing has been entered and the failure stays soft.
    auto wrongOuter = readXml("<x/>", child);
    EXPECT_FALSE(wrongOuter.final);
    EXPECT_EQ(wrongOuter.message,
              "Expected element <a> but found element <x> (input file, line 1, column 1)");
    // Once <a> has been entered, the same kind of mismatch is final.
    auto wrongInner = readXml("<a><c/></a>", child);
    EXPECT_TRUE(wrongInner.final);
    EXPECT_EQ(wrongInner.message,
              "Expected element <b> but found element <c> (input file, line 1, column 4)");
    // The blank after <b/> is skipped, so the position is that of <c>, column 9. Three leftovers
    // are described, and <e> and <f> become "and more".
    auto leftover = readXml("<a><b/> <c k=\"1\"/>t<d/><e/><f/></a>", child);
    EXPECT_TRUE(leftover.final);
    EXPECT_EQ(leftover.message,
              "Unexpected content in element <a>: element <c k=\"1\">, text \"t\", element <d> "
              "and more (input file, line 1, column 9)");
    // Blanks and comments do not count as leftovers, and <z> lies outside <a>, so it simply
    // remains in the input.
    auto blanksLeft = readXml("<a>\n  <b/>\n  <!-- c -->\n</a><z/>", child);
    EXPECT_EQ(blanksLeft.value, "b");
    EXPECT_EQ(blanksLeft.rest, "element <z>;");
}

TEST(XmlRead, RepeatStopsAtASoftFailureWithTheInputPutBack) {
    // This reader takes the element first and fails softly afterwards if it has content, so repeat
    // has something to restore.
    auto item = [](Xml::Input& in) {
        pugi::xml_node e = Xml::nextElement(in, "i");
        if (!Xml::hasNoContent(e)) Xml::fail("soft");
        return std::string(e.attribute("n").value());
    };
    auto r = readXml("<i n=\"1\"/> <i n=\"2\"/>\n<i n=\"3\">x</i><i n=\"4\"/>",
                     [&](Xml::Input& in) { return Xml::repeat(in, "i", item); });
    // The third element fails and is put back whole, and the fourth is not tried although it would
    // be accepted.
    EXPECT_EQ(r.value, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(r.rest, "element <i n=\"3\">;element <i n=\"4\">;");
    // A final failure is not treated as the end of the list: it passes through repeat, and the
    // first <i>, already read, does not become a result.
    auto final = readXml("<i/><i><j/></i>", [](Xml::Input& in) {
        return Xml::repeat(in, "i", [](Xml::Input& c) {
            return Xml::enter(c, "i", [](Xml::Input&) { return 0; });
        });
    });
    EXPECT_TRUE(final.final);
    EXPECT_EQ(final.message,
              "Unexpected content in element <i>: element <j> (input file, line 1, column 8)");
}

TEST(XmlRead, PutBackChildrenComeBeforeTheRest) {
    auto r = readXml("<p><a/><b/></p><c/>", [](Xml::Input& in) {
        pugi::xml_node p = Xml::nextElement(in, "p");
        // The children of <p> go in front of <c>, without <p> itself, so the next element is <a>.
        in.putBack(p);
        return std::string(Xml::nextElement(in, "a").name());
    });
    EXPECT_EQ(r.value, "a");
    EXPECT_EQ(r.rest, "element <b>;element <c>;");
}
