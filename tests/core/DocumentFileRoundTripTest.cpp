/*
 * Builds random documents and checks that writing, reading and writing again gives an equal
 * document and the same text, then does much the same for documents kept on disk. The helpers
 * build upward from names and numbers through shapes and nets to a whole document. They draw from
 * one engine passed by reference, so an added or removed draw changes what comes after it. Both
 * tests print through one helper, which also compares the two ways of producing the text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "CommonIO.h"
#include "DocumentFile.h"

namespace {

using Random = std::mt19937_64;

// Gives a value from 0 to n - 1, so below(r, 3) is 0, 1 or 2. n must be positive: zero would
// divide by zero, and a negative n would become a huge unsigned divisor.
int below(Random& r, int n) {
    return static_cast<int>(r() % static_cast<std::uint64_t>(n));
}

// Names made of the characters that a file must keep apart from its markup.
std::string name(Random& r) {
    // The multi-byte entries are whole UTF-8 sequences, so joined pieces stay valid UTF-8. Pieces
    // can also join into new markup: "]", "]" and ">" in a row make the end of a CDATA section.
    static const char* const pieces[] = {"a",     "Z",         "0",  " ",        "<",
                                         ">",     "&",         "]",  "]]>",      "\"",
                                         "'",     "\n",        "\t", "\xCE\xBB", "\xF0\x9F\x98\x80",
                                         "&amp;", "<![CDATA[", "--"};
    std::string s;
    // Takes up to six pieces; a first draw of 0 gives the empty name.
    for (int i = below(r, 7); i > 0; --i) s += pieces[below(r, std::size(pieces))];
    return s;
}

double number(Random& r) {
    switch (below(r, 4)) {
        case 0:
            // Eighths from -4.0 to 3.875, which binary floating point holds exactly.
            return below(r, 64) / 8.0 - 4.0;
        case 1:
            // Negative zero equals zero under ==, so a lost sign would show in the printed text
            // rather than in a comparison of doubles.
            return -0.0;
        default: {
            // Reading random bits as a double reaches tiny and huge magnitudes alike. Infinities
            // and NaN are drawn again, because the writer refuses numbers that are not finite.
            for (;;) {
                std::uint64_t bits = r();
                double x;
                std::memcpy(&x, &bits, sizeof x);
                if (std::isfinite(x)) return x;
            }
        }
    }
}

int integer(Random& r) {
    // About a third of the draws come from this list of edge values, the rest from -1000 to 1000.
    const int extremes[] = {0, -1, 1, INT_MIN, INT_MAX};
    return below(r, 3) == 0 ? extremes[below(r, 5)] : below(r, 2001) - 1000;
}

Math::DoublePoint point(Random& r) {
    // A braced list is evaluated from left to right, so the order of the two draws is fixed.
    return {number(r), number(r)};
}

std::vector<Math::DoublePoint> points(Random& r) {
    std::vector<Math::DoublePoint> ps;
    for (int i = below(r, 4); i > 0; --i) ps.push_back(point(r));
    return ps;
}

InfoKind::IntList info(Random& r) {
    InfoKind::IntList xs;
    for (int i = below(r, 4); i > 0; --i) xs.push_back(integer(r));
    return xs;
}

Shape::Shape shape(Random& r, int depth) {
    using namespace Shape;
    // One component of each colour is an unrestricted integer, so values outside 0 to 255 have to
    // survive the round trip too.
    ShapeStyle s{integer(r), Colors::RGB(integer(r), below(r, 256), below(r, 256)),
                 Colors::RGB(below(r, 256), integer(r), below(r, 256))};
    // The default branch needs a draw of 11, which is possible only while depth is above 0. That
    // bounds the nesting: from depth 2, a composite may hold composites, whose own segments are
    // then simple shapes.
    switch (below(r, depth > 0 ? 12 : 11)) {
        case 0:
            return {Circle{s, number(r)}};
        case 1:
            return {Polygon{s, points(r)}};
        case 2:
            return {Lines{s, points(r)}};
        case 3:
            return {Points{s, points(r)}};
        case 4:
            return {Rectangle{s, point(r), point(r)}};
        case 5:
            return {Arc{s, number(r), number(r), number(r), point(r)}};
        case 6:
            return {Ellipse{s, point(r), number(r), number(r)}};
        case 7:
            return {EllipticArc{s, point(r), number(r), number(r), number(r), number(r)}};
        case 8:
            return {RoundRec{s, number(r), point(r), point(r)}};
        case 9:
            return {Text{s, name(r)}};
        case 10:
            return {TextInEllipse{s, name(r)}};
        default: {
            std::vector<Shape::Shape> segments;
            for (int i = below(r, 3); i > 0; --i) segments.push_back(shape(r, depth - 1));
            return {Composite{std::move(segments)}};
        }
    }
}

// A net that passes the checks after reading: distinct numbers, edges between existing nodes,
// never two edges between the same ends.
Network::Network net(Random& r) {
    Network::Network net;
    std::vector<int> nodes;
    for (int i = below(r, 6); i > 0; --i) {
        int n = integer(r);
        nodes.push_back(n);
        net = net.withNode(
            n, Network::constructNode(name(r), point(r), below(r, 2) == 0, name(r), info(r)));
    }
    using End = std::pair<int, std::string>;
    std::set<std::pair<End, End>> joined;
    // With no nodes the loop must not run, since below would be called with 0.
    for (int i = nodes.empty() ? 0 : below(r, 6); i > 0; --i) {
        End a{nodes[static_cast<std::size_t>(below(r, static_cast<int>(nodes.size())))], name(r)};
        End b{nodes[static_cast<std::size_t>(below(r, static_cast<int>(nodes.size())))], name(r)};
        // Sorting the two ends makes the key independent of direction: after (1, "p") to (2, "q"),
        // an edge from (2, "q") to (1, "p") finds its key taken and is skipped. An edge from an
        // end to itself is skipped as well.
        if (a == b || !joined.insert(std::minmax(a, b)).second) continue;
        net = net.withEdge(integer(r), Network::constructEdge(a.first, a.second, b.first, b.second,
                                                              points(r), info(r)));
    }
    return net.withCanvasSize({number(r), number(r)});
}

Document::Document document(Random& r) {
    std::vector<Palette::Symbol> symbols;
    // Symbols, the ports of a symbol and rules start from 1, because the writer refuses a document
    // that lacks them.
    for (int i = 1 + below(r, 4); i > 0; --i) {
        std::vector<Ports::Port> ports;
        for (int j = 1 + below(r, 3); j > 0; --j) ports.push_back({name(r), point(r)});
        Palette::Info symbolInfo;
        // Half of the symbols keep no info at all, which differs from the empty list that info may
        // return.
        if (below(r, 2) == 0) symbolInfo = info(r);
        symbols.push_back({name(r), {shape(r, 2), std::move(ports), symbolInfo}});
    }
    std::vector<INRule::INRule> rules;
    for (int i = 1 + below(r, 3); i > 0; --i) {
        INRule::Mapping mapping;
        // The pairs are drawn without looking at the two nets, so they may name nodes that neither
        // side has; the reader has to accept them.
        for (int j = below(r, 4); j > 0; --j) mapping.emplace_back(integer(r), integer(r));
        rules.push_back(INRule::construct(name(r), net(r), net(r), mapping));
    }
    Document::Document doc = Document::empty();
    doc.docNetwork = net(r);
    doc.docPalette = Palette::Palette(std::move(symbols));
    doc.docRules = INRules::INRules(std::move(rules));
    return doc;
}

// The text, which must also be the print of the document's tree of items.
std::string written(const Document::Document& doc) {
    auto w = DocumentFile::toString(doc);
    // ASSERT macros need a void function, so this only records a refusal, and the caller goes on
    // with an empty text.
    EXPECT_TRUE(w.ok()) << w.refusal;
    EXPECT_EQ(Xml::print(DocumentFile::toXml(doc)), w.text);
    return w.text.value_or("");
}

}  // namespace

TEST(DocumentFileRoundTrip, RandomDocumentsReadBackEqualAndPrintTheSame) {
    Random random(2024);
    for (int i = 0; i < 300; ++i) {
        Document::Document doc = document(random);
        std::string text = written(doc);
        auto back = DocumentFile::fromString(text);
        // Asserting here keeps the next line from dereferencing an empty document.
        ASSERT_TRUE(back.ok()) << back.error << "\n" << text;
        ASSERT_EQ(*back.document, doc) << text;
        ASSERT_EQ(written(*back.document), text);
    }
}

// Each hand-written document opens, saves to its expected text byte for byte, and that text
// opens again to the same document.
TEST(DocumentFileRoundTrip, HandWrittenDocumentsSaveToTheirExpectedText) {
    namespace fs = std::filesystem;
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(RAVELLES_TEST_DATA) / "documents")) {
        if (entry.path().extension() != ".Ravelles") continue;
        ++documents;
        std::string file = entry.path().string();
        auto opened = DocumentFile::fromString(CommonIO::strictReadFile(file));
        ASSERT_TRUE(opened.ok()) << file << ": " << opened.error;
        std::string saved = written(*opened.document);
        fs::path expected = entry.path();
        expected.replace_extension(".expected");
        EXPECT_EQ(saved, CommonIO::strictReadFile(expected.string())) << file;
        auto reopened = DocumentFile::fromString(saved);
        ASSERT_TRUE(reopened.ok()) << file << ": " << reopened.error;
        EXPECT_EQ(*reopened.document, *opened.document) << file;
        EXPECT_EQ(written(*reopened.document), saved) << file;
    }
    // Without a minimum count, a data directory with no matching files would let the loop pass
    // with nothing checked.
    EXPECT_GE(documents, 3);
}
