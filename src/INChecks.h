// Validity checks of an interaction system: the error kinds with their messages, the places
// where errors lie, and the checks that map a document to its errors. Pure: a check reads the
// document and returns an ordered map from location to errors, empty when it passes.
#pragma once

#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Document.h"
#include "INRule.h"
#include "Network.h"
#include "Ports.h"
#include "Shape.h"

namespace INChecks {

// ---------------------------------------------------------------------------------------------
// Locations

enum class Side { Lhs, Rhs };

struct PALETTE {
    auto operator<=>(const PALETTE&) const = default;
};
// The main net.
struct NET {
    auto operator<=>(const NET&) const = default;
};
// The rule list as a whole.
struct RULES {
    auto operator<=>(const RULES&) const = default;
};
// One rule, or one side of it; ordered by name (byte order), then no side, Lhs, Rhs.
struct RULE {
    std::string ruleName;
    std::optional<Side> side;
    auto operator<=>(const RULE&) const = default;
};
// Ordered PALETTE < NET < RULES < RULE.
using ErrorLoc = std::variant<PALETTE, NET, RULES, RULE>;

// "LHS", "RHS".
std::string show(Side side);
// "PALETTE", "NET", "RULES", "RULE \"name\"" and, with a side, " LHS" or " RHS".
std::string show(const ErrorLoc& loc);

// ---------------------------------------------------------------------------------------------
// Errors. A node inside an error is a copy of the record in the net it came from.

// A node with the ports of its symbol that have no edge, several edges, or an edge that comes
// back to the same port.
struct BadPorts {
    int node = 0;
    Network::Node record;
    std::vector<Ports::Port> ports;
    bool operator==(const BadPorts&) const = default;
};

struct DisconnectedPorts {
    std::vector<BadPorts> entries;
    bool operator==(const DisconnectedPorts&) const = default;
};
struct MultiDef {
    std::string symbol;
    int count = 0;
    bool operator==(const MultiDef&) const = default;
};
struct UndefAgent {
    Network::Node node;
    bool operator==(const UndefAgent&) const = default;
};
struct BadInterfaceSymbol {
    Shape::Shape shape;
    std::vector<Ports::Port> ports;
    bool operator==(const BadInterfaceSymbol&) const = default;
};
struct SymbolNoPorts {
    std::string symbol;
    bool operator==(const SymbolNoPorts&) const = default;
};
struct SymbolRepeatedPorts {
    std::string symbol;
    std::vector<std::pair<std::string, int>> repeated;  // (port name, occurrences), ascending
    bool operator==(const SymbolRepeatedPorts&) const = default;
};
struct SymbolDiffPorts {
    std::string symbol;
    std::vector<Ports::Port> palettePorts;
    std::vector<Ports::Port> builtInPorts;
    bool operator==(const SymbolDiffPorts&) const = default;
};
struct AgentNoPorts {
    Network::Node node;
    bool operator==(const AgentNoPorts&) const = default;
};
// The four mapping errors carry the rule's whole mapping and the node number at fault.
struct MappingNoDom {
    INRule::Mapping mapping;
    int node = 0;
    bool operator==(const MappingNoDom&) const = default;
};
struct MappingNoRang {
    INRule::Mapping mapping;
    int node = 0;
    bool operator==(const MappingNoRang&) const = default;
};
struct MappingNotInj {
    INRule::Mapping mapping;
    int node = 0;
    bool operator==(const MappingNotInj&) const = default;
};
struct MappingNotFunc {
    INRule::Mapping mapping;
    int node = 0;
    bool operator==(const MappingNotFunc&) const = default;
};
struct UnMappedInterface {
    Network::Node node;
    bool operator==(const UnMappedInterface&) const = default;
};
struct Not2Agents {
    std::vector<Network::Node> agents;
    bool operator==(const Not2Agents&) const = default;
};
struct NoActivePair {
    Network::Node first;
    Network::Node second;
    bool operator==(const NoActivePair&) const = default;
};
struct ExtraEdge {
    int edge = 0;
    Network::FullPort first;
    Network::FullPort second;
    bool operator==(const ExtraEdge&) const = default;
};
struct InterfaceBadConnected {
    int interfaceNode = 0;
    int activePairEdge = 0;
    bool operator==(const InterfaceBadConnected&) const = default;
};
struct MultRulesSameLHS {
    std::string first;
    std::string second;
    std::vector<std::string> rules;
    bool operator==(const MultRulesSameLHS&) const = default;
};

using INError =
    std::variant<DisconnectedPorts, MultiDef, UndefAgent, BadInterfaceSymbol, SymbolNoPorts,
                 SymbolRepeatedPorts, SymbolDiffPorts, AgentNoPorts, MappingNoDom, MappingNoRang,
                 MappingNotInj, MappingNotFunc, UnMappedInterface, Not2Agents, NoActivePair,
                 ExtraEdge, InterfaceBadConnected, MultRulesSameLHS>;

// The error's message; several lines for some kinds.
std::string show(const INError& error);

// ---------------------------------------------------------------------------------------------
// Error maps

// Every key holds a non-empty list.
using ErrorMap = std::map<ErrorLoc, std::vector<INError>>;
using CheckFunction = std::function<ErrorMap(const Document::Document&)>;

// O(k + j + log m) for k errors and j already there: the errors put in front of those at the
// location; an empty list leaves the map unchanged.
ErrorMap insertErrors(const ErrorLoc& loc, const std::vector<INError>& errors, ErrorMap map);

// One check whose map is the union of both; at a shared location the first one's errors first.
CheckFunction join(CheckFunction first, CheckFunction second);
// The union of all in list order; the list must not be empty.
CheckFunction joins(std::vector<CheckFunction> checks);

using NetCheck = std::function<std::vector<INError>(const Network::Network&)>;
using SideErrors = std::pair<std::optional<Side>, std::vector<INError>>;
using RuleCheck = std::function<std::vector<SideErrors>(const INRule::INRule&)>;
// The net check's errors at NET; then the items of each rule, in rule order, at RULE name side,
// each put in front of what is there (so two rules of one name share their places, the later
// rule's errors first).
ErrorMap checkNetAndRules(const NetCheck& netCheck, const RuleCheck& ruleCheck,
                          const Document::Document& doc);

// ---------------------------------------------------------------------------------------------
// The checks. n nodes and e edges over all nets, P symbols, R rules.

// O(n log e): every node whose symbol is in the palette, with its bad ports in symbol order.
// Nodes without a symbol are left to the undefined-agents check.
std::vector<BadPorts> badPortsOfNet(const Palette::Palette& palette, const Network::Network& net);
// One DisconnectedPorts per net that has bad ports.
ErrorMap checkBadPorts(const Document::Document& doc);

// O(n + P): an UndefAgent per node of any net whose symbol is not among the names.
ErrorMap undefinedAgents(const std::vector<std::string>& symbolNames,
                         const Document::Document& doc);
// Undefined agents, then at PALETTE: BadInterfaceSymbol, SymbolRepeatedPorts, SymbolNoPorts
// and MultiDef errors. O(n + P log P) (ports per symbol counted as bounded).
ErrorMap checkPalette(const Document::Document& doc);

// The interface nodes and the agents of a net, each ascending by number.
using NodeList = std::vector<std::pair<int, Network::Node>>;
std::pair<NodeList, NodeList> splitInterfaceNodes(const Network::Network& net);

// The symbols of the active pair of a valid left-hand side, lower node number first.
using SymbolPair = std::pair<std::string, std::string>;
// The pair, or the errors of the left-hand side (empty when only the bad-ports check can tell
// what is wrong). O(m log m) for a side of m nodes.
std::variant<SymbolPair, std::vector<INError>> checkLHS(const Palette::Palette& palette,
                                                        const Network::Network& lhs);
// The items at Lhs, at Rhs and at the rule itself. O(k log k) for k pairs and interfaces.
std::vector<SideErrors> checkMapping(const INRule::Mapping& mapping, const NodeList& lhsInterfaces,
                                     const NodeList& rhsInterfaces);
// The left-hand side and mapping of every rule.
ErrorMap checkRules(const Document::Document& doc);
// O(n log n + R): one MultRulesSameLHS at RULES per group of rules whose valid left-hand
// sides join the same two symbols, in either order.
ErrorMap checkOneRulePerPair(const Document::Document& doc);
// checkBadPorts, checkPalette, checkRules and checkOneRulePerPair joined in that order.
ErrorMap validINSystem(const Document::Document& doc);
// O(P log P): a SymbolDiffPorts at PALETTE per special symbol that the palette defines (its
// last definition counts) with other ports than the built-in ones.
ErrorMap checkManagementAgents(const Document::Document& doc);

// ---------------------------------------------------------------------------------------------
// The checks offered to the user

struct Check {
    std::string checkName;         // the title under which it is offered and reported
    std::string checkDescription;  // shown as a tool tip
    std::string checkPassed;
    std::string checkFailed;
    CheckFunction checkFunction;
};
// The checks are built once, so their texts tell them apart; the functions are not compared.
bool operator==(const Check& a, const Check& b);

// "Check bad ports", "Valid IN system", "Check management agents".
const std::vector<Check>& checksList();
// "Valid IN system": the check run before saving and closing.
const Check& iNCheck();

}  // namespace INChecks
