#include "DocumentFile.h"

#include <cmath>

#include "Common.h"
#include "NetworkFile.h"
#include "ShapeXml.h"
#include "TextForm.h"

namespace DocumentFile {

using NetworkFile::escapeString;
using NetworkFile::items;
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
    if (!Common::isStorableText(symbol.name))
        return "the name of " + which + " cannot be stored";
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

Element portElement(const Ports::Port& port) {
    return makeTag("Port", items(XmlForm<std::string>::toXml(port.name),
                                 XmlForm<Math::DoublePoint>::toXml(port.offset)));
}

Element symbolElement(const Palette::Symbol& symbol) {
    const auto& [shape, ports, info] = symbol.description;
    if (ports.empty())
        Common::internalError("DocumentFile", "toXml", "a symbol without ports has no form");
    Element auxiliaries = makeTag("Auxiliaries", {});
    for (std::size_t i = 1; i < ports.size(); ++i)
        auxiliaries.content.push_back(Xml::Item{portElement(ports[i])});
    Element infoElement = makeTag("Info", {});
    if (info) infoElement.content.push_back(Xml::Item{XmlForm<Network::NodeInfo>::toXml(*info)});
    return makeTag(
        "Symbol",
        items(escapeString("ShapeName", symbol.name),
              makeTag("Shape", items(XmlForm<Shape::Shape>::toXml(shape))),
              makeTag("Ports", items(makeTag("Principals", items(portElement(ports[0]))),
                                     std::move(auxiliaries))),
              std::move(infoElement)));
}

Element ruleElement(const INRule::INRule& rule) {
    Element mapping = makeTag("Mapping", {});
    for (const auto& [lhs, rhs] : rule.ruleMaps)
        mapping.content.push_back(Xml::Item{Element{
            "MappingElement", {{"lhs", Xml::showInt(lhs)}, {"rhs", Xml::showInt(rhs)}}, {}}});
    return makeTag(
        "INRule",
        items(escapeString("Name", rule.ruleName),
              makeTag("LHS", items(XmlForm<Network::Network>::toXml(rule.ruleLHS))),
              makeTag("RHS", items(XmlForm<Network::Network>::toXml(rule.ruleRHS))),
              std::move(mapping)));
}

}  // namespace

Element toXml(const Document::Document& doc) {
    Element palette = makeTag("Palette", {});
    for (const Palette::Symbol& symbol : doc.docPalette.symbols())
        palette.content.push_back(Xml::Item{symbolElement(symbol)});
    Element rules = makeTag("Rules", {});
    for (const INRule::INRule& rule : doc.docRules)
        rules.content.push_back(Xml::Item{ruleElement(rule)});
    return makeTag("Document", items(XmlForm<Network::Network>::toXml(doc.docNetwork),
                                     std::move(palette), std::move(rules)));
}

Written toString(const Document::Document& doc) {
    if (auto refusal = cannotSave(doc)) return {std::nullopt, std::move(*refusal)};
    return {Xml::print(toXml(doc)), {}};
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
    Xml::enter(in, "Auxiliaries", [&ports](Input& c) {
        Xml::repeatInto(ports, c, "Port", parsePort);
    });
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
    int lhs = NetworkFile::attr2value<int>(e.first_attribute().value());
    int rhs = NetworkFile::attr2value<int>(e.first_attribute().next_attribute().value());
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
        rule.ruleMaps = Xml::enter(
            c, "Mapping", [](Input& m) { return Xml::repeat(m, "MappingElement", parseMappingElement); });
        return rule;
    });
}

Document::Document parseDocument(Input& in) {
    Network::Network net = parseNet(in);
    auto symbols = Xml::enter(
        in, "Palette", [](Input& c) { return Xml::repeat1(c, "Symbol", parseSymbol); });
    auto rules =
        Xml::enter(in, "Rules", [](Input& c) { return Xml::repeat1(c, "INRule", parseRule); });
    Document::Document doc = Document::empty();
    doc = Document::setNetwork(net, std::move(doc));
    doc = Document::setPalette(Palette::Palette(std::move(symbols)), std::move(doc));
    return Document::setRules(INRules::INRules(std::move(rules)), std::move(doc));
}

}  // namespace

Read fromString(std::string_view text) {
    Xml::Source source(text);
    if (source.malformed()) return {std::nullopt, source.malformed()->render(text)};
    try {
        Input top(source, source.document());
        Document::Document doc = Xml::enter(top, "Document", parseDocument);
        Xml::expectEnd(top);
        return {std::move(doc), {}};
    } catch (const Xml::ReadError& e) {
        return {std::nullopt, e.failure().render(text)};
    }
}

}  // namespace DocumentFile
