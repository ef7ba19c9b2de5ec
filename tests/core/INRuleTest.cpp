/*
 * Checks rewrite rules, each a named pair of nets with a list of node number pairs between them,
 * and ordered lists of such rules. The operations return new values and leave their arguments
 * alone, so calls are nested and run from the innermost outwards. The helpers build equal nets on
 * each call, which lets a result be compared with a freshly built left-hand side. The later tests
 * put such rules into lists and look them up, change and remove them by name.
 */
#include <gtest/gtest.h>

#include "INRules.h"

namespace {

using Rule = INRule::INRule;
using INRule::Mapping;
using Net = Network::Network;
using Network::Node;

const Palette::Palette kPalette = Palette::empty();

// A left-hand side: nodes 1 (A), 2 (interface), 3 (B), 4 (interface), an edge 1-3.
Net lhs() {
    // The second part of the returned pair is the net; its four nodes are numbered 1 to 4, and the
    // next steps pick them by these numbers.
    Net net = Network::addNodes("A", kPalette, 4, Network::empty()).second;
    net = Network::setNodeShape(2, "interface", Network::setNodeShape(4, "interface", net));
    // Node 4 gets an explicit position so that comparing whole nodes also shows whether a copy
    // keeps the layout.
    net = Network::setNodePosition(4, {1.0, 2.0}, Network::setNodeShape(3, "B", net));
    return Network::addEdge(kPalette, 1, "p", 3, "p", net);
}

// The right-hand side differs from lhs() in canvas and nodes, so a replaced one is noticed. The
// marker becomes the sole mapping pair and tells rules of equal name apart.
Rule rule(const std::string& name, int marker = 0) {
    Net rhs = Network::setCanvasSize({30.0, 20.0}, Network::empty());
    rhs = Network::addNode("X", kPalette, rhs).second;
    return INRule::construct(name, lhs(), rhs, {{marker, marker}});
}

}  // namespace

TEST(INRule, InitialAndFields) {
    const Rule r = INRule::initial();
    EXPECT_EQ(r.ruleName, "Rule 1");
    EXPECT_EQ(r.ruleLHS, Network::empty());
    EXPECT_EQ(r.ruleRHS, Network::empty());
    EXPECT_TRUE(r.ruleMaps.empty());
    const Rule s = INRule::setMapping({{1, 2}}, INRule::setRHS(lhs(), INRule::setName("x", r)));
    EXPECT_EQ(INRule::getName(s), "x");
    EXPECT_EQ(INRule::getRHS(s), lhs());
    EXPECT_EQ(INRule::getMapping(s), (Mapping{{1, 2}}));
    EXPECT_EQ(INRule::getLHS(INRule::setLHS(lhs(), r)), lhs());
    // The LHS of s is still the empty net from initial(), so removeNode meets a net without node 1
    // and must accept that.
    const Rule t = INRule::updateMapping(
        [](const Mapping& m) {
            return INRule::addMapping({0, 0}, m);
        },
        INRule::updateLHS([](const Net& n) { return Network::removeNode(1, n); }, s));
    EXPECT_EQ(t.ruleMaps, (Mapping{{0, 0}, {1, 2}}));
    EXPECT_FALSE(Network::nodeExists(1, t.ruleLHS));
    EXPECT_EQ(INRule::updateRHS([](const Net&) { return Network::empty(); }, s).ruleRHS,
              Network::empty());
}

TEST(INRule, InterfaceNodesByTheirSymbolOnly) {
    EXPECT_TRUE(INRule::isInterfaceNode({7, Node{{}, "x", true, "interface", {}}}));
    // A node named "interface" does not count: the fourth field, the shape, decides, and its case
    // matters as well.
    EXPECT_FALSE(INRule::isInterfaceNode({7, Node{{}, "interface", true, "A", {}}}));
    EXPECT_FALSE(INRule::isInterfaceNode({7, Node{{}, "x", true, "Interface", {}}}));
}

TEST(INRule, CopyLHS2RHS) {
    // The old pair {9, 9} must go. Copied nodes keep their numbers, so interface nodes 2 and 4 map
    // to themselves while 1 and 3 get no pair.
    const Rule copied = INRule::copyLHS2RHS(rule("r", 9));
    EXPECT_EQ(copied.ruleRHS, lhs());
    EXPECT_EQ(copied.ruleMaps, (Mapping{{2, 2}, {4, 4}}));
    EXPECT_EQ(copied.ruleLHS, lhs());
    EXPECT_EQ(copied.ruleName, "r");
    // Without interface nodes the new mapping is empty; the former pair {1, 1} is not carried
    // over.
    const Rule plain = INRule::construct("p", Network::removeNode(2, Network::removeNode(4, lhs())),
                                         Network::empty(), {{1, 1}});
    EXPECT_EQ(INRule::copyLHS2RHS(plain).ruleRHS, plain.ruleLHS);
    EXPECT_TRUE(INRule::copyLHS2RHS(plain).ruleMaps.empty());
}

TEST(INRule, CopyLHSInterface2RHSKeepsTheOldCanvas) {
    // Unlike copyLHS2RHS, this takes nodes 2 and 4 alone. Edge 1-3 loses both ends and is left
    // out, and the 30 by 20 canvas of the former right-hand side stays.
    const Rule copied = INRule::copyLHSInterface2RHS(rule("r", 9));
    EXPECT_EQ(Network::getNodeNrs(copied.ruleRHS), (std::vector<int>{2, 4}));
    EXPECT_EQ(Network::getNode(4, copied.ruleRHS), Network::getNode(4, lhs()));
    EXPECT_TRUE(Network::getEdges(copied.ruleRHS).empty());
    EXPECT_EQ(Network::getCanvasSize(copied.ruleRHS), (Network::CanvasSize{30.0, 20.0}));
    EXPECT_EQ(copied.ruleMaps, (Mapping{{2, 2}, {4, 4}}));
    const Rule none =
        INRule::construct("p", Network::removeNode(2, Network::removeNode(4, lhs())),
                          Network::setCanvasSize(
                              {1.0, 2.0}, Network::addNode("Y", kPalette, Network::empty()).second),
                          {{1, 1}});
    // With nothing to copy, node Y still disappears and just the canvas size survives.
    const Rule empty = INRule::copyLHSInterface2RHS(none);
    EXPECT_EQ(empty.ruleRHS, Network::setCanvasSize({1.0, 2.0}, Network::empty()));
    EXPECT_TRUE(empty.ruleMaps.empty());
}

TEST(INRule, AddMappingInOrder) {
    EXPECT_EQ(INRule::addMapping({2, 5}, {{1, 1}, {3, 3}}), (Mapping{{1, 1}, {2, 5}, {3, 3}}));
    // An equal pair is inserted again rather than merged, so the mapping is a sorted list and not
    // a set.
    EXPECT_EQ(INRule::addMapping({1, 1}, {{1, 1}, {3, 3}}), (Mapping{{1, 1}, {1, 1}, {3, 3}}));
    // Equal first numbers are ordered by the second: {1, 0} comes before {1, 1}.
    EXPECT_EQ(INRule::addMapping({1, 0}, {{1, 1}, {3, 3}}), (Mapping{{1, 0}, {1, 1}, {3, 3}}));
    EXPECT_EQ(INRule::addMapping({4, 0}, {{1, 1}, {3, 3}}), (Mapping{{1, 1}, {3, 3}, {4, 0}}));
    EXPECT_EQ(INRule::addMapping({4, 0}, {}), (Mapping{{4, 0}}));
}

TEST(INRule, ShowsMapping) {
    EXPECT_EQ(INRule::showsMapping({}), "{}");
    EXPECT_EQ(INRule::showsMapping({{4, 7}}), "{4 |-> 7}");
    EXPECT_EQ(INRule::showsMapping({{1, 1}, {2, 3}}), "{1 |-> 1,2 |-> 3}");
    EXPECT_EQ(INRule::showsMapping({{-1, 0}}), "{-1 |-> 0}");
}

TEST(INRules, ListOperations) {
    INRules::INRules rules = INRules::empty();
    EXPECT_EQ(rules.size(), 0u);
    // The inner call runs first, and new rules go to the end, which gives the order a, b.
    rules = INRules::addNewEmptyRule("b", {}, {}, {}, INRules::addNewRule(rule("a"), rules));
    EXPECT_EQ(INRules::rulesNames(rules), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(INRules::findRule("b", rules), INRule::setName("b", INRule::initial()));
    EXPECT_EQ(INRules::findRule("c", rules), std::nullopt);
    EXPECT_EQ(INRules::fromRule(INRule::getName, "a", rules), "a");
    EXPECT_EQ(INRules::fromRule(INRule::getName, "c", rules), std::nullopt);
    EXPECT_EQ(INRules::rulesNames(INRules::mapRules(
                  [](const Rule& r) { return INRule::setName(r.ruleName + "!", r); }, rules)),
              (std::vector<std::string>{"a!", "b!"}));
    // An unknown name is no error for removal or update: the list comes back equal.
    EXPECT_EQ(INRules::removeRule("c", rules), rules);
    EXPECT_EQ(INRules::updateRule(
                  "c", [](const Rule&) { return INRule::initial(); }, rules),
              rules);
}

TEST(INRules, EditsByNameActOnTheFirstRuleOfThatName) {
    // The markers 1 and 3 show which of the two rules named r an operation touched.
    const INRules::INRules rules({rule("r", 1), rule("s", 2), rule("r", 3)});
    EXPECT_EQ(INRules::findRule("r", rules)->ruleMaps, (Mapping{{1, 1}}));
    const auto updated = INRules::updateRule(
        "r", [](const Rule& r) { return INRule::setMapping({}, r); }, rules);
    EXPECT_TRUE(updated.list()[0].ruleMaps.empty());
    EXPECT_EQ(updated.list()[2], rules.list()[2]);
    EXPECT_EQ(updated.list()[1], rules.list()[1]);
    const auto removed = INRules::removeRule("r", rules);
    EXPECT_EQ(INRules::rulesNames(removed), (std::vector<std::string>{"s", "r"}));
    // Once the first r is gone, the same name finds the later one.
    EXPECT_EQ(INRules::findRule("r", removed)->ruleMaps, (Mapping{{3, 3}}));
    // The old list is unchanged.
    EXPECT_EQ(INRules::rulesNames(rules), (std::vector<std::string>{"r", "s", "r"}));
    EXPECT_EQ(rules.list()[0].ruleMaps, (Mapping{{1, 1}}));
}
