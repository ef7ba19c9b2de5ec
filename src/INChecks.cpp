/*
 * Validates a document's palette of symbols, main net and rules, and puts the errors it finds into
 * words. checkBadPorts, undefinedAgents and checkRules supply one function for a net and one for a
 * rule to checkNetAndRules, which files the results by location; the palette and one-rule-per-pair
 * checks build their own lists. checkLHS serves twice: checkRules takes its errors,
 * checkOneRulePerPair the symbol pair it yields for a well-formed side. validINSystem chains four
 * of the checks, and checksList offers three to the user. Errors at one location have a fixed
 * order: Batches and insertErrors put later ones in front, append puts them behind.
 */
#include "INChecks.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "Common.h"
#include "Math.h"
#include "Palette.h"
#include "SpecialSymbols.h"
#include "TextForm.h"

namespace INChecks {

namespace {

using Network::FullPort;
using Network::Node;
using Ports::Port;

// ---------------------------------------------------------------------------------------------
// Messages

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}
std::string at(const Node& node) {
    return " @ " + Math::show(node.nodePosition);
}
std::string showPorts(const std::vector<Port>& ports) {
    return TextForm::showList(ports, Palette::showPort);
}
std::string showEnd(const FullPort& end) {
    return "\"Node " + std::to_string(end.first) + "\" at port " + end.second;
}

constexpr std::string_view kInterfaceDefinition =
    "A symbol called interface is defined, so its definition should be :\n"
    "\tshape = Circle { shapeStyle = ShapeStyle { styleStrokeWidth  = 2\n"
    "\t                                          , styleStrokeColour = RGB 255 255 255\n"
    "\t                                          , styleFill\t\t= RGB 255 255 255 }\n"
    "\t               , shapeRadius = 0.25 }\n"
    "\tports = Just [(\"interface\", DoublePoint 0.0 0.25)]\n"
    "but something different were found:";

// One DisconnectedPorts covers a whole net, so the text is a heading, then a line for each node
// and, one tab deeper, a line for each of its bad ports.
std::string message(const DisconnectedPorts& e) {
    std::vector<std::string> lines;
    for (const BadPorts& entry : e.entries) {
        lines.push_back("\t" + entry.record.nodeName + " # " + entry.record.nodeShape +
                        at(entry.record) + "   in port(s):");
        for (const Port& port : entry.ports) lines.push_back("\t\t" + port.name);
    }
    return "Disconnected or with multiple connections ports found\n" + Common::joinLines(lines);
}
std::string message(const MultiDef& e) {
    return "Symbol " + quoted(e.symbol) + " is defined " + std::to_string(e.count) +
           " times in palette of symbols.";
}
std::string message(const UndefAgent& e) {
    return "Agent " + quoted(e.node.nodeName) + at(e.node) +
           " is not defined in the palette of symbols.";
}
std::string message(const BadInterfaceSymbol& e) {
    return std::string(kInterfaceDefinition) + "\tshape = " + Shape::show(e.shape) +
           "\tports = " + showPorts(e.ports);
}
std::string message(const SymbolNoPorts& e) {
    return "Symbol " + quoted(e.symbol) + " don't have ports.";
}
std::string message(const SymbolRepeatedPorts& e) {
    std::string text = "Symbol " + quoted(e.symbol) + " have the following repeated port names:\n";
    for (const auto& [port, count] : e.repeated)
        text += "\t" + port + " ~ " + std::to_string(count) + " times\n";
    return text;
}
std::string message(const SymbolDiffPorts& e) {
    return "Symbol " + quoted(e.symbol) + " is defined with ports \n." + showPorts(e.palettePorts) +
           "\nwhich differ from the default definition with ports \n" + showPorts(e.builtInPorts);
}
std::string message(const AgentNoPorts& e) {
    return "Agent " + quoted(e.node.nodeName) + at(e.node) + " don't have ports.";
}
std::string message(const MappingNoDom& e) {
    return "Interface node " + std::to_string(e.node) +
           " do not exist in LHS but is referred in domain of mapping\n" +
           INRule::showsMapping(e.mapping);
}
std::string message(const MappingNoRang& e) {
    return "Interface node " + std::to_string(e.node) +
           " do not exist in RHS but is referred in range of mapping\n" +
           INRule::showsMapping(e.mapping);
}
std::string message(const MappingNotInj& e) {
    return "Mapping is not injective with respect to LHS interface node " + std::to_string(e.node) +
           "\n" + INRule::showsMapping(e.mapping);
}
std::string message(const MappingNotFunc& e) {
    return "Mapping is not a function with respect to RHS interface node " +
           std::to_string(e.node) + "\n" + INRule::showsMapping(e.mapping);
}
std::string message(const UnMappedInterface& e) {
    return "Interface " + quoted(e.node.nodeName) + at(e.node) +
           " is not mapped to other interface in the other side of the rule.";
}
std::string message(const Not2Agents& e) {
    std::string text = "The rule LHS should have exactly 2 agents but those " +
                       std::to_string(e.agents.size()) + " were found:";
    for (const Node& agent : e.agents)
        text += "Agent " + quoted(agent.nodeName) + " of symbol " + quoted(agent.nodeShape) +
                at(agent) + "\n";
    return text;
}
std::string message(const NoActivePair& e) {
    return "No active pair between agent " + quoted(e.first.nodeName) + at(e.first) +
           "\nand agent " + quoted(e.second.nodeName) + at(e.second);
}
std::string message(const ExtraEdge& e) {
    return "Edge " + std::to_string(e.edge) +
           "is not the edge between principal ports but also found between agents " +
           showEnd(e.first) + " and " + showEnd(e.second);
}
std::string message(const InterfaceBadConnected& e) {
    return "Interface \"Node " + std::to_string(e.interfaceNode) +
           "\" should be connected to one of the free ports of active pair \"Edge " +
           std::to_string(e.activePairEdge) + "\" but it isn't.";
}
std::string message(const MultRulesSameLHS& e) {
    return "There should be at most one rule for pair of agents but for agents " + quoted(e.first) +
           " and " + quoted(e.second) +
           " there are this rules whose LHS is an active pair between such agents :" +
           Common::commasAnd(e.rules);
}

}  // namespace

std::string show(Side side) {
    return side == Side::Lhs ? "LHS" : "RHS";
}

std::string show(const ErrorLoc& loc) {
    // The case numbers are positions in the ErrorLoc variant, so reordering its alternatives means
    // renumbering here. The default branch relies on RULE being the sole alternative left;
    // std::get would throw on another one. A rule r gives RULE "r" without a side and RULE "r" LHS
    // with Side::Lhs.
    switch (loc.index()) {
        case 0:
            return "PALETTE";
        case 1:
            return "NET";
        case 2:
            return "RULES";
        default: {
            const RULE& rule = std::get<RULE>(loc);
            return "RULE " + quoted(rule.ruleName) + (rule.side ? " " + show(*rule.side) : "");
        }
    }
}

std::string show(const INError& error) {
    // Overload resolution picks the text, so a new alternative of INError needs its own message
    // overload before this compiles.
    return std::visit([](const auto& e) { return message(e); }, error);
}

// ---------------------------------------------------------------------------------------------
// Error maps

namespace {

// Collects batches of errors per location; a later batch stands in front of the earlier ones.
// Keeping the batches apart makes each addition O(log m) whatever is there already.
class Batches {
  public:
    void add(const ErrorLoc& loc, std::vector<INError> errors) {
        // Empty batches are dropped before batches_[loc] can create the key; otherwise build would
        // hand out a location with an empty list, and a document would no longer pass by having an
        // empty map.
        if (!errors.empty()) batches_[loc].push_back(std::move(errors));
    }
    // Consumes the object: the errors are moved out of the batches, hence the && that makes
    // callers write std::move. For one location, batches added as [a, b] and then [c] come out as
    // c, a, b: the batches are reversed, the order inside each is kept.
    ErrorMap build() && {
        ErrorMap map;
        for (auto& [loc, batches] : batches_) {
            std::vector<INError>& errors = map[loc];
            for (auto it = batches.rbegin(); it != batches.rend(); ++it)
                errors.insert(errors.end(), std::make_move_iterator(it->begin()),
                              std::make_move_iterator(it->end()));
        }
        return map;
    }

  private:
    std::map<ErrorLoc, std::vector<std::vector<INError>>> batches_;
};

// Appends the errors of more behind those of into, location by location.
void append(ErrorMap& into, ErrorMap more) {
    for (auto& [loc, errors] : more) {
        // Creates the location when it is new. The lists of more must be non-empty, as ErrorMap
        // demands, or an empty entry would arise here.
        std::vector<INError>& there = into[loc];
        there.insert(there.end(), std::make_move_iterator(errors.begin()),
                     std::make_move_iterator(errors.end()));
    }
}

}  // namespace

ErrorMap insertErrors(const ErrorLoc& loc, const std::vector<INError>& errors, ErrorMap map) {
    // The early return keeps map[loc] from creating a key with an empty list.
    if (errors.empty()) return map;
    std::vector<INError>& there = map[loc];
    there.insert(there.begin(), errors.begin(), errors.end());
    return map;
}

CheckFunction join(CheckFunction first, CheckFunction second) {
    return joins({std::move(first), std::move(second)});
}

CheckFunction joins(std::vector<CheckFunction> checks) {
    // Tested when the checks are joined rather than when the result runs, because the lambda below
    // calls front() without looking.
    if (checks.empty()) Common::internalError("INChecks", "joins", "no check to join");
    // The lambda owns the list, so the joined check does not depend on the caller's functions
    // staying alive. The first check's map is the base and each later one is appended, which
    // leaves the errors of earlier checks in front at a shared location.
    return [checks = std::move(checks)](const Document::Document& doc) {
        ErrorMap map = checks.front()(doc);
        for (std::size_t i = 1; i < checks.size(); ++i) append(map, checks[i](doc));
        return map;
    };
}

ErrorMap checkNetAndRules(const NetCheck& netCheck, const RuleCheck& ruleCheck,
                          const Document::Document& doc) {
    Batches batches;
    batches.add(NET{}, netCheck(doc.docNetwork));
    for (const INRule::INRule& rule : doc.docRules)
        for (auto& [side, errors] : ruleCheck(rule))
            batches.add(RULE{rule.ruleName, side}, std::move(errors));
    return std::move(batches).build();
}

// ---------------------------------------------------------------------------------------------
// Ports and symbols

namespace {

// No single edge at the port, or one that comes back to it.
bool isBadPort(const Network::Network& net, int n, const std::string& port) {
    std::optional<int> e = net.onlyEdgeAtPort(n, port);
    if (!e) return true;
    // Dereferenced without a test, since the number was just obtained from this same net.
    const Network::Edge& edge = *net.lookupEdge(*e);
    // Both ends must be the very same port. An edge from port a of node 4 back to port a of node 4
    // is bad, while one from port a to port b of node 4 passes.
    return edge.edgeFrom == n && edge.portFrom == port && edge.edgeTo == n && edge.portTo == port;
}

std::vector<INError> disconnectedPorts(const Palette::Palette& palette,
                                       const Network::Network& net) {
    std::vector<BadPorts> entries = badPortsOfNet(palette, net);
    // No entries must give no error at all: a DisconnectedPorts with an empty list would still
    // count as a failure.
    if (entries.empty()) return {};
    return {DisconnectedPorts{std::move(entries)}};
}

// The check of each side of a rule, with its side.
std::vector<SideErrors> bothSides(const NetCheck& check, const INRule::INRule& rule) {
    return {{Side::Lhs, check(rule.ruleLHS)}, {Side::Rhs, check(rule.ruleRHS)}};
}

std::vector<INError> paletteErrors(const Palette::Palette& palette) {
    const std::vector<Palette::Symbol>& symbols = palette.symbols();
    // The four kinds are added in the reverse of their final order, since a later batch goes in
    // front: the list returned reads bad interface, repeated ports, no ports, multiple
    // definitions.
    Batches batches;
    std::vector<INError> multiDef;
    for (auto& [name, count] : Common::repeateds(Palette::shapesNames(palette)))
        multiDef.push_back(MultiDef{name, count});
    batches.add(PALETTE{}, std::move(multiDef));

    std::vector<INError> noPorts, repeatedPorts, badInterface;
    // Works on each definition, not each name, so a symbol defined twice is examined twice. One
    // definition can also earn several errors: an interface symbol without ports is reported both
    // as having none and as a bad interface.
    for (const Palette::Symbol& s : symbols) {
        const std::vector<Port>& ports = s.description.ports;
        if (ports.empty()) noPorts.push_back(SymbolNoPorts{s.name});
        std::vector<std::string> names;
        names.reserve(ports.size());
        for (const Port& p : ports) names.push_back(p.name);
        auto repeated = Common::repeateds(names);
        if (!repeated.empty()) repeatedPorts.push_back(SymbolRepeatedPorts{s.name, repeated});
        // The size test comes first, so front() is never called on an empty list. Only the ports
        // decide whether the interface symbol is accepted; the shape is merely carried along for
        // the message.
        bool lonePort = ports.size() == 1 && Ports::isInterfacePort(ports.front().name);
        if (s.name == "interface" && !lonePort)
            badInterface.push_back(BadInterfaceSymbol{s.description.shape, ports});
    }
    batches.add(PALETTE{}, std::move(noPorts));
    batches.add(PALETTE{}, std::move(repeatedPorts));
    batches.add(PALETTE{}, std::move(badInterface));
    // With no errors, operator[] makes an empty list in the temporary map, so the caller has to
    // test for emptiness before storing the result. The outer move takes the list out of that
    // temporary instead of copying it.
    return std::move(std::move(batches).build()[PALETTE{}]);
}

}  // namespace

std::vector<BadPorts> badPortsOfNet(const Palette::Palette& palette, const Network::Network& net) {
    std::vector<BadPorts> entries;
    for (auto [n, node] : net.nodes()) {
        const Palette::SymbolDescription* symbol = palette.find(node.nodeShape);
        if (!symbol) continue;
        std::vector<Port> bad;
        // Goes through the ports the symbol declares, principal port included, not through the
        // edges; an edge at a port name the symbol lacks is therefore not noticed here.
        for (const Port& port : symbol->ports)
            if (isBadPort(net, n, port.name)) bad.push_back(port);
        if (!bad.empty()) entries.push_back(BadPorts{n, node, std::move(bad)});
    }
    return entries;
}

ErrorMap checkBadPorts(const Document::Document& doc) {
    const Palette::Palette& palette = doc.docPalette;
    // The lambdas capture by reference, which works because checkNetAndRules calls them before it
    // returns and keeps neither. The same holds in undefinedAgents and checkRules.
    NetCheck check = [&](const Network::Network& net) { return disconnectedPorts(palette, net); };
    return checkNetAndRules(
        check, [&](const INRule::INRule& rule) { return bothSides(check, rule); }, doc);
}

ErrorMap undefinedAgents(const std::vector<std::string>& symbolNames,
                         const Document::Document& doc) {
    // The views point into symbolNames, which must outlive the set. The errors hold copies of the
    // nodes, so nothing in the returned map refers back to the names.
    const std::unordered_set<std::string_view> known(symbolNames.begin(), symbolNames.end());
    NetCheck check = [&](const Network::Network& net) {
        std::vector<INError> errors;
        for (auto [n, node] : net.nodes())
            if (!known.contains(node.nodeShape)) errors.push_back(UndefAgent{node});
        return errors;
    };
    return checkNetAndRules(
        check, [&](const INRule::INRule& rule) { return bothSides(check, rule); }, doc);
}

ErrorMap checkPalette(const Document::Document& doc) {
    ErrorMap map = undefinedAgents(Palette::shapesNames(doc.docPalette), doc);
    std::vector<INError> errors = paletteErrors(doc.docPalette);
    // Plain assignment loses nothing: undefinedAgents goes through checkNetAndRules, which writes
    // at NET and RULE but not at PALETTE. The test keeps an empty list out of the map.
    if (!errors.empty()) map[PALETTE{}] = std::move(errors);
    return map;
}

// ---------------------------------------------------------------------------------------------
// Rules

namespace {

// xs without, for each key of ys, the first element of xs with that key still there: the
// multiset difference, order kept. O((|xs| + |ys|) log |ys|).
template <class T, class K, class Key>
std::vector<T> minusBy(const std::vector<T>& xs, const std::vector<K>& ys, Key key) {
    // Counts how many elements each key may still cancel. With xs 3, 3, 5 and ys 3, 7, the first 3
    // uses up the count of one, the second 3 and the 5 remain, and the unmatched 7 has no effect.
    std::map<K, int> counts;
    for (const K& y : ys) ++counts[y];
    std::vector<T> rest;
    for (const T& x : xs) {
        auto it = counts.find(key(x));
        if (it != counts.end() && it->second > 0)
            --it->second;
        else
            rest.push_back(x);
    }
    return rest;
}

template <class T>
std::vector<T> minus(const std::vector<T>& xs, const std::vector<T>& ys) {
    return minusBy(xs, ys, [](const T& x) -> const T& { return x; });
}

// The far end of an auxiliary port's edge, with the port and the edge it was found from.
struct FarEnd {
    FullPort end;
    FullPort from;
    int edge = 0;
};

// The far ends of the auxiliary ports of the node, in port order; nothing when one of them has
// no single edge.
bool addFarEnds(const Network::Network& lhs, int n, const std::vector<Port>& ports,
                std::vector<FarEnd>& out) {
    // Starts at 1 because the port at index 0 is the principal one, which checkLHS has already
    // tested for the active pair.
    for (std::size_t i = 1; i < ports.size(); ++i) {
        const std::string& port = ports[i].name;
        std::optional<int> e = lhs.onlyEdgeAtPort(n, port);
        // Leaves the ends found so far in out, so the caller must discard the list on false.
        if (!e) return false;
        const Network::Edge& edge = *lhs.lookupEdge(*e);
        // Tells which end of the edge is this port, so that the other one is taken. Node and port
        // name are both compared because an edge may join two ports of the same node.
        bool fromHere = edge.edgeFrom == n && edge.portFrom == port;
        out.push_back({fromHere ? Network::getFullPortTo(edge) : Network::getFullPortFrom(edge),
                       {n, port},
                       *e});
    }
    return true;
}

// The extra ends grouped by the edge at them (the edge they were found from when the end has
// several), groups in the order of their first end. An edge between two auxiliary ports gives
// its two ends; any other extra end is shown with the port it was found from.
std::vector<INError> extraEdges(const Network::Network& lhs, const std::vector<FarEnd>& extra) {
    std::vector<int> order;
    // The pointers lead into extra, which is not changed while the groups exist.
    std::map<int, std::vector<const FarEnd*>> groups;
    for (const FarEnd& f : extra) {
        // Falls back on the edge that was followed when the far end has no single edge. If
        // auxiliary ports reach interface node 3 by edges 5 and 6, minusBy cancels the first
        // arrival, and the second is grouped under 6.
        int e = lhs.onlyEdgeAtPort(f.end.first, f.end.second).value_or(f.edge);
        auto [it, fresh] = groups.try_emplace(e);
        if (fresh) order.push_back(e);
        it->second.push_back(&f);
    }
    std::vector<INError> errors;
    for (int e : order) {
        const std::vector<const FarEnd*>& group = groups[e];
        // Two ends under one edge mean it was found from both sides. If edge 7 joins port r of
        // node 1 and port l of node 2, the walk from r yields l and the walk from l yields r, and
        // together they give one ExtraEdge rather than two.
        if (group.size() == 2) {
            errors.push_back(ExtraEdge{e, group[0]->end, group[1]->end});
            continue;
        }
        for (const FarEnd* f : group) errors.push_back(ExtraEdge{e, f->end, f->from});
    }
    return errors;
}

bool lacksPorts(const Palette::SymbolDescription* symbol) {
    // An agent whose symbol is not in the palette counts as having no ports, so it gets
    // AgentNoPorts from checkLHS as well as UndefAgent from checkPalette.
    return !symbol || symbol->ports.empty();
}

std::vector<int> numbers(const NodeList& nodes) {
    std::vector<int> ns;
    ns.reserve(nodes.size());
    for (const auto& [n, node] : nodes) ns.push_back(n);
    return ns;
}

// The mapping errors of one side: each element of the rest that is an interface number is a
// repeat (first kind), any other names no interface (second kind).
template <class Repeat, class Missing>
std::pair<std::vector<INError>, std::vector<INError>> restErrors(const INRule::Mapping& mapping,
                                                                 const std::vector<int>& refs,
                                                                 const std::vector<int>& nodes) {
    const std::unordered_set<int> interfaces(nodes.begin(), nodes.end());
    std::pair<std::vector<INError>, std::vector<INError>> errors;
    // Each interface number cancels one reference, and what is left over is an error. With
    // references 1, 1, 9 and interfaces 1, 2, the second 1 is a Repeat and 9 is a Missing;
    // interface 2 is not seen here but by unmapped.
    for (int n : minus(refs, nodes)) {
        if (interfaces.contains(n))
            errors.first.push_back(Repeat{mapping, n});
        else
            errors.second.push_back(Missing{mapping, n});
    }
    return errors;
}

std::vector<INError> unmapped(const NodeList& interfaces, const std::vector<int>& refs) {
    std::vector<INError> errors;
    // The same difference taken the other way round: the interfaces that no reference cancels. The
    // key is the node number, while the whole pair is kept because the error needs the node
    // record.
    for (const auto& [n, node] : minusBy(interfaces, refs, [](const auto& p) { return p.first; }))
        errors.push_back(UnMappedInterface{node});
    return errors;
}

}  // namespace

std::pair<NodeList, NodeList> splitInterfaceNodes(const Network::Network& net) {
    std::pair<NodeList, NodeList> split;
    for (auto [n, node] : net.nodes())
        (INRule::isInterfaceNode(node) ? split.first : split.second).emplace_back(n, node);
    return split;
}

std::variant<SymbolPair, std::vector<INError>> checkLHS(const Palette::Palette& palette,
                                                        const Network::Network& lhs) {
    using Errors = std::vector<INError>;
    auto [interfaces, agents] = splitInterfaceNodes(lhs);
    // Exactly two is needed before agents[0] and agents[1] are read. The nodes may be moved from
    // because this branch returns.
    if (agents.size() != 2) {
        std::vector<Node> nodes;
        for (auto& [n, node] : agents) nodes.push_back(std::move(node));
        return Errors{Not2Agents{std::move(nodes)}};
    }
    const auto& [a, nodeA] = agents[0];
    const auto& [b, nodeB] = agents[1];
    const Palette::SymbolDescription* symbolA = palette.find(nodeA.nodeShape);
    const Palette::SymbolDescription* symbolB = palette.find(nodeB.nodeShape);
    // Must precede the calls of ports.front() below, which need a symbol and at least one port.
    // Both agents are tested, so one run can report the two of them.
    if (lacksPorts(symbolA) || lacksPorts(symbolB)) {
        Errors errors;
        if (lacksPorts(symbolA)) errors.push_back(AgentNoPorts{nodeA});
        if (lacksPorts(symbolB)) errors.push_back(AgentNoPorts{nodeB});
        return errors;
    }
    // The first port in a symbol's list is its principal port, and the active pair is the edge
    // between the two principal ports. The order of ports in the palette therefore matters.
    std::optional<int> active =
        Network::findEdge(a, symbolA->ports.front().name, b, symbolB->ports.front().name, lhs);
    if (!active) return Errors{NoActivePair{nodeA, nodeB}};

    std::vector<FarEnd> far;
    if (!addFarEnds(lhs, a, symbolA->ports, far) || !addFarEnds(lhs, b, symbolB->ports, far))
        return Errors{};
    std::vector<FullPort> farEnds, interfaceEnds;
    for (const FarEnd& f : far) farEnds.push_back(f.end);
    for (const auto& [n, node] : interfaces) interfaceEnds.emplace_back(n, "interface");
    // The side is valid when the auxiliary ports lead to exactly the interface nodes, each once.
    // With interfaces 3 and 4 and far ends at 3 and 4, both differences are empty. If an edge
    // joins the two auxiliary ports instead, both far ends are extra and both 3 and 4 are missing.
    std::vector<FarEnd> extra = minusBy(far, interfaceEnds, [](const FarEnd& f) { return f.end; });
    std::vector<FullPort> missing = minus(interfaceEnds, farEnds);
    if (extra.empty() && missing.empty()) return SymbolPair{nodeA.nodeShape, nodeB.nodeShape};

    Errors errors = extraEdges(lhs, extra);
    for (const FullPort& end : missing) errors.push_back(InterfaceBadConnected{end.first, *active});
    return errors;
}

std::vector<SideErrors> checkMapping(const INRule::Mapping& mapping, const NodeList& lhsInterfaces,
                                     const NodeList& rhsInterfaces) {
    // Plain lists rather than sets, because a number that occurs twice is what reveals a mapping
    // that is not injective or not a function.
    std::vector<int> domain, range;
    for (const auto& [l, r] : mapping) {
        domain.push_back(l);
        range.push_back(r);
    }
    auto [notInj, noDom] =
        restErrors<MappingNotInj, MappingNoDom>(mapping, domain, numbers(lhsInterfaces));
    auto [notFunc, noRang] =
        restErrors<MappingNotFunc, MappingNoRang>(mapping, range, numbers(rhsInterfaces));
    // The rule's own errors keep the order not injective, no domain, not a function, no range.
    std::vector<INError> ruleErrors = std::move(notInj);
    for (auto* more : {&noDom, &notFunc, &noRang})
        ruleErrors.insert(ruleErrors.end(), more->begin(), more->end());
    return {{Side::Lhs, unmapped(lhsInterfaces, domain)},
            {Side::Rhs, unmapped(rhsInterfaces, range)},
            {std::nullopt, std::move(ruleErrors)}};
}

ErrorMap checkRules(const Document::Document& doc) {
    auto ruleCheck = [&](const INRule::INRule& rule) {
        auto lhs = checkLHS(doc.docPalette, rule.ruleLHS);
        // Starts with an item for the left-hand side that stays empty when checkLHS returned a
        // pair; Batches::add then ignores it. The Lhs item of checkMapping comes later and so ends
        // up in front: unmapped interfaces are listed before the errors of checkLHS.
        std::vector<SideErrors> items{{Side::Lhs, {}}};
        if (auto* errors = std::get_if<std::vector<INError>>(&lhs))
            items.front().second = std::move(*errors);
        for (SideErrors& item : checkMapping(rule.ruleMaps, splitInterfaceNodes(rule.ruleLHS).first,
                                             splitInterfaceNodes(rule.ruleRHS).first))
            items.push_back(std::move(item));
        return items;
    };
    return checkNetAndRules([](const Network::Network&) { return std::vector<INError>{}; },
                            ruleCheck, doc);
}

ErrorMap checkOneRulePerPair(const Document::Document& doc) {
    struct Group {
        SymbolPair pair;
        std::vector<std::string> rules;
    };
    std::vector<Group> groups;
    // Holds positions in groups rather than pointers, which would dangle when the vector grows.
    // The vector itself keeps the groups in the order of their first rule, which the hash map
    // would not.
    std::unordered_map<std::string, std::size_t> byPair;
    for (const INRule::INRule& rule : doc.docRules) {
        auto lhs = checkLHS(doc.docPalette, rule.ruleLHS);
        const SymbolPair* pair = std::get_if<SymbolPair>(&lhs);
        // A rule with an invalid left-hand side belongs to no pair and is left out of the
        // comparison.
        if (!pair) continue;
        // One key for both orders; the length keeps the two names apart.
        auto [x, y] = std::minmax(pair->first, pair->second);
        // Symbols ab and c give 2:abc, whereas a and bc give 1:abc; without the length both pairs
        // would share the key abc.
        std::string key = std::to_string(x.size()) + ":" + x + y;
        auto [it, fresh] = byPair.try_emplace(std::move(key), groups.size());
        // The group keeps the symbols in the order of its first rule, and the message shows that
        // order even if later rules have them swapped.
        if (fresh) groups.push_back({*pair, {}});
        groups[it->second].rules.push_back(rule.ruleName);
    }
    std::vector<INError> errors;
    for (Group& g : groups)
        if (g.rules.size() > 1)
            errors.push_back(MultRulesSameLHS{g.pair.first, g.pair.second, std::move(g.rules)});
    ErrorMap map;
    if (!errors.empty()) map[RULES{}] = std::move(errors);
    return map;
}

ErrorMap validINSystem(const Document::Document& doc) {
    // Each map is appended behind the previous ones, so at NET a DisconnectedPorts comes before
    // any UndefAgent.
    ErrorMap map = checkBadPorts(doc);
    append(map, checkPalette(doc));
    append(map, checkRules(doc));
    append(map, checkOneRulePerPair(doc));
    return map;
}

ErrorMap checkManagementAgents(const Document::Document& doc) {
    std::map<std::string_view, const std::vector<Port>*> defined;
    for (const Palette::Symbol& s : doc.docPalette.symbols())
        defined[s.name] = &s.description.ports;
    std::map<std::string_view, const std::vector<Port>*> builtIn;
    for (const Palette::Symbol& s : SpecialSymbols::specialSymbols().symbols())
        builtIn[s.name] = &s.description.ports;
    std::vector<INError> errors;
    for (const auto& [name, ports] : builtIn) {
        auto it = defined.find(name);
        // A special symbol that the palette does not define is no error. Ports are compared as
        // whole lists, so the same ports in another order count as different.
        if (it != defined.end() && *it->second != *ports)
            errors.push_back(SymbolDiffPorts{std::string(name), *it->second, *ports});
    }
    ErrorMap map;
    if (!errors.empty()) map[PALETTE{}] = std::move(errors);
    return map;
}

// ---------------------------------------------------------------------------------------------
// The offered checks

bool operator==(const Check& a, const Check& b) {
    // std::function objects cannot be compared with each other, so the four texts stand for the
    // check. Two checks with equal texts would be taken as the same one.
    return a.checkName == b.checkName && a.checkDescription == b.checkDescription &&
           a.checkPassed == b.checkPassed && a.checkFailed == b.checkFailed;
}

const std::vector<Check>& checksList() {
    // Built at the first call and kept until the program ends, so callers may hold references to
    // the entries.
    static const std::vector<Check> checks{
        {"Check bad ports", "Every port must be connected exactly once.",
         "No disconnected or with multiple connections ports found.",
         "Disconnected or with multiple connections ports found", checkBadPorts},
        {"Valid IN system",
         "Check if it is a valid IN system.\n\n"
         "An IN system is valid in Ravelles if:\n"
         " * every symbol have distinguished port names\n"
         " * every port is connected exactly once in net and in LHS and RHS of every rule\n"
         " * the LHS of every rule is one active pair, plus interface agents\n"
         " * every interface agent in the LHS (respectively RHS) of a rule is mapped to one "
         "interface agent in the RHS (respectively LHS)\n"
         " * there are at most one rule per pair of agents\n"
         " * every agent mentioned in the net or any rule is declared in the palette of symbols\n",
         "Valid IN system", "Invalid IN system", validINSystem},
        {"Check management agents",
         "Check if management agents are defined in the exact same way that in "
         "'ManagementAgents.Ravellepalette' to avoid troubles with templates.",
         "Management agents definitions match.", "Management agent(s) definitions don't match",
         checkManagementAgents},
    };
    return checks;
}

const Check& iNCheck() {
    // Picks by position: Valid IN system must stay second in checksList, or this index must change
    // with it.
    return checksList()[1];
}

}  // namespace INChecks
