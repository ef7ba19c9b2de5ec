// Small documents for the editing tests: a palette of one agent symbol with three ports and the
// interface symbol, and builders of nets, rules and documents from plain lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "INRules.h"
#include "Network.h"
#include "Palette.h"
#include "SpecialSymbols.h"

namespace editnets {

using Math::DoublePoint;
using Net = Network::Network;

// "agent": a circle of radius 0.5 with the principal port "p" above and "a", "b" below.
inline const Palette::Symbol& agentSymbol() {
    static const Palette::Symbol s{"agent",
                                   {Shape::Shape{Shape::Circle{Shape::defaultShapeStyle(), 0.5}},
                                    {{"p", {0.0, -0.5}}, {"a", {-0.5, 0.5}}, {"b", {0.5, 0.5}}},
                                    std::nullopt}};
    return s;
}

inline Palette::Palette palette() {
    return Palette::Palette({agentSymbol(), SpecialSymbols::interfaceSymbol()});
}

struct NodeAt {
    int number;
    DoublePoint at;
    std::string symbol = "agent";
};
struct EdgeOf {
    int number;
    int from;
    std::string fromPort;
    int to;
    std::string toPort;
    std::vector<DoublePoint> vias = {};
};

inline Net net(const std::vector<NodeAt>& nodes, const std::vector<EdgeOf>& edges = {}) {
    Net n = Network::empty();
    for (const NodeAt& node : nodes)
        n = n.withNode(node.number, Network::constructNode("Node " + std::to_string(node.number),
                                                           node.at, true, node.symbol, {}));
    for (const EdgeOf& e : edges)
        n = n.withEdge(e.number,
                       Network::constructEdge(e.from, e.fromPort, e.to, e.toPort, e.vias, {}));
    return n;
}

// The main net, one rule (named "R" unless given) with its two sides and mapping, the palette
// above.
inline Document::Document document(const Net& main, const Net& lhs = Network::empty(),
                                   const Net& rhs = Network::empty(),
                                   const INRule::Mapping& mapping = {},
                                   const std::string& rule = "R") {
    Document::Document doc = Document::setPalette(palette(), Document::empty());
    doc = Document::unsafeSetNetwork(main, doc);
    return Document::setRules(INRules::INRules({INRule::construct(rule, lhs, rhs, mapping)}), doc);
}

inline Document::Document selecting(Document::Selection selection, Document::Document doc) {
    return Document::setSelection(selection, std::move(doc));
}

}  // namespace editnets
