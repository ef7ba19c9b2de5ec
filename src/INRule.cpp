/*
 * Builds and edits rules as plain values: a name, two nets and a mapping between their nodes. The
 * setters and updaters take the rule by value and return it with one field changed, leaving a
 * caller's copied rule as it was. Replacing a side leaves the mapping alone, whereas the two copy
 * functions rebuild it from the left side's interface nodes.
 */
#include "INRule.h"

#include "SpecialSymbols.h"

namespace INRule {

namespace {

// Valid only where the right side reuses the left side's node numbers, as both callers ensure.
// Interface nodes 1 and 4 give the pairs (1,1) and (4,4).
Mapping identityOnInterface(const Network::Network& net) {
    Mapping mapping;
    for (auto [n, node] : net.nodes())
        if (isInterfaceNode(node)) mapping.emplace_back(n, n);
    return mapping;
}

}  // namespace

INRule construct(const std::string& name, const Network::Network& lhs, const Network::Network& rhs,
                 const Mapping& mapping) {
    return INRule{name, lhs, rhs, mapping};
}

INRule setName(const std::string& name, INRule rule) {
    rule.ruleName = name;
    return rule;
}
INRule setLHS(const Network::Network& net, INRule rule) {
    rule.ruleLHS = net;
    return rule;
}
INRule setRHS(const Network::Network& net, INRule rule) {
    rule.ruleRHS = net;
    return rule;
}
INRule setMapping(const Mapping& mapping, INRule rule) {
    rule.ruleMaps = mapping;
    return rule;
}

INRule updateLHS(const NetworkChange& f, INRule rule) {
    rule.ruleLHS = f(rule.ruleLHS);
    return rule;
}
INRule updateRHS(const NetworkChange& f, INRule rule) {
    rule.ruleRHS = f(rule.ruleRHS);
    return rule;
}
INRule updateMapping(const std::function<Mapping(const Mapping&)>& f, INRule rule) {
    rule.ruleMaps = f(rule.ruleMaps);
    return rule;
}

INRule initial(const Network::GlobalInfo& global, const Network::NodeInfo& nodeInfo,
               const Network::EdgeInfo& edgeInfo) {
    // Both sides start as copies of this one empty net, so they carry the same global, node and
    // edge information.
    Network::Network side = Network::empty(global, nodeInfo, edgeInfo);
    return INRule{"Rule 1", side, side, {}};
}

bool isInterfaceNode(const std::pair<int, Network::Node>& node) {
    return isInterfaceNode(node.second);
}
bool isInterfaceNode(const Network::Node& node) {
    // The name is fetched once; after that the test is a plain string comparison on the shape.
    static const std::string& interface = SpecialSymbols::interfaceSymbol().name;
    return node.nodeShape == interface;
}

INRule copyLHS2RHS(const INRule& rule) {
    return INRule{rule.ruleName, rule.ruleLHS, rule.ruleLHS, identityOnInterface(rule.ruleLHS)};
}

INRule copyLHSInterface2RHS(const INRule& rule) {
    // Starts from the existing right side, not a new net, to keep what it holds besides nodes and
    // edges. Edges go first, so none is left without its ends.
    Network::Network rhs = rule.ruleRHS.withoutEdges().withoutNodes();
    for (auto [n, node] : rule.ruleLHS.nodes())
        if (isInterfaceNode(node)) rhs = std::move(rhs).withNode(n, node);
    return INRule{rule.ruleName, rule.ruleLHS, std::move(rhs), identityOnInterface(rule.ruleLHS)};
}

Mapping addMapping(const std::pair<int, int>& pair, const Mapping& mapping) {
    Mapping result = mapping;
    // Expects a sorted mapping and keeps it sorted, by first number and then second: (2,5) lands
    // between (1,3) and (2,7). A pair already present is inserted again.
    auto at = result.begin();
    while (at != result.end() && *at < pair) ++at;
    result.insert(at, pair);
    return result;
}

std::string showsMapping(const Mapping& mapping) {
    std::string text = "{";
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(mapping[i].first) + " |-> " + std::to_string(mapping[i].second);
    }
    return text + "}";
}

}  // namespace INRule
