// The default rules of the management agents: erasing an agent, and copying an agent through a
// copy or duplicator agent that commutes through it. Each is built from the left-hand side that
// createRuleWizard made for (symbol, management agent). Pure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "INRule.h"
#include "Network.h"
#include "Palette.h"

namespace CommonUI {

// Edge ends, each named by a pair of numbers.
using KeyedEnds = std::vector<std::pair<Network::FullPort, std::pair<int, int>>>;

// The end of the first element keyed (b, a): the key read crosswise. An internal error when
// there is none.
Network::FullPort getOther(const KeyedEnds& ends, const std::pair<int, int>& key);
// One edge per pair, from its end to getOther of its key, in order.
std::vector<std::pair<Network::FullPort, Network::FullPort>> newConections(const KeyedEnds& pairs,
                                                                           const KeyedEnds& ends);

// "T:Erase_" name1: every interface agent of the left-hand side joined to an Erase agent of its
// own; the mapping pairs each interface agent with itself.
INRule::INRule eraseDefaultRule(const std::string& name1, const INRule::INRule& rule,
                                const Network::GlobalInfo& g, const Network::NodeInfo& n,
                                const Network::EdgeInfo& e, const Palette::Palette& palette);

// "T:" name2 "_" name1: two copies of name1's agent on the copier's two targets, and one copier
// per auxiliary port of name1 joining what was there to both copies. "Undefined symbol" when
// name1 is not in the palette.
INRule::INRule copyORduplicatorDefaultRule(const std::pair<std::string, std::string>& names,
                                           const INRule::INRule& rule, const Network::GlobalInfo& g,
                                           const Network::NodeInfo& n, const Network::EdgeInfo& e,
                                           const Palette::Palette& palette);

// The Erase rule when the second name is "Erase", the copier rule for "copy" and "duplicator",
// the rule unchanged otherwise (exact comparisons).
INRule::INRule defaultRuleSelector(const std::pair<std::string, std::string>& names,
                                   const Network::GlobalInfo& g, const Network::NodeInfo& n,
                                   const Network::EdgeInfo& e, const Palette::Palette& palette,
                                   const INRule::INRule& rule);

}  // namespace CommonUI
