// The default rules of the management agents, built on the wizard's left-hand sides: exact
// right-hand sides, numbering, positions and mappings.
#include <gtest/gtest.h>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "CommonUITemplateRules.h"
#include "SpecialSymbols.h"
#include "WizardNets.h"

namespace {

using Math::DoublePoint;
using Net = Network::Network;
using wizardnets::EdgeOf;
using wizardnets::NodeAt;
using wizardnets::symbol;

// "A" with one auxiliary port, "B" with two, "Z" with none, the special symbols, and two that
// differ from them in letter case only.
Palette::Palette palette() {
    // "Copy" borrows the copier's own ports, so its spelling alone decides whether the copier
    // template applies to it.
    return Palette::Palette(
        {symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}}),
         symbol("B", {{"q", {0.0, -0.5}}, {"l", {-0.3, 0.3}}, {"r", {0.3, 0.3}}}),
         symbol("Z", {{"z", {0.0, -0.5}}}), SpecialSymbols::interfaceSymbol(),
         SpecialSymbols::eraseSymbol(), SpecialSymbols::copySymbol(),
         SpecialSymbols::duplicatorSymbol(), symbol("erase", {{"down", {0.0, -0.5}}}),
         symbol("Copy", SpecialSymbols::copySymbol().description.ports)});
}

// createRuleWizard returns a tuple. The rule is its first element, and the rest is dropped here.
INRule::INRule wizardRule(const std::string& name1, const std::string& name2) {
    return std::get<0>(CommonUI::createRuleWizard({}, {}, {}, palette(), name1, name2));
}

// Hands the selector the wizard's rule for the same pair and palette, so a test can call
// wizardRule again and compare the two rules part by part.
INRule::INRule selected(const std::string& name1, const std::string& name2) {
    return CommonUI::defaultRuleSelector({name1, name2}, {}, {}, {}, palette(),
                                         wizardRule(name1, name2));
}

// The expected right-hand side: the left-hand side's interface agents as they are, then the
// listed nodes and edges.
Net rhs(const Net& lhs, const std::vector<NodeAt>& nodes, const std::vector<EdgeOf>& edges) {
    Net r = Network::empty();
    // Interface agents keep the numbers they have on the left, because the expected mappings send
    // each of them to itself. The listed nodes must therefore be numbered after them.
    for (auto [n, node] : lhs.nodes())
        if (INRule::isInterfaceNode(node)) r = r.withNode(n, node);
    return wizardnets::add(r, nodes, edges);
}

}  // namespace

TEST(TemplateRules, CopyThroughASymbolWithOneAuxiliaryPort) {
    const INRule::INRule wizard = wizardRule("A", "copy");
    const INRule::INRule rule = selected("A", "copy");
    EXPECT_EQ(rule.ruleName, "T:copy_A");
    EXPECT_EQ(rule.ruleLHS, wizard.ruleLHS);
    // With n auxiliary ports the left side has n + 2 interface agents, numbered from 3, so new
    // agents start at n + 5. Here n = 1: the copies of A are 6 and 7 and the one copier is 8. The
    // interface agent of x, 3, now feeds the copier's src, and the copier's former targets 4 and 5
    // get the principal ports of the copies.
    EXPECT_EQ(
        rule.ruleRHS,
        rhs(wizard.ruleLHS, {{6, "A", {1.0, 2.0}}, {7, "A", {2.0, 2.0}}, {8, "copy", {1.0, 4.0}}},
            {{1, 3, "interface", 8, "src"},
             {2, 5, "interface", 7, "p"},
             {3, 4, "interface", 6, "p"},
             {4, 7, "x", 8, "snd_target"},
             {5, 6, "x", 8, "fst_target"}}));
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}, {5, 5}}));
}

TEST(TemplateRules, DuplicatorThroughASymbolWithTwoAuxiliaryPorts) {
    // B's interface agents 3 (l) and 4 (r); the duplicator's 5 (copy1) and 6 (copy2).
    const INRule::INRule wizard = wizardRule("B", "duplicator");
    const INRule::INRule rule = selected("B", "duplicator");
    EXPECT_EQ(rule.ruleName, "T:duplicator_B");
    // For the formula below take k = 2, j = 2 and t = 1: port 2 + 1 - 1 = 2, which is r, of copy 2
    // (agent 8) goes to copy2 of copier 1 (agent 9). That is edge 6.
    EXPECT_EQ(rule.ruleRHS,
              rhs(wizard.ruleLHS,
                  {{7, "B", {1.0, 2.0}},
                   {8, "B", {2.0, 2.0}},
                   {9, "duplicator", {1.0, 4.0}},
                   {10, "duplicator", {2.0, 4.0}}},
                  {// C_1 takes port r (agent 4), C_2 port l (agent 3); added last first.
                   {1, 3, "interface", 10, "down"},
                   {2, 4, "interface", 9, "down"},
                   {3, 6, "interface", 8, "q"},
                   {4, 5, "interface", 7, "q"},
                   // Port k+1-t of copy j to port j of copier t, the list added last first.
                   {5, 8, "l", 10, "copy2"},
                   {6, 8, "r", 9, "copy2"},
                   {7, 7, "l", 10, "copy1"},
                   {8, 7, "r", 9, "copy1"}}));
    // Each of the two copiers has one edge to an interface agent and two to the copies, and each
    // copy has one more edge at its principal port: 3 * 2 + 2 = 8.
    EXPECT_EQ(rule.ruleRHS.edges().size(), 3u * 2 + 2);
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}, {5, 5}, {6, 6}}));
}

TEST(TemplateRules, CopyOfASymbolWithoutAuxiliaryPorts) {
    const INRule::INRule wizard = wizardRule("Z", "copy");
    const INRule::INRule rule = selected("Z", "copy");
    // Without auxiliary ports there is nothing to copy further, so no copier appears. The copies 5
    // and 6 sit directly on the copier's two interface agents, 3 and 4.
    EXPECT_EQ(rule.ruleRHS, rhs(wizard.ruleLHS, {{5, "Z", {1.0, 2.0}}, {6, "Z", {2.0, 2.0}}},
                                {{1, 4, "interface", 6, "z"}, {2, 3, "interface", 5, "z"}}));
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));
}

TEST(TemplateRules, EraseJoinsEveryInterfaceAgentToAnEraser) {
    const INRule::INRule wizard = wizardRule("B", "Erase");
    const INRule::INRule rule = selected("B", "Erase");
    EXPECT_EQ(rule.ruleName, "T:Erase_B");
    EXPECT_EQ(rule.ruleLHS, wizard.ruleLHS);
    // One eraser stands for each auxiliary port of B, numbered on from the last interface agent,
    // 4. Edges are again added last first, so edge 1 belongs to agent 4.
    EXPECT_EQ(rule.ruleRHS,
              rhs(wizard.ruleLHS, {{5, "Erase", {1.0, 1.0}}, {6, "Erase", {2.0, 1.0}}},
                  {{1, 4, "interface", 6, "down"}, {2, 3, "interface", 5, "down"}}));
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));
}

TEST(TemplateRules, EraseOfASymbolWithoutAuxiliaryPortsIsEmpty) {
    const INRule::INRule rule = selected("Z", "Erase");
    EXPECT_EQ(rule.ruleName, "T:Erase_Z");
    // Neither agent of this pair leaves an interface agent behind, so there is nothing to erase or
    // to map.
    EXPECT_EQ(rule.ruleRHS, Network::empty());
    EXPECT_TRUE(rule.ruleMaps.empty());
}

TEST(TemplateRules, OtherSecondNamesLeaveTheRuleAsItIs) {
    // The template is picked by the second name, with letter case counting. A special name in
    // first place has no effect, and the whole rule must come back unchanged, its name included.
    for (const auto& [name1, name2] : std::vector<std::pair<std::string, std::string>>{
             {"A", "B"}, {"copy", "A"}, {"Erase", "Z"}, {"A", "erase"}, {"A", "Copy"}})
        EXPECT_EQ(selected(name1, name2), wizardRule(name1, name2)) << name1 << " " << name2;
}

TEST(TemplateRules, FailuresOfTheCopierTemplate) {
    const INRule::INRule wizard = wizardRule("A", "copy");
    // The wizard's rule was built with the full palette, so a failure here comes from the
    // template's own work with the smaller palette p. The text "no error" stands for a call that
    // returned.
    auto text = [&](const Palette::Palette& p) -> std::string {
        try {
            CommonUI::copyORduplicatorDefaultRule({"A", "copy"}, wizard, {}, {}, {}, p);
        } catch (const Common::RuntimeError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(text(Palette::Palette({SpecialSymbols::copySymbol()})), "Undefined symbol");
    // A copier with a single target leaves an auxiliary port of a copy without a partner.
    const Palette::Palette shortCopier({symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}}),
                                        symbol("copy", {{"src", {0, -0.5}}, {"one", {0, 0.5}}})});
    EXPECT_NE(text(shortCopier), "no error");
}

TEST(TemplateRules, GetOtherReadsTheKeyCrosswise) {
    const CommonUI::KeyedEnds ends = {{{1, "a"}, {1, 2}}, {{2, "b"}, {2, 1}}, {{3, "c"}, {2, 1}}};
    // The key {1, 2} is looked up as {2, 1}. Both b and c carry that key, and the first in the
    // list wins.
    EXPECT_EQ(CommonUI::getOther(ends, {1, 2}), (Network::FullPort{2, "b"}));
    EXPECT_EQ(CommonUI::getOther(ends, {2, 1}), (Network::FullPort{1, "a"}));
    EXPECT_THROW(CommonUI::getOther(ends, {1, 1}), Common::RuntimeError);
    // Each end of the first list is paired with its crosswise partner in the second: z has key {2,
    // 1}, which finds a under {1, 2}.
    EXPECT_EQ(CommonUI::newConections({{{9, "z"}, {2, 1}}}, ends),
              (std::vector<std::pair<Network::FullPort, Network::FullPort>>{{{9, "z"}, {1, "a"}}}));
}
