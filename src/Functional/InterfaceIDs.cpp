/*
 * Reads the left-hand side of a generated rule and says which role each interface agent plays. The
 * ports of an agent are cut into groups of neighbours with the same letter, each group is
 * classified by its port names, and the interface at the far end of each edge becomes the payload.
 * completeInterfaceIDs then brings the roles into a fixed order with gaps filled, so that the rule
 * builder can pick them by index.
 */
#include "Functional/InterfaceIDs.h"

#include <algorithm>

namespace Functional::Compiler {

InterfaceID portID(InterfaceKind kind, const PortRef& ref) {
    return {kind, ref};
}
InterfaceID mapID(InterfaceKind kind, const VarMap& map) {
    return {kind, map};
}
// std::get throws std::bad_variant_access when the identifier holds a map, so the caller must know
// the kind first; mapOf is the mirror case.
const PortRef& portOf(const InterfaceID& id) {
    return std::get<PortRef>(id.payload);
}
const VarMap& mapOf(const InterfaceID& id) {
    return std::get<VarMap>(id.payload);
}

const PortRef& invalidPortRef() {
    static const PortRef invalid{0, "INVALID NODE", ""};
    return invalid;
}

PortRef interfacePortOf(const Network::Network& net, int agent, const std::string& port) {
    auto other = Network::otherExtremeOfEdgeConnectedOnPort(net, agent, port);
    // An auxiliary port must have an edge, and that edge must end at an interface agent; other
    // nets are not in the form expected here.
    if (!other) internalError("Internal Error: unexpected Nothing");
    if (other->second != "interface") internalError("Internal Error: unexpected agent");
    return {other->first, "interface", "interface"};
}

std::string portVariableName(const std::string& port) {
    // Only the second character is tested: "s_x" gives "x", and "arg" is an internal error.
    if (port.size() < 2 || port[1] != '_') internalError("Internal Error: unexpected port name");
    return port.substr(2);
}

bool samePortPrefix(const std::string& a, const std::string& b) {
    // Names without the underscore are alike to nothing, not even themselves, so "arg" or "res"
    // forms a group alone, while "c_x" and "c_y" go together.
    return a.size() >= 2 && b.size() >= 2 && a[1] == '_' && b[1] == '_' && a[0] == b[0];
}

bool sameInterfaceKind(const InterfaceID& a, const InterfaceID& b) {
    return a.kind == b.kind;
}

InterfaceID classifyPortGroup(const Network::Network& net, int agent,
                              const std::vector<std::string>& group) {
    if (group.empty()) internalError("Internal Error in port identifier");
    const std::string& p = group.front();
    // The whole-word ports are tried first, since they have no letter prefix and would fail the
    // check below.
    if (group.size() == 1) {
        if (p == "arg") return portID(InterfaceKind::SuccArg, interfacePortOf(net, agent, p));
        if (p == "head") return portID(InterfaceKind::ConsHead, interfacePortOf(net, agent, p));
        if (p == "res") return portID(InterfaceKind::RES, interfacePortOf(net, agent, p));
        if (p == "tail") return portID(InterfaceKind::ConsTail, interfacePortOf(net, agent, p));
    }
    if (p.size() < 2 || p[1] != '_') internalError("Internal Error in port identifier");
    InterfaceKind kind;
    switch (p[0]) {
        case 'z':
            kind = InterfaceKind::IterNatZ;
            break;
        case 'v':
            kind = InterfaceKind::IterBoolV;
            break;
        case 's':
            kind = InterfaceKind::IterNatS;
            break;
        case 'f':
            kind = InterfaceKind::IterBoolF;
            break;
        case 'c':
            kind = InterfaceKind::IterListC;
            break;
        case 'n':
            kind = InterfaceKind::IterListN;
            break;
        default:
            internalError("Internal Error in port identifier");
    }
    // The group "s_x", "s_y" becomes one IterNatS identifier whose map sends x and y to their
    // interface ports.
    VarMap map;
    for (const std::string& q : group)
        map.insert_or_assign(portVariableName(q), interfacePortOf(net, agent, q));
    return mapID(kind, map);
}

std::vector<InterfaceID> agentInterfaceIDs(const Palette::Palette& palette,
                                           const Network::Network& net, int agent) {
    auto ports = Network::getPorts(palette, net, agent);
    if (!ports) internalError("Internal Error: unexpected Nothing");
    // The loop below starts at the second port, which needs a first one to skip.
    if (ports->empty()) internalError("Irrefutable pattern failed: a symbol without ports");
    std::vector<InterfaceID> ids;
    std::vector<std::string> group;
    // The first port is the principal one and has no interface role.
    for (auto it = ports->begin() + 1; it != ports->end(); ++it) {
        if (!group.empty() && !samePortPrefix(group.front(), it->name)) {
            ids.push_back(classifyPortGroup(net, agent, group));
            group.clear();
        }
        group.push_back(it->name);
    }
    // The last group has no following port to close it.
    if (!group.empty()) ids.push_back(classifyPortGroup(net, agent, group));
    return ids;
}

std::vector<InterfaceID> lhsInterfaceIDs(const Palette::Palette& palette,
                                         const Network::Network& net, int agent1, int agent2) {
    std::vector<InterfaceID> ids = agentInterfaceIDs(palette, net, agent1);
    // RES is the lowest InterfaceKind, so sorting brings the iterator's result to the front, where
    // iteratorRHS expects it. This needs agent 1 to be the iterator.
    std::sort(ids.begin(), ids.end());
    for (auto& id : agentInterfaceIDs(palette, net, agent2)) ids.push_back(std::move(id));
    return ids;
}

std::vector<InterfaceID> completeInterfaceIDs(const std::vector<InterfaceID>& actual,
                                              const std::vector<InterfaceID>& defaults) {
    std::vector<InterfaceID> out;
    out.reserve(defaults.size());
    for (const InterfaceID& d : defaults) {
        auto it = std::find_if(actual.begin(), actual.end(),
                               [&](const InterfaceID& a) { return sameInterfaceKind(a, d); });
        // The output has the length and order of defaults; kinds missing there are dropped.
        out.push_back(it != actual.end() ? *it : d);
    }
    return out;
}

}  // namespace Functional::Compiler
