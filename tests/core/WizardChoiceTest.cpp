// What the rule creation wizard offers and the rule its answer makes, per copy mode.
#include <gtest/gtest.h>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "CommonUITemplateRules.h"
#include "CommonUIWizardChoice.h"
#include "SpecialSymbols.h"
#include "WizardNets.h"

namespace {

using CommonUI::CopyLHS2RHS;
using Names = std::vector<std::string>;
using wizardnets::symbol;

// The first port of a symbol is its principal one, so A and B have one auxiliary port each, x and
// y. The left-hand side for the pair therefore has two interface agents, nodes 3 and 4, after the
// agents 1 and 2.
const Palette::Symbol kA = symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}});
const Palette::Symbol kB = symbol("B", {{"q", {0.0, 0.5}}, {"y", {0.3, -0.3}}});

}  // namespace

TEST(WizardChoice, PalettesLeaveOutEveryInterfaceSymbol) {
    // Two symbols are named "interface", with different ports, while "Interface" and "erase"
    // differ from the special names in case alone.
    const Palette::Palette palette(
        {SpecialSymbols::copySymbol(), kA, SpecialSymbols::interfaceSymbol(),
         symbol("interface", {{"other", {0.0, 0.0}}}), SpecialSymbols::eraseSymbol(),
         symbol("Interface", {{"i", {0.0, 0.2}}}), symbol("erase", {{"d", {0.0, -0.2}}})});
    // The name decides, case included: both "interface" symbols go, "Interface" stays, and the
    // rest keep the palette's order.
    EXPECT_EQ(Palette::shapesNames(CommonUI::wizardSymbols(palette)),
              (Names{"copy", "A", "Erase", "Interface", "erase"}));
    EXPECT_EQ(Palette::shapesNames(CommonUI::templateSymbols(palette)), (Names{"copy", "Erase"}));
    EXPECT_TRUE(Palette::shapes(
                    CommonUI::wizardSymbols(Palette::Palette({SpecialSymbols::interfaceSymbol()})))
                    .empty());
}

TEST(WizardChoice, OkRule) {
    using S = std::optional<std::string>;
    // An empty optional stands for a symbol not chosen yet.
    struct Case {
        S first, second;
        CopyLHS2RHS mode;
        bool ok;
    };
    // Both symbols are needed in each mode, and they may be the same. The default rule also needs
    // Erase, copy or duplicator as the second symbol: A with Erase passes, Erase with A does not,
    // and neither does the lower-case "erase".
    for (const Case& c : std::vector<Case>{
             {{}, {}, CopyLHS2RHS::JustInterface, false},
             {"A", {}, CopyLHS2RHS::JustInterface, false},
             {{}, "A", CopyLHS2RHS::Everything, false},
             {"A", "A", CopyLHS2RHS::Everything, true},
             {"A", "B", CopyLHS2RHS::DontCopy, true},
             {"A", "B", CopyLHS2RHS::DefaultRule, false},
             {"A", {}, CopyLHS2RHS::DefaultRule, false},
             {{}, "Erase", CopyLHS2RHS::DefaultRule, false},
             {"A", "Erase", CopyLHS2RHS::DefaultRule, true},
             {"A", "copy", CopyLHS2RHS::DefaultRule, true},
             {"A", "duplicator", CopyLHS2RHS::DefaultRule, true},
             {"A", "erase", CopyLHS2RHS::DefaultRule, false},
             {"Erase", "A", CopyLHS2RHS::DefaultRule, false},
         })
        EXPECT_EQ(CommonUI::okAllowed(c.first, c.second, c.mode), c.ok)
            << c.first.value_or("-") << " " << c.second.value_or("-") << " "
            << static_cast<int>(c.mode);
}

TEST(WizardChoice, CopyModesByIndex) {
    // The round trip over 0 to 3 shows that no two indices share a mode.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CommonUI::copyModeIndex(CommonUI::copyModeOfIndex(i)), i);
    EXPECT_EQ(CommonUI::copyModeOfIndex(1), CopyLHS2RHS::JustInterface);
    // An index just past either end throws instead of being cast to a mode that does not exist.
    EXPECT_THROW(CommonUI::copyModeOfIndex(4), Common::RuntimeError);
    EXPECT_THROW(CommonUI::copyModeOfIndex(-1), Common::RuntimeError);
}

TEST(WizardChoice, TheRuleOfEachMode) {
    const Palette::Palette palette({kA, kB, SpecialSymbols::interfaceSymbol(),
                                    SpecialSymbols::eraseSymbol(), SpecialSymbols::copySymbol()});
    // The first three arguments are the same as in the direct createRuleWizard calls below, so
    // whole rules can be compared with ==.
    auto rule = [&](const std::string& a, const std::string& b, CopyLHS2RHS mode) {
        return CommonUI::wizardRule({}, {5}, {6}, palette, a, b, mode);
    };
    const INRule::INRule wizard =
        std::get<0>(CommonUI::createRuleWizard({}, {5}, {6}, palette, "A", "B"));

    const INRule::INRule everything = rule("A", "B", CopyLHS2RHS::Everything);
    EXPECT_EQ(everything.ruleName, "A_B");
    EXPECT_EQ(everything.ruleLHS, wizard.ruleLHS);
    EXPECT_EQ(everything.ruleRHS, wizard.ruleLHS);
    // Only the interface agents are mapped, each to the node of the same number; agents 1 and 2
    // are copied but have no entry.
    EXPECT_EQ(everything.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));

    const INRule::INRule justInterface = rule("A", "B", CopyLHS2RHS::JustInterface);
    EXPECT_EQ(justInterface.ruleLHS, wizard.ruleLHS);
    EXPECT_EQ(Network::getNodeNrs(justInterface.ruleRHS), (std::vector<int>{3, 4}));
    EXPECT_EQ(Network::getNode(3, justInterface.ruleRHS), Network::getNode(3, wizard.ruleLHS));
    EXPECT_EQ(Network::getNode(4, justInterface.ruleRHS), Network::getNode(4, wizard.ruleLHS));
    // The interface agents keep their numbers and attributes but lose their edges, since the
    // agents these led to are not on the right.
    EXPECT_TRUE(justInterface.ruleRHS.edges().empty());
    EXPECT_EQ(justInterface.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));

    EXPECT_EQ(rule("A", "B", CopyLHS2RHS::DontCopy), wizard);
    // B has no default rule. okAllowed refuses this choice, but wizardRule called directly does
    // not fail: it gives the wizard's rule unchanged.
    EXPECT_EQ(rule("A", "B", CopyLHS2RHS::DefaultRule), wizard);

    const INRule::INRule erase = rule("A", "Erase", CopyLHS2RHS::DefaultRule);
    EXPECT_EQ(erase,
              CommonUI::eraseDefaultRule(
                  "A", std::get<0>(CommonUI::createRuleWizard({}, {5}, {6}, palette, "A", "Erase")),
                  {}, {5}, {6}, palette));
    // The managing agent comes first in a default rule's name, although it was chosen second;
    // compare "A_B" above.
    EXPECT_EQ(erase.ruleName, "T:Erase_A");
    EXPECT_EQ(rule("A", "copy", CopyLHS2RHS::DefaultRule).ruleName, "T:copy_A");

    // Two symbols with principal ports alone have no interface agents to copy.
    const Palette::Palette bare(
        {symbol("P", {{"p", {0.0, -0.5}}}), SpecialSymbols::interfaceSymbol()});
    // The two principal ports are joined to each other, so no port is left free and the right-hand
    // side must equal the empty net.
    const INRule::INRule none =
        CommonUI::wizardRule({}, {}, {}, bare, "P", "P", CopyLHS2RHS::JustInterface);
    EXPECT_EQ(none.ruleRHS, Network::empty());
    EXPECT_TRUE(none.ruleMaps.empty());
}
