// The small net-building operations of the term compiler: a placed agent's port named by a
// PortRef, the map from variables to the ports that deliver their values, placing an agent
// relative to another, joining two ports with the checks on symbols and ports, and erasing the
// ports of a map. Every operation is pure and fails with an internal error (the bare message).
#pragma once

#include <compare>
#include <map>
#include <string>
#include <utility>

#include "Math.h"
#include "Network.h"
#include "Palette.h"

namespace Functional::Compiler {

// One port of a placed agent: (node number, the node's symbol, port name); compared field by
// field in this order.
struct PortRef {
    int node = 0;
    std::string symbol;
    std::string port;
    auto operator<=>(const PortRef&) const = default;
    bool operator==(const PortRef&) const = default;
};

// Variable name to the port that delivers its value, in ascending name order.
using VarMap = std::map<std::string, PortRef>;

// Raises the internal error whose text is exactly the message.
[[noreturn]] void internalError(const std::string& message);

// The node moved to the reference agent's position translated by the offset. O(log n).
Network::Network placeRelative(int node, const Math::DoublePoint& offset, const PortRef& ref,
                               const Network::Network& net);

// One edge from port a to port b after the checks: "Shapes do not coincide.", "No ports.",
// "Port \"p\" do not exist in symbol \"s\".". A port that already has an edge adds nothing.
Network::Network joinPorts(const Palette::Palette& palette, const PortRef& a, const PortRef& b,
                           const Network::Network& net);

// For every entry (v, ref), greatest name first: port letter + "_" + v of the agent joined to
// ref.
Network::Network joinVariablePorts(const Palette::Palette& palette, char letter, int node,
                                   const std::string& symbol, const VarMap& map,
                                   const Network::Network& net);

// For every entry, greatest name first: an "Erase" agent 1 cm above the entry's agent, joined
// from the entry's port to its "down".
Network::Network eraseAll(const Palette::Palette& palette, const VarMap& map,
                          const Network::Network& net);

// An agent of the symbol placed at the offset from the target's agent, joined from the target
// to its "res"; with its number.
std::pair<int, Network::Network> placeAgent(const Palette::Palette& palette,
                                            const std::string& symbol, const PortRef& target,
                                            const Math::DoublePoint& offset,
                                            const Network::Network& net);

}  // namespace Functional::Compiler
