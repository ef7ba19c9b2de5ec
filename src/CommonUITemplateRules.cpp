/*
 * Builds the right-hand sides of the rules that erase an agent or pass a copier through it.
 * defaultRuleSelector picks a builder by the second name, and each builder starts from
 * interfaceStart, which reduces the given rule to its interface agents and their mapping. New
 * agents are then added, and edges after them, since an edge needs the numbers addNodes returned.
 * Each step returns a new network that the next one must take. The finished network is joined with
 * the given rule's own left-hand side and the mapping from the start.
 */
#include "CommonUITemplateRules.h"

#include <algorithm>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "SpecialSymbols.h"

namespace CommonUI {

using Edges = std::vector<std::pair<Network::FullPort, Network::FullPort>>;

// Searches in order, so the first of several equal keys wins. The key (1,2) finds the end keyed
// (2,1).
Network::FullPort getOther(const KeyedEnds& ends, const std::pair<int, int>& key) {
    for (const auto& [end, k] : ends)
        if (k.first == key.second && k.second == key.first) return end;
    Common::internalError(
        "CommonUI", "getOther",
        "no end keyed (" + std::to_string(key.second) + "," + std::to_string(key.first) + ")");
}

// Only ends is searched. An end in it that no pair asks for gets no edge, and one asked for twice
// gets two.
Edges newConections(const KeyedEnds& pairs, const KeyedEnds& ends) {
    Edges edges;
    edges.reserve(pairs.size());
    for (const auto& [end, key] : pairs) edges.emplace_back(end, getOther(ends, key));
    return edges;
}

namespace {

const std::string kInterfacePort = "interface";
const std::string kErasePort = "down";

// The left-hand side's interface agents alone, with the identity mapping on them.
INRule::INRule interfaceStart(const INRule::INRule& rule, const Network::GlobalInfo& g,
                              const Network::NodeInfo& n, const Network::EdgeInfo& e) {
    // The rule built here has an empty right-hand side and no mapping, so nothing but the copied
    // interface agents ends up there. Its name is empty because the callers read only the
    // right-hand side and the mapping.
    return INRule::copyLHSInterface2RHS(
        INRule::construct("", INRule::getLHS(rule), Network::empty(g, n, e), {}));
}

// Refuses an empty port list as well as a missing one, so callers can take front() of the result
// without a check.
std::vector<Ports::Port> nodePorts(const Palette::Palette& palette, const Network::Network& net,
                                   int node) {
    auto ports = Network::getPorts(palette, net, node);
    if (!ports || ports->empty())
        Common::internalError("CommonUI", "nodePorts",
                              "no ports for symbol " + Network::getNodeShape(net, node));
    return *ports;
}

}  // namespace

INRule::INRule eraseDefaultRule(const std::string& name1, const INRule::INRule& rule,
                                const Network::GlobalInfo& g, const Network::NodeInfo& n,
                                const Network::EdgeInfo& e, const Palette::Palette& palette) {
    const INRule::INRule start = interfaceStart(rule, g, n, e);
    // Read before the erasers are added, so the list holds interface agents alone.
    const std::vector<int> interfaces = Network::getNodeNrs(INRule::getRHS(start));
    auto [erasers, net] =
        Network::addNodes(SpecialSymbols::eraseSymbol().name, palette,
                          static_cast<int>(interfaces.size()), INRule::getRHS(start));
    net = rowNodes({1.0, 1.0}, erasers, net);
    Edges edges;
    // Interface i goes with eraser i, one edge for each. With no interfaces there are no erasers
    // and no edges.
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        edges.push_back({{interfaces[i], kInterfacePort}, {erasers[i], kErasePort}});
    net = Network::addEdges(palette, edges, net);
    // The mapping from the start still fits, because nodes and edges were only added to the
    // network it was made for.
    return INRule::construct("T:Erase_" + name1, INRule::getLHS(rule), net,
                             INRule::getMapping(start));
}

INRule::INRule copyORduplicatorDefaultRule(const std::pair<std::string, std::string>& names,
                                           const INRule::INRule& rule, const Network::GlobalInfo& g,
                                           const Network::NodeInfo& n, const Network::EdgeInfo& e,
                                           const Palette::Palette& palette) {
    const auto& [name1, name2] = names;
    const INRule::INRule start = interfaceStart(rule, g, n, e);
    const std::vector<int> interfaces = Network::getNodeNrs(INRule::getRHS(start));
    // The subtractions of 2 below are valid only after this check.
    if (interfaces.size() < 2)
        Common::internalError("CommonUI", "copyORduplicatorDefaultRule",
                              "the copier " + name2 + " has fewer than two auxiliary ports");
    // The last two interfaces count as the copier's targets and the ones before them as name1's,
    // so the order of getNodeNrs matters. Interfaces 1, 2, 3, 4, 5 give symbolInterfaces 1, 2, 3
    // and the targets 4 and 5.
    const std::vector<int> symbolInterfaces(interfaces.begin(), interfaces.end() - 2);
    const int target1 = interfaces[interfaces.size() - 2];
    const int target2 = interfaces.back();

    const Palette::SymbolDescription* symbol = Palette::getSymbol(name1, palette);
    if (!symbol) throw Common::RuntimeError("Undefined symbol");
    // The number of auxiliary ports: the first port is the principal one and is not counted. A
    // symbol with three ports gives k = 2.
    const int k = static_cast<int>(symbol->ports.size()) - 1;

    auto [copies, withCopies] = Network::addNodes(name1, palette, 2, INRule::getRHS(start));
    // One copier for each auxiliary port. When k is 0 there are none, and the two copies are
    // joined to the targets only.
    auto [copiers, net] = Network::addNodes(name2, palette, std::max(k, 0), withCopies);
    net = rowNodes({1.0, 2.0}, copies, net);
    net = rowNodes({1.0, 4.0}, copiers, net);

    // Each copier takes what name1's agent had on one auxiliary port, the last port first.
    Edges toCopiers;
    // With the interfaces 1, 2, 3 the first copier takes 3, the second 2 and the third 1. The
    // bound on symbolInterfaces keeps the index from running below zero.
    for (std::size_t t = 0; t < copiers.size() && t < symbolInterfaces.size(); ++t) {
        const int interface = symbolInterfaces[symbolInterfaces.size() - 1 - t];
        const std::string principal = nodePorts(palette, net, copiers[t]).front().name;
        toCopiers.push_back({{interface, kInterfacePort}, {copiers[t], principal}});
    }
    net = Network::addEdges(palette, toCopiers, net);

    const std::vector<Ports::Port> symbolPorts = symbol->ports;
    net = Network::addEdges(palette,
                            {{{target1, kInterfacePort}, {copies[0], symbolPorts.front().name}},
                             {{target2, kInterfacePort}, {copies[1], symbolPorts.front().name}}},
                            net);

    // A copier's auxiliary port is keyed (copier, port), both counted from 1. Index 0 is skipped
    // because the principal port was joined above.
    KeyedEnds copierEnds;
    for (std::size_t t = 0; t < copiers.size(); ++t) {
        const std::vector<Ports::Port> ports = nodePorts(palette, net, copiers[t]);
        for (std::size_t j = 1; j < ports.size(); ++j)
            copierEnds.push_back(
                {{copiers[t], ports[j].name}, {static_cast<int>(t) + 1, static_cast<int>(j)}});
    }
    // A copy's auxiliary port is keyed (copy, s), where s counts from the last port back, matching
    // the order in which the copiers took the interfaces. With k = 2, port 2 of the second copy
    // has the key (2,1). Read crosswise that is (1,2), the second auxiliary port of the first
    // copier, which holds the interface of that same port.
    KeyedEnds copyEnds;
    for (std::size_t j = 0; j < copies.size(); ++j)
        for (int s = 1; s <= k; ++s)
            copyEnds.push_back({{copies[j], symbolPorts[static_cast<std::size_t>(k + 1 - s)].name},
                                {static_cast<int>(j) + 1, s}});
    // Both copies look up every copier, so a copier lacking a port with index 1 or 2 ends in
    // getOther's internal error.
    net = Network::addEdges(palette, newConections(copyEnds, copierEnds), net);

    return INRule::construct("T:" + name2 + "_" + name1, INRule::getLHS(rule), net,
                             INRule::getMapping(start));
}

// Only the second name is tested, so the order of the pair matters: the management agent must come
// second.
INRule::INRule defaultRuleSelector(const std::pair<std::string, std::string>& names,
                                   const Network::GlobalInfo& g, const Network::NodeInfo& n,
                                   const Network::EdgeInfo& e, const Palette::Palette& palette,
                                   const INRule::INRule& rule) {
    if (names.second == SpecialSymbols::eraseSymbol().name)
        return eraseDefaultRule(names.first, rule, g, n, e, palette);
    if (names.second == SpecialSymbols::copySymbol().name ||
        names.second == SpecialSymbols::duplicatorSymbol().name)
        return copyORduplicatorDefaultRule(names, rule, g, n, e, palette);
    return rule;
}

}  // namespace CommonUI
