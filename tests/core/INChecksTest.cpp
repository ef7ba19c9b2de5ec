/*
 * Builds small nets, rules and palettes by hand, runs the checks on them and compares the errors
 * with exact expectations, either as values or as the printed messages. The helpers derive a
 * node's name and position from its number, so an expected message can be worked out from that
 * number too. A check returns a map from locations to lists of errors, and the order of the
 * locations and of the errors within one is part of what is tested. Each test makes its own
 * documents, so the tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <type_traits>

#include "Common.h"
#include "INChecks.h"
#include "SpecialSymbols.h"

// Failures show errors by their messages.
namespace INChecks {
// The test library finds this printer through the namespace of the error types, so it has to stand
// in INChecks and not among the helpers below. The constraint leaves types that cannot become an
// INError to their usual printing.
template <class T>
requires std::is_constructible_v<INError, T>
void PrintTo(const T& error, std::ostream* os) {
    *os << show(INError(error));
}
}  // namespace INChecks

namespace {

using namespace INChecks;
using Doc = Document::Document;
using INRule::Mapping;
using Net = Network::Network;
using Palette::Symbol;
using Ports::Port;

Symbol symbol(const std::string& name, std::vector<Port> ports) {
    // The first port in the list is the principal one, so the order of the ports matters in every
    // symbol made here.
    return {name, {Shape::circle(), std::move(ports), std::nullopt}};
}

// A: principal p, auxiliary x. B: principal q, auxiliary y. E: the one port e.
const Symbol kA = symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}});
// The principal ports have different names, p, q and e, so an active pair has to be found by the
// place of the port in its list, not by a common name.
const Symbol kB = symbol("B", {{"q", {0.0, -0.5}}, {"y", {0.5, 0.0}}});
const Symbol kE = symbol("E", {{"e", {0.0, 0.5}}});

Palette::Palette palette(std::vector<Symbol> more = {}) {
    // The extra symbols come after the basic ones and may repeat them: palette({kA}) holds A
    // twice. The order matters where a later definition counts over an earlier one.
    std::vector<Symbol> symbols{SpecialSymbols::interfaceSymbol(), kA, kB, kE};
    symbols.insert(symbols.end(), more.begin(), more.end());
    return Palette::Palette(symbols);
}

// Node n is called "v<n>" and lies at (n, -0.5).
Network::Node node(int n, const std::string& shape) {
    // The number fixes both name and position, so the nodes of a net can be told apart in a
    // message.
    return Network::constructNode("v" + std::to_string(n), {double(n), -0.5}, true, shape, {});
}
// Writes the printed form of a position by hand, with brackets around the negative y. It fits n
// from 0 up, since a negative x would need brackets too.
std::string pos(int n) {
    return "DoublePoint " + std::to_string(n) + ".0 (-0.5)";
}

// One edge, from port pa of node a to port pb of node b. The tests put either end first, as the
// checks must not depend on the direction.
struct E {
    int a;
    std::string pa;
    int b;
    std::string pb;
};
// Edges numbered from 1 in list order, stored as given (loops and doubles included).
Net net(const std::vector<std::pair<int, std::string>>& nodes, const std::vector<E>& edges) {
    // The with-calls return a new net, so the result is assigned again each time. Messages name
    // edges by number: the second entry of a list is Edge 2.
    Net result;
    for (const auto& [n, shape] : nodes) result = result.withNode(n, node(n, shape));
    int k = 0;
    for (const E& e : edges)
        result = result.withEdge(++k, Network::constructEdge(e.a, e.pa, e.b, e.pb, {}, {}));
    return result;
}

// A (1) and B (2) joined at p and q, x to interface 3, y to interface 4.
Net abLHS() {
    return net({{1, "A"}, {2, "B"}, {3, "interface"}, {4, "interface"}},
               {{1, "p", 2, "q"}, {1, "x", 3, "interface"}, {4, "interface", 2, "y"}});
}
Net interfacesRHS() {
    // The interfaces keep the numbers 3 and 4 of the left side, so the default mapping of rule()
    // can send each to its own number.
    return net({{3, "interface"}, {4, "interface"}}, {{3, "interface", 4, "interface"}});
}
INRule::INRule rule(const std::string& name, const Net& lhs, const Net& rhs = interfacesRHS(),
                    const Mapping& mapping = {{3, 3}, {4, 4}}) {
    return INRule::construct(name, lhs, rhs, mapping);
}
// A valid main net: A and B joined at both ports.
Net abNet() {
    return net({{1, "A"}, {2, "B"}}, {{1, "p", 2, "q"}, {1, "x", 2, "y"}});
}

Doc doc(const Palette::Palette& p, const Net& main = abNet(),
        const std::vector<INRule::INRule>& rules = {}) {
    return Doc{main, p, Document::NoSelection{}, INRules::INRules(rules)};
}
Doc withRules(const std::vector<INRule::INRule>& rules) {
    return doc(palette(), abNet(), rules);
}

// Every location with its messages, one per line, for readable comparisons.
std::string render(const ErrorMap& map) {
    std::string text;
    for (const auto& [loc, errors] : map) {
        text += show(loc) + "\n";
        for (const INError& e : errors) text += "- " + show(e) + "\n";
    }
    return text;
}

RULE ruleLoc(const std::string& name, std::optional<Side> side = std::nullopt) {
    // Without a side the location is the rule as a whole, where mapping errors go; with one it is
    // the net of that side.
    return RULE{name, side};
}

// The text stops right after the colon, without a line break, and the definition that was found
// follows directly. Spaces and tabs count in the comparison.
const std::string kDefinition =
    "A symbol called interface is defined, so its definition should be :\n"
    "\tshape = Circle { shapeStyle = ShapeStyle { styleStrokeWidth  = 2\n"
    "\t                                          , styleStrokeColour = RGB 255 255 255\n"
    "\t                                          , styleFill\t\t= RGB 255 255 255 }\n"
    "\t               , shapeRadius = 0.25 }\n"
    "\tports = Just [(\"interface\", DoublePoint 0.0 0.25)]\n"
    "but something different were found:";

struct MessageCase {
    std::string title;
    Doc document;
    // Only the named check runs, so errors that others would give for the same document do not
    // show up. The cross net below leaves interface ports free, for example, but checkRules does
    // not report that.
    ErrorMap (*check)(const Doc&);
    ErrorLoc loc;
    std::vector<std::string> messages;  // the only errors of the map, all at loc
};

std::vector<MessageCase> messageCases() {
    // Node 5 exists on neither side, so one extra pair gives both the domain and the range error.
    const Mapping m345{{3, 3}, {4, 4}, {5, 5}};
    // 3 occurs twice as the first number and twice as the second, so this one mapping gives both
    // errors. A mapping keeps such repeats.
    const Mapping twice{{3, 3}, {3, 4}, {4, 3}};
    // The auxiliary ports are joined to each other, not to the interfaces: edge 2 is one edge too
    // many, and interfaces 3 and 4 are each left without a port.
    const Net cross = net({{1, "A"}, {2, "B"}, {3, "interface"}, {4, "interface"}},
                          {{1, "p", 2, "q"}, {1, "x", 2, "y"}});
    Symbol badInterface = SpecialSymbols::interfaceSymbol();
    badInterface.description.ports.push_back({"extra", {1.0, -2.0}});
    Symbol copy = SpecialSymbols::copySymbol();
    copy.description.ports.pop_back();
    // In the first case v1 leaves x free, v2 joins y to itself, which counts as two uses, and v3
    // has two edges at e. v4 is not in the palette, so it gets no line. Case matters in names:
    // agent a is undefined although A exists. Repeated ports are listed by name, a before b. For
    // NoActivePair an edge does join the agents, but it ends at y, which is not principal. An
    // interface is not counted as an agent, so v2 is not among the 3 found.
    return {
        {"DisconnectedPorts",
         doc(palette(),
             net({{1, "A"}, {2, "B"}, {3, "E"}, {4, "Zed"}},
                 {{1, "p", 2, "q"}, {2, "y", 2, "y"}, {3, "e", 4, "a"}, {4, "b", 3, "e"}})),
         checkBadPorts,
         NET{},
         {"Disconnected or with multiple connections ports found\n"
          "\tv1 # A @ " +
          pos(1) +
          "   in port(s):\n\t\tx\n"
          "\tv2 # B @ " +
          pos(2) +
          "   in port(s):\n\t\ty\n"
          "\tv3 # E @ " +
          pos(3) + "   in port(s):\n\t\te"}},
        {"MultiDef",
         doc(palette({kA, kE, kA})),
         checkPalette,
         PALETTE{},
         {"Symbol \"A\" is defined 3 times in palette of symbols.",
          "Symbol \"E\" is defined 2 times in palette of symbols."}},
        {"UndefAgent",
         doc(palette(), net({{1, "A"}, {4, "Zed"}, {5, "a"}}, {})),
         checkPalette,
         NET{},
         {"Agent \"v4\" @ " + pos(4) + " is not defined in the palette of symbols.",
          "Agent \"v5\" @ " + pos(5) + " is not defined in the palette of symbols."}},
        {"BadInterfaceSymbol",
         doc(Palette::Palette({badInterface, kA, kB, kE})),
         checkPalette,
         PALETTE{},
         {kDefinition +
          "\tshape = Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 2, styleStrokeColour = "
          "RGB 255 255 255, styleFill = RGB 255 255 255}, shapeRadius = 0.25}"
          "\tports = [(\"interface\",DoublePoint 0.0 0.25),(\"extra\",DoublePoint 1.0 (-2.0))]"}},
        {"SymbolNoPorts",
         doc(palette({symbol("Z", {})})),
         checkPalette,
         PALETTE{},
         {"Symbol \"Z\" don't have ports."}},
        {"SymbolRepeatedPorts",
         doc(palette({symbol("R", {{"b", {}}, {"a", {}}, {"b", {}}, {"a", {}}, {"b", {}}})})),
         checkPalette,
         PALETTE{},
         {"Symbol \"R\" have the following repeated port names:\n\ta ~ 2 times\n\tb ~ 3 times\n"}},
        {"SymbolDiffPorts",
         doc(palette({copy})),
         checkManagementAgents,
         PALETTE{},
         {"Symbol \"copy\" is defined with ports \n.[(\"src\",DoublePoint 0.0 0.3),"
          "(\"fst_target\",DoublePoint (-0.3) (-0.3))]\nwhich differ from the default definition "
          "with ports \n[(\"src\",DoublePoint 0.0 0.3),(\"fst_target\",DoublePoint (-0.3) "
          "(-0.3)),(\"snd_target\",DoublePoint 0.3 (-0.3))]"}},
        {"AgentNoPorts",
         doc(palette({symbol("Z", {})}), abNet(),
             {rule("r", net({{1, "Zed"}, {2, "Z"}}, {}), Net(), {})}),
         checkRules,
         ruleLoc("r", Side::Lhs),
         {"Agent \"v1\" @ " + pos(1) + " don't have ports.",
          "Agent \"v2\" @ " + pos(2) + " don't have ports."}},
        {"MappingNoDom and MappingNoRang",
         withRules({rule("r", abLHS(), interfacesRHS(), m345)}),
         checkRules,
         ruleLoc("r"),
         {"Interface node 5 do not exist in LHS but is referred in domain of mapping\n"
          "{3 |-> 3,4 |-> 4,5 |-> 5}",
          "Interface node 5 do not exist in RHS but is referred in range of mapping\n"
          "{3 |-> 3,4 |-> 4,5 |-> 5}"}},
        {"MappingNotInj and MappingNotFunc",
         withRules({rule("r", abLHS(), interfacesRHS(), twice)}),
         checkRules,
         ruleLoc("r"),
         {"Mapping is not injective with respect to LHS interface node 3\n{3 |-> 3,3 |-> 4,4 |-> "
          "3}",
          "Mapping is not a function with respect to RHS interface node 3\n"
          "{3 |-> 3,3 |-> 4,4 |-> 3}"}},
        {"UnMappedInterface",
         withRules(
             {rule("r", abLHS(), net({{3, "interface"}, {4, "interface"}, {5, "interface"}}, {}))}),
         checkRules,
         ruleLoc("r", Side::Rhs),
         {"Interface \"v5\" @ " + pos(5) +
          " is not mapped to other interface in the other side of the rule."}},
        {"Not2Agents and UnMappedInterface",
         withRules(
             {rule("r", net({{1, "A"}, {2, "interface"}, {3, "B"}, {4, "E"}}, {}), Net(), {})}),
         checkRules,
         ruleLoc("r", Side::Lhs),
         {"Interface \"v2\" @ " + pos(2) +
              " is not mapped to other interface in the other side of the rule.",
          "The rule LHS should have exactly 2 agents but those 3 were found:Agent \"v1\" of "
          "symbol \"A\" @ " +
              pos(1) + "\nAgent \"v3\" of symbol \"B\" @ " + pos(3) +
              "\nAgent \"v4\" of symbol \"E\" @ " + pos(4) + "\n"}},
        {"NoActivePair",
         withRules({rule("r", net({{1, "A"}, {2, "B"}}, {{1, "p", 2, "y"}}), Net(), {})}),
         checkRules,
         ruleLoc("r", Side::Lhs),
         {"No active pair between agent \"v1\" @ " + pos(1) + "\nand agent \"v2\" @ " + pos(2)}},
        {"ExtraEdge and InterfaceBadConnected",
         withRules({rule("r", cross, net({{3, "interface"}, {4, "interface"}}, {}))}),
         checkRules,
         ruleLoc("r", Side::Lhs),
         {"Edge 2is not the edge between principal ports but also found between agents \"Node "
          "2\" at port y and \"Node 1\" at port x",
          "Interface \"Node 3\" should be connected to one of the free ports of active pair "
          "\"Edge 1\" but it isn't.",
          "Interface \"Node 4\" should be connected to one of the free ports of active pair "
          "\"Edge 1\" but it isn't."}},
        {"MultRulesSameLHS",
         withRules({rule("r1", abLHS()), rule("r2", abLHS())}),
         checkOneRulePerPair,
         RULES{},
         {"There should be at most one rule for pair of agents but for agents \"A\" and \"B\" "
          "there are this rules whose LHS is an active pair between such agents :r1 and r2"}},
    };
}

}  // namespace

TEST(INChecks, EachErrorKindWithItsMessage) {
    std::set<std::size_t> kinds;
    for (const MessageCase& c : messageCases()) {
        SCOPED_TRACE(c.title);
        const ErrorMap map = c.check(c.document);
        for (const auto& [loc, errors] : map)
            for (const INError& e : errors) kinds.insert(e.index());
        // Ends the test when the number of locations is wrong; on an empty map the lines below
        // would read through begin() with nothing there.
        ASSERT_EQ(map.size(), 1u) << render(map);
        EXPECT_EQ(map.begin()->first, c.loc) << render(map);
        std::vector<std::string> messages;
        for (const INError& e : map.begin()->second) messages.push_back(show(e));
        EXPECT_EQ(messages, c.messages);
    }
    // A new kind of error in INError makes this fail until a case is added that produces it.
    EXPECT_EQ(kinds.size(), std::variant_size_v<INError>);
}

TEST(INChecks, LocationsPrintAndSortInTheirOrder) {
    EXPECT_EQ(show(ErrorLoc{PALETTE{}}), "PALETTE");
    EXPECT_EQ(show(ErrorLoc{NET{}}), "NET");
    EXPECT_EQ(show(ErrorLoc{RULES{}}), "RULES");
    EXPECT_EQ(show(ErrorLoc{ruleLoc("Rule 1")}), "RULE \"Rule 1\"");
    EXPECT_EQ(show(ErrorLoc{ruleLoc("Rule 1", Side::Lhs)}), "RULE \"Rule 1\" LHS");
    EXPECT_EQ(show(ErrorLoc{ruleLoc("Rule 1", Side::Rhs)}), "RULE \"Rule 1\" RHS");

    // Names in byte order: capitals before small letters, a prefix first, UTF-8 last.
    const std::vector<ErrorLoc> sorted{
        PALETTE{},
        NET{},
        RULES{},
        ruleLoc(""),
        ruleLoc("Rule 1"),
        ruleLoc("Rule 1", Side::Lhs),
        ruleLoc("Rule 1", Side::Rhs),
        ruleLoc("Rule 10", Side::Lhs),
        ruleLoc("a"),
        ruleLoc("\xc3\xa9"),
    };
    std::vector<ErrorLoc> shuffled(sorted.rbegin(), sorted.rend());
    std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
    std::sort(shuffled.begin(), shuffled.end());
    // The name is compared before the side: Rule 1 RHS comes before Rule 10 LHS. A rule without a
    // side comes before its own two sides.
    EXPECT_EQ(shuffled, sorted);
    EXPECT_NE(ErrorLoc{ruleLoc("r")}, ErrorLoc{ruleLoc("r", Side::Lhs)});
}

TEST(INChecks, MessageEdgeCases) {
    EXPECT_EQ(show(INError{Not2Agents{}}),
              "The rule LHS should have exactly 2 agents but those 0 were found:");
    const std::string pairText =
        "There should be at most one rule for pair of agents but for agents \"a\" and \"b\" there "
        "are this rules whose LHS is an active pair between such agents :";
    EXPECT_EQ(show(INError{MultRulesSameLHS{"a", "b", {"r1", "r2", "r3"}}}),
              pairText + "r1, r2 and r3");
    EXPECT_EQ(show(INError{MultRulesSameLHS{"a", "b", {"r1", "r2"}}}), pairText + "r1 and r2");
    EXPECT_EQ(show(INError{MappingNotFunc{{{1, 2}, {3, 4}}, 4}}),
              "Mapping is not a function with respect to RHS interface node 4\n{1 |-> 2,3 |-> 4}");
    EXPECT_EQ(show(INError{MappingNoRang{{}, 4}}),
              "Interface node 4 do not exist in RHS but is referred in range of mapping\n{}");
    // Port names are printed without quotes, so one with a space in it runs on in the text. A
    // negative node number has no brackets, unlike a negative coordinate.
    EXPECT_EQ(show(INError{ExtraEdge{7, {3, "a b"}, {-1, ""}}}),
              "Edge 7is not the edge between principal ports but also found between agents "
              "\"Node 3\" at port a b and \"Node -1\" at port ");
    Network::Node odd = Network::constructNode("n \"q\"", {-1.5, 0.25}, false, "s", {1});
    EXPECT_EQ(show(INError{UndefAgent{odd}}),
              "Agent \"n \"q\"\" @ DoublePoint (-1.5) 0.25 is not defined in the palette of "
              "symbols.");
    EXPECT_EQ(show(INError{SymbolRepeatedPorts{"s", {}}}),
              "Symbol \"s\" have the following repeated port names:\n");
}

TEST(INChecks, AValidSystemPassesEveryCheck) {
    // The management symbols are added because the nets below use Erase; left unchanged, they also
    // pass the management check.
    const Palette::Palette p = palette(SpecialSymbols::managementSymbols().symbols());
    const Net main = net({{1, "A"}, {2, "B"}, {3, "E"}, {4, "Erase"}},
                         {{1, "p", 2, "q"}, {2, "y", 1, "x"}, {3, "e", 4, "down"}});
    // Neither E nor Erase has an auxiliary port, so this side needs no interface, and the rule
    // goes with an empty right side and an empty mapping.
    const Net eraseLHS = net({{1, "E"}, {2, "Erase"}}, {{2, "down", 1, "e"}});
    const Net aeLHS =
        net({{1, "A"}, {2, "E"}, {3, "interface"}}, {{1, "p", 2, "e"}, {3, "interface", 1, "x"}});
    const Net aeRHS = net({{3, "interface"}, {5, "Erase"}}, {{5, "down", 3, "interface"}});
    // Edges run either way; an RHS interface may join any agent.
    const Net baLHS =
        net({{1, "B"}, {2, "interface"}, {3, "E"}}, {{3, "e", 1, "q"}, {1, "y", 2, "interface"}});
    const Net baRHS = net({{2, "interface"}, {7, "E"}}, {{2, "interface", 7, "e"}});
    // The four rules are for four different pairs. E occurs in three of them, which is allowed, as
    // the limit is on pairs and not on symbols.
    const Doc valid =
        doc(p, main,
            {rule("A-B", abLHS()), rule("E-Erase", eraseLHS, Net(), {}),
             rule("A-E", aeLHS, aeRHS, {{3, 3}}), rule("B-E", baLHS, baRHS, {{2, 2}})});
    for (const Check& check : checksList()) {
        SCOPED_TRACE(check.checkName);
        EXPECT_EQ(render(check.checkFunction(valid)), "");
    }
    EXPECT_EQ(render(checkOneRulePerPair(valid)), "");
    // No rules, and a net without bad ports or undefined agents.
    EXPECT_TRUE(iNCheck().checkFunction(doc(palette())).empty());
    EXPECT_TRUE(iNCheck().checkFunction(doc(palette(), Net())).empty());
}

TEST(INChecks, SeveralFaultsAtTheirPlacesInOrder) {
    const Net aRHS = net({{3, "interface"}, {4, "interface"}}, {});
    const Net cross = net({{1, "A"}, {2, "B"}, {3, "interface"}, {4, "interface"}},
                          {{1, "p", 2, "q"}, {1, "x", 2, "y"}});
    // Rule a has a bad left side, so it does not count for its pair. Rule b is wrong in its
    // mapping only; its left side is good, so it clashes with c, which has no other error.
    const Doc faulty = doc(palette({symbol("Z", {}), kA}),
                           net({{1, "A"}, {2, "B"}, {3, "Zed"}}, {{1, "p", 2, "q"}}),
                           {rule("b", abLHS(), interfacesRHS(), {{3, 3}}),
                            rule("a", cross, aRHS, {{3, 3}, {4, 4}, {9, 9}}), rule("c", abLHS())});
    const std::string interfaces34 = "\tv3 # interface @ " + pos(3) +
                                     "   in port(s):\n\t\tinterface\n\tv4 # interface @ " + pos(4) +
                                     "   in port(s):\n\t\tinterface";
    const std::string bad = "- Disconnected or with multiple connections ports found\n";
    const std::string unmapped = " is not mapped to other interface in the other side of the rule.";
    const std::string ibc =
        "\" should be connected to one of the free ports of active pair "
        "\"Edge 1\" but it isn't.\n";
    // The report follows the order of locations, not that of the document: rule a comes before b
    // although b was given first, and its mapping errors, which have no side, come before those of
    // its LHS. In NET and in the sides of rule a the bad ports come first.
    EXPECT_EQ(render(iNCheck().checkFunction(faulty)),
              "PALETTE\n"
              "- Symbol \"Z\" don't have ports.\n"
              "- Symbol \"A\" is defined 2 times in palette of symbols.\n"
              "NET\n" +
                  bad + "\tv1 # A @ " + pos(1) + "   in port(s):\n\t\tx\n\tv2 # B @ " + pos(2) +
                  "   in port(s):\n\t\ty\n"
                  "- Agent \"v3\" @ " +
                  pos(3) +
                  " is not defined in the palette of symbols.\n"
                  "RULES\n"
                  "- There should be at most one rule for pair of agents but for agents \"A\" "
                  "and \"B\" there are this rules whose LHS is an active pair between such "
                  "agents :b and c\n"
                  "RULE \"a\"\n"
                  "- Interface node 9 do not exist in LHS but is referred in domain of mapping\n"
                  "{3 |-> 3,4 |-> 4,9 |-> 9}\n"
                  "- Interface node 9 do not exist in RHS but is referred in range of mapping\n"
                  "{3 |-> 3,4 |-> 4,9 |-> 9}\n"
                  "RULE \"a\" LHS\n" +
                  bad + interfaces34 +
                  "\n- Edge 2is not the edge between principal ports but also found between "
                  "agents \"Node 2\" at port y and \"Node 1\" at port x\n"
                  "- Interface \"Node 3" +
                  ibc + "- Interface \"Node 4" + ibc + "RULE \"a\" RHS\n" + bad + interfaces34 +
                  "\nRULE \"b\" LHS\n- Interface \"v4\" @ " + pos(4) + unmapped +
                  "\nRULE \"b\" RHS\n- Interface \"v4\" @ " + pos(4) + unmapped + "\n");
    // The bad-ports check alone sees the ports only.
    EXPECT_EQ(std::vector<std::string>({"NET", "RULE \"a\" LHS", "RULE \"a\" RHS"}), [&] {
        // Rules b and c are absent, as each of their ports is joined exactly once; the gap in b's
        // mapping does not concern ports.
        std::vector<std::string> locs;
        for (const auto& [loc, errors] : checksList()[0].checkFunction(faulty))
            locs.push_back(show(loc));
        return locs;
    }());
}

TEST(INChecks, RulesOfOneNameShareTheirPlacesLaterFirst) {
    const Doc same = withRules({rule("same", net({{1, "A"}}, {}), Net(), {}),
                                rule("same", net({{1, "E"}}, {}), Net(), {})});
    // The location holds only the name of a rule, so two rules of one name write to one list.
    const ErrorMap map = validINSystem(same);
    ASSERT_EQ(map.size(), 1u) << render(map);
    EXPECT_EQ(map.begin()->first, ErrorLoc{ruleLoc("same", Side::Lhs)});
    // The list goes by kind of error first, and within a kind from the later rule to the earlier:
    // E before A. A lone agent has no port joined, so the whole port list of its symbol is
    // expected.
    const std::vector<INError> expected{
        DisconnectedPorts{{BadPorts{1, node(1, "E"), kE.description.ports}}},
        DisconnectedPorts{{BadPorts{1, node(1, "A"), kA.description.ports}}},
        Not2Agents{{node(1, "E")}},
        Not2Agents{{node(1, "A")}},
    };
    EXPECT_EQ(map.begin()->second, expected);

    // Two valid rules of one name for one pair: the name is listed twice.
    const ErrorMap pairs =
        checkOneRulePerPair(withRules({rule("dup", abLHS()), rule("dup", abLHS())}));
    ASSERT_EQ(pairs.size(), 1u);
    const std::vector<INError> listed{MultRulesSameLHS{"A", "B", {"dup", "dup"}}};
    EXPECT_EQ(pairs.begin()->second, listed);
}

TEST(INChecks, LeftHandSides) {
    using Result = std::variant<SymbolPair, std::vector<INError>>;
    using Errors = std::vector<INError>;
    const Palette::Palette p = palette({symbol("C", {{"c", {}}, {"c1", {}}, {"c2", {}}})});
    struct Case {
        std::string title;
        Net lhs;
        // A SymbolPair means that the side is valid; a list of errors means that it is not, even
        // when the list is empty.
        Result result;
    };
    // The pair follows the node numbers: B is node 1 in the second case, so it comes first. A free
    // auxiliary port gives an empty list, because another check reports it. ExtraEdge holds the
    // edge, its other end and the port it was met from: edge 2 from x to port other of node 3
    // gives {3, other}, {1, x}. An edge with both ends on the pair is reported once. With an
    // interface joined twice, edge 2 is accepted and only edge 3 is extra.
    const std::vector<Case> cases{
        {"valid", abLHS(), SymbolPair{"A", "B"}},
        {"lower number first",
         net({{1, "B"}, {2, "A"}, {3, "interface"}, {4, "interface"}},
             {{1, "q", 2, "p"}, {2, "x", 3, "interface"}, {1, "y", 4, "interface"}}),
         SymbolPair{"B", "A"}},
        {"no agent", net({{3, "interface"}}, {}), Errors{Not2Agents{}}},
        {"one agent", net({{2, "interface"}, {5, "E"}}, {}), Errors{Not2Agents{{node(5, "E")}}}},
        {"free auxiliary port: the bad-ports check tells",
         net({{1, "A"}, {2, "B"}, {3, "interface"}}, {{1, "p", 2, "q"}, {1, "x", 3, "interface"}}),
         Errors{}},
        {"two extra edges, crossed",
         net({{1, "C"}, {2, "C"}}, {{1, "c", 2, "c"}, {1, "c1", 2, "c2"}, {2, "c1", 1, "c2"}}),
         Errors{ExtraEdge{2, {2, "c2"}, {1, "c1"}}, ExtraEdge{3, {2, "c1"}, {1, "c2"}}}},
        {"an interface reached through another port",
         net({{1, "A"}, {2, "B"}, {3, "interface"}},
             {{1, "p", 2, "q"}, {1, "x", 3, "other"}, {2, "y", 3, "interface"}}),
         Errors{ExtraEdge{2, {3, "other"}, {1, "x"}}}},
        {"an auxiliary port joined to itself",
         net({{1, "A"}, {2, "B"}, {3, "interface"}},
             {{1, "p", 2, "q"}, {1, "x", 1, "x"}, {2, "y", 3, "interface"}}),
         Errors{ExtraEdge{2, {1, "x"}, {1, "x"}}}},
        {"an edge to a port the symbol lacks",
         net({{1, "A"}, {2, "B"}, {3, "interface"}},
             {{1, "p", 2, "q"}, {1, "x", 2, "zzz"}, {2, "y", 3, "interface"}}),
         Errors{ExtraEdge{2, {2, "zzz"}, {1, "x"}}}},
        {"an interface joined twice",
         net({{1, "A"}, {2, "B"}, {3, "interface"}},
             {{1, "p", 2, "q"}, {1, "x", 3, "interface"}, {2, "y", 3, "interface"}}),
         Errors{ExtraEdge{3, {3, "interface"}, {2, "y"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(checkLHS(p, c.lhs), c.result);
    }
}

TEST(INChecks, OneRulePerUnorderedPair) {
    const Net eeLHS = net({{1, "E"}, {2, "E"}}, {{1, "e", 2, "e"}});
    // The same pair as in abLHS, but with B as node 1, so checkLHS gives it as B, A. It still has
    // to be counted together with A, B.
    const Net baLHS = net({{1, "B"}, {2, "A"}, {3, "interface"}, {4, "interface"}},
                          {{1, "q", 2, "p"}, {2, "x", 3, "interface"}, {1, "y", 4, "interface"}});
    // A and B are an active pair here, but x and y are free. The side is not valid, so rule bad
    // must be missing from the names.
    const Net invalid = net({{1, "A"}, {2, "B"}}, {{1, "p", 2, "q"}});
    const Doc d =
        withRules({rule("ab", abLHS()), rule("ee", eeLHS, Net(), {}), rule("bad", invalid),
                   rule("ba", baLHS), rule("ee2", eeLHS, Net(), {})});
    const std::vector<INError> expected{MultRulesSameLHS{"A", "B", {"ab", "ba"}},
                                        MultRulesSameLHS{"E", "E", {"ee", "ee2"}}};
    const ErrorMap map = checkOneRulePerPair(d);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, ErrorLoc{RULES{}});
    EXPECT_EQ(map.begin()->second, expected);
    // Names that only run together differ.
    const Palette::Palette p =
        palette({symbol("AB", {{"p", {}}}), symbol("ABB", {{"p", {}}}), symbol("BB", {{"p", {}}})});
    const Doc glued = doc(p, abNet(),
                          {rule("1", net({{1, "A"}, {2, "BB"}}, {{1, "p", 2, "p"}}), Net(), {}),
                           rule("2", net({{1, "AB"}, {2, "B"}}, {{1, "p", 2, "q"}}), Net(), {}),
                           rule("3", net({{1, "ABB"}, {2, ""}}, {{1, "p", 2, "p"}}), Net(), {})});
    EXPECT_TRUE(checkOneRulePerPair(glued).empty());
}

TEST(INChecks, ManagementAgentsTheLastDefinitionCounts) {
    Symbol copy = SpecialSymbols::copySymbol();
    // A shift from -0.3 to -0.31 is enough for an error: the offsets are compared, not only the
    // names.
    copy.description.ports[1].offset.x = -0.31;
    copy.description.shape = Shape::circle();  // shapes are not compared
    Symbol erase = SpecialSymbols::eraseSymbol();
    erase.description.shape = Shape::circle();
    // The correct copy comes first and the altered one after it, so the altered one is judged.
    // Erase differs in shape alone and gives no error.
    const Doc twice = doc(palette({SpecialSymbols::copySymbol(), copy, erase}));
    const std::vector<INError> expected{SymbolDiffPorts{
        "copy", copy.description.ports, SpecialSymbols::copySymbol().description.ports}};
    EXPECT_EQ(checkManagementAgents(twice), (ErrorMap{{PALETTE{}, expected}}));
    // The full validity check reports the double definition but does not compare the management
    // agents with their defaults.
    EXPECT_EQ(validINSystem(twice), (ErrorMap{{PALETTE{}, {MultiDef{"copy", 2}}}}));
    // In the other order the correct definition is last, and the altered one before it goes
    // unnoticed.
    EXPECT_TRUE(checkManagementAgents(doc(palette({copy, SpecialSymbols::copySymbol()}))).empty());

    // interface is a special symbol too: its offset counts here, not in the palette check.
    Symbol moved = SpecialSymbols::interfaceSymbol();
    moved.description.ports[0].offset = {0.0, 0.5};
    // Built without palette(), which would add the standard interface and so define it twice.
    const Doc d = doc(Palette::Palette({moved, kA, kB, kE}));
    EXPECT_TRUE(checkPalette(d).empty());
    EXPECT_EQ(checkManagementAgents(d).at(PALETTE{}).size(), 1u);
}

TEST(INChecks, UndefinedAgentsForASymbolAboutToGo) {
    const Doc d = withRules({rule("r", abLHS(), net({{3, "interface"}, {4, "E"}}, {}), {})});
    EXPECT_TRUE(undefinedAgents({"interface", "A", "B", "E"}, d).empty());
    // E is still in the palette of the document, yet it is reported once the names leave it out:
    // the given list decides, not the palette.
    EXPECT_EQ(undefinedAgents({"interface", "A", "B"}, d),
              (ErrorMap{{ruleLoc("r", Side::Rhs), {UndefAgent{node(4, "E")}}}}));
    // The small a does not stand for A. That agent occurs in the main net and in the left side of
    // the rule, and each place gets its own entry.
    EXPECT_EQ(undefinedAgents({"interface", "a", "B", "E"}, d),
              (ErrorMap{{NET{}, {UndefAgent{node(1, "A")}}},
                        {ruleLoc("r", Side::Lhs), {UndefAgent{node(1, "A")}}}}));
}

TEST(INChecks, JoiningChecksAndAddingErrors) {
    const INError e1 = SymbolNoPorts{"1"}, e2 = SymbolNoPorts{"2"}, e3 = SymbolNoPorts{"3"};
    CheckFunction first = [&](const Doc&) { return ErrorMap{{NET{}, {e1}}, {RULES{}, {e3}}}; };
    CheckFunction second = [&](const Doc&) { return ErrorMap{{NET{}, {e2}}, {PALETTE{}, {e3}}}; };
    const Doc d = doc(palette());
    // At a shared place the errors of the first function come before those of the second, here e1
    // before e2. A place that only one function reports is taken over as it is.
    EXPECT_EQ(join(first, second)(d),
              (ErrorMap{{PALETTE{}, {e3}}, {NET{}, {e1, e2}}, {RULES{}, {e3}}}));
    // The list is worked through from left to right, and a function given twice counts twice: NET
    // gets e2, e1, e2.
    EXPECT_EQ(joins({second, first, second})(d),
              (ErrorMap{{PALETTE{}, {e3, e3}}, {NET{}, {e2, e1, e2}}, {RULES{}, {e3}}}));
    // Joining needs at least one function; an empty list is an error, not a check that passes.
    EXPECT_THROW(joins({}), Common::RuntimeError);

    const ErrorMap m{{NET{}, {e1}}};
    EXPECT_EQ(insertErrors(NET{}, {}, m), m);
    // New errors go in front of those already there, while join() puts the later ones behind. The
    // lists of rules with one name show the same order, with the later rule first.
    EXPECT_EQ(insertErrors(NET{}, {e2, e3}, m), (ErrorMap{{NET{}, {e2, e3, e1}}}));
    EXPECT_EQ(insertErrors(RULES{}, {e2}, m), (ErrorMap{{NET{}, {e1}}, {RULES{}, {e2}}}));
}

TEST(INChecks, TheOfferedChecks) {
    const std::vector<Check>& checks = checksList();
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].checkName, "Check bad ports");
    EXPECT_EQ(checks[0].checkDescription, "Every port must be connected exactly once.");
    EXPECT_EQ(checks[0].checkPassed, "No disconnected or with multiple connections ports found.");
    EXPECT_EQ(checks[0].checkFailed, "Disconnected or with multiple connections ports found");
    // iNCheck() has to equal the second entry, so the two ways to reach the full check cannot
    // drift apart.
    EXPECT_EQ(iNCheck(), checks[1]);
    EXPECT_EQ(iNCheck().checkName, "Valid IN system");
    EXPECT_EQ(iNCheck().checkPassed, "Valid IN system");
    EXPECT_EQ(iNCheck().checkFailed, "Invalid IN system");
    const std::string description = iNCheck().checkDescription;
    EXPECT_TRUE(description.starts_with(
        "Check if it is a valid IN system.\n\nAn IN system is valid in Ravelles if:\n * every"));
    // The description is compared in parts only; the number of line breaks catches a line that was
    // added or lost in between.
    EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 9);
    EXPECT_NE(description.find("\n * every interface agent in the LHS (respectively RHS) of a rule "
                               "is mapped to one interface agent in the RHS (respectively LHS)\n"),
              std::string::npos);
    EXPECT_TRUE(
        description.ends_with("\n * every agent mentioned in the net or any rule is declared in "
                              "the palette of symbols\n"));
    EXPECT_EQ(checks[2].checkName, "Check management agents");
    EXPECT_EQ(checks[2].checkDescription,
              "Check if management agents are defined in the exact same way that in "
              "'ManagementAgents.Ravellepalette' to avoid troubles with templates.");
    EXPECT_EQ(checks[2].checkPassed, "Management agents definitions match.");
    EXPECT_EQ(checks[2].checkFailed, "Management agent(s) definitions don't match");
    EXPECT_FALSE(checks[0] == checks[2]);

    // Each record runs its own check.
    const Doc free = doc(palette(), net({{1, "E"}}, {}));
    EXPECT_EQ(checks[0].checkFunction(free), checkBadPorts(free));
    EXPECT_FALSE(checks[0].checkFunction(free).empty());
    EXPECT_EQ(checks[1].checkFunction(free), validINSystem(free));
    Symbol erase = SpecialSymbols::eraseSymbol();
    erase.description.ports.clear();
    EXPECT_FALSE(checks[2].checkFunction(doc(palette({erase}))).empty());
}
