/*
 * Builds a new rule from two symbol names: its first net holds both agents joined at their
 * principal ports, with one interface agent on each auxiliary port, and its second net is empty. A
 * symbol's first port counts as its principal one. createRuleWizard looks up the ports before it
 * builds anything, so a missing symbol or port ends in a UserError early. After that each step
 * takes the net returned by the one before.
 */
#include "CommonUIRuleWizard.h"

#include "Common.h"
#include "SpecialSymbols.h"

namespace CommonUI {

// The result has at least one port, which createRuleWizard relies on when it calls front() and
// begin() + 1.
std::vector<Ports::Port> getSymbolPorts(const std::string& name, const Palette::Palette& palette) {
    const Palette::SymbolDescription* symbol = Palette::getSymbol(name, palette);
    if (!symbol) throw Common::UserError(name + " agent is missing.");
    if (symbol->ports.empty()) throw Common::UserError(name + " agent without port.");
    return symbol->ports;
}

// One step of the fold in rowNodes: puts node n at the current position and passes on that
// position moved by diff. Nodes 4 and 7 thus land at start and start + diff; an empty list leaves
// the net unchanged.
std::pair<Math::DoublePoint, Network::Network> gene(
    std::pair<Math::DoublePoint, Network::Network> acc, int n) {
    auto& [position, net] = acc;
    return {Math::translate(position, diff), Network::setNodePosition(n, position, net)};
}

Network::Network rowNodes(const Math::DoublePoint& start, const std::vector<int>& nodes,
                          const Network::Network& net) {
    return Common::foldlCont(gene, nodes, std::pair{start, net}).second;
}

std::pair<Math::DoublePoint, Math::DoublePoint> agentPositions(Ports::PortZone zone1,
                                                               Ports::PortZone zone2) {
    // Rows: zone of agent 1's principal port; columns: that of agent 2's; in the order Ztop,
    // Zbottom, Zleft, Zright. Each entry: agent 1's x, y, then agent 2's x, y.
    static constexpr double kTable[4][4][4] = {
        {{2, 2, 4, 2}, {2, 4, 2, 2}, {2, 4, 4, 2}, {4, 4, 2, 2}},
        {{2, 2, 2, 4}, {2, 2, 4, 2}, {2, 2, 4, 4}, {4, 2, 2, 4}},
        {{4, 2, 2, 4}, {4, 4, 2, 2}, {2, 2, 2, 4}, {4, 2, 2, 2}},
        {{2, 2, 4, 4}, {2, 4, 4, 2}, {2, 2, 4, 2}, {2, 2, 2, 4}},
    };
    // The zones' enum values serve as indices, so their order must match the table. Ztop with
    // Zbottom gives 2, 4, 2, 2: agent 1 stands at (2, 4), below agent 2 at (2, 2), and the two
    // ports face each other.
    const double* p = kTable[static_cast<int>(zone1)][static_cast<int>(zone2)];
    return {{p[0], p[1]}, {p[2], p[3]}};
}

namespace {

struct Interfaces {
    std::vector<int> upper;
    std::vector<int> lower;
};

// The interface agents of one agent split by the side of the port each one serves.
Interfaces splitByUp(const std::vector<Ports::Port>& aux, const std::vector<int>& agents) {
    Interfaces result;
    // agents[i] serves aux[i], so both lists must have the same order and agents must not be the
    // shorter one.
    for (std::size_t i = 0; i < aux.size(); ++i)
        (Ports::isUp(aux[i]) ? result.upper : result.lower).push_back(agents[i]);
    return result;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::pair<Network::FullPort, Network::FullPort>> auxEdges(
    int agent, const std::vector<Ports::Port>& aux, const std::vector<int>& interfaces,
    const std::string& interfacePort) {
    std::vector<std::pair<Network::FullPort, Network::FullPort>> edges;
    for (std::size_t i = 0; i < aux.size(); ++i)
        edges.push_back({{agent, aux[i].name}, {interfaces[i], interfacePort}});
    return edges;
}

}  // namespace

std::tuple<INRule::INRule, int, int> createRuleWizard(
    const Network::GlobalInfo& g, const Network::NodeInfo& n, const Network::EdgeInfo& e,
    const Palette::Palette& palette, const std::string& name1, const std::string& name2) {
    const std::vector<Ports::Port> ports1 = getSymbolPorts(name1, palette);
    const std::vector<Ports::Port> ports2 = getSymbolPorts(name2, palette);
    const std::string& interfaceName = SpecialSymbols::interfaceSymbol().name;
    const std::vector<Ports::Port> interfacePorts = getSymbolPorts(interfaceName, palette);
    if (interfacePorts.size() > 1)
        throw Common::UserError("Interface agent with more than one port.");
    const std::string& ip = interfacePorts.front().name;
    const std::vector<Ports::Port> aux1(ports1.begin() + 1, ports1.end());
    const std::vector<Ports::Port> aux2(ports2.begin() + 1, ports2.end());

    auto [agent1, net1] = Network::addNode(name1, palette, Network::empty(g, n, e));
    auto [agent2, net2] = Network::addNode(name2, palette, net1);
    Network::Network net =
        Network::addEdge(palette, agent1, ports1.front().name, agent2, ports2.front().name, net2);
    auto [pos1, pos2] =
        agentPositions(Ports::portZone(ports1.front()), Ports::portZone(ports2.front()));
    net = Network::setNodePosition(agent1, pos1,
                                   Network::setNodePosition(agent2, pos2, std::move(net)));

    // As many interface agents as auxiliary ports, so that index i pairs them in splitByUp and
    // auxEdges. A symbol with only its principal port asks for zero.
    auto [interfaces1, withInterfaces1] =
        Network::addNodes(interfaceName, palette, static_cast<int>(aux1.size()), net);
    auto [interfaces2, withInterfaces2] =
        Network::addNodes(interfaceName, palette, static_cast<int>(aux2.size()), withInterfaces1);
    net = std::move(withInterfaces2);

    Interfaces groups1 = splitByUp(aux1, interfaces1);
    Interfaces groups2 = splitByUp(aux2, interfaces2);
    // The interfaces of the agent further left come first in both rows; with equal x that is agent
    // 1. Ztop with Zright puts agent 1 at x 4 and agent 2 at x 2, so agent 2's interfaces lead.
    const bool firstLeft = pos1.x <= pos2.x;
    const Interfaces& first = firstLeft ? groups1 : groups2;
    const Interfaces& second = firstLeft ? groups2 : groups1;
    // The rows at y 5.5 and 0.5 lie below and above the two agents, whose y is 2 or 4.
    net = rowNodes({0.5, 5.5}, concat(first.lower, second.lower), net);
    net = rowNodes({0.5, 0.5}, concat(first.upper, second.upper), net);

    net = Network::addEdges(palette, auxEdges(agent1, aux1, interfaces1, ip), net);
    net = Network::addEdges(palette, auxEdges(agent2, aux2, interfaces2, ip), net);

    INRule::INRule rule = INRule::construct(name1 + "_" + name2, net, Network::empty(g, n, e), {});
    return {std::move(rule), agent1, agent2};
}

}  // namespace CommonUI
