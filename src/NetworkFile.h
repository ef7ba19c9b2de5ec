// The XML forms of nets, nodes, edges, points, colours and info values, the small element helpers
// they are built from, and the checks that every net read from a file must pass. Everything is
// pure: writers build content items (Xml::Element), readers take them from an Xml::Input.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Colors.h"
#include "InfoKind.h"
#include "Math.h"
#include "Network.h"
#include "Xml.h"

namespace NetworkFile {

// The XML form of a value type. Each specialisation has
//   static std::string xmlTypeName();              names generated elements ("list-" + it)
//   static void write(Xml::Sink&, const T&);       the items of the one element it is written as
//   static T fromXml(Xml::Input&);                 reads one value from the front of the input
template <class T>
struct XmlForm;

// toXml: the element the value is written as.
template <class T>
Xml::Element toXml(const T& value) {
    Xml::TreeSink sink;
    XmlForm<T>::write(sink, value);
    return sink.take();
}
// That element in the file's layout, printed as it is written.
template <class T>
std::string printXml(const T& value) {
    Xml::TextSink sink;
    XmlForm<T>::write(sink, value);
    return sink.take();
}

// ---------------------------------------------------------------------------------------------
// Element helpers

// The element of that name with the items that content() writes.
template <class F>
void makeTag(Xml::Sink& sink, std::string_view name, F&& content) {
    sink.start(name);
    content();
    sink.end();
}
// The text as one CDATA section.
void escapeString(Xml::Sink& sink, std::string_view name, std::string_view text);
// The text as plain character data: only numbers and "True" or "False".
void simpleString(Xml::Sink& sink, std::string_view name, std::string_view text);

using AttributeList = std::vector<std::pair<std::string_view, std::string_view>>;
// The attributes of the next element, which must bear the name (soft failure otherwise); the
// element stays in the input.
AttributeList peekAttributes(Xml::Input& in, std::string_view name);

// The number in an attribute value (int or double). A value that is not one plain text piece
// fails softly with "Problem reading Node ID: " and the value as written; a text that is not a
// number of the type, or out of its range, fails softly too.
template <class N>
N attr2value(std::string_view value);
template <>
int attr2value<int>(std::string_view value);
template <>
double attr2value<double>(std::string_view value);
// The number in an attribute of the element; a number that does not read also says where the
// element starts.
template <class N>
N attr2value(pugi::xml_node element, pugi::xml_attribute attribute);

// O(n^2): the elements that have an equal (eq(earlier, later)) later in the list, each group
// once by its first element, in the order of first occurrence.
template <class T, class Eq>
std::vector<T> duplicatesBy(Eq eq, const std::vector<T>& xs) {
    std::vector<T> rest = xs;
    std::vector<T> result;
    while (!rest.empty()) {
        T x = std::move(rest.front());
        rest.erase(rest.begin());
        auto equal = [&](const T& y) { return eq(x, y); };
        auto kept = std::remove_if(rest.begin(), rest.end(), equal);
        bool duplicated = kept != rest.end();
        rest.erase(kept, rest.end());
        if (duplicated) result.push_back(std::move(x));
    }
    return result;
}

// O(n log n): some element occurs more than once.
template <class T>
bool containsDuplicates(std::vector<T> xs) {
    std::sort(xs.begin(), xs.end());
    return std::adjacent_find(xs.begin(), xs.end()) != xs.end();
}

// Numbered records: what the id attribute of a Node or Edge element carries.
struct AssocN {
    int number = 0;
    Network::Node node;
    bool operator==(const AssocN&) const = default;
};
struct AssocE {
    int number = 0;
    Network::Edge edge;
    bool operator==(const AssocE&) const = default;
};
std::pair<int, Network::Node> deAssocN(const AssocN& a);
std::pair<int, Network::Edge> deAssocE(const AssocE& a);

// ---------------------------------------------------------------------------------------------
// Generic forms

// <int value="-3"/>
template <>
struct XmlForm<int> {
    static std::string xmlTypeName() { return "int"; }
    static void write(Xml::Sink& sink, int n);
    static int fromXml(Xml::Input& in);
};
// <double value="0.25"/>
template <>
struct XmlForm<double> {
    static std::string xmlTypeName() { return "double"; }
    static void write(Xml::Sink& sink, double x);
    static double fromXml(Xml::Input& in);
};
// <unit/>
template <>
struct XmlForm<InfoKind::Unit> {
    static std::string xmlTypeName() { return "unit"; }
    static void write(Xml::Sink& sink, const InfoKind::Unit&);
    static InfoKind::Unit fromXml(Xml::Input& in);
};
// <string><![CDATA[text]]></string>; read back from any character data, none for "".
template <>
struct XmlForm<std::string> {
    static std::string xmlTypeName() { return "string"; }
    static void write(Xml::Sink& sink, const std::string& text);
    static std::string fromXml(Xml::Input& in);
};
// An element named "list-" and the item's type name, holding the items in order. Read from any
// element whose name begins with "list": all its children, each with the item's reader.
template <class T>
struct XmlForm<std::vector<T>> {
    static std::string xmlTypeName() { return "list-" + XmlForm<T>::xmlTypeName(); }
    static void write(Xml::Sink& sink, const std::vector<T>& xs) {
        sink.start(xmlTypeName());
        for (const T& x : xs) XmlForm<T>::write(sink, x);
        sink.end();
    }
    static std::vector<T> fromXml(Xml::Input& in) {
        static constexpr std::string_view kList[] = {"list"};
        pugi::xml_node list = Xml::nextElementByPrefix(in, kList, "a list element");
        return Xml::readChildren(in, list, [](Xml::Input& children) {
            std::vector<T> xs;
            while (children.peek()) xs.push_back(XmlForm<T>::fromXml(children));
            return xs;
        });
    }
};

// <Position X="1.0" Y="-0.5"/>
template <>
struct XmlForm<Math::DoublePoint> {
    static std::string xmlTypeName() { return "DoublePoint"; }
    static void write(Xml::Sink& sink, const Math::DoublePoint& p);
    static Math::DoublePoint fromXml(Xml::Input& in);
};
// <RGB R="200" G="255" B="255"/>; the range 0..255 is not tested.
template <>
struct XmlForm<Colors::Colour> {
    static std::string xmlTypeName() { return "Colour"; }
    static void write(Xml::Sink& sink, const Colors::Colour& c);
    static Colors::Colour fromXml(Xml::Input& in);
};

// ---------------------------------------------------------------------------------------------
// Nets

// A Node element without attributes; the reader does not look at them.
template <>
struct XmlForm<Network::Node> {
    static std::string xmlTypeName() { return "Node"; }
    static void write(Xml::Sink& sink, const Network::Node& node);
    static Network::Node fromXml(Xml::Input& in);
};
// The Node element with id="N" and the number. A missing or bad id is a soft failure.
template <>
struct XmlForm<AssocN> {
    static std::string xmlTypeName() { return "Node"; }
    static void write(Xml::Sink& sink, const AssocN& a);
    static AssocN fromXml(Xml::Input& in);
};
template <>
struct XmlForm<Network::Edge> {
    static std::string xmlTypeName() { return "Edge"; }
    static void write(Xml::Sink& sink, const Network::Edge& edge);
    static Network::Edge fromXml(Xml::Input& in);
};
// The Edge element with id="E" and the number.
template <>
struct XmlForm<AssocE> {
    static std::string xmlTypeName() { return "Edge"; }
    static void write(Xml::Sink& sink, const AssocE& a);
    static AssocE fromXml(Xml::Input& in);
};
// <Network Width=".." Height=".."> with Info, Nodes (ascending) and Edges (ascending). The
// reader puts the element's children in front of the rest of the input and reads Info, Nodes
// and Edges from there, so what stands after Edges is left for the next reader; it refuses a
// net that fails networkValid, softly, with that message.
template <>
struct XmlForm<Network::Network> {
    static std::string xmlTypeName() { return "Network"; }
    static void write(Xml::Sink& sink, const Network::Network& net);
    static Network::Network fromXml(Xml::Input& in);
};

// O(n + e): why the net cannot be written so that it reads back equal (a name that cannot be
// stored, a number that is not finite), naming the node or edge; nothing when it can.
std::optional<std::string> cannotWrite(const Network::Network& net);

// ---------------------------------------------------------------------------------------------
// Checks after reading a net

// O((n + e) log n): the message of the first check that fails, in this order: repeated node
// numbers, repeated edge numbers, each edge in file order (checkEdge), edges that join the
// same ends (betweenSameNodes); nothing when all pass.
std::optional<std::string> networkValid(const std::vector<AssocN>& nodes,
                                        const std::vector<AssocE>& edges);
// O(log n) with the node numbers in ascending order: an edge from an end to itself, then a
// missing from-node, then a missing to-node.
std::optional<std::string> checkEdge(const std::vector<int>& sortedNodeNumbers, int number,
                                     const Network::Edge& edge);
// Both join the same two ends (node and port), in the same or the opposite direction.
bool betweenSameNodes(const Network::Edge& a, const Network::Edge& b);

}  // namespace NetworkFile
