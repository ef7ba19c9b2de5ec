// One interaction rule: its name, its left-hand side (an active pair with one interface agent
// per free port), its right-hand side and the mapping that pairs the interface agents of the two
// sides. A rule is a value; copying it is O(1) besides its name and mapping.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Network.h"

namespace INRule {

// (LHS interface node, RHS interface node) pairs; ascending when built with addMapping.
using Mapping = std::vector<std::pair<int, int>>;

struct INRule {
    std::string ruleName;
    Network::Network ruleLHS;
    Network::Network ruleRHS;
    Mapping ruleMaps;
    bool operator==(const INRule&) const = default;
};

INRule construct(const std::string& name, const Network::Network& lhs, const Network::Network& rhs,
                 const Mapping& mapping);

inline std::string getName(const INRule& rule) {
    return rule.ruleName;
}
inline Network::Network getLHS(const INRule& rule) {
    return rule.ruleLHS;
}
inline Network::Network getRHS(const INRule& rule) {
    return rule.ruleRHS;
}
inline Mapping getMapping(const INRule& rule) {
    return rule.ruleMaps;
}
INRule setName(const std::string& name, INRule rule);
INRule setLHS(const Network::Network& net, INRule rule);
INRule setRHS(const Network::Network& net, INRule rule);
INRule setMapping(const Mapping& mapping, INRule rule);

using NetworkChange = std::function<Network::Network(const Network::Network&)>;
INRule updateLHS(const NetworkChange& f, INRule rule);
INRule updateRHS(const NetworkChange& f, INRule rule);
INRule updateMapping(const std::function<Mapping(const Mapping&)>& f, INRule rule);

// "Rule 1" with two empty sides (that global info) and an empty mapping.
INRule initial(const Network::GlobalInfo& global = {}, const Network::NodeInfo& nodeInfo = {},
               const Network::EdgeInfo& edgeInfo = {});

// The node's symbol is "interface"; the number is not looked at.
bool isInterfaceNode(const std::pair<int, Network::Node>& node);
bool isInterfaceNode(const Network::Node& node);

// O(n): RHS := the LHS, mapping := (k, k) for every interface node k of the LHS.
INRule copyLHS2RHS(const INRule& rule);
// O(n log n): RHS := the LHS's interface nodes alone, with the old RHS's canvas size and global
// info; mapping := (k, k) for each of them.
INRule copyLHSInterface2RHS(const INRule& rule);

// The pair inserted before the first pair not less than it (an equal pair stays behind it).
Mapping addMapping(const std::pair<int, int>& pair, const Mapping& mapping);
// "{1 |-> 1,2 |-> 3}"; "{}" when empty.
std::string showsMapping(const Mapping& mapping);

}  // namespace INRule
