/*
 * Turns networks and rules into equations between terms whose variables are edge numbers: the same
 * number in two places means that the two ports are joined. network2net forms at most one equation
 * per node. For a rule, activePair finds the two agents of the left side, closedRuleNet joins
 * copies of them to the right side, and the resulting plain net goes through network2net and
 * simplify to toRuleNet, which reads the rule off the single equation left. doc2net converts the
 * main net, without simplifying it, and then appends the rules in order.
 */
#include "INTextual.h"

#include <algorithm>

#include "Common.h"
#include "INRules.h"
#include "SpecialSymbols.h"

namespace INTextual {

// Nested arguments are moved to a list on the heap, and a popped term's own vector is cleared
// before that term dies, so its destructor finds nothing to descend into. For A(B(C)) the loop
// frees B, then C, both at the same stack depth.
Compound::~Compound() {
    std::vector<Term> pending = std::move(args);
    while (!pending.empty()) {
        Term t = std::move(pending.back());
        pending.pop_back();
        if (auto* c = std::get_if<Compound>(&t.value)) {
            for (Term& arg : c->args) pending.push_back(std::move(arg));
            c->args.clear();
        }
    }
}

std::strong_ordering operator<=>(const Term& a, const Term& b) {
    // Relies on the order of the alternatives in the variant: Simple has index 0 and Compound 1,
    // which puts variables first.
    if (a.value.index() != b.value.index()) return a.value.index() <=> b.value.index();
    if (const auto* s = std::get_if<Simple>(&a.value))
        return s->edge <=> std::get<Simple>(b.value).edge;
    const Compound& x = std::get<Compound>(a.value);
    const Compound& y = std::get<Compound>(b.value);
    if (auto c = x.symbol.compare(y.symbol); c != 0) return c <=> 0;
    // A list that is a prefix of the other comes first: A(1) before A(1,2).
    return std::lexicographical_compare_three_way(x.args.begin(), x.args.end(), y.args.begin(),
                                                  y.args.end());
}

bool operator==(const Term& a, const Term& b) {
    return (a <=> b) == 0;
}

Term var(int edge) {
    return Simple{edge};
}

Term agentTerm(const std::string& symbol, std::vector<Term> args) {
    return Compound{symbol, std::move(args)};
}

namespace {

const std::string& interfaceName() {
    return SpecialSymbols::interfaceSymbol().name;
}

bool isInterfaceTerm(const Term& t) {
    const auto* c = std::get_if<Compound>(&t.value);
    return c && c->symbol == interfaceName() && c->args.empty();
}

// The node's equation, when its symbol has ports and its principal port one edge.
std::optional<Equation> nodeEquation(const Palette::Palette& palette, const Network::Network& net,
                                     int n, const Network::Node& node) {
    std::optional<std::vector<Ports::Port>> ports = Network::getPorts(palette, net, n);
    if (!ports || ports->empty()) return std::nullopt;
    std::optional<int> principal = Network::edgeConnectedOnPort(net, n, ports->front().name);
    if (!principal) return std::nullopt;
    std::vector<Term> args;
    // Port order decides argument order: with edges 4, 7 and 9 on the ports of S, the first port
    // being principal, the result is 4 = S(7,9). A port that yields no edge adds no argument.
    for (std::size_t i = 1; i < ports->size(); ++i)
        if (auto e = Network::edgeConnectedOnPort(net, n, (*ports)[i].name))
            args.push_back(var(*e));
    return Equation{var(*principal), agentTerm(Network::getShape(node), std::move(args))};
}

template <class T>
std::vector<T> withoutLaterDuplicates(const std::vector<T>& xs) {
    std::vector<T> result;
    for (const T& x : xs)
        if (std::find(result.begin(), result.end(), x) == result.end()) result.push_back(x);
    return result;
}

Net merge(Net a, const Net& b) {
    a.agents.insert(a.agents.end(), b.agents.begin(), b.agents.end());
    a.equations.insert(a.equations.end(), b.equations.begin(), b.equations.end());
    a.interface.insert(a.interface.end(), b.interface.begin(), b.interface.end());
    a.rules.insert(a.rules.end(), b.rules.begin(), b.rules.end());
    return a;
}

[[noreturn]] void fail(const std::string& message) {
    throw Common::RuntimeError(message);
}

}  // namespace

Net network2net(const Palette::Palette& palette, const Network::Network& net) {
    Net result;
    std::vector<Equation> equations;
    for (const auto& [n, node] : Network::getNodeAssocs(net)) {
        if (auto eq = nodeEquation(palette, net, n, node)) {
            if (isInterfaceTerm(eq->second))
                result.interface.push_back(eq->first);
            else
                equations.push_back(std::move(*eq));
        }
        // Listed for each node, even one without an equation. A symbol with three ports counts 2
        // auxiliary ones; one that is not in the palette, or has no ports, gives -1.
        const Palette::SymbolDescription* symbol = palette.find(Network::getShape(node));
        const int ports = symbol ? static_cast<int>(symbol->ports.size()) : 0;
        result.agents.emplace_back(Network::getShape(node), ports - 1);
    }
    // Sorting makes the equations independent of node order, and simplify later works through them
    // in this order. The interface is not sorted and keeps node order.
    std::stable_sort(equations.begin(), equations.end());
    result.equations = std::move(equations);
    result.agents = withoutLaterDuplicates(result.agents);
    auto iface = std::find(result.agents.begin(), result.agents.end(),
                           std::pair<std::string, int>(interfaceName(), 0));
    if (iface != result.agents.end()) result.agents.erase(iface);
    return result;
}

namespace {

struct ActivePair {
    int a;
    std::string pa;
    int b;
    std::string pb;
};

ActivePair activePair(const Palette::Palette& palette, const INRule::INRule& rule) {
    const std::string name = INRule::getName(rule);
    const Network::Network lhs = INRule::getLHS(rule);
    std::vector<int> agents;
    for (const auto& assoc : Network::getNodeAssocs(lhs))
        if (!INRule::isInterfaceNode(assoc)) agents.push_back(assoc.first);
    auto principal = [&](int n) -> std::optional<std::string> {
        auto ports = Network::getPorts(palette, lhs, n);
        if (!ports || ports->empty()) return std::nullopt;
        return ports->front().name;
    };
    // Needs exactly two agents besides the interface ones, with an edge between their principal
    // ports in either direction; the one earlier in the node list becomes a.
    if (agents.size() == 2) {
        auto pa = principal(agents[0]);
        auto pb = principal(agents[1]);
        if (pa && pb &&
            (Network::findEdge(agents[0], *pa, agents[1], *pb, lhs) ||
             Network::findEdge(agents[1], *pb, agents[0], *pa, lhs)))
            return {agents[0], *pa, agents[1], *pb};
    }
    if (Network::isEmpty(lhs)) fail("LHS of rule " + name + " is empty.");
    fail("LHS of rule " + name +
         " must have just one active pair and interface and it was found something differente. "
         "Maybe it was a ");
}

// The right-hand side with copies of the active pair joined at their principal ports, and every
// mapped right interface agent replaced by the agent port that its left partner touched.
Network::Network closedRuleNet(const Palette::Palette& palette, const INRule::INRule& rule,
                               const ActivePair& pair) {
    const std::string name = INRule::getName(rule);
    const Network::Network lhs = INRule::getLHS(rule);
    // The copies are known by new numbers, a2 and b2; pair.a and pair.b are numbers of lhs and
    // must not be used in closed.
    auto [a2, withA] =
        Network::addExistingNode(Network::getNode(pair.a, lhs), INRule::getRHS(rule));
    auto [b2, closed] = Network::addExistingNode(Network::getNode(pair.b, lhs), withA);
    closed = Network::addEdge(palette, a2, pair.pa, b2, pair.pb, closed);
    const std::string& port = interfaceName();
    // Moves one edge end per pair. Say left interface 3 touches port x of pair.a, the mapping
    // holds (3, 5) and right interface 5 hangs on edge 8: edge 8 then ends at port x of a2
    // instead. Rounds build on each other, so an edge between two mapped right interface agents is
    // moved once at each end and finally joins two agent ports.
    for (const auto& [l, r] : INRule::getMapping(rule)) {
        auto left =
            Common::takeJust("One interface agent in lhs of rule " + name + " is disconnected.",
                             Network::otherExtremeOfEdgeConnectedOnPort(lhs, l, port));
        // Reached when the left interface agent touches something outside the active pair, such as
        // another interface agent.
        if (left.first != pair.a && left.first != pair.b) fail("unknow error");
        const Network::FullPort end{left.first == pair.a ? a2 : b2, left.second};
        const int edge =
            Common::takeJust("One interface agent in rhs of rule " + name + " is disconnected.",
                             Network::edgeConnectedOnPort(closed, r, port));
        const Network::Edge record = Network::getEdge(edge, closed);
        const Network::FullPort rEnd{r, port};
        Network::Edge changed;
        if (Network::getFullPortFrom(record) == rEnd)
            changed = Network::setPortFrom(end.first, end.second, record);
        else if (Network::getFullPortTo(record) == rEnd)
            changed = Network::setPortTo(end.first, end.second, record);
        else
            fail("unexpected");
        closed = Network::updateEdge(
            edge, [&](const Network::Edge&) { return changed; }, closed);
        // Must follow the update of the edge, which until then still ends at r.
        closed = Network::removeNode(r, std::move(closed));
    }
    return closed;
}

}  // namespace

Net textualRule(const Palette::Palette& palette, const INRule::INRule& rule) {
    const ActivePair pair = activePair(palette, rule);
    // Both agents of the pair now hang on one edge, say e, so the equations e = A(..) and e =
    // B(..) simplify to A(..) = B(..), the form toRuleNet expects.
    const Network::Network closed = closedRuleNet(palette, rule, pair);
    return toRuleNet(INRule::getName(rule), simplify(network2net(palette, closed)));
}

Net doc2net(const Document::Document& doc) {
    const Palette::Palette palette = Document::getPalette(doc);
    Net result = network2net(palette, Document::getNetwork(doc));
    for (const INRule::INRule& rule : Document::getRules(doc))
        result = merge(std::move(result), textualRule(palette, rule));
    // merge only appends, so a symbol used by both the net and a rule is listed repeatedly until
    // here.
    result.agents = withoutLaterDuplicates(result.agents);
    return result;
}

}  // namespace INTextual
