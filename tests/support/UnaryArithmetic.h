// An interaction system of unary arithmetic for the reduction tests and benchmarks, built
// through the model: Zero, Succ, Add and Mult, with the duplicator and Erase that Mult needs.
// A number n is n Succ agents above a Zero; a job joins an operator to two numbers and sends
// its result to an interface agent.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Document.h"
#include "INRule.h"
#include "INRules.h"
#include "Network.h"
#include "Palette.h"
#include "SpecialSymbols.h"

namespace unary {

using Net = Network::Network;
using Network::FullPort;

inline Palette::Symbol agent(const std::string& name, std::vector<Ports::Port> ports) {
    return {name, {Shape::circle(), std::move(ports), std::nullopt}};
}

// Zero (out), Succ (out, in), Add and Mult (a, b, r: a is the principal port and takes the
// first argument), duplicator (down, copy1, copy2), Erase (down), interface.
inline const Palette::Palette& palette() {
    static const Palette::Palette p({
        SpecialSymbols::interfaceSymbol(),
        agent("Zero", {{"out", {0.0, -0.5}}}),
        agent("Succ", {{"out", {0.0, -0.5}}, {"in", {0.0, 0.5}}}),
        agent("Add", {{"a", {0.0, -0.5}}, {"b", {0.5, 0.5}}, {"r", {-0.5, 0.5}}}),
        agent("Mult", {{"a", {0.0, -0.5}}, {"b", {0.5, 0.5}}, {"r", {-0.5, 0.5}}}),
        SpecialSymbols::duplicatorSymbol(),
        SpecialSymbols::eraseSymbol(),
    });
    return p;
}

// An agent of a symbol of the given palette, and an edge between two of its ports.
inline std::pair<int, Net> addAgentOf(const Palette::Palette& symbols, const std::string& symbol,
                                      const Net& net, Math::DoublePoint at = {0.0, 0.0}) {
    auto [n, added] = Network::addNode(symbol, symbols, net);
    return {n, Network::setNodePosition(n, at, added)};
}

inline Net joinOf(const Palette::Palette& symbols, const FullPort& a, const FullPort& b,
                  const Net& net) {
    return Network::addEdge(symbols, a.first, a.second, b.first, b.second, net);
}

inline std::pair<int, Net> addAgent(const std::string& symbol, const Net& net,
                                    Math::DoublePoint at = {0.0, 0.0}) {
    return addAgentOf(palette(), symbol, net, at);
}

inline Net join(const FullPort& a, const FullPort& b, const Net& net) {
    return joinOf(palette(), a, b, net);
}

// The interface agents of a rule side, by the key "1.port" or "2.port" of the LHS agent port
// they stand for.
using Interfaces = std::map<std::string, int>;
using RhsBuilder = std::function<Net(Net rhs, const Interfaces& iface)>;

inline FullPort ifc(const Interfaces& iface, const std::string& key) {
    return {iface.at(key), "interface"};
}

// The rule for the pair of symbols a (LHS agent 1) and b (agent 2) of the palette, joined at
// their principal ports, with an interface agent at every auxiliary port; the RHS starts from
// the same interface agents under the same numbers, mapped to themselves.
inline INRule::INRule rule(const Palette::Palette& symbols, const std::string& name,
                           const std::string& a, const std::string& b, const RhsBuilder& build) {
    Net lhs;
    const auto& pa = symbols.find(a)->ports;
    const auto& pb = symbols.find(b)->ports;
    int na, nb;
    std::tie(na, lhs) = addAgentOf(symbols, a, lhs, {1.0, 1.0});
    std::tie(nb, lhs) = addAgentOf(symbols, b, lhs, {1.0, 3.0});
    lhs = joinOf(symbols, {na, pa[0].name}, {nb, pb[0].name}, lhs);
    Interfaces iface;
    auto addInterfaces = [&](int node, const std::vector<Ports::Port>& ports, const char* side) {
        for (std::size_t i = 1; i < ports.size(); ++i) {
            int k;
            const double x = static_cast<double>(lhs.nextNodeNumber());
            std::tie(k, lhs) = addAgentOf(symbols, "interface", lhs, {x, 0.0});
            lhs = joinOf(symbols, {node, ports[i].name}, {k, "interface"}, lhs);
            iface[std::string(side) + "." + ports[i].name] = k;
        }
    };
    addInterfaces(na, pa, "1");
    addInterfaces(nb, pb, "2");
    INRule::INRule r = INRule::copyLHSInterface2RHS(INRule::construct(name, lhs, Net(), {}));
    return INRule::setRHS(build(r.ruleRHS, iface), r);
}

inline INRules::INRules rules() {
    using I = const Interfaces&;
    std::vector<INRule::INRule> list{
        rule(palette(), "Add-Zero", "Add", "Zero",
             [](Net r, I i) { return join(ifc(i, "1.b"), ifc(i, "1.r"), r); }),
        rule(palette(), "Add-Succ", "Add", "Succ",
             [](Net r, I i) {
                 auto [add, r1] = addAgent("Add", r, {1.0, 2.0});
                 auto [succ, r2] = addAgent("Succ", r1, {1.0, 1.0});
                 r2 = join({add, "a"}, ifc(i, "2.in"), r2);
                 r2 = join({add, "b"}, ifc(i, "1.b"), r2);
                 r2 = join({add, "r"}, {succ, "in"}, r2);
                 return join({succ, "out"}, ifc(i, "1.r"), r2);
             }),
        rule(palette(), "Mult-Zero", "Mult", "Zero",
             [](Net r, I i) {
                 auto [erase, r1] = addAgent("Erase", r, {2.0, 2.0});
                 auto [zero, r2] = addAgent("Zero", r1, {1.0, 2.0});
                 r2 = join({erase, "down"}, ifc(i, "1.b"), r2);
                 return join({zero, "out"}, ifc(i, "1.r"), r2);
             }),
        rule(palette(), "Mult-Succ", "Mult", "Succ",
             [](Net r, I i) {
                 auto [dup, r1] = addAgent("duplicator", r, {2.0, 2.0});
                 auto [mult, r2] = addAgent("Mult", r1, {1.0, 3.0});
                 auto [add, r3] = addAgent("Add", r2, {1.0, 1.0});
                 r3 = join({dup, "down"}, ifc(i, "1.b"), r3);
                 r3 = join({mult, "a"}, ifc(i, "2.in"), r3);
                 r3 = join({mult, "b"}, {dup, "copy1"}, r3);
                 r3 = join({add, "a"}, {mult, "r"}, r3);
                 r3 = join({add, "b"}, {dup, "copy2"}, r3);
                 return join({add, "r"}, ifc(i, "1.r"), r3);
             }),
        rule(palette(), "Erase-Zero", "Erase", "Zero", [](Net r, I) { return r; }),
        rule(palette(), "Erase-Succ", "Erase", "Succ",
             [](Net r, I i) {
                 auto [erase, r1] = addAgent("Erase", r, {1.0, 2.0});
                 return join({erase, "down"}, ifc(i, "2.in"), r1);
             }),
        rule(palette(), "Dup-Zero", "duplicator", "Zero",
             [](Net r, I i) {
                 auto [z1, r1] = addAgent("Zero", r, {1.0, 2.0});
                 auto [z2, r2] = addAgent("Zero", r1, {2.0, 2.0});
                 r2 = join({z1, "out"}, ifc(i, "1.copy1"), r2);
                 return join({z2, "out"}, ifc(i, "1.copy2"), r2);
             }),
        rule(palette(), "Dup-Succ", "duplicator", "Succ",
             [](Net r, I i) {
                 auto [s1, r1] = addAgent("Succ", r, {1.0, 1.0});
                 auto [s2, r2] = addAgent("Succ", r1, {2.0, 1.0});
                 auto [dup, r3] = addAgent("duplicator", r2, {1.5, 2.0});
                 r3 = join({s1, "out"}, ifc(i, "1.copy1"), r3);
                 r3 = join({s2, "out"}, ifc(i, "1.copy2"), r3);
                 r3 = join({dup, "down"}, ifc(i, "2.in"), r3);
                 r3 = join({dup, "copy1"}, {s1, "in"}, r3);
                 return join({dup, "copy2"}, {s2, "in"}, r3);
             }),
    };
    return INRules::INRules(std::move(list));
}

// "Again": Add meeting Zero gives back a new Add meeting a new Zero, so a run never ends.
inline INRule::INRule selfReproducing() {
    return rule(palette(), "Again", "Add", "Zero", [](Net r, const Interfaces& i) {
        auto [add, r1] = addAgent("Add", r);
        auto [zero, r2] = addAgent("Zero", r1);
        r2 = join({add, "a"}, {zero, "out"}, r2);
        r2 = join({add, "b"}, ifc(i, "1.b"), r2);
        return join({add, "r"}, ifc(i, "1.r"), r2);
    });
}

// The number n added to the net: its top agent's principal end.
inline std::pair<FullPort, Net> number(int n, Net net) {
    auto [zero, r] = addAgent("Zero", net);
    FullPort top{zero, "out"};
    for (int i = 0; i < n; ++i) {
        auto [succ, r1] = addAgent("Succ", r);
        r = join({succ, "in"}, top, r1);
        top = {succ, "out"};
    }
    return {top, r};
}

// The job "op a b" (op is Add or Mult) added to the net, its result at a new interface agent,
// whose number comes back.
inline std::pair<int, Net> job(const std::string& op, int a, int b, const Net& net) {
    auto [o, r] = addAgent(op, net);
    auto [x, r1] = number(a, r);
    auto [y, r2] = number(b, r1);
    auto [out, r3] = addAgent("interface", r2);
    r3 = join({o, "a"}, x, r3);
    r3 = join({o, "b"}, y, r3);
    return {out, join({o, "r"}, {out, "interface"}, r3)};
}

// How a system writes its numbers: the symbols of zero and successor, the principal port of
// both and the successor's port towards the number it follows.
struct Numerals {
    const char* zero;
    const char* succ;
    const char* top;
    const char* down;
};

// The number at an interface agent, or -1 when what hangs there is not a number.
inline int valueOf(const Numerals& numerals, const Net& net, int out) {
    auto end = Network::otherExtremeOfEdgeConnectedOnPort(net, out, "interface");
    int count = 0;
    while (end && end->second == numerals.top) {
        const std::string symbol = Network::getNodeShape(net, end->first);
        if (symbol == numerals.zero) return count;
        if (symbol != numerals.succ) return -1;
        ++count;
        end = Network::otherExtremeOfEdgeConnectedOnPort(net, end->first, numerals.down);
    }
    return -1;
}

inline int value(const Net& net, int out) {
    return valueOf({"Zero", "Succ", "out", "in"}, net, out);
}

// The net up to numbering and positions: nodes numbered in the order met from the interface
// agents (which a reduction never removes, so they keep their numbers), each with its symbol
// and, port by port, where its edges lead and in which direction.
inline std::string canonical(const Net& net) {
    std::map<int, std::size_t> index;
    std::vector<int> order;
    auto visit = [&](int n) {
        if (index.emplace(n, order.size()).second) order.push_back(n);
    };
    for (auto [n, node] : net.nodes())
        if (node.nodeShape == "interface") visit(n);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int e : net.edgesAtNode(order[i])) {
            const auto& edge = *net.lookupEdge(e);
            visit(edge.edgeFrom);
            visit(edge.edgeTo);
        }
    std::string out = std::to_string(net.nodes().size() - order.size()) + " unreached;";
    for (int n : order) {
        const std::string& symbol = net.lookupNode(n)->nodeShape;
        out += " " + std::to_string(index[n]) + ":" + symbol + "(";
        for (const auto& port : palette().find(symbol)->ports)
            for (int e : net.edgesAtPort(n, port.name)) {
                const auto& edge = *net.lookupEdge(e);
                const bool from = edge.edgeFrom == n && edge.portFrom == port.name;
                const int other = from ? edge.edgeTo : edge.edgeFrom;
                out += port.name + (from ? ">" : "<") + std::to_string(index[other]) + "." +
                       (from ? edge.portTo : edge.portFrom) + " ";
            }
        out += ")";
    }
    return out;
}

// The empty document with the palette, the rules and the net.
inline Document::Document documentOf(const Palette::Palette& symbols,
                                     const INRules::INRules& ruleList, const Net& net) {
    Document::Document doc = Document::empty();
    doc = Document::setPalette(symbols, doc);
    doc = Document::setRules(ruleList, doc);
    return Document::setNetwork(net, doc);
}

inline Document::Document document(const Net& net) {
    return documentOf(palette(), rules(), net);
}

}  // namespace unary
