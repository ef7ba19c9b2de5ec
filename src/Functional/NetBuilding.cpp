/*
 * Provides the steps from which nets are built: placing agents, joining ports and erasing unused
 * ones. Each function that changes a net returns a new value and leaves its argument as it was, so
 * callers must carry on with the result. Edges are made through joinPorts, which first checks both
 * ends and throws through internalError on a mismatch.
 */
#include "Functional/NetBuilding.h"

#include <algorithm>

#include "Common.h"

namespace Functional::Compiler {

void internalError(const std::string& message) {
    throw Common::RuntimeError(message);
}

Network::Network placeRelative(int node, const Math::DoublePoint& offset, const PortRef& ref,
                               const Network::Network& net) {
    // The offset counts from the position of the node that owns the port, not from the port
    // itself.
    const Math::DoublePoint at = Math::translate(Network::getNodePosition(net, ref.node), offset);
    return Network::setNodePosition(node, at, net);
}

namespace {

void checkPort(const std::vector<Ports::Port>& ports, const PortRef& ref) {
    bool found = std::any_of(ports.begin(), ports.end(),
                             [&](const Ports::Port& p) { return p.name == ref.port; });
    if (!found)
        internalError("Port \"" + ref.port + "\" do not exist in symbol \"" + ref.symbol + "\".");
}

}  // namespace

Network::Network joinPorts(const Palette::Palette& palette, const PortRef& a, const PortRef& b,
                           const Network::Network& net) {
    // A PortRef carries the symbol its node is expected to have; this catches a reference whose
    // node number now belongs to a different agent.
    if (Network::getNodeShape(net, a.node) != a.symbol ||
        Network::getNodeShape(net, b.node) != b.symbol)
        internalError("Shapes do not coincide.");
    auto portsA = Network::getPorts(palette, net, a.node);
    if (!portsA) internalError("No ports.");
    auto portsB = Network::getPorts(palette, net, b.node);
    if (!portsB) internalError("No ports.");
    // Both port names are checked before the edge is added, so a wrong name is reported together
    // with its symbol.
    checkPort(*portsA, a);
    checkPort(*portsB, b);
    return Network::addEdge(palette, a.node, a.port, b.node, b.port, net);
}

Network::Network joinVariablePorts(const Palette::Palette& palette, char letter, int node,
                                   const std::string& symbol, const VarMap& map,
                                   const Network::Network& net) {
    Network::Network result = net;
    // Port names follow the scheme of the iterator symbols: letter 's' and variable x give "s_x".
    // Entries are joined from the last to the first.
    for (auto it = map.rbegin(); it != map.rend(); ++it)
        result = joinPorts(palette, {node, symbol, std::string(1, letter) + "_" + it->first},
                           it->second, result);
    return result;
}

Network::Network eraseAll(const Palette::Palette& palette, const VarMap& map,
                          const Network::Network& net) {
    Network::Network result = net;
    for (auto it = map.rbegin(); it != map.rend(); ++it) {
        // Each entry gets an Erase agent of its own, which must be in the net before it can be
        // placed and joined.
        auto [e, added] = Network::addNode("Erase", palette, result);
        added = placeRelative(e, {0.0, -1.0}, it->second, added);
        result = joinPorts(palette, it->second, {e, "Erase", "down"}, added);
    }
    return result;
}

std::pair<int, Network::Network> placeAgent(const Palette::Palette& palette,
                                            const std::string& symbol, const PortRef& target,
                                            const Math::DoublePoint& offset,
                                            const Network::Network& net) {
    auto [n, added] = Network::addNode(symbol, palette, net);
    added = placeRelative(n, offset, target, added);
    // The new agent is always attached by "res", so the symbol needs a port of that name. The node
    // number is returned for joining its other ports.
    return {n, joinPorts(palette, target, {n, symbol, "res"}, added)};
}

}  // namespace Functional::Compiler
