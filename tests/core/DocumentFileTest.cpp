/*
 * Pins down the text a document is saved as, what the reader accepts, and the messages for what
 * reader and writer refuse. Many tests print one small document, replace a piece of that text and
 * read the result, so the helpers depend on how the writer spells and lays out its tags. Others
 * change the document itself and expect a refusal instead of text. Messages with a line and column
 * refer to the text as it was handed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "SpecialSymbols.h"

using DocumentFile::fromString;
using DocumentFile::toString;

namespace {

// The symbols share one plain circle, so a test that uses them varies only the name, the ports and
// the info.
Palette::Symbol symbol(std::string name, std::vector<Ports::Port> ports,
                       Palette::Info info = std::nullopt) {
    return {std::move(name), {Shape::circle(), std::move(ports), std::move(info)}};
}

// The palette of the interface agent, one rule "R" with two empty sides and the mapping.
Document::Document smallDocument(INRule::Mapping mapping = {{1, 2}}) {
    Document::Document doc = Document::empty();
    doc.docPalette = Palette::Palette({SpecialSymbols::interfaceSymbol()});
    doc.docRules = INRules::INRules({INRule::construct("R", {}, {}, mapping)});
    return doc;
}

// A refused document fails the check here and yields an empty text, so the caller's own checks
// still run.
std::string written(const Document::Document& doc) {
    auto w = toString(doc);
    EXPECT_TRUE(w.ok()) << w.refusal;
    return w.text.value_or("");
}

std::string readError(const std::string& text) {
    auto r = fromString(text);
    EXPECT_FALSE(r.ok());
    return r.error;
}

// The text of a small document with the content of its element of that name replaced.
std::string withContent(const std::string& name, const std::string& content) {
    std::string text = written(smallDocument());
    std::size_t begin = text.find("<" + name);
    // For "Palette" the end tag's start "</Palette" has 7 + 2 = 9 characters, so the rest of the
    // text begins right after the name, with the layout before the ">". The element must have been
    // printed with an end tag: an empty Mapping is written as one tag and would not be found,
    // which is why the small document maps 1 to 2 by default.
    std::size_t end = text.find("</" + name) + name.size() + 2;  // its ">" is on the next line
    return text.substr(0, begin) + "<" + name + ">" + content + "</" + name + text.substr(end);
}
std::string withPalette(const std::string& symbols) {
    return withContent("Palette", symbols);
}
std::string withMapping(const std::string& elements) {
    return withContent("Mapping", elements);
}

// The beginning of the text, as long as the prefix.
std::string head(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix comes back whole, so the comparison fails with a readable
    // message instead of an exception.
    return text.substr(0, prefix.size());
}

const std::string kPort = "<Port><string><![CDATA[p]]></string><Position X=\"0\" Y=\"0\"/></Port>";
const std::string kShape =
    "<Shape><Circle><ShapeStyle><int value=\"1\"/><RGB R=\"0\" G=\"0\" B=\"0\"/><RGB R=\"0\" "
    "G=\"0\" B=\"0\"/></ShapeStyle><double value=\"1\"/></Circle></Shape>";

// The principals and the info go in as raw text, so a test can pass no port, two ports or content
// of the wrong kind. The symbol stands on one line, unlike the writer's layout.
std::string symbolXml(const std::string& principals, const std::string& info = "<Info/>") {
    return "<Symbol><ShapeName><![CDATA[s]]></ShapeName>" + kShape + "<Ports><Principals>" +
           principals + "</Principals><Auxiliaries/></Ports>" + info + "</Symbol>";
}

}  // namespace

TEST(DocumentFile, TheLastRulePrintsAsItsLinesSay) {
    std::string text = written(smallDocument());
    // Line breaks fall inside the tags, before the ">", so the layout adds no text between
    // elements. Even an empty Nodes has a break before its "/>", while an empty Edges has none.
    const std::string tail =
        "\n"
        "  ><Rules\n"
        "    ><INRule\n"
        "      ><Name\n"
        "        ><![CDATA[R]]></Name\n"
        "      ><LHS\n"
        "        ><Network Width=\"15.0\" Height=\"9.0\"\n"
        "          ><Info\n"
        "            ><unit/></Info\n"
        "          ><Nodes\n"
        "          /><Edges/></Network></LHS\n"
        "      ><RHS\n"
        "        ><Network Width=\"15.0\" Height=\"9.0\"\n"
        "          ><Info\n"
        "            ><unit/></Info\n"
        "          ><Nodes\n"
        "          /><Edges/></Network></RHS\n"
        "      ><Mapping\n"
        "        ><MappingElement lhs=\"1\" rhs=\"2\"/></Mapping></INRule></Rules></Document>";
    // If the text were shorter than the tail, the unsigned subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Nine characters of "<Document", the line break, two spaces and the ">" make 13.
    EXPECT_EQ(text.substr(0, 13), "<Document\n  >");
}

TEST(DocumentFile, NamesAreWrittenUnchangedInTheirSections) {
    Document::Document doc = smallDocument({});
    // The names try markup characters, the empty string, white space and "]]>", which would end a
    // CDATA section early if written as it is. Each one serves as symbol, port, rule and node name
    // in turn.
    for (std::string name : {"a<b&c\"d'", "", "]]>", "x]]>y]]>", "\xCE\xBB \t\nz"}) {
        doc.docPalette = Palette::Palette(
            {symbol(name, {{name, {0.0, 0.5}}, {"aux", {-1.0, 0.0}}}, InfoKind::IntList{1, -2})});
        doc.docRules = INRules::INRules({INRule::construct(name, {}, {}, {})});
        doc.docNetwork =
            Network::Network().withNode(1, Network::constructNode(name, {}, false, name, {}));
        std::string text = written(doc);
        auto back = fromString(text);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(*back.document, doc);
        EXPECT_EQ(written(*back.document), text);
    }
    std::string text = written(smallDocument({}));
    // Elements with nothing to hold are printed as a single empty tag, with no line break inside.
    EXPECT_NE(text.find("><Auxiliaries/></Ports\n      ><Info/></Symbol"), std::string::npos);
    EXPECT_NE(text.find("><Mapping/></INRule>"), std::string::npos);
}

TEST(DocumentFile, TheMappingKeepsItsOrderAndRepeats) {
    // The pair (1, 2) comes twice and (3, 1) stands before it, so a mapping kept in a sorted or
    // duplicate-free container would fail here.
    Document::Document doc = smallDocument({{3, 1}, {1, 2}, {1, 2}, {-4, 0}});
    auto back = fromString(written(doc));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.document->docRules.list()[0].ruleMaps, doc.docRules.list()[0].ruleMaps);
}

TEST(DocumentFile, PrincipalsHoldExactlyOnePort) {
    // Too many ports and no port fail in different ways: two give a message about the count, none
    // gives the general message about a missing element, which goes on with a position and is
    // therefore compared only by its beginning.
    EXPECT_EQ(readError(withPalette(symbolXml(kPort + kPort))),
              "Principals must hold exactly one Port");
    const std::string none = "Expected element <Port> but found the end of element <Principals>,";
    EXPECT_EQ(head(readError(withPalette(symbolXml(""))), none), none);
    auto one = fromString(withPalette(symbolXml(kPort)));
    ASSERT_TRUE(one.ok()) << one.error;
    EXPECT_EQ(one.document->docPalette.symbols()[0].description.ports,
              (std::vector<Ports::Port>{{"p", {0.0, 0.0}}}));
}

TEST(DocumentFile, ABadMappingElementIsExcessContentOfItsMapping) {
    // The cases are swapped attributes, an extra attribute, a child element, a number with a
    // fraction, a character reference for the digit 1 and a number too large for a 32-bit int.
    // Messages quote attribute values as written, so the reference appears undecoded.
    const std::pair<std::string, std::string> bad[] = {
        {"<MappingElement rhs=\"1\" lhs=\"2\"/>", "element <MappingElement rhs=\"1\" lhs=\"2\">"},
        {"<MappingElement lhs=\"1\" rhs=\"2\" x=\"3\"/>",
         "element <MappingElement lhs=\"1\" rhs=\"2\" x=\"3\">"},
        {"<MappingElement lhs=\"1\" rhs=\"2\"><a/></MappingElement>",
         "element <MappingElement lhs=\"1\" rhs=\"2\">"},
        {"<MappingElement lhs=\"1.0\" rhs=\"2\"/>",
         "element <MappingElement lhs=\"1.0\" rhs=\"2\">"},
        {"<MappingElement lhs=\"&#49;\" rhs=\"2\"/>",
         "element <MappingElement lhs=\"&#49;\" rhs=\"2\">"},
        {"<MappingElement lhs=\"9999999999\" rhs=\"2\"/>",
         "element <MappingElement lhs=\"9999999999\" rhs=\"2\">"},
    };
    for (const auto& [element, shown] : bad) {
        // The good element in front shows that reading the list stops at the first element that
        // does not fit, which is then reported as left over in Mapping.
        std::string text = withMapping("<MappingElement lhs=\"5\" rhs=\"6\"/>" + element);
        std::string error = readError(text);
        // Cuts off the position, which differs from case to case.
        EXPECT_EQ(error.substr(0, error.find(" (input")),
                  "Unexpected content in element <Mapping>: " + shown)
            << element;
    }
    // White space is allowed around the elements, inside an empty one and around the numbers: " 5"
    // reads as 5 and "-6 " as -6.
    auto spaced =
        fromString(withMapping("\n <MappingElement lhs=\" 5\" rhs=\"-6 \"> </MappingElement>\n"));
    ASSERT_TRUE(spaced.ok()) << spaced.error;
    EXPECT_EQ(spaced.document->docRules.list()[0].ruleMaps, (INRule::Mapping{{5, -6}}));
}

TEST(DocumentFile, OtherToolsLayoutDeclarationsAndCommentsAreAccepted) {
    std::string text = written(smallDocument());
    std::string spaced;
    // A line break and indentation between every two elements, outside the tags.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Dropping each break with its indentation joins the tags again: "<Rules\n    ><INRule"
        // becomes "<Rules><INRule", which leaves the ">" and "<" side by side for the test below.
        if (text[i] == '\n') {
            while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
            continue;
        }
        spaced += text[i];
        // Not inside the text elements: before a CDATA section or after one.
        bool between = text[i] == '>' && text.compare(i + 1, 1, "<") == 0 &&
                       text.compare(i + 1, 9, "<![CDATA[") != 0 &&
                       !(i >= 2 && text.compare(i - 2, 3, "]]>") == 0);
        if (between) spaced += "\n  <!-- c -->\n";
    }
    // An XML declaration is allowed only at the very start of a document, so it has to come before
    // the comment and the spaced text.
    spaced = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Document>\n<!-- saved -->\n" +
             spaced + "\n<?done?>\n";
    auto r = fromString(spaced);
    ASSERT_TRUE(r.ok()) << r.error << "\n" << spaced;
    // The foreign layout and the comments are not kept: saving gives the writer's own text again.
    EXPECT_EQ(written(*r.document), text);
}

TEST(DocumentFile, TheReaderRefusesWhatTheFormatDoesNotAllow) {
    std::string text = written(smallDocument());
    std::string end = "</Rules></Document>";
    // Works because the writer closes Rules and Document on the same line, so the text ends in
    // exactly these characters.
    std::string afterRules =
        text.substr(0, text.size() - end.size()) + "</Rules><Extra/></Document>";
    auto expectHead = [](const std::string& error, const std::string& prefix) {
        EXPECT_EQ(head(error, prefix), prefix) << error;
    };
    expectHead(readError(afterRules),
               "Unexpected content in element <Document>: element <Extra> (input file, line ");
    expectHead(readError(text + "<Document/>"),
               "Unexpected content after the root element: element <Document> (input file, ");
    // Lines are counted in the text as it was, though the parser writes into its copy.
    std::string misnamed = text;
    // The start and the end tag are both renamed, which keeps the XML well formed, so the failure
    // comes from the format's rules and not from the parser. The expected column is 4 because two
    // spaces and the ">" of the tag before stand ahead of the "<".
    misnamed.replace(misnamed.find("<Palette"), 8, "<Palettes");
    misnamed.replace(misnamed.find("</Palette"), 9, "</Palettes");
    EXPECT_EQ(readError(misnamed),
              "Expected element <Palette> but found element <Palettes> (input file, line 7, "
              "column 4)");
    EXPECT_EQ(readError("<Doc/>"),
              "Expected element <Document> but found element <Doc> (input file, line 1, column 1)");
    expectHead(readError(withPalette("")),
               "Expected element <Symbol> but found the end of element <Palette>, which starts "
               "at input file, line ");
    expectHead(readError(withContent("Rules", "")),
               "Expected element <INRule> but found the end of element <Rules>, which starts at ");
    // Cutting the text off leaves elements open, so this fails as XML before the format is
    // considered.
    expectHead(readError(text.substr(0, 200)), "Malformed XML: ");
    expectHead(readError(withPalette(symbolXml(kPort, "<Info><int value=\"1\"/></Info>"))),
               "Expected a list element but found element <int value=\"1\"> (input file, line ");
    expectHead(readError(withPalette(symbolXml(kPort, "<Info>x</Info>"))),
               "Expected a list element but found text \"x\" (input file, line ");
    // The net checks of every side.
    Document::Document two = smallDocument();
    // addNode numbers the two nodes 1 and 2. Renaming N2 to N1 in the printed text makes the
    // clash, and as it sits in a rule's side while the main net is empty, the check has to cover
    // the sides too.
    Network::Network lhs = Network::addNode("interface", two.docPalette, {}).second;
    lhs = Network::addNode("interface", two.docPalette, lhs).second;
    two.docRules = INRules::INRules({INRule::construct("R", lhs, {}, {})});
    std::string twoText = written(two);
    std::size_t second = twoText.find("<Node id=\"N2\"");
    EXPECT_EQ(readError(twoText.replace(second, 14, "<Node id=\"N1\"")),
              "Node numbers should be unique");
}

// A numeric attribute that does not read as its number is placed like the other failures: at
// the start of the element that holds it, in the text as it was.
TEST(DocumentFile, ANumberThatDoesNotReadSaysWhere) {
    // The attribute is given with its equals sign and opening quote, so that the position after it
    // is where the value starts.
    struct Case {
        std::string element, attribute, value, message;
    };
    const Case cases[] = {
        {"<Position", "X=\"", "1e400", "The number \"1e400\" is out of range for a double"},
        {"<Position", "Y=\"", "0x10", "Cannot read \"0x10\" as a double"},
        {"<Network", "Height=\"", "-1e999", "The number \"-1e999\" is out of range for a double"},
        {"<RGB", "G=\"", "2.5", "Cannot read \"2.5\" as an integer"},
    };
    const std::string text = written(smallDocument());
    for (const Case& c : cases) {
        const std::size_t element = text.find(c.element);
        ASSERT_NE(element, std::string::npos) << c.element;
        // The search starts at the element, so an attribute of the same name further up is not
        // taken.
        const std::size_t value = text.find(c.attribute, element) + c.attribute.size();
        std::string broken = text;
        broken.replace(value, broken.find('"', value) - value, c.value);
        // When the element is on the first line, rfind gives npos, and adding 1 wraps it to 0, the
        // start of the text.
        const std::size_t lineStart = text.rfind('\n', element) + 1;
        // Counting in the unbroken text is enough, since the replaced value comes after the
        // element's start and cannot move it. Lines and columns both count from 1.
        const auto line = 1 + std::count(text.begin(), text.begin() + element, '\n');
        EXPECT_EQ(readError(broken), c.message + " (input file, line " + std::to_string(line) +
                                         ", column " + std::to_string(element - lineStart + 1) +
                                         ")");
    }
}

TEST(DocumentFile, TheWriterRefusesWhatTheFormatCannotHold) {
    Document::Document doc = smallDocument();
    auto refusal = [](const Document::Document& d) {
        auto w = toString(d);
        EXPECT_FALSE(w.ok());
        return w.refusal;
    };
    // An empty document has no rules either, so this also shows that the palette's problem is the
    // one reported when both are present.
    EXPECT_EQ(refusal(Document::empty()),
              "The document cannot be saved: the symbol \"circle\" has no ports.");
    Document::Document noSymbols = doc;
    noSymbols.docPalette = Palette::Palette();
    EXPECT_EQ(refusal(noSymbols), "The document cannot be saved: the palette has no symbols.");
    Document::Document noRules = doc;
    noRules.docRules = INRules::INRules();
    EXPECT_EQ(refusal(noRules), "The document cannot be saved: there are no rules.");
    Document::Document badRule = doc;
    // XML parsers turn a carriage return into a line feed when reading, so this name could not
    // come back as it was.
    badRule.docRules = INRules::INRules({INRule::construct("a\rb", {}, {}, {})});
    EXPECT_EQ(refusal(badRule),
              "The document cannot be saved: the name of rule \"a\\rb\" cannot be stored.");
    Document::Document badSide = doc;
    // The control character is not allowed in XML 1.0. The message names the side, the rule and
    // the node, and shows the name in escaped form.
    badSide.docRules = INRules::INRules({INRule::construct(
        "R", {}, Network::Network().withNode(2, Network::constructNode("\x01", {}, true, "", {})),
        {})});
    EXPECT_EQ(refusal(badSide),
              "The document cannot be saved: in the RHS of rule \"R\", the name of node 2 cannot "
              "be stored: \"\\SOH\".");
    Document::Document badNet = doc;
    badNet.docNetwork =
        Network::Network().withNode(2, Network::constructNode("", {NAN, 0.0}, true, "", {}));
    EXPECT_EQ(refusal(badNet),
              "The document cannot be saved: in the net, the position of node 2 is not finite.");
    // In turn: a byte that is not valid UTF-8, a bad name on the second port only, an infinite
    // offset, and a NaN inside the shape itself.
    const std::pair<Palette::Symbol, std::string> symbols[] = {
        {symbol("\xff", {{"p", {}}}), "the name of symbol \"\\255\" cannot be stored"},
        {symbol("s", {{"p", {}}, {"q\r", {}}}),
         "the port name \"q\\r\" of symbol \"s\" cannot be stored"},
        {symbol("s", {{"p", {0.0, INFINITY}}}),
         "the offset of port \"p\" of symbol \"s\" is not finite"},
        {{"s", {{Shape::Circle{{}, NAN}}, {{"p", {}}}, std::nullopt}},
         "the shape of symbol \"s\" has a Circle with a number that is not finite"},
    };
    for (const auto& [s, problem] : symbols) {
        Document::Document d = doc;
        // The interface symbol goes first and can be saved, so the refusal must come from the
        // symbol under test.
        d.docPalette = Palette::Palette({SpecialSymbols::interfaceSymbol(), s});
        EXPECT_EQ(refusal(d), "The document cannot be saved: " + problem + ".");
    }
}

TEST(DocumentFile, AFailedReadGivesOnlyTheMessage) {
    // Network lacks its attributes and the other sections are absent as well; the first problem
    // met is reported, and no partial document is returned.
    auto r = fromString("<Document><Network/></Document>");
    EXPECT_FALSE(r.document);
    EXPECT_EQ(r.error, "Unexpected attributes in element Network");
}

TEST(DocumentFile, WritesThroughTheSafeWriteAndReadsTheFileBack) {
    Document::Document doc = smallDocument();
    doc.docPalette = SpecialSymbols::specialSymbols();
    std::string path = testing::TempDir() + "/doc.Ravelles";
    // safeWrite reports success as nullopt; going on after a failure would read a missing or stale
    // file.
    ASSERT_EQ(CommonIO::safeWrite(path, written(doc)), std::nullopt);
    auto back = fromString(CommonIO::strictReadFile(path));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.document, doc);
}
