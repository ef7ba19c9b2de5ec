/*
 * Decides what the rule wizard offers and turns its answer into a rule. The two symbol filters
 * feed the dialog's palettes, okAllowed judges the current choices, and wizardRule makes the rule
 * once they are final. The last two must agree on which second symbols have a template, and that
 * knowledge sits in hasTemplate here and in defaultRuleSelector.
 */
#include "CommonUIWizardChoice.h"

#include <algorithm>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "CommonUITemplateRules.h"
#include "SpecialSymbols.h"

namespace CommonUI {

// Relies on the enumerators counting from 0 in their declared order: Everything is 0 and
// DefaultRule is 3.
int copyModeIndex(CopyLHS2RHS mode) {
    return static_cast<int>(mode);
}

CopyLHS2RHS copyModeOfIndex(int index) {
    // DefaultRule serves as the upper bound, so it must stay the last enumerator. Both -1, which a
    // radio box gives for no selection, and 4 are refused.
    if (index < 0 || index > copyModeIndex(CopyLHS2RHS::DefaultRule))
        Common::internalError("CommonUI", "copyModeOfIndex",
                              "no copy mode " + std::to_string(index));
    return static_cast<CopyLHS2RHS>(index);
}

namespace {

// These names must match the ones defaultRuleSelector handles; for any other it returns the rule
// unchanged.
bool hasTemplate(const std::string& name) {
    return name == SpecialSymbols::eraseSymbol().name ||
           name == SpecialSymbols::duplicatorSymbol().name ||
           name == SpecialSymbols::copySymbol().name;
}

template <class Keep>
Palette::Palette filtered(const Palette::Palette& palette, Keep keep) {
    std::vector<Palette::Symbol> symbols;
    for (const Palette::Symbol& s : Palette::shapes(palette))
        if (keep(s.name)) symbols.push_back(s);
    return Palette::Palette(std::move(symbols));
}

}  // namespace

Palette::Palette wizardSymbols(const Palette::Palette& palette) {
    return filtered(palette, [](const std::string& name) {
        return name != SpecialSymbols::interfaceSymbol().name;
    });
}

// The result can be empty, which the dialog checks before it offers the template mode's symbols.
Palette::Palette templateSymbols(const Palette::Palette& palette) {
    return filtered(wizardSymbols(palette), hasTemplate);
}

bool okAllowed(const std::optional<std::string>& first, const std::optional<std::string>& second,
               CopyLHS2RHS mode) {
    if (mode == CopyLHS2RHS::DefaultRule) return first && hasTemplate(second.value_or(""));
    return first && second;
}

INRule::INRule wizardRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                          const Network::EdgeInfo& e, const Palette::Palette& palette,
                          const std::string& name1, const std::string& name2, CopyLHS2RHS mode) {
    // Built before the mode is looked at, so the errors of createRuleWizard arise in every mode.
    const INRule::INRule rule = std::get<0>(createRuleWizard(g, n, e, palette, name1, name2));
    switch (mode) {
        case CopyLHS2RHS::Everything:
            return INRule::copyLHS2RHS(rule);
        case CopyLHS2RHS::JustInterface:
            return INRule::copyLHSInterface2RHS(rule);
        case CopyLHS2RHS::DontCopy:
            return rule;
        case CopyLHS2RHS::DefaultRule:
            return defaultRuleSelector({name1, name2}, g, n, e, palette, rule);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    Common::internalError("CommonUI", "wizardRule", "unknown copy mode");
}

}  // namespace CommonUI
