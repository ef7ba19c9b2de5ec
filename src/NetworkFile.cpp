/*
 * Converts nets and their parts to and from XML, and checks them on both ways. Each XmlForm pairs
 * a write into a Sink with a fromXml that takes elements from an Input, and the larger forms are
 * built from the smaller: a net from nodes and edges, these from points, text and info. Reading
 * follows the order of writing, so the two halves of a form have to change together. A net that is
 * read passes networkValid before it is built; cannotWrite looks for values in a net that cannot
 * be stored. Failures while reading travel as exceptions.
 */
#include "NetworkFile.h"

#include <climits>
#include <cmath>
#include <tuple>

#include "Common.h"

namespace NetworkFile {

using Xml::Input;

// ---------------------------------------------------------------------------------------------
// Element helpers

void escapeString(Xml::Sink& sink, std::string_view name, std::string_view text) {
    // Differs from simpleString in the flag to charData alone. This one carries free text such as
    // names, shapes and ports; simpleString carries integers and True or False.
    makeTag(sink, name, [&] { sink.charData(text, true); });
}

void simpleString(Xml::Sink& sink, std::string_view name, std::string_view text) {
    makeTag(sink, name, [&] { sink.charData(text, false); });
}

AttributeList peekAttributes(Input& in, std::string_view name) {
    // The mark is taken before the element and restored after it, so the element is still the next
    // one for the reader that follows.
    Input::Mark start = in.mark();
    pugi::xml_node element = Xml::nextElement(in, name);
    in.reset(start);
    AttributeList attributes;
    for (pugi::xml_attribute a : element.attributes()) attributes.emplace_back(a.name(), a.value());
    return attributes;
}

namespace {

[[noreturn]] void badNumericAttribute(std::string_view value) {
    Xml::fail("Problem reading Node ID: " + std::string(value));
}

}  // namespace

// Fails in two ways with different messages: the value is not one plain piece, or the piece does
// not read as an int. The starting value 0 is not returned after a failure.
template <>
int attr2value<int>(std::string_view value) {
    if (!Xml::isOnePlainPiece(value)) badNumericAttribute(value);
    int n = 0;
    Xml::NumberRead r = Xml::readInt(value, n);
    if (r != Xml::NumberRead::Ok) Xml::fail(Xml::numberFailure(r, value, "an integer"));
    return n;
}

template <>
double attr2value<double>(std::string_view value) {
    if (!Xml::isOnePlainPiece(value)) badNumericAttribute(value);
    double x = 0.0;
    Xml::NumberRead r = Xml::readDouble(value, x);
    if (r != Xml::NumberRead::Ok) Xml::fail(Xml::numberFailure(r, value, "a double"));
    return x;
}

// A value that is not one plain piece keeps its message as it is; one that does not read as a
// number of the type is placed.
template <class N>
N attr2value(pugi::xml_node element, pugi::xml_attribute attribute) {
    const std::string_view value = attribute.value();
    // The same test stands in the one-argument form too. It is made here, outside the try, because
    // the catch would otherwise turn its failure into one placed at the element.
    if (!Xml::isOnePlainPiece(value)) badNumericAttribute(value);
    try {
        return attr2value<N>(value);
    } catch (const Xml::ReadError& e) {
        // Keeps the message of the failed number and adds the element as its place.
        Xml::failAt(e.failure().before, element);
    }
}
// The template's body is in this source file, so other files can link to it just for the types
// instantiated here. A further number type needs its own line.
template int attr2value<int>(pugi::xml_node, pugi::xml_attribute);
template double attr2value<double>(pugi::xml_node, pugi::xml_attribute);

std::pair<int, Network::Node> deAssocN(const AssocN& a) {
    return {a.number, a.node};
}

std::pair<int, Network::Edge> deAssocE(const AssocE& a) {
    return {a.number, a.edge};
}

// ---------------------------------------------------------------------------------------------
// Generic forms, points and colours

namespace {

// An element without content with these attributes.
void emptyElement(Xml::Sink& sink, std::string_view name,
                  std::initializer_list<std::pair<std::string_view, std::string>> attributes) {
    // Attributes are written in the order of the list. That order matters, since the readers below
    // fetch them by position.
    sink.start(name);
    for (const auto& [n, v] : attributes) sink.attribute(n, v);
    sink.end();
}

// The next element of that name with exactly these attributes and no content; a soft failure
// with "Unexpected attributes or content in element <name>" otherwise.
pugi::xml_node emptyElement(Input& in, std::string_view name,
                            std::initializer_list<std::string_view> attributes) {
    pugi::xml_node e = Xml::nextElement(in, name);
    if (!Xml::hasAttributes(e, attributes) || !Xml::hasNoContent(e))
        Xml::fail("Unexpected attributes or content in element " + std::string(name));
    return e;
}

// The element that holds a single number in its attribute "value".
template <class N>
N valueElement(Input& in, std::string_view name) {
    pugi::xml_node e = emptyElement(in, name, {"value"});
    // The check has left "value" as the sole attribute, so the first one is the right one.
    return attr2value<N>(e, e.first_attribute());
}

}  // namespace

void XmlForm<int>::write(Xml::Sink& sink, int n) {
    emptyElement(sink, "int", {{"value", Xml::showInt(n)}});
}
int XmlForm<int>::fromXml(Input& in) {
    return valueElement<int>(in, "int");
}

void XmlForm<double>::write(Xml::Sink& sink, double x) {
    emptyElement(sink, "double", {{"value", Xml::showDouble(x)}});
}
double XmlForm<double>::fromXml(Input& in) {
    return valueElement<double>(in, "double");
}

void XmlForm<InfoKind::Unit>::write(Xml::Sink& sink, const InfoKind::Unit&) {
    emptyElement(sink, "unit", {});
}
// The presence of the element is the whole value, so nothing is read from inside it.
InfoKind::Unit XmlForm<InfoKind::Unit>::fromXml(Input& in) {
    Xml::nextElement(in, "unit");
    return {};
}

void XmlForm<std::string>::write(Xml::Sink& sink, const std::string& text) {
    escapeString(sink, "string", text);
}
std::string XmlForm<std::string>::fromXml(Input& in) {
    pugi::xml_node e = Xml::nextElement(in, "string");
    // The element has been taken but not opened; readChildren gives the text reader an input over
    // its content.
    return Xml::readChildren(in, e, [](Input& children) { return Xml::text(children, false); });
}

void XmlForm<Math::DoublePoint>::write(Xml::Sink& sink, const Math::DoublePoint& p) {
    emptyElement(sink, "Position", {{"X", Xml::showDouble(p.x)}, {"Y", Xml::showDouble(p.y)}});
}
Math::DoublePoint XmlForm<Math::DoublePoint>::fromXml(Input& in) {
    pugi::xml_node e = Xml::nextElement(in, "Position");
    if (!Xml::hasAttributes(e, {"X", "Y"}) || !Xml::hasNoContent(e))
        Xml::fail("Unexpected attributes or content in element Position");
    // X is taken as the first attribute and Y as the second, without a look at the names, so the
    // test above has to come first.
    double x = attr2value<double>(e, e.first_attribute());
    double y = attr2value<double>(e, e.first_attribute().next_attribute());
    return {x, y};
}

void XmlForm<Colors::Colour>::write(Xml::Sink& sink, const Colors::Colour& c) {
    emptyElement(
        sink, "RGB",
        {{"R", Xml::showInt(c.red)}, {"G", Xml::showInt(c.green)}, {"B", Xml::showInt(c.blue)}});
}
Colors::Colour XmlForm<Colors::Colour>::fromXml(Input& in) {
    pugi::xml_node e = Xml::nextElement(in, "RGB");
    if (!Xml::hasAttributes(e, {"R", "G", "B"}) || !Xml::hasNoContent(e))
        Xml::fail("Unexpected attributes or content in element RGB");
    pugi::xml_attribute a = e.first_attribute();
    // Each part is read in a statement of its own, because a moves along the attributes and C++
    // does not fix the order in which function arguments are evaluated.
    int r = attr2value<int>(e, a);
    int g = attr2value<int>(e, a = a.next_attribute());
    int b = attr2value<int>(e, a.next_attribute());
    return Colors::RGB(r, g, b);
}

// ---------------------------------------------------------------------------------------------
// Nodes and edges

namespace {

// Gives Xml::text the one-argument shape that Xml::enter calls; Xml::text is also used with a
// second argument.
std::string readText(Input& in) {
    return Xml::text(in);
}

// Spaces, tabs and newlines around the word are skipped, but the spelling is exact: " True"
// followed by a newline is true, while "true" fails. The view v points into t, which therefore has
// to stay alive and unchanged.
bool readBool(Input& in) {
    std::string t = Xml::text(in);
    std::string_view v = t;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n'))
        v.remove_suffix(1);
    if (v == "True") return true;
    if (v == "False") return false;
    // The message quotes at most the first 40 chars of the untrimmed text, so a long wrong content
    // does not flood it.
    Xml::failAt("Cannot read " + TextForm::showString(t.substr(0, 40)) + " as True or False",
                in.owner());
}

// The integer is element content here and not an attribute, so a failure is placed at the input's
// owner.
int readIntText(Input& in) {
    std::string t = Xml::text(in);
    int n = 0;
    Xml::NumberRead r = Xml::readInt(t, n);
    if (r != Xml::NumberRead::Ok) Xml::failAt(Xml::numberFailure(r, t, "an integer"), in.owner());
    return n;
}

// The number after the letter of a numbered element's id; a soft failure with the message
// otherwise, or a final one at the element when the number is too large for the int range.
// What peekAttributes gives, looked at in place.
int readId(Input& in, std::string_view element, char letter, std::string_view message) {
    Input::Mark start = in.mark();
    pugi::xml_node e = Xml::nextElement(in, element);
    // The position is restored before any check, so that the Node or Edge form can read the same
    // element from its start.
    in.reset(start);
    pugi::xml_attribute id = e.first_attribute();
    if (!id || id.next_attribute() || std::string_view(id.name()) != "id")
        Xml::fail("Unexpected attributes in element " + std::string(element));
    std::string_view value = id.value();
    int n = 0;
    // Starting as Malformed lets a wrong letter end in the same message as a bad number. With the
    // letter N, "N5" gives 5 and "E5" gives "Problem reading Node ID: E5".
    Xml::NumberRead number = Xml::NumberRead::Malformed;
    if (Xml::isOnePlainPiece(value) && value.front() == letter)
        number = Xml::readInt(value.substr(1), n);
    if (number == Xml::NumberRead::OutOfRange) {
        // The list of nodes would end here and leave the element unexplained: say why, final.
        try {
            Xml::failAt(std::string(message) + std::string(value) +
                            ": the number is outside the range of " +
                            std::string(element == "Node" ? "node" : "edge") + " numbers, " +
                            std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX),
                        e);
        } catch (Xml::ReadError& failure) {
            // The exception is caught by a reference that is not const, so the bare throw passes
            // on this same object, now marked final.
            failure.makeFinal();
            throw;
        }
    }
    if (number != Xml::NumberRead::Ok) Xml::fail(std::string(message) + std::string(value));
    return n;
}

std::vector<Math::DoublePoint> readVia(Input& in) {
    return Xml::repeat(in, "Position", XmlForm<Math::DoublePoint>::fromXml);
}

// "N5", "E-2".
std::string idText(char letter, int number) {
    std::string id(1, letter);
    id += Xml::showInt(number);
    return id;
}

// The Node element, with the id attribute when there is a number.
void writeNode(Xml::Sink& sink, const Network::Node& node, std::optional<int> number) {
    // Position, Name, LabelAbove, Shape, Info: the reader enters them in exactly this order. The
    // id has to be written before the first child, as attributes belong to the start of the
    // element.
    makeTag(sink, "Node", [&] {
        if (number) sink.attribute("id", idText('N', *number));
        XmlForm<Math::DoublePoint>::write(sink, node.nodePosition);
        escapeString(sink, "Name", node.nodeName);
        // These two spellings are the ones that readBool accepts.
        simpleString(sink, "LabelAbove", node.nodeNameAbove ? "True" : "False");
        escapeString(sink, "Shape", node.nodeShape);
        makeTag(sink, "Info", [&] { XmlForm<Network::NodeInfo>::write(sink, node.nodeInfo); });
    });
}

void writeEdge(Xml::Sink& sink, const Network::Edge& edge, std::optional<int> number) {
    makeTag(sink, "Edge", [&] {
        if (number) sink.attribute("id", idText('E', *number));
        simpleString(sink, "From", Xml::showInt(edge.edgeFrom));
        escapeString(sink, "PortFrom", edge.portFrom);
        simpleString(sink, "To", Xml::showInt(edge.edgeTo));
        escapeString(sink, "PortTo", edge.portTo);
        // Written for an edge without control points as well, because the reader enters Via in
        // every edge.
        makeTag(sink, "Via", [&] {
            for (const auto& p : edge.edgeVia) XmlForm<Math::DoublePoint>::write(sink, p);
        });
        makeTag(sink, "Info", [&] { XmlForm<Network::EdgeInfo>::write(sink, edge.edgeInfo); });
    });
}

}  // namespace

void XmlForm<Network::Node>::write(Xml::Sink& sink, const Network::Node& node) {
    writeNode(sink, node, std::nullopt);
}

// The members are filled one after another from the children. A failure in any of them leaves by
// exception, so no half-filled node is returned.
Network::Node XmlForm<Network::Node>::fromXml(Input& in) {
    return Xml::enter(in, "Node", [](Input& c) {
        Network::Node node;
        node.nodePosition = XmlForm<Math::DoublePoint>::fromXml(c);
        node.nodeName = Xml::enter(c, "Name", readText);
        node.nodeNameAbove = Xml::enter(c, "LabelAbove", readBool);
        node.nodeShape = Xml::enter(c, "Shape", readText);
        node.nodeInfo = Xml::enter(c, "Info", XmlForm<Network::NodeInfo>::fromXml);
        return node;
    });
}

void XmlForm<AssocN>::write(Xml::Sink& sink, const AssocN& a) {
    writeNode(sink, a.node, a.number);
}

AssocN XmlForm<AssocN>::fromXml(Input& in) {
    // The id is read first, while the element is still ahead in the input; the Node form then
    // takes the element and does not deal with the id.
    int n = readId(in, "Node", 'N', "Problem reading Node ID: ");
    return AssocN{n, XmlForm<Network::Node>::fromXml(in)};
}

void XmlForm<Network::Edge>::write(Xml::Sink& sink, const Network::Edge& edge) {
    writeEdge(sink, edge, std::nullopt);
}

Network::Edge XmlForm<Network::Edge>::fromXml(Input& in) {
    return Xml::enter(in, "Edge", [](Input& c) {
        Network::Edge edge;
        // The ends are plain node numbers at this point. Whether such nodes exist is found out
        // later by checkEdge, once the whole net has been read.
        edge.edgeFrom = Xml::enter(c, "From", readIntText);
        edge.portFrom = Xml::enter(c, "PortFrom", readText);
        edge.edgeTo = Xml::enter(c, "To", readIntText);
        edge.portTo = Xml::enter(c, "PortTo", readText);
        edge.edgeVia = Xml::enter(c, "Via", readVia);
        edge.edgeInfo = Xml::enter(c, "Info", XmlForm<Network::EdgeInfo>::fromXml);
        return edge;
    });
}

void XmlForm<AssocE>::write(Xml::Sink& sink, const AssocE& a) {
    writeEdge(sink, a.edge, a.number);
}

AssocE XmlForm<AssocE>::fromXml(Input& in) {
    int n = readId(in, "Edge", 'E', "Problem reading Edge ID: ");
    return AssocE{n, XmlForm<Network::Edge>::fromXml(in)};
}

// ---------------------------------------------------------------------------------------------
// Nets

void XmlForm<Network::Network>::write(Xml::Sink& sink, const Network::Network& net) {
    makeTag(sink, "Network", [&] {
        auto [width, height] = net.canvasSize();
        // Width goes before Height, since the reader takes the two by position.
        sink.attribute("Width", Xml::showDouble(width));
        sink.attribute("Height", Xml::showDouble(height));
        makeTag(sink, "Info", [&] { XmlForm<Network::GlobalInfo>::write(sink, net.globalInfo()); });
        makeTag(sink, "Nodes", [&] {
            // The map's number becomes the id, so node 5 is written with the id "N5", and edges
            // refer to it by the bare 5.
            for (auto [n, node] : net.nodes()) writeNode(sink, node, n);
        });
        makeTag(sink, "Edges", [&] {
            for (auto [n, edge] : net.edges()) writeEdge(sink, edge, n);
        });
    });
}

Network::Network XmlForm<Network::Network>::fromXml(Input& in) {
    // The element is taken by hand and not with Xml::enter, because its attributes are needed as
    // well as its content.
    pugi::xml_node e = Xml::nextElement(in, "Network");
    if (!Xml::hasAttributes(e, {"Width", "Height"}))
        Xml::fail("Unexpected attributes in element Network");
    double width = attr2value<double>(e, e.first_attribute());
    double height = attr2value<double>(e, e.first_attribute().next_attribute());
    // After this the content of the Network element is next in the input, which is where the calls
    // below find Info, Nodes and Edges.
    in.putBack(e);
    auto global = Xml::enter(in, "Info", XmlForm<Network::GlobalInfo>::fromXml);
    auto nodes = Xml::enter(
        in, "Nodes", [](Input& c) { return Xml::repeat(c, "Node", XmlForm<AssocN>::fromXml); });
    auto edges = Xml::enter(
        in, "Edges", [](Input& c) { return Xml::repeat(c, "Edge", XmlForm<AssocE>::fromXml); });
    // The check needs the lists as read: a repeated number is still visible in them, and the loops
    // below move the records out.
    if (auto problem = networkValid(nodes, edges)) Xml::fail(std::move(*problem));
    // What setEdgeAssocs and setNodeAssocs do, moving the records in.
    Network::Network net = Network::empty(global);
    // Edges go in before the nodes they refer to. By now networkValid has made sure that both ends
    // of each edge are in the list of nodes.
    for (AssocE& a : edges) net = std::move(net).withEdge(a.number, std::move(a.edge));
    for (AssocN& a : nodes) net = std::move(net).withNode(a.number, std::move(a.node));
    return net.withCanvasSize({width, height});
}

namespace {

// False when either coordinate is infinite or not a number.
bool finite(const Math::DoublePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::string unstorable(const std::string& what, const std::string& text) {
    return what + " cannot be stored: " + TextForm::showString(text);
}

std::optional<std::string> nodeProblem(int n, const Network::Node& node) {
    // Starts with a space so that it can follow the noun: "the name" becomes "the name of node 5".
    // The first problem found is the one reported, and the node's info is not examined.
    std::string which = " of node " + std::to_string(n);
    if (!finite(node.nodePosition)) return "the position" + which + " is not finite";
    if (!Common::isStorableText(node.nodeName))
        return unstorable("the name" + which, node.nodeName);
    if (!Common::isStorableText(node.nodeShape))
        return unstorable("the symbol name" + which, node.nodeShape);
    return std::nullopt;
}

std::optional<std::string> edgeProblem(int n, const Network::Edge& edge) {
    // Same scheme as nodeProblem: both port names first, then the control points, of which one bad
    // point is enough.
    std::string which = " of edge " + std::to_string(n);
    if (!Common::isStorableText(edge.portFrom))
        return unstorable("the from-port name" + which, edge.portFrom);
    if (!Common::isStorableText(edge.portTo))
        return unstorable("the to-port name" + which, edge.portTo);
    for (const auto& p : edge.edgeVia)
        if (!finite(p)) return "a control point" + which + " is not finite";
    return std::nullopt;
}

}  // namespace

// Looks at the canvas size, then the nodes, then the edges, and stops at the first problem. No
// result means that none of these tests failed; the info values are not part of them.
std::optional<std::string> cannotWrite(const Network::Network& net) {
    auto [width, height] = net.canvasSize();
    if (!std::isfinite(width) || !std::isfinite(height)) return "the canvas size is not finite";
    for (auto [n, node] : net.nodes())
        if (auto p = nodeProblem(n, node)) return p;
    for (auto [n, edge] : net.edges())
        if (auto p = edgeProblem(n, edge)) return p;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Checks after reading a net

bool betweenSameNodes(const Network::Edge& a, const Network::Edge& b) {
    // Direction does not count, but ports do. An edge from port a of node 1 to port b of node 2
    // matches one from port b of node 2 to port a of node 1; with port c in place of b it does not
    // match.
    bool same = a.edgeFrom == b.edgeFrom && a.edgeTo == b.edgeTo && a.portFrom == b.portFrom &&
                a.portTo == b.portTo;
    bool opposite = a.edgeFrom == b.edgeTo && a.edgeTo == b.edgeFrom && a.portFrom == b.portTo &&
                    a.portTo == b.portFrom;
    return same || opposite;
}

// The node numbers must be in ascending order, as the binary search could otherwise miss a node
// that is there.
std::optional<std::string> checkEdge(const std::vector<int>& sortedNodeNumbers, int n,
                                     const Network::Edge& e) {
    auto message = [n](const std::string& problem) {
        return "Edge " + std::to_string(n) + ": " + problem;
    };
    // An edge may join two different ports of one node; it is refused when the port is the same
    // too.
    if (e.edgeFrom == e.edgeTo && e.portFrom == e.portTo)
        return message("from-node and to-node are the same");
    // The from-node is looked up first, so it is the one named when both ends are missing.
    for (int node : {e.edgeFrom, e.edgeTo})
        if (!std::binary_search(sortedNodeNumbers.begin(), sortedNodeNumbers.end(), node))
            return message("refers to non-existing node " + std::to_string(node));
    return std::nullopt;
}

namespace {

// betweenSameNodes is an equivalence: the unordered pair of the two ends. Each group of two or
// more edges gives its first edge, the groups in the order of their first edges, as
// duplicatesBy with that test does.
std::vector<const Network::Edge*> firstsOfRepeatedEnds(const std::vector<AssocE>& edges) {
    using End = std::pair<int, std::string_view>;
    // The port names in the ends are views into the edges, so entries are valid as long as the
    // list of edges is not changed.
    struct Entry {
        std::pair<End, End> ends;  // the smaller end first
        std::size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Network::Edge& e = edges[i].edge;
        End from{e.edgeFrom, e.portFrom};
        End to{e.edgeTo, e.portTo};
        // Putting the smaller end first makes direction vanish: 2 to 1 and 1 to 2 over the same
        // ports give equal pairs. Plain equality can then replace betweenSameNodes.
        entries.push_back({from < to ? std::make_pair(from, to) : std::make_pair(to, from), i});
    }
    // Equal ends side by side, each group in file order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // The index decides between equal ends, so the first entry of a group is the edge that
        // comes first in the file.
        return std::tie(a.ends, a.index) < std::tie(b.ends, b.index);
    });
    std::vector<std::size_t> firsts;
    // An entry counts when its successor has equal ends and its predecessor has not. For ends A,
    // A, A, B just the first A is taken. Writing i + 1 < size, and not i < size - 1, keeps an
    // empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        if (entries[i].ends == entries[i + 1].ends &&
            (i == 0 || entries[i - 1].ends != entries[i].ends))
            firsts.push_back(entries[i].index);
    // The groups were in the order of their ends; sorting the indices restores the order of the
    // file.
    std::sort(firsts.begin(), firsts.end());
    // The pointers refer to the caller's list and are valid as long as it is.
    std::vector<const Network::Edge*> result;
    for (std::size_t i : firsts) result.push_back(&edges[i].edge);
    return result;
}

}  // namespace

std::optional<std::string> networkValid(const std::vector<AssocN>& nodes,
                                        const std::vector<AssocE>& edges) {
    std::vector<int> nodeNumbers;
    nodeNumbers.reserve(nodes.size());
    for (const AssocN& a : nodes) nodeNumbers.push_back(a.number);
    // Sorting brings equal numbers together for the test below, and checkEdge depends on the same
    // order later.
    std::sort(nodeNumbers.begin(), nodeNumbers.end());
    if (std::adjacent_find(nodeNumbers.begin(), nodeNumbers.end()) != nodeNumbers.end())
        return "Node numbers should be unique";
    std::vector<int> edgeNumbers;
    edgeNumbers.reserve(edges.size());
    for (const AssocE& a : edges) edgeNumbers.push_back(a.number);
    // The edge numbers are not needed afterwards, so their list is given away, unlike that of the
    // nodes.
    if (containsDuplicates(std::move(edgeNumbers))) return "Edge numbers should be unique";
    for (const AssocE& a : edges)
        if (auto problem = checkEdge(nodeNumbers, a.number, a.edge)) return problem;
    // Comes after the checks of single edges, so a missing node is reported ahead of a repeated
    // edge.
    std::vector<const Network::Edge*> repeated = firstsOfRepeatedEnds(edges);
    if (repeated.empty()) return std::nullopt;
    std::vector<std::string> pairs;
    // Each group is shown by its first edge, in that edge's direction and without ports. Two
    // groups over different ports of nodes 1 and 2 can therefore both appear as (1, 2).
    for (const Network::Edge* e : repeated) {
        std::string pair = "(";
        pair += std::to_string(e->edgeFrom);
        pair += ", ";
        pair += std::to_string(e->edgeTo);
        pairs.push_back(pair + ")");
    }
    return "There are multiple edges between the following node pairs: " + Common::commasAnd(pairs);
}

}  // namespace NetworkFile
