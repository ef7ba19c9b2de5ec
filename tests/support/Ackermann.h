// The Ackermann function on unary numbers as an interaction system, for the reduction tests and
// benchmarks, built through the model. A number n is n S agents above a Z; ack(r, y) meeting x
// computes A(x, y) at r, with ack_Sx for the step on a successor and Dup to copy a number:
//
//   ack(r, y)    >< Z    => r ~ S(y)
//   ack(r, y)    >< S(x) => ack_Sx(r, x) ~ y
//   ack_Sx(r, x) >< Z    => ack(r, S(Z)) ~ x
//   ack_Sx(r, x) >< S(y) => Dup(x1, x2) ~ x, ack(r, c) ~ x1, ack_Sx(c, x2) ~ y
//   Dup(a1, a2)  >< Z    => a1 ~ Z, a2 ~ Z
//   Dup(a1, a2)  >< S(x) => a1 ~ S(w1), a2 ~ S(w2), Dup(w1, w2) ~ x
//
// Every port called "p" is principal. A(3, n) is 2^(n+3) - 3.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "UnaryArithmetic.h"

namespace ackermann {

using Net = Network::Network;
using Network::FullPort;
using unary::Interfaces;

// interface, Z (p), S (p, x), ack (p, r, y), ack_Sx (p, r, x), Dup (p, a1, a2).
inline const Palette::Palette& palette() {
    static const Palette::Palette p({
        SpecialSymbols::interfaceSymbol(),
        unary::agent("Z", {{"p", {0.0, -0.5}}}),
        unary::agent("S", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}}),
        unary::agent("ack", {{"p", {0.0, -0.5}}, {"r", {-0.5, 0.5}}, {"y", {0.5, 0.5}}}),
        unary::agent("ack_Sx", {{"p", {0.0, -0.5}}, {"r", {-0.5, 0.5}}, {"x", {0.5, 0.5}}}),
        unary::agent("Dup", {{"p", {0.0, -0.5}}, {"a1", {-0.5, 0.5}}, {"a2", {0.5, 0.5}}}),
    });
    return p;
}

inline std::pair<int, Net> addAgent(const std::string& symbol, const Net& net,
                                    Math::DoublePoint at = {0.0, 0.0}) {
    return unary::addAgentOf(palette(), symbol, net, at);
}

inline Net join(const FullPort& a, const FullPort& b, const Net& net) {
    return unary::joinOf(palette(), a, b, net);
}

inline INRules::INRules rules() {
    using I = const Interfaces&;
    using unary::ifc;
    auto rule = [](const std::string& name, const std::string& a, const std::string& b,
                   const unary::RhsBuilder& build) {
        return unary::rule(palette(), name, a, b, build);
    };
    std::vector<INRule::INRule> list{
        rule("ack-Z", "ack", "Z",
             [](Net r, I i) {
                 auto [s, r1] = addAgent("S", r, {1.0, 2.0});
                 r1 = join({s, "p"}, ifc(i, "1.r"), r1);
                 return join({s, "x"}, ifc(i, "1.y"), r1);
             }),
        rule("ack-S", "ack", "S",
             [](Net r, I i) {
                 auto [a, r1] = addAgent("ack_Sx", r, {1.0, 2.0});
                 r1 = join({a, "p"}, ifc(i, "1.y"), r1);
                 r1 = join({a, "r"}, ifc(i, "1.r"), r1);
                 return join({a, "x"}, ifc(i, "2.x"), r1);
             }),
        rule("ack_Sx-Z", "ack_Sx", "Z",
             [](Net r, I i) {
                 auto [k, r1] = addAgent("ack", r, {1.0, 1.0});
                 auto [s, r2] = addAgent("S", r1, {2.0, 2.0});
                 auto [z, r3] = addAgent("Z", r2, {2.0, 3.0});
                 r3 = join({k, "p"}, ifc(i, "1.x"), r3);
                 r3 = join({k, "r"}, ifc(i, "1.r"), r3);
                 r3 = join({k, "y"}, {s, "p"}, r3);
                 return join({s, "x"}, {z, "p"}, r3);
             }),
        rule("ack_Sx-S", "ack_Sx", "S",
             [](Net r, I i) {
                 auto [d, r1] = addAgent("Dup", r, {2.0, 1.0});
                 auto [k, r2] = addAgent("ack", r1, {1.0, 2.0});
                 auto [a, r3] = addAgent("ack_Sx", r2, {2.0, 3.0});
                 r3 = join({d, "p"}, ifc(i, "1.x"), r3);
                 r3 = join({k, "p"}, {d, "a1"}, r3);
                 r3 = join({k, "r"}, ifc(i, "1.r"), r3);
                 r3 = join({a, "r"}, {k, "y"}, r3);
                 r3 = join({a, "x"}, {d, "a2"}, r3);
                 return join({a, "p"}, ifc(i, "2.x"), r3);
             }),
        rule("Dup-Z", "Dup", "Z",
             [](Net r, I i) {
                 auto [z1, r1] = addAgent("Z", r, {1.0, 2.0});
                 auto [z2, r2] = addAgent("Z", r1, {2.0, 2.0});
                 r2 = join({z1, "p"}, ifc(i, "1.a1"), r2);
                 return join({z2, "p"}, ifc(i, "1.a2"), r2);
             }),
        rule("Dup-S", "Dup", "S",
             [](Net r, I i) {
                 auto [s1, r1] = addAgent("S", r, {1.0, 1.0});
                 auto [s2, r2] = addAgent("S", r1, {2.0, 1.0});
                 auto [d, r3] = addAgent("Dup", r2, {1.5, 2.0});
                 r3 = join({s1, "p"}, ifc(i, "1.a1"), r3);
                 r3 = join({s2, "p"}, ifc(i, "1.a2"), r3);
                 r3 = join({d, "p"}, ifc(i, "2.x"), r3);
                 r3 = join({d, "a1"}, {s1, "x"}, r3);
                 return join({d, "a2"}, {s2, "x"}, r3);
             }),
    };
    return INRules::INRules(std::move(list));
}

// The number n added to the net, its agents in a column from the point down: its top agent's
// principal end.
inline std::pair<FullPort, Net> number(int n, Net net, Math::DoublePoint at = {0.0, 0.0}) {
    auto [zero, r] = addAgent("Z", net, {at.x, at.y + 1.5 * n});
    FullPort top{zero, "p"};
    for (int i = n - 1; i >= 0; --i) {
        auto [succ, r1] = addAgent("S", r, {at.x, at.y + 1.5 * i});
        r = join({succ, "x"}, top, r1);
        top = {succ, "p"};
    }
    return {top, r};
}

// The start net ack(result, S^n(Z)) ~ S^m(Z), laid out on a canvas that holds it: the
// interface agent "result" comes back with the net.
inline std::pair<int, Net> start(int m, int n) {
    auto [out, net] = addAgent("interface", Net(), {1.5, 1.5});
    auto [k, r] = addAgent("ack", net, {3.0, 3.0});
    auto [x, r1] = number(m, r, {3.0, 4.5});
    auto [y, r2] = number(n, r1, {5.0, 4.5});
    r2 = join({k, "p"}, x, r2);
    r2 = join({k, "y"}, y, r2);
    r2 = join({k, "r"}, {out, "interface"}, r2);
    const double rows = 1.5 * (std::max(m, n) + 1);
    return {out, Network::setCanvasSize({8.0, 6.0 + rows}, r2)};
}

// The number at an interface agent, or -1 when what hangs there is not a number.
inline int value(const Net& net, int out) {
    return unary::valueOf({"Z", "S", "p", "x"}, net, out);
}

inline Document::Document document(const Net& net) {
    return unary::documentOf(palette(), rules(), net);
}

// The document of A(m, n), its start net as start gives it.
inline Document::Document document(int m, int n) {
    return document(start(m, n).second);
}

}  // namespace ackermann
