// What the rule creation wizard offers and what its answer makes: the symbols of its two
// palettes, when its Ok button may be pressed, and the new rule for two symbols and a copy mode.
// Pure; the dialog and its command are in CommonUIWizard.
#pragma once

#include <optional>
#include <string>

#include "INRule.h"
#include "Network.h"
#include "Palette.h"

namespace CommonUI {

// What the wizard puts into the new rule's right-hand side; in the order of its radio items.
enum class CopyLHS2RHS { Everything, JustInterface, DontCopy, DefaultRule };

// The radio item of the mode, and back; an index out of range is an internal error.
int copyModeIndex(CopyLHS2RHS mode);
CopyLHS2RHS copyModeOfIndex(int index);

// The palette's symbols but those named "interface", in palette order.
Palette::Palette wizardSymbols(const Palette::Palette& palette);
// The wizard symbols named "Erase", "duplicator" or "copy", in palette order.
Palette::Palette templateSymbols(const Palette::Palette& palette);

// Ok may be pressed: both symbols chosen, and for the template mode a second symbol that has a
// template.
bool okAllowed(const std::optional<std::string>& first, const std::optional<std::string>& second,
               CopyLHS2RHS mode);

// The rule name1_name2 of the wizard with its right-hand side filled as the mode says (the
// default rule of the pair in the template mode). The user errors of createRuleWizard.
INRule::INRule wizardRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                          const Network::EdgeInfo& e, const Palette::Palette& palette,
                          const std::string& name1, const std::string& name2, CopyLHS2RHS mode);

}  // namespace CommonUI
