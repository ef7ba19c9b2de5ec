// The left-hand side of a new rule from two symbols: placement by the principal ports' sides,
// the interface rows, the edge numbers and the user errors.
#include <gtest/gtest.h>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "SpecialSymbols.h"
#include "WizardNets.h"

namespace {

using Math::DoublePoint;
using Net = Network::Network;
using wizardnets::net;
using wizardnets::symbol;

// The interface symbol goes last, so a symbol of the same name among the given ones would come
// before it.
Palette::Palette withInterface(std::vector<Palette::Symbol> symbols) {
    symbols.push_back(SpecialSymbols::interfaceSymbol());
    return Palette::Palette(std::move(symbols));
}

// Turns the outcome into a text that can be compared in a table. Only user errors are caught; an
// exception of another kind leaves the function and fails the test.
std::string userError(const std::function<void()>& action) {
    try {
        action();
    } catch (const Common::UserError& e) {
        return e.message();
    }
    return "no error";
}

}  // namespace

TEST(RuleWizard, WorkedLayout) {
    const auto palette =
        withInterface({symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}}),
                       symbol("B", {{"q", {0.0, 0.5}}, {"l", {-0.3, -0.3}}, {"r", {0.3, -0.3}}})});
    const auto [rule, agent1, agent2] = CommonUI::createRuleWizard({}, {}, {}, palette, "A", "B");
    EXPECT_EQ(agent1, 1);
    EXPECT_EQ(agent2, 2);
    EXPECT_EQ(rule.ruleName, "A_B");
    // A's principal port is on top and B's at the bottom, so A stands below B and the two ports
    // face each other. Port x of A lies low and gets the row at y = 5.5, while l and r of B lie
    // high and get the row at y = 0.5. Interface agents are numbered in port order, 3 for x, 4 for
    // l, 5 for r. Edge 1 joins the principal ports; then come agent 1's edges and agent 2's, each
    // from the last port to the first, so r has edge 3 and l edge 4.
    EXPECT_EQ(rule.ruleLHS, net({{1, "A", {2.0, 4.0}},
                                 {2, "B", {2.0, 2.0}},
                                 {3, "interface", {0.5, 5.5}},
                                 {4, "interface", {0.5, 0.5}},
                                 {5, "interface", {1.5, 0.5}}},
                                {{1, 1, "p", 2, "q"},
                                 {2, 1, "x", 3, "interface"},
                                 {3, 2, "r", 5, "interface"},
                                 {4, 2, "l", 4, "interface"}}));
    EXPECT_EQ(rule.ruleRHS, Network::empty());
    EXPECT_TRUE(rule.ruleMaps.empty());
}

TEST(RuleWizard, AgentsStandByTheZonesOfTheirPrincipalPorts) {
    const std::vector<std::pair<std::string, DoublePoint>> zones = {
        {"top", {0.0, -0.5}}, {"bottom", {0.0, 0.5}}, {"left", {-0.5, 0.0}}, {"right", {0.5, 0.0}}};
    // Agent 1's and agent 2's positions, agent 1's zone by row, agent 2's by column.
    const DoublePoint expected[4][4][2] = {
        {{{2, 2}, {4, 2}}, {{2, 4}, {2, 2}}, {{2, 4}, {4, 2}}, {{4, 4}, {2, 2}}},
        {{{2, 2}, {2, 4}}, {{2, 2}, {4, 2}}, {{2, 2}, {4, 4}}, {{4, 2}, {2, 4}}},
        {{{4, 2}, {2, 4}}, {{4, 4}, {2, 2}}, {{2, 2}, {2, 4}}, {{4, 2}, {2, 2}}},
        {{{2, 2}, {4, 4}}, {{2, 4}, {4, 2}}, {{2, 2}, {4, 2}}, {{2, 2}, {2, 4}}},
    };
    // All sixteen pairs of zones are tried. Equal zones show the pattern: with both ports on top
    // or both at the bottom the agents stand side by side, with both on the left or both on the
    // right one stands above the other.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            const auto palette = withInterface(
                {symbol("S", {{"p", zones[i].second}}), symbol("T", {{"q", zones[j].second}})});
            const auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, palette, "S", "T");
            EXPECT_EQ(Network::getNodePosition(rule.ruleLHS, a1), expected[i][j][0])
                << zones[i].first << "/" << zones[j].first;
            EXPECT_EQ(Network::getNodePosition(rule.ruleLHS, a2), expected[i][j][1])
                << zones[i].first << "/" << zones[j].first;
            // Each symbol has just its principal port, so the whole side is two agents and one
            // edge. Comparing the complete net also proves that no interface agent was added and
            // that the agents are numbered 1 and 2.
            EXPECT_EQ(rule.ruleLHS, net({{1, "S", expected[i][j][0]}, {2, "T", expected[i][j][1]}},
                                        {{1, 1, "p", 2, "q"}}));
        }
}

TEST(RuleWizard, AgentOneRightOfAgentTwoPutsAgentTwosInterfacesFirstInBothRows) {
    // Ztop against Zright: agent 1 at (4, 4), agent 2 at (2, 2).
    const auto palette =
        withInterface({symbol("A", {{"p", {0.0, -0.5}}, {"u", {-0.4, -0.2}}, {"d", {0.4, 0.4}}}),
                       symbol("B", {{"q", {0.5, 0.0}}, {"v", {0.0, 0.0}}, {"w", {-0.2, 0.3}}})});
    const auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, palette, "A", "B");
    // Numbers and places follow different orders. The numbers start with agent 1's ports, u = 3
    // and d = 4, and go on with v = 5 and w = 6. In the rows agent 2 comes first because it stands
    // further left, so v and w are at x = 0.5 and u and d at x = 1.5. Port v has the offset (0,
    // 0), which counts as up and puts it in the upper row.
    EXPECT_EQ(rule.ruleLHS, net({{1, "A", {4.0, 4.0}},
                                 {2, "B", {2.0, 2.0}},
                                 {3, "interface", {1.5, 0.5}},
                                 {4, "interface", {1.5, 5.5}},
                                 {5, "interface", {0.5, 0.5}},
                                 {6, "interface", {0.5, 5.5}}},
                                {{1, 1, "p", 2, "q"},
                                 {2, 1, "d", 4, "interface"},
                                 {3, 1, "u", 3, "interface"},
                                 {4, 2, "w", 6, "interface"},
                                 {5, 2, "v", 5, "interface"}}));
}

TEST(RuleWizard, SameSymbolTwiceAndAllPortsBelow) {
    const auto palette =
        withInterface({symbol("A", {{"p", {0.0, -0.5}}, {"a", {-0.3, 0.5}}, {"b", {0.3, 0.5}}})});
    const auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, palette, "A", "A");
    EXPECT_EQ(rule.ruleName, "A_A");
    // Both principal ports on top: agents side by side, all four interface agents below.
    EXPECT_EQ(rule.ruleLHS, net({{1, "A", {2.0, 2.0}},
                                 {2, "A", {4.0, 2.0}},
                                 {3, "interface", {0.5, 5.5}},
                                 {4, "interface", {1.5, 5.5}},
                                 {5, "interface", {2.5, 5.5}},
                                 {6, "interface", {3.5, 5.5}}},
                                {{1, 1, "p", 2, "p"},
                                 {2, 1, "b", 4, "interface"},
                                 {3, 1, "a", 3, "interface"},
                                 {4, 2, "b", 6, "interface"},
                                 {5, 2, "a", 5, "interface"}}));
}

TEST(RuleWizard, TheInfoValuesGoToBothSides) {
    const auto palette = withInterface({symbol("A", {{"p", {0.0, -0.5}}})});
    const auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {7}, {8}, palette, "A", "A");
    // The right side has no agents yet, but it must carry the values given to the wizard, in the
    // same order.
    EXPECT_EQ(rule.ruleRHS, Network::empty({}, {7}, {8}));
    EXPECT_EQ(Network::getCanvasSize(rule.ruleLHS), (Network::CanvasSize{15.0, 9.0}));
}

TEST(RuleWizard, UserErrorsInTheOrderOfTheLookups) {
    const auto a = symbol("A", {{"p", {0.0, -0.5}}});
    const auto bare = symbol("bare", {});
    // Stands in for the interface symbol where the wizard needs exactly one port to connect to.
    const auto twoPortInterface = symbol("interface", {{"i", {0.0, 0.2}}, {"j", {0.0, -0.2}}});
    struct Case {
        Palette::Palette palette;
        std::string name1, name2, message;
    };
    // Each case with two faults shows which one is reported. "bare" with the unknown "Y" gives the
    // missing port, so the first symbol is checked completely before the second is looked up. The
    // interface symbol comes after both. In the last case two symbols have that name; the first
    // one found, with one port, is used and the second does no harm.
    for (const Case& c : std::vector<Case>{
             {withInterface({a}), "X", "Y", "X agent is missing."},
             {withInterface({a}), "A", "Y", "Y agent is missing."},
             {withInterface({a, bare}), "bare", "Y", "bare agent without port."},
             {withInterface({a, bare}), "A", "bare", "bare agent without port."},
             {Palette::Palette({a}), "A", "A", "interface agent is missing."},
             {Palette::Palette({a, symbol("interface", {})}), "A", "A",
              "interface agent without port."},
             {Palette::Palette({a, twoPortInterface}), "A", "A",
              "Interface agent with more than one port."},
             {Palette::Palette({a, SpecialSymbols::interfaceSymbol(), twoPortInterface}), "A", "A",
              "no error"},
         })
        EXPECT_EQ(
            userError([&] { CommonUI::createRuleWizard({}, {}, {}, c.palette, c.name1, c.name2); }),
            c.message)
            << c.name1 << " " << c.name2;
}

TEST(RuleWizard, TheInterfacePortNameComesFromThePalette) {
    const auto palette = Palette::Palette({symbol("A", {{"p", {0.0, -0.5}}, {"a", {0.0, 0.5}}}),
                                           symbol("interface", {{"io", {0.0, 0.25}}})});
    const auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, palette, "A", "A");
    // Edge 2 is the first one after the edge of the principal ports, so it ends at an interface
    // agent. Its port must be "io", as in this palette, and not a fixed name.
    EXPECT_EQ(Network::getEdge(2, rule.ruleLHS).portTo, "io");
}

TEST(RuleWizard, RowNodesPlacesLeftToRightAndARepeatEndsLast) {
    const Net start = net({{1, "A", {9, 9}}, {2, "A", {9, 9}}, {3, "A", {9, 9}}}, {});
    EXPECT_EQ(CommonUI::rowNodes({0.5, 0.5}, {}, start), start);
    // Agent 3 is put at 0.5, agent 1 at 1.5, and agent 3 again at 2.5, where it stays. Agent 2 is
    // not in the list and keeps its position.
    EXPECT_EQ(CommonUI::rowNodes({0.5, 0.5}, {3, 1, 3}, start),
              net({{1, "A", {1.5, 0.5}}, {2, "A", {9, 9}}, {3, "A", {2.5, 0.5}}}, {}));
    // One step of the row: the agent is set down at the current point, and the point for the next
    // one comes back moved by 1 in x with the same y.
    const auto [next, moved] = CommonUI::gene({{1.0, 2.0}, start}, 2);
    EXPECT_EQ(next, (DoublePoint{2.0, 2.0}));
    EXPECT_EQ(Network::getNodePosition(moved, 2), (DoublePoint{1.0, 2.0}));
}
