// The roles of the interface agents of a generated left-hand side (computational iterator
// against constructor): the iterator's result, the constructor's fields, and the free variables
// each branch receives through the iterator's letter ports; and their completion with defaults.
#pragma once

#include <compare>
#include <string>
#include <variant>
#include <vector>

#include "Functional/NetBuilding.h"

namespace Functional::Compiler {

enum class InterfaceKind {
    RES,
    SuccArg,
    ConsHead,
    ConsTail,
    IterBoolV,
    IterBoolF,
    IterNatS,
    IterNatZ,
    IterListC,
    IterListN
};

// A role with the interface port that plays it: a PortRef for the first four kinds, a variable
// map for the six letter kinds. Ordered by kind, then by payload.
struct InterfaceID {
    InterfaceKind kind;
    std::variant<PortRef, VarMap> payload;
    auto operator<=>(const InterfaceID&) const = default;
    bool operator==(const InterfaceID&) const = default;
};

InterfaceID portID(InterfaceKind kind, const PortRef& ref);
InterfaceID mapID(InterfaceKind kind, const VarMap& map);
const PortRef& portOf(const InterfaceID& id);
const VarMap& mapOf(const InterfaceID& id);

// (0, "INVALID NODE", ""): a constructor port the left-hand side lacks.
const PortRef& invalidPortRef();

// Agent 1's identifiers sorted, then agent 2's in port order.
std::vector<InterfaceID> lhsInterfaceIDs(const Palette::Palette& palette,
                                         const Network::Network& net, int agent1, int agent2);
// One identifier per group of alike neighbouring auxiliary ports, in port order.
std::vector<InterfaceID> agentInterfaceIDs(const Palette::Palette& palette,
                                           const Network::Network& net, int agent);
InterfaceID classifyPortGroup(const Network::Network& net, int agent,
                              const std::vector<std::string>& group);
// The interface agent's port at the other end of the edge on the port.
PortRef interfacePortOf(const Network::Network& net, int agent, const std::string& port);
// The name after "letter_".
std::string portVariableName(const std::string& port);
bool samePortPrefix(const std::string& a, const std::string& b);
bool sameInterfaceKind(const InterfaceID& a, const InterfaceID& b);
// For each default, the first actual identifier of its kind, else the default.
std::vector<InterfaceID> completeInterfaceIDs(const std::vector<InterfaceID>& actual,
                                              const std::vector<InterfaceID>& defaults);

}  // namespace Functional::Compiler
