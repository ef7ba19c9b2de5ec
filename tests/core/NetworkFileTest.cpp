/*
 * Checks the XML form of nets and their parts by writing values, reading text back and comparing
 * results and error messages exactly. Small builders put together nodes, edges and whole nets as
 * one line of text, in which a test can replace a single piece with something malformed. A read
 * gives a value or a message, a flag saying whether the failure is final, and whatever input was
 * left over. Separate tests cover the consistency checks on numbered nodes and edges and the
 * search for values that cannot be stored.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "Common.h"
#include "NetworkFile.h"
#include "ShapeXml.h"
#include "XmlReading.h"

using namespace NetworkFile;
using xmltest::readXml;

namespace {

// Printed as it is written, which must be the text of its tree of items.
template <class T>
std::string printed(const T& value) {
    std::string text = printXml(value);
    EXPECT_EQ(Xml::print(toXml(value)), text);
    return text;
}

// Parses the text and hands its content to the reader for T, without any check that all input was
// used; the outcome's rest shows what remains.
template <class T>
xmltest::Outcome<T> read(std::string_view text) {
    return readXml(text, XmlForm<T>::fromXml);
}

// The message of a read that must fail.
template <class T>
std::string failure(std::string_view text) {
    // The expectation does not stop the test, so a read that wrongly succeeds is reported here and
    // again as a message mismatch in the caller.
    auto r = read<T>(text);
    EXPECT_FALSE(r.value) << text;
    return r.message;
}

// The id is the whole attribute text, so a test can pass a misspelt, missing or extra attribute.
// Expected messages contain columns counted in this text: with the default arguments and id="N1" a
// node is 155 characters long, so any change to the wording here shifts them.
std::string nodeXml(const std::string& id,
                    const std::string& position = "<Position X=\"1.0\" Y=\"2.0\"/>",
                    const std::string& label = "True") {
    return "<Node " + id + ">" + position + "<Name><![CDATA[n]]></Name><LabelAbove>" + label +
           "</LabelAbove><Shape><![CDATA[s]]></Shape><Info><list-int/></Info></Node>";
}

// The from and to ends are taken as text so that tests can put in values that are not numbers or
// do not fit an int.
std::string edgeXml(const std::string& id, const std::string& from, const std::string& to,
                    const std::string& via = "") {
    return "<Edge " + id + "><From>" + from + "</From><PortFrom><![CDATA[a]]></PortFrom><To>" + to +
           "</To><PortTo><![CDATA[b]]></PortTo><Via>" + via +
           "</Via><Info><list-int/></Info></Edge>";
}

// What is passed as "after" stands inside the net element, behind the edges. With the default
// attributes the text before the first node is 62 characters long, so that node starts at column
// 63.
std::string netXml(const std::string& nodes, const std::string& edges = "",
                   const std::string& attributes = "Width=\"15.0\" Height=\"9.0\"",
                   const std::string& after = "") {
    return "<Network " + attributes + "><Info><unit/></Info><Nodes>" + nodes + "</Nodes><Edges>" +
           edges + "</Edges>" + after + "</Network>";
}

Network::Node node(std::string name, Math::DoublePoint at = {}, Network::NodeInfo info = {}) {
    return Network::constructNode(name, at, true, "s", info);
}

Network::Edge edge(int from, std::string pf, int to, std::string pt,
                   std::vector<Math::DoublePoint> via = {}) {
    return Network::constructEdge(from, pf, to, pt, via, {});
}

// The checks get plain lists in the order given, so repeated numbers reach them.
std::optional<std::string> check(const std::vector<int>& nodeNumbers,
                                 const std::vector<std::pair<int, Network::Edge>>& edges) {
    std::vector<AssocN> nodes;
    for (int n : nodeNumbers) nodes.push_back({n, node("n")});
    std::vector<AssocE> numbered;
    for (const auto& [n, e] : edges) numbered.push_back({n, e});
    return networkValid(nodes, numbered);
}

}  // namespace

TEST(PositionXml, WrittenWithXThenYAndReadBack) {
    EXPECT_EQ(printed(Math::DoublePoint{1.0, -0.5}), "<Position X=\"1.0\" Y=\"-0.5\"/>");
    EXPECT_EQ(printed(Math::DoublePoint{0.0, 0.0}), "<Position X=\"0.0\" Y=\"0.0\"/>");
    // Small and large values switch to an exponent with one digit before the point: 0.01 becomes
    // 1.0e-2 and 1e7 becomes 1.0e7.
    EXPECT_EQ(printed(Math::DoublePoint{0.01, 1e7}), "<Position X=\"1.0e-2\" Y=\"1.0e7\"/>");
    for (Math::DoublePoint p : {Math::DoublePoint{1.0, -0.5}, {0.01, 1e-300}, {-0.0, 123.456}})
        EXPECT_EQ(read<Math::DoublePoint>(printed(p)).value, p);
    // Reading is more lenient than writing: blanks around the number, a whole number without a
    // point and a separate end tag are all accepted.
    EXPECT_EQ(read<Math::DoublePoint>("<Position X=\" 1 \" Y=\"-2e1\"></Position>").value,
              (Math::DoublePoint{1.0, -20.0}));
}

TEST(PositionXml, WrongAttributesContentOrValuesFailSoftly) {
    const std::string shape = "Unexpected attributes or content in element Position";
    // Attributes must be exactly X and Y in that order. Values holding a reference are refused and
    // shown as written, not decoded: "1&#48;" would otherwise read as 10. Values without
    // references that are not finite doubles get a message from the number reader instead.
    const std::pair<const char*, std::string> cases[] = {
        {"<Position Y=\"1\" X=\"2\"/>", shape},
        {"<Position X=\"1\" Y=\"2\" Z=\"3\"/>", shape},
        {"<Position X=\"1\"/>", shape},
        {"<Position X=\"1\" Y=\"2\"><b/></Position>", shape},
        {"<Position X=\"1\" Y=\"2\">text</Position>", shape},
        {"<Position X=\"&amp;1\" Y=\"2\"/>", "Problem reading Node ID: &amp;1"},
        {"<Position X=\"1\" Y=\"1&#48;\"/>", "Problem reading Node ID: 1&#48;"},
        {"<Position X=\"\" Y=\"2\"/>", "Problem reading Node ID: "},
        {"<Position X=\"abc\" Y=\"2\"/>", "Cannot read \"abc\" as a double (input file, line 1, column 1)"},
        {"<Position X=\"1\" Y=\"NaN\"/>", "Cannot read \"NaN\" as a double (input file, line 1, column 1)"},
        {"<Position X=\"1e999\" Y=\"2\"/>", "The number \"1e999\" is out of range for a double (input file, line 1, column 1)"},
        {"<Point X=\"1\" Y=\"2\"/>",
         "Expected element <Position> but found element <Point X=\"1\" Y=\"2\"> (input file, "
         "line 1, column 1)"},
    };
    for (const auto& [text, message] : cases) {
        auto r = read<Math::DoublePoint>(text);
        EXPECT_EQ(r.message, message) << text;
        // On its own, a bad position is a failure that is not final, which leaves the caller free
        // to try something else. Inside a node the same fault is final, as a later test shows.
        EXPECT_FALSE(r.final) << text;
    }
}

TEST(ColourXml, ComponentsInOrderAndUnchecked) {
    EXPECT_EQ(printed(Colors::RGB(200, 255, 255)), "<RGB R=\"200\" G=\"255\" B=\"255\"/>");
    // Components are not limited to 0 to 255; any int is taken as it stands.
    EXPECT_EQ(read<Colors::Colour>("<RGB R=\"-1\" G=\"300\" B=\"0\"/>").value,
              Colors::RGB(-1, 300, 0));
    for (const char* bad : {"<RGB G=\"1\" R=\"2\" B=\"3\"/>", "<RGB R=\"1\" G=\"2\"/>",
                            "<RGB R=\"1\" G=\"2\" B=\"3\"><x/></RGB>"})
        EXPECT_EQ(failure<Colors::Colour>(bad), "Unexpected attributes or content in element RGB");
    EXPECT_EQ(failure<Colors::Colour>("<RGB R=\"1\" G=\"2.5\" B=\"3\"/>"),
              "Cannot read \"2.5\" as an integer (input file, line 1, column 1)");
    // The number is 2 to the power 32, which would turn into 0 if it were cut down to 32 bits
    // instead of being refused.
    EXPECT_EQ(failure<Colors::Colour>("<RGB R=\"1\" G=\"2\" B=\"4294967296\"/>"),
              "The number \"4294967296\" is out of range for an integer (input file, line 1, "
              "column 1)");
}

TEST(GenericXml, IntegersListsTextsAndTheEmptyValue) {
    EXPECT_EQ(printed(std::vector<int>{}), "<list-int/>");
    EXPECT_EQ(read<std::vector<int>>("<list-int/>").value, std::vector<int>{});
    // The line breaks are written inside the tags, before ">" or "/>", so the layout adds no text
    // between elements.
    EXPECT_EQ(printed(std::vector<int>{3, -1}),
              "<list-int\n  ><int value=\"3\"\n  /><int value=\"-1\"/></list-int>");
    EXPECT_EQ(read<std::vector<int>>(printed(std::vector<int>{3, -1})).value,
              (std::vector<int>{3, -1}));
    // Any element whose name begins with "list" is a list.
    EXPECT_EQ(read<std::vector<int>>("<listing> <int value=\"5\"/> </listing>").value,
              std::vector<int>{5});
    EXPECT_EQ(failure<std::vector<int>>("<lis/>"),
              "Expected a list element but found element <lis> (input file, line 1, column 1)");
    // The first element reads well and the second is of another type. The list start tag takes 10
    // characters and the first item 16, so the fault is at column 27.
    EXPECT_EQ(
        failure<std::vector<int>>("<list-int><int value=\"1\"/><double value=\"1\"/></list-int>"),
        "Expected element <int> but found element <double value=\"1\"> (input file, line "
        "1, column 27)");
    EXPECT_EQ(failure<int>("<int value=\"1\" other=\"2\"/>"),
              "Unexpected attributes or content in element int");
    EXPECT_EQ(printed(2.5), "<double value=\"2.5\"/>");
    EXPECT_EQ(printed(InfoKind::Unit{}), "<unit/>");
    EXPECT_TRUE(read<InfoKind::Unit>("<unit/>").value);
    // A CDATA section cannot contain "]]>", so the text is split inside that sequence: "a]]" ends
    // the first section and ">b" fills the second. Reading must join the neighbouring pieces
    // again.
    EXPECT_EQ(printed(std::string("a]]>b")), "<string\n  ><![CDATA[a]]]]><![CDATA[>b]]></string>");
    EXPECT_EQ(read<std::string>("<string/>").value, "");
    EXPECT_EQ(read<std::string>("<string></string>").value, "");
    EXPECT_EQ(read<std::string>("<string><![CDATA[a]]>b</string>").value, "ab");
}

TEST(GenericXml, TypeNamesNameTheGeneratedListElements) {
    // These names differ in places from the elements written: a DoublePoint is written as Position
    // and a Colour as RGB. A numbered node or edge shares the name of the plain one, and a list
    // puts "list-" before the name of its items.
    const std::pair<std::string, std::string> cases[] = {
        {XmlForm<int>::xmlTypeName(), "int"},
        {XmlForm<double>::xmlTypeName(), "double"},
        {XmlForm<InfoKind::Unit>::xmlTypeName(), "unit"},
        {XmlForm<std::string>::xmlTypeName(), "string"},
        {XmlForm<Math::DoublePoint>::xmlTypeName(), "DoublePoint"},
        {XmlForm<Colors::Colour>::xmlTypeName(), "Colour"},
        {XmlForm<Shape::ShapeStyle>::xmlTypeName(), "ShapeStyle"},
        {XmlForm<Shape::Shape>::xmlTypeName(), "Shape"},
        {XmlForm<Network::Node>::xmlTypeName(), "Node"},
        {XmlForm<AssocN>::xmlTypeName(), "Node"},
        {XmlForm<Network::Edge>::xmlTypeName(), "Edge"},
        {XmlForm<AssocE>::xmlTypeName(), "Edge"},
        {XmlForm<Network::Network>::xmlTypeName(), "Network"},
        {XmlForm<std::vector<int>>::xmlTypeName(), "list-int"},
        {XmlForm<std::vector<Math::DoublePoint>>::xmlTypeName(), "list-DoublePoint"},
        {XmlForm<std::vector<Shape::Shape>>::xmlTypeName(), "list-Shape"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(name, expected);
}

TEST(NetworkFileHelpers, DuplicatesAndNumberedRecords) {
    auto eq = [](int a, int b) { return a == b; };
    // An element that repeats is reported once, in order of first occurrence: 1 and 2 here,
    // although 1 occurs three times.
    EXPECT_EQ(duplicatesBy(eq, std::vector<int>{1, 2, 1, 3, 2, 1}), (std::vector<int>{1, 2}));
    EXPECT_EQ(duplicatesBy(eq, std::vector<int>{4, 5, 6}), std::vector<int>{});
    // The test is applied with the earlier element first.
    auto less = [](int a, int b) { return a < b; };
    // 3 pairs with the later 5 and 1 with the later 2. The 2 is not reported itself, as it was
    // already matched by the 1. With the arguments swapped, 3 would match 1 and 2 and the result
    // would be different.
    EXPECT_EQ(duplicatesBy(less, std::vector<int>{3, 1, 2, 5}), (std::vector<int>{3, 1}));
    EXPECT_FALSE(containsDuplicates(std::vector<int>{}));
    EXPECT_TRUE(containsDuplicates(std::vector<int>{2, 1, 2}));
    EXPECT_EQ(deAssocN({4, node("x")}), std::make_pair(4, node("x")));
    EXPECT_EQ(deAssocE({5, edge(1, "a", 2, "b")}), std::make_pair(5, edge(1, "a", 2, "b")));
}

TEST(NetXml, WritesTheEmptyNetAndReadsItBack) {
    Network::Network empty = Network::setCanvasSize({20.5, 9.0}, Network::empty());
    EXPECT_EQ(printed(empty),
              "<Network Width=\"20.5\" Height=\"9.0\"\n"
              "  ><Info\n"
              "    ><unit/></Info\n"
              "  ><Nodes\n"
              "  /><Edges/></Network>");
    EXPECT_EQ(read<Network::Network>(printed(empty)).value, empty);
}

TEST(NetXml, NodesAndEdgesReadBackWithTheirNumbersAndFields) {
    Network::Network net;
    // The values are chosen to break careless writing: markup characters, an empty name, "]]>" as
    // a shape, an empty port name, numbers at and below zero, and numbers added out of order.
    net = net.withNode(7, node("a<b&\"c\"", {1.5, -2.0}, {1, -2}));
    net = net.withNode(-3, Network::constructNode("", {0.0, 0.0}, false, "]]>", {}));
    net = net.withNode(0, node("zero"));
    net = net.withEdge(0, edge(7, "p<&>", -3, "", {{1.0, 2.0}, {-1.0, 0.5}, {3.0, 3.0}}));
    net = net.withEdge(-9, Network::constructEdge(0, "x", 7, "y", {}, {4}));
    std::string text = printed(net);
    auto back = read<Network::Network>(text);
    ASSERT_TRUE(back.value) << back.message;
    EXPECT_EQ(*back.value, net);
    // Writing the net that was read must give the same text again, so saving a loaded file does
    // not alter it.
    EXPECT_EQ(printed(*back.value), text);
    EXPECT_NE(text.find("<Node id=\"N-3\""), std::string::npos);
    EXPECT_NE(text.find("<Edge id=\"E-9\""), std::string::npos);
}

TEST(NetXml, TheExtremeNumbersReadAndTheNextNumberNeverWraps) {
    auto r = read<Network::Network>(
        netXml(nodeXml("id=\"N2147483647\"") + nodeXml("id=\"N-2147483648\"")));
    ASSERT_TRUE(r.value) << r.message;
    EXPECT_EQ(Network::getNodeNrs(*r.value), (std::vector<int>{INT_MIN, INT_MAX}));
    // The next number is one more than INT_MAX, so it needs a type wider than int. Adding a node
    // must then throw, since a wrapped number would be INT_MIN, which is already taken.
    EXPECT_EQ(r.value->nextNodeNumber(), 2147483648LL);
    EXPECT_THROW(Network::addNode("s", Palette::empty(), *r.value), Common::RuntimeError);
}

TEST(NetXml, TheFileOrderOfNumbersDoesNotMatter) {
    auto r = read<Network::Network>(netXml(nodeXml("id=\"N7\"") + nodeXml("id=\"N3\"")));
    ASSERT_TRUE(r.value) << r.message;
    EXPECT_EQ(Network::getNodeNrs(*r.value), (std::vector<int>{3, 7}));
    // Nodes are written in ascending order of their numbers, so the file order is not kept.
    std::string again = printed(*r.value);
    EXPECT_LT(again.find("N3"), again.find("N7"));
}

TEST(NetXml, BadIdsEndTheListAndShowAsItsExcessContent) {
    const std::string excessNode = "Unexpected content in element <Nodes>: element <Node ";
    // Each id breaks the rule in its own way: small n, no number, no digits, a reference where a
    // digit belongs, the wrong case of the attribute name, an extra attribute, and no attribute at
    // all. None of them counts as the start of a node, so the list stops there and the element is
    // left over.
    const std::pair<std::string, std::string> nodes[] = {
        {"id=\"n1\"", "id=\"n1\">"},
        {"id=\"N\"", "id=\"N\">"},
        {"id=\"Nx\"", "id=\"Nx\">"},
        {"id=\"N&#49;\"", "id=\"N&#49;\">"},
        {"ID=\"N1\"", "ID=\"N1\">"},
        {"id=\"N1\" x=\"1\"", "id=\"N1\" x=\"1\">"},
        {"", "\b"},
    };
    for (const auto& [id, shown] : nodes) {
        auto r = read<Network::Network>(netXml(nodeXml("id=\"N1\"") + nodeXml(id)));
        // The "\b" marks the case without attributes, whose message shows <Node> with no blank
        // after the name and so does not fit the common prefix.
        std::string element = shown == "\b"
                                  ? "Unexpected content in element <Nodes>: element <Node>"
                                  : excessNode + shown;
        // The first node starts at column 63 and is 155 characters long, so the offending one
        // starts at 63 + 155 = 218.
        EXPECT_EQ(r.message, element + " (input file, line 1, column 218)") << id;
    }
    auto edges = read<Network::Network>(
        netXml(nodeXml("id=\"N1\"") + nodeXml("id=\"N2\""), edgeXml("id=\"e1\"", "1", "2")));
    // Just the start of the message is compared, up to where the position would follow.
    const std::string edgesExcess =
        "Unexpected content in element <Edges>: element <Edge id=\"e1\"> (input";
    EXPECT_EQ(edges.message.substr(0, edgesExcess.size()), edgesExcess);
    // A bad control point ends the control points instead.
    auto via = read<Network::Network>(netXml(
        nodeXml("id=\"N1\"") + nodeXml("id=\"N2\""),
        edgeXml("id=\"E1\"", "1", "2", "<Position X=\"1\" Y=\"1\"/><Position Y=\"1\" X=\"2\"/>")));
    const std::string viaExcess =
        "Unexpected content in element <Via>: element <Position Y=\"1\" X=\"2\"> (input";
    EXPECT_EQ(via.message.substr(0, viaExcess.size()), viaExcess);
    EXPECT_TRUE(via.final);
}

TEST(NetXml, FailuresInsideANodeOrEdgeAreTheirOwn) {
    // Once a start tag with a good id has been accepted, the reader is committed to that element,
    // so a fault inside it is reported as such and is final. Columns point at the element, not at
    // its text: 126 is where <LabelAbove> starts. An empty message means the read succeeds, as
    // with "False" surrounded by blanks.
    const std::pair<std::string, std::string> cases[] = {
        {netXml(nodeXml("id=\"N1\"", "<Position Y=\"1\" X=\"2\"/>")),
         "Unexpected attributes or content in element Position"},
        {netXml(nodeXml("id=\"N1\"", "<Position X=\"&lt;\" Y=\"2\"/>")),
         "Problem reading Node ID: &lt;"},
        {netXml(nodeXml("id=\"N1\"", "<Position X=\"1\" Y=\"2\"/>", "true")),
         "Cannot read \"true\" as True or False (input file, line 1, column 126)"},
        {netXml(nodeXml("id=\"N1\"", "<Position X=\"1\" Y=\"2\"/>", " False\n")), ""},
        {netXml(nodeXml("id=\"N1\""), edgeXml("id=\"E1\"", "x", "1")),
         "Cannot read \"x\" as an integer (input file, line 1, column 247)"},
        {netXml(nodeXml("id=\"N1\""), edgeXml("id=\"E1\"", "1", "-2147483649")),
         "The number \"-2147483649\" is out of range for an integer (input file, line 1, column "
         "295)"},
        {netXml("<Node id=\"N1\"><Position X=\"1\" Y=\"2\"/></Node>"),
         "Expected element <Name> but found the end of element <Node>, which starts at input "
         "file, line 1, column 63"},
    };
    for (const auto& [text, message] : cases) {
        auto r = read<Network::Network>(text);
        EXPECT_EQ(r.message, message) << text;
        // The one case that reads well has no failure to be final.
        if (!message.empty()) {
            EXPECT_TRUE(r.final) << text;
        }
    }
}

// An id number beyond the int range is named with the element that holds it, instead of ending
// the list of nodes there and leaving the element unexplained.
TEST(NetXml, AnIdOutsideTheIntRangeSaysSoAndWhere) {
    const std::string nodeRange =
        ": the number is outside the range of node numbers, -2147483648 to 2147483647 (input "
        "file, line 1, column 218)";
    // The first two ids are one past either end of the range, and the third is too long for 64
    // bits as well, so the digits must be checked before they are turned into an int.
    const std::pair<std::string, std::string> cases[] = {
        {"N2147483648", "Problem reading Node ID: N2147483648" + nodeRange},
        {"N-2147483649", "Problem reading Node ID: N-2147483649" + nodeRange},
        {"N99999999999999999999999",
         "Problem reading Node ID: N99999999999999999999999" + nodeRange},
    };
    for (const auto& [id, message] : cases) {
        auto r =
            read<Network::Network>(netXml(nodeXml("id=\"N1\"") + nodeXml("id=\"" + id + "\"")));
        EXPECT_EQ(r.message, message) << id;
        EXPECT_TRUE(r.final) << id;
    }
    auto edge = read<Network::Network>(netXml(nodeXml("id=\"N1\"") + nodeXml("id=\"N2\""),
                                              edgeXml("id=\"E4294967296\"", "1", "2")));
    // Searching backwards from position 0 and expecting 0 tests that the message starts with this
    // text, which leaves the column out of the comparison.
    EXPECT_EQ(edge.message.rfind("Problem reading Edge ID: E4294967296: the number is outside the "
                                 "range of edge numbers, -2147483648 to 2147483647 (input file, ",
                                 0),
              0u)
        << edge.message;
    auto extreme = read<Network::Network>(netXml(nodeXml("id=\"N-2147483648\"")));
    EXPECT_EQ(extreme.message, "") << "the ends of the range are node numbers";
}

TEST(NetXml, TheNetElementAndItsAttributes) {
    const std::string shape = "Unexpected attributes in element Network";
    // The net's attributes follow the rules for a position: fixed names, fixed order, nothing
    // extra and no references in values. Faults in the start tag of the net are not final.
    const std::pair<std::string, std::string> cases[] = {
        {netXml("", "", "Height=\"9.0\" Width=\"15.0\""), shape},
        {netXml("", "", "Width=\"15.0\" Height=\"9.0\" Depth=\"1\""), shape},
        {netXml("", "", "Width=\"15.0\""), shape},
        {netXml("", "", "Width=\"1&amp;5\" Height=\"9\""), "Problem reading Node ID: 1&amp;5"},
        {netXml("", "", "Width=\"wide\" Height=\"9\""), "Cannot read \"wide\" as a double (input file, line 1, column 1)"},
        {"<Net/>",
         "Expected element <Network> but found element <Net> (input file, line 1, "
         "column 1)"},
    };
    for (const auto& [text, message] : cases) {
        auto r = read<Network::Network>(text);
        EXPECT_EQ(r.message, message) << text;
        EXPECT_FALSE(r.final) << text;
    }
    // Info, Nodes and Edges are looked for after the net's children, among what follows it.
    auto missing = read<Network::Network>(
        "<Network Width=\"1\" Height=\"2\"><Info><unit/></Info><Nodes/></Network><Other/>");
    EXPECT_EQ(missing.message,
              "Expected element <Edges> but found element <Other> (input file, line 1, column "
              "69)");
}

TEST(NetXml, WhatFollowsEdgesInsideTheNetIsLeftForTheNextReader) {
    auto r =
        read<Network::Network>(netXml("", "", "Width=\"1\" Height=\"2\"", "<Extra/>") + "<Next/>");
    ASSERT_TRUE(r.value) << r.message;
    EXPECT_EQ(r.value->canvasSize(), (Network::CanvasSize{1.0, 2.0}));
    // The unread content of the net comes before what follows the net itself. It is no failure
    // here, so a caller that wants nothing left over has to look at the rest.
    EXPECT_EQ(r.rest, "element <Extra>;element <Next>;");
    // Layout between elements, comments and processing instructions mean nothing.
    auto spaced = read<Network::Network>(
        "<Network Width=\"1\" Height=\"2\">\n  <!-- c -->\n  <Info> <unit/> </Info>\n  <Nodes>\n"
        "  </Nodes>\n  <?pi x?><Edges/>\n</Network>");
    EXPECT_TRUE(spaced.value) << spaced.message;
}

TEST(NetXml, ReadNetsPassTheChecks) {
    // Reading by itself succeeds here; the message comes from the checks run on the finished
    // lists, before a net keyed by number could hide the repeat.
    auto twice = read<Network::Network>(netXml(nodeXml("id=\"N1\"") + nodeXml("id=\"N1\"")));
    EXPECT_EQ(twice.message, "Node numbers should be unique");
    EXPECT_FALSE(twice.final);
    auto dangling =
        read<Network::Network>(netXml(nodeXml("id=\"N1\""), edgeXml("id=\"E4\"", "1", "9")));
    EXPECT_EQ(dangling.message, "Edge 4: refers to non-existing node 9");
}

TEST(NetChecks, TheFirstFailingCheckGivesItsMessage) {
    using E = std::vector<std::pair<int, Network::Edge>>;
    // The order of the checks shows where a case breaks several rules. With nodes {3, 3} the
    // repeated number is reported, not the edge from a port to itself. With no nodes at all, edge
    // 5 is reported for its equal ends, not for the absent node 1. For an edge with both nodes
    // absent, the from-node is named. Repeated edges count in either direction, and each group is
    // listed once, by its first edge in list order: edges 9 and 6 give (3, 1).
    const std::tuple<std::vector<int>, E, std::optional<std::string>> cases[] = {
        {{1, 2}, {{1, edge(1, "a", 2, "b")}}, std::nullopt},
        {{3, 3}, {{1, edge(1, "a", 1, "a")}}, "Node numbers should be unique"},
        {{1, 2},
         {{2, edge(1, "a", 2, "b")}, {2, edge(1, "c", 2, "d")}},
         "Edge numbers should be unique"},
        {{1}, {{4, edge(1, "a", 9, "b")}}, "Edge 4: refers to non-existing node 9"},
        {{1}, {{4, edge(8, "a", 9, "b")}}, "Edge 4: refers to non-existing node 8"},
        {{}, {{5, edge(1, "p", 1, "p")}}, "Edge 5: from-node and to-node are the same"},
        {{1}, {{6, edge(1, "p", 1, "q")}}, std::nullopt},
        {{1, 2},
         {{1, edge(1, "a", 2, "b")}, {2, edge(2, "b", 1, "a")}},
         "There are multiple edges between the following node pairs: (1, 2)"},
        {{1, 2, 3, 4},
         {{1, edge(1, "a", 2, "b")},
          {2, edge(3, "a", 4, "b")},
          {3, edge(1, "a", 2, "b")},
          {4, edge(2, "b", 1, "a")},
          {5, edge(4, "b", 3, "a")}},
         "There are multiple edges between the following node pairs: (1, 2) and (3, 4)"},
        {{1, 2}, {{1, edge(1, "a", 2, "b")}, {2, edge(1, "a", 2, "c")}}, std::nullopt},
        // Only the ends count: the same port on both sides of one edge is not the reverse.
        {{1, 2},
         {{1, edge(1, "a", 2, "a")}, {2, edge(2, "a", 1, "a")}},
         "There are multiple edges between the following node pairs: (1, 2)"},
        {{1, 2}, {{1, edge(1, "a", 2, "b")}, {2, edge(2, "a", 1, "b")}}, std::nullopt},
        {{5}, {}, std::nullopt},
        {{2, 1, 3},
         {{9, edge(3, "x", 1, "y")},
          {8, edge(2, "x", 1, "y")},
          {7, edge(2, "x", 1, "y")},
          {6, edge(1, "y", 3, "x")},
          {5, edge(3, "z", 2, "z")},
          {4, edge(2, "z", 3, "z")}},
         "There are multiple edges between the following node pairs: (3, 1), (2, 1) and (3, 2)"},
    };
    for (const auto& [nodes, edges, message] : cases) EXPECT_EQ(check(nodes, edges), message);
}

TEST(NetChecks, RepeatedEndsAgreeWithTheQuadraticDefinition) {
    // The fixed seed makes every run use the same edges. Three nodes with two ports each give six
    // possible ends, so repeats in both directions are common among up to 11 edges.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<AssocE> edges;
        int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            int a = static_cast<int>(random() % 3), b = static_cast<int>(random() % 3);
            std::string pa(1, static_cast<char>('p' + random() % 2));
            std::string pb(1, static_cast<char>('p' + random() % 2));
            // An edge with equal ends would set off an earlier check and hide the message compared
            // here. Skipping it leaves a gap in the numbers, but they stay unique.
            if (a == b && pa == pb) continue;
            edges.push_back({i, edge(a, pa, b, pb)});
        }
        std::vector<Network::Edge> plain;
        for (const auto& a : edges) plain.push_back(a.edge);
        std::vector<std::string> pairs;
        // The expected pairs come from comparing edges two by two, which is slow but plain. The
        // real check must agree on which pairs repeat and also on their order and direction.
        for (const auto& e : duplicatesBy(betweenSameNodes, plain))
            pairs.push_back("(" + std::to_string(e.edgeFrom) + ", " + std::to_string(e.edgeTo) +
                            ")");
        std::optional<std::string> expected;
        if (!pairs.empty())
            expected = "There are multiple edges between the following node pairs: " +
                       Common::commasAnd(pairs);
        EXPECT_EQ(networkValid({{0, node("a")}, {1, node("b")}, {2, node("c")}}, edges), expected);
    }
}

TEST(NetXml, WhatCannotBeWrittenIsNamed) {
    Network::Network net;
    // An empty net has nothing to object to. Each case below starts again from it, since the
    // with-calls return changed copies.
    EXPECT_EQ(cannotWrite(net), std::nullopt);
    // XML readers turn a bare carriage return into a line feed, so this name would come back
    // changed.
    EXPECT_EQ(cannotWrite(net.withNode(3, node("a\rb"))),
              "the name of node 3 cannot be stored: \"a\\rb\"");
    EXPECT_EQ(cannotWrite(net.withNode(3, node("a", {NAN, 0.0}))),
              "the position of node 3 is not finite");
    // The edge refers to nodes that are not in the net, and this is not reported: the question is
    // just whether the values can be stored. The byte 0xff is shown by its decimal value, 255.
    EXPECT_EQ(cannotWrite(net.withEdge(2, edge(1, "ok", 2, "\xff"))),
              "the to-port name of edge 2 cannot be stored: \"\\255\"");
    EXPECT_EQ(cannotWrite(net.withEdge(2, edge(1, "a", 2, "b", {{0.0, INFINITY}}))),
              "a control point of edge 2 is not finite");
    EXPECT_EQ(cannotWrite(net.withCanvasSize({INFINITY, 1.0})), "the canvas size is not finite");
}
