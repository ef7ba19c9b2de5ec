#include "DocumentFile.h"

#include <cmath>

#include "Common.h"
#include "NetworkFile.h"
#include "ShapeXml.h"
#include "TextForm.h"

namespace DocumentFile {

using NetworkFile::escapeString;
using NetworkFile::makeTag;
using NetworkFile::XmlForm;
using Xml::Element;
using Xml::Input;

// ---------------------------------------------------------------------------------------------
// What the format cannot hold

namespace {

std::string quoted(const std::string& name) {
    return TextForm::showString(name);
}

std::optional<std::string> symbolProblem(const Palette::Symbol& symbol) {
    const std::string which = "symbol " + quoted(symbol.name);
    if (!Common::isStorableText(symbol.name)) return "the name of " + which + " cannot be stored";
    if (symbol.description.ports.empty()) return "the " + which + " has no ports";
    for (const Ports::Port& port : symbol.description.ports) {
        if (!Common::isStorableText(port.name))
            return "the port name " + quoted(port.name) + " of " + which + " cannot be stored";
        if (!std::isfinite(port.offset.x) || !std::isfinite(port.offset.y))
            return "the offset of port " + quoted(port.name) + " of " + which + " is not finite";
    }
    if (auto p = ShapeXml::cannotWrite(symbol.description.shape))
        return "the shape of " + which + " " + *p;
    return std::nullopt;
}

std::optional<std::string> netProblem(const std::string& where, const Network::Network& net) {
    if (auto p = NetworkFile::cannotWrite(net)) return "in " + where + ", " + *p;
    return std::nullopt;
}

std::optional<std::string> ruleProblem(const INRule::INRule& rule) {
    const std::string which = "rule " + quoted(rule.ruleName);
    if (!Common::isStorableText(rule.ruleName)) return "the name of " + which + " cannot be stored";
    if (auto p = netProblem("the LHS of " + which, rule.ruleLHS)) return p;
    return netProblem("the RHS of " + which, rule.ruleRHS);
}

std::optional<std::string> problem(const Document::Document& doc) {
    if (auto p = netProblem("the net", doc.docNetwork)) return p;
    const auto& symbols = doc.docPalette.symbols();
    if (symbols.empty()) return "the palette has no symbols";
    for (const Palette::Symbol& symbol : symbols)
        if (auto p = symbolProblem(symbol)) return p;
    if (doc.docRules.size() == 0) return "there are no rules";
    for (const INRule::INRule& rule : doc.docRules)
        if (auto p = ruleProblem(rule)) return p;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> cannotSave(const Document::Document& doc) {
    if (auto p = problem(doc)) return "The document cannot be saved: " + *p + ".";
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

void writePort(Xml::Sink& sink, const Ports::Port& port) {
    makeTag(sink, "Port", [&] {
        XmlForm<std::string>::write(sink, port.name);
        XmlForm<Math::DoublePoint>::write(sink, port.offset);
    });
}

void writeSymbol(Xml::Sink& sink, const Palette::Symbol& symbol) {
    const Shape::Shape& shape = symbol.description.shape;
    const std::vector<Ports::Port>& ports = symbol.description.ports;
    const Palette::Info& info = symbol.description.info;
    if (ports.empty())
        Common::internalError("DocumentFile", "write", "a symbol without ports has no form");
    makeTag(sink, "Symbol", [&] {
        escapeString(sink, "ShapeName", symbol.name);
        makeTag(sink, "Shape", [&] { XmlForm<Shape::Shape>::write(sink, shape); });
        makeTag(sink, "Ports", [&] {
            makeTag(sink, "Principals", [&] { writePort(sink, ports[0]); });
            makeTag(sink, "Auxiliaries", [&] {
                for (std::size_t i = 1; i < ports.size(); ++i) writePort(sink, ports[i]);
            });
        });
        makeTag(sink, "Info", [&] {
            if (info) XmlForm<Network::NodeInfo>::write(sink, *info);
        });
    });
}

void writeRule(Xml::Sink& sink, const INRule::INRule& rule) {
    makeTag(sink, "INRule", [&] {
        escapeString(sink, "Name", rule.ruleName);
        makeTag(sink, "LHS", [&] { XmlForm<Network::Network>::write(sink, rule.ruleLHS); });
        makeTag(sink, "RHS", [&] { XmlForm<Network::Network>::write(sink, rule.ruleRHS); });
        makeTag(sink, "Mapping", [&] {
            for (const auto& [lhs, rhs] : rule.ruleMaps) {
                sink.start("MappingElement");
                sink.attribute("lhs", Xml::showInt(lhs));
                sink.attribute("rhs", Xml::showInt(rhs));
                sink.end();
            }
        });
    });
}

}  // namespace

void write(Xml::Sink& sink, const Document::Document& doc) {
    makeTag(sink, "Document", [&] {
        XmlForm<Network::Network>::write(sink, doc.docNetwork);
        makeTag(sink, "Palette", [&] {
            for (const Palette::Symbol& symbol : doc.docPalette.symbols())
                writeSymbol(sink, symbol);
        });
        makeTag(sink, "Rules", [&] {
            for (const INRule::INRule& rule : doc.docRules) writeRule(sink, rule);
        });
    });
}

Element toXml(const Document::Document& doc) {
    Xml::TreeSink sink;
    write(sink, doc);
    return sink.take();
}

Written toString(const Document::Document& doc) {
    if (auto refusal = cannotSave(doc)) return {std::nullopt, std::move(*refusal)};
    Xml::TextSink sink;
    write(sink, doc);
    return {sink.take(), {}};
}

// ---------------------------------------------------------------------------------------------
// Reading

Ports::Port parsePort(Input& in) {
    return Xml::enter(in, "Port", [](Input& c) {
        Ports::Port port;
        port.name = Xml::enter(c, "string", [](Input& s) { return Xml::text(s); });
        port.offset = XmlForm<Math::DoublePoint>::fromXml(c);
        return port;
    });
}

std::vector<Ports::Port> parsePorts(Input& in) {
    std::vector<Ports::Port> ports = Xml::enter(in, "Principals", [](Input& c) {
        auto principals = Xml::repeat1(c, "Port", parsePort);
        if (principals.size() > 1) Xml::fail("Principals must hold exactly one Port");
        return principals;
    });
    Xml::enter(in, "Auxiliaries",
               [&ports](Input& c) { Xml::repeatInto(ports, c, "Port", parsePort); });
    return ports;
}

Palette::Symbol parseSymbol(Input& in) {
    return Xml::enter(in, "Symbol", [](Input& c) {
        Palette::Symbol symbol;
        symbol.name = Xml::enter(c, "ShapeName", [](Input& s) { return Xml::text(s); });
        symbol.description.shape = Xml::enter(c, "Shape", XmlForm<Shape::Shape>::fromXml);
        symbol.description.ports = Xml::enter(c, "Ports", parsePorts);
        symbol.description.info = Xml::enter(c, "Info", [](Input& i) -> Palette::Info {
            if (!i.peek()) return std::nullopt;
            return XmlForm<Network::NodeInfo>::fromXml(i);
        });
        return symbol;
    });
}

std::pair<int, int> parseMappingElement(Input& in) {
    pugi::xml_node e = Xml::nextElement(in, "MappingElement");
    if (!Xml::hasAttributes(e, {"lhs", "rhs"}) || !Xml::hasNoContent(e))
        Xml::fail("Unexpected attributes or content in element MappingElement");
    int lhs = NetworkFile::attr2value<int>(e, e.first_attribute());
    int rhs = NetworkFile::attr2value<int>(e, e.first_attribute().next_attribute());
    return {lhs, rhs};
}

namespace {

Network::Network parseNet(Input& in) {
    return XmlForm<Network::Network>::fromXml(in);
}

INRule::INRule parseRule(Input& in) {
    return Xml::enter(in, "INRule", [](Input& c) {
        INRule::INRule rule;
        rule.ruleName = Xml::enter(c, "Name", [](Input& s) { return Xml::text(s); });
        rule.ruleLHS = Xml::enter(c, "LHS", parseNet);
        rule.ruleRHS = Xml::enter(c, "RHS", parseNet);
        rule.ruleMaps = Xml::enter(c, "Mapping", [](Input& m) {
            return Xml::repeat(m, "MappingElement", parseMappingElement);
        });
        return rule;
    });
}

Document::Document parseDocument(Input& in) {
    Network::Network net = parseNet(in);
    auto symbols =
        Xml::enter(in, "Palette", [](Input& c) { return Xml::repeat1(c, "Symbol", parseSymbol); });
    auto rules =
        Xml::enter(in, "Rules", [](Input& c) { return Xml::repeat1(c, "INRule", parseRule); });
    Document::Document doc = Document::empty();
    doc = Document::setNetwork(net, std::move(doc));
    doc = Document::setPalette(Palette::Palette(std::move(symbols)), std::move(doc));
    return Document::setRules(INRules::INRules(std::move(rules)), std::move(doc));
}

}  // namespace

Read fromString(std::string text) {
    Xml::Source source(std::move(text));
    if (source.malformed()) return {std::nullopt, source.render(*source.malformed())};
    try {
        Input top(source, source.document());
        Document::Document doc = Xml::enter(top, "Document", parseDocument);
        Xml::expectEnd(top);
        return {std::move(doc), {}};
    } catch (const Xml::ReadError& e) {
        return {std::nullopt, source.render(e.failure())};
    }
}

}  // namespace DocumentFile
