#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Common.h"
#include "INChecks.h"
#include "SpecialSymbols.h"

namespace {

using namespace INChecks;
using Doc = Document::Document;
using INRule::Mapping;
using Net = Network::Network;
using Palette::Symbol;
using Ports::Port;

Symbol symbol(const std::string& name, std::vector<Port> ports) {
    return {name, {Shape::circle(), std::move(ports), std::nullopt}};
}

// A: principal p, auxiliary x. B: principal q, auxiliary y. E: the one port e.
const Symbol kA = symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}});
const Symbol kB = symbol("B", {{"q", {0.0, -0.5}}, {"y", {0.5, 0.0}}});
const Symbol kE = symbol("E", {{"e", {0.0, 0.5}}});

Palette::Palette palette(std::vector<Symbol> more = {}) {
    std::vector<Symbol> symbols{SpecialSymbols::interfaceSymbol(), kA, kB, kE};
    symbols.insert(symbols.end(), more.begin(), more.end());
    return Palette::Palette(symbols);
}

// Node n is called "v<n>" and lies at (n, -0.5).
Network::Node node(int n, const std::string& shape) {
    return Network::constructNode("v" + std::to_string(n), {double(n), -0.5}, true, shape, {});
}
std::string pos(int n) {
    return "DoublePoint " + std::to_string(n) + ".0 (-0.5)";
}

struct E {
    int a;
    std::string pa;
    int b;
    std::string pb;
};
// Edges numbered from 1 in list order, stored as given (loops and doubles included).
Net net(const std::vector<std::pair<int, std::string>>& nodes, const std::vector<E>& edges) {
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
    return RULE{name, side};
}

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
    ErrorMap (*check)(const Doc&);
    ErrorLoc loc;
    std::vector<std::string> messages;  // the only errors of the map, all at loc
};

std::vector<MessageCase> messageCases() {
    const Mapping m345{{3, 3}, {4, 4}, {5, 5}};
    const Mapping twice{{3, 3}, {3, 4}, {4, 3}};
    const Net cross = net({{1, "A"}, {2, "B"}, {3, "interface"}, {4, "interface"}},
                          {{1, "p", 2, "q"}, {1, "x", 2, "y"}});
    Symbol badInterface = SpecialSymbols::interfaceSymbol();
    badInterface.description.ports.push_back({"extra", {1.0, -2.0}});
    Symbol copy = SpecialSymbols::copySymbol();
    copy.description.ports.pop_back();
    return {
        {"DisconnectedPorts", doc(palette(), net({{1, "A"}, {2, "B"}, {3, "E"}, {4, "Zed"}},
                                                  {{1, "p", 2, "q"},
                                                   {2, "y", 2, "y"},
                                                   {3, "e", 4, "a"},
                                                   {4, "b", 3, "e"}})),
         checkBadPorts, NET{},
         {"Disconnected or with multiple connections ports found\n"
          "\tv1 # A @ " + pos(1) + "   in port(s):\n\t\tx\n"
          "\tv2 # B @ " + pos(2) + "   in port(s):\n\t\ty\n"
          "\tv3 # E @ " + pos(3) + "   in port(s):\n\t\te"}},
        {"MultiDef", doc(palette({kA, kE, kA})), checkPalette, PALETTE{},
         {"Symbol \"A\" is defined 3 times in palette of symbols.",
          "Symbol \"E\" is defined 2 times in palette of symbols."}},
        {"UndefAgent", doc(palette(), net({{1, "A"}, {4, "Zed"}, {5, "a"}}, {})), checkPalette,
         NET{},
         {"Agent \"v4\" @ " + pos(4) + " is not defined in the palette of symbols.",
          "Agent \"v5\" @ " + pos(5) + " is not defined in the palette of symbols."}},
        {"BadInterfaceSymbol", doc(Palette::Palette({badInterface, kA, kB, kE})), checkPalette,
         PALETTE{},
         {kDefinition +
          "\tshape = Circle {shapeStyle = ShapeStyle {styleStrokeWidth = 2, styleStrokeColour = "
          "RGB 255 255 255, styleFill = RGB 255 255 255}, shapeRadius = 0.25}"
          "\tports = [(\"interface\",DoublePoint 0.0 0.25),(\"extra\",DoublePoint 1.0 (-2.0))]"}},
        {"SymbolNoPorts", doc(palette({symbol("Z", {})})), checkPalette, PALETTE{},
         {"Symbol \"Z\" don't have ports."}},
        {"SymbolRepeatedPorts",
         doc(palette({symbol("R", {{"b", {}}, {"a", {}}, {"b", {}}, {"a", {}}, {"b", {}}})})),
         checkPalette, PALETTE{},
         {"Symbol \"R\" have the following repeated port names:\n\ta ~ 2 times\n\tb ~ 3 times\n"}},
        {"SymbolDiffPorts", doc(palette({copy})), checkManagementAgents, PALETTE{},
         {"Symbol \"copy\" is defined with ports \n.[(\"src\",DoublePoint 0.0 0.3),"
          "(\"fst_target\",DoublePoint (-0.3) (-0.3))]\nwhich differ from the default definition "
          "with ports \n[(\"src\",DoublePoint 0.0 0.3),(\"fst_target\",DoublePoint (-0.3) "
          "(-0.3)),(\"snd_target\",DoublePoint 0.3 (-0.3))]"}},
        {"AgentNoPorts",
         doc(palette({symbol("Z", {})}), abNet(),
             {rule("r", net({{1, "Zed"}, {2, "Z"}}, {}), Net(), {})}),
         checkRules, ruleLoc("r", Side::Lhs),
         {"Agent \"v1\" @ " + pos(1) + " don't have ports.",
          "Agent \"v2\" @ " + pos(2) + " don't have ports."}},
        {"MappingNoDom and MappingNoRang", withRules({rule("r", abLHS(), interfacesRHS(), m345)}),
         checkRules, ruleLoc("r"),
         {"Interface node 5 do not exist in LHS but is referred in domain of mapping\n"
          "{3 |-> 3,4 |-> 4,5 |-> 5}",
          "Interface node 5 do not exist in RHS but is referred in range of mapping\n"
          "{3 |-> 3,4 |-> 4,5 |-> 5}"}},
        {"MappingNotInj and MappingNotFunc",
         withRules({rule("r", abLHS(), interfacesRHS(), twice)}), checkRules, ruleLoc("r"),
         {"Mapping is not injective with respect to LHS interface node 3\n{3 |-> 3,3 |-> 4,4 |-> 3}",
          "Mapping is not a function with respect to RHS interface node 3\n"
          "{3 |-> 3,3 |-> 4,4 |-> 3}"}},
        {"UnMappedInterface",
         withRules({rule("r", abLHS(),
                         net({{3, "interface"}, {4, "interface"}, {5, "interface"}}, {}))}),
         checkRules, ruleLoc("r", Side::Rhs),
         {"Interface \"v5\" @ " + pos(5) +
          " is not mapped to other interface in the other side of the rule."}},
        {"Not2Agents and UnMappedInterface",
         withRules({rule("r", net({{1, "A"}, {2, "interface"}, {3, "B"}, {4, "E"}}, {}), Net(),
                         {})}),
         checkRules, ruleLoc("r", Side::Lhs),
         {"Interface \"v2\" @ " + pos(2) +
              " is not mapped to other interface in the other side of the rule.",
          "The rule LHS should have exactly 2 agents but those 3 were found:Agent \"v1\" of "
          "symbol \"A\" @ " + pos(1) + "\nAgent \"v3\" of symbol \"B\" @ " + pos(3) +
              "\nAgent \"v4\" of symbol \"E\" @ " + pos(4) + "\n"}},
        {"NoActivePair", withRules({rule("r", net({{1, "A"}, {2, "B"}}, {{1, "p", 2, "y"}}),
                                         Net(), {})}),
         checkRules, ruleLoc("r", Side::Lhs),
         {"No active pair between agent \"v1\" @ " + pos(1) + "\nand agent \"v2\" @ " + pos(2)}},
        {"ExtraEdge and InterfaceBadConnected",
         withRules({rule("r", cross, net({{3, "interface"}, {4, "interface"}}, {}))}),
         checkRules, ruleLoc("r", Side::Lhs),
         {"Edge 2is not the edge between principal ports but also found between agents \"Node "
          "2\" at port y and \"Node 1\" at port x",
          "Interface \"Node 3\" should be connected to one of the free ports of active pair "
          "\"Edge 1\" but it isn't.",
          "Interface \"Node 4\" should be connected to one of the free ports of active pair "
          "\"Edge 1\" but it isn't."}},
        {"MultRulesSameLHS", withRules({rule("r1", abLHS()), rule("r2", abLHS())}),
         checkOneRulePerPair, RULES{},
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
        ASSERT_EQ(map.size(), 1u) << render(map);
        EXPECT_EQ(map.begin()->first, c.loc) << render(map);
        std::vector<std::string> messages;
        for (const INError& e : map.begin()->second) messages.push_back(show(e));
        EXPECT_EQ(messages, c.messages);
    }
    EXPECT_EQ(kinds.size(), std::variant_size_v<INError>);
}
