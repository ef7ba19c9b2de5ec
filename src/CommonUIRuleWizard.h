// The left-hand side of a new rule from two symbols: the two agents joined at their principal
// ports, placed by the sides on which those ports lie, and one interface agent per auxiliary
// port in two rows. Pure; the rule wizard and the term compiler build their rules with it.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "INRule.h"
#include "Math.h"
#include "Network.h"
#include "Palette.h"
#include "Ports.h"

namespace CommonUI {

// The distance between neighbouring nodes of a row.
inline constexpr Math::DoublePoint diff{1.0, 0.0};

// The ports of the first symbol of that name, never empty. User errors: name + " agent is
// missing." without such a symbol, name + " agent without port." when it has no ports.
std::vector<Ports::Port> getSymbolPorts(const std::string& name, const Palette::Palette& palette);

// One step of a row: node n at the position, the position moved on by diff.
std::pair<Math::DoublePoint, Network::Network> gene(
    std::pair<Math::DoublePoint, Network::Network> acc, int n);
// The nodes placed left to right from start, 1 cm apart; a node listed twice ends at its last
// place. O(k log n).
Network::Network rowNodes(const Math::DoublePoint& start, const std::vector<int>& nodes,
                          const Network::Network& net);

// Where agent 1 and agent 2 of a new left-hand side stand, by the zones of their principal ports.
std::pair<Math::DoublePoint, Math::DoublePoint> agentPositions(Ports::PortZone zone1,
                                                               Ports::PortZone zone2);

// The rule name1_name2 whose left-hand side is the active pair of the two symbols (nodes 1 and 2,
// edge 1) with the interface agents of name1's auxiliary ports and then of name2's (nodes 3 on),
// whose right-hand side is empty and whose mapping is empty; with the numbers of the two agents.
// User errors of getSymbolPorts for name1, name2 and "interface" in this order, and "Interface
// agent with more than one port." when that symbol has several.
std::tuple<INRule::INRule, int, int> createRuleWizard(
    const Network::GlobalInfo& g, const Network::NodeInfo& n, const Network::EdgeInfo& e,
    const Palette::Palette& palette, const std::string& name1, const std::string& name2);

}  // namespace CommonUI
