// Sharing a variable among the sub-terms of a construct: a port carries one edge, so a value
// used by k sub-terms goes through a balanced tree of k - 1 "copy" agents, and the construct's
// context is split into one context per sub-term.
#pragma once

#include <utility>
#include <vector>

#include "Functional/Analysis.h"
#include "Functional/Language.h"
#include "Functional/NetBuilding.h"

namespace Functional::Compiler {

// The net with the copy agents, and for each term in order the context of exactly its free
// variables. Variables are copied in ascending name order.
std::pair<Network::Network, std::vector<VarMap>> shareContext(
    const Palette::Palette& palette, const std::vector<Language::FuncLang>& terms,
    const VarMap& context, const Network::Network& net);
// The same, the terms' free variables found through the memo.
std::pair<Network::Network, std::vector<VarMap>> shareContext(
    const Palette::Palette& palette, const std::vector<Language::FuncLang>& terms,
    const VarMap& context, const Network::Network& net,
    Language::FoldMemo<Language::NameList>& freeVarsMemo);

// The k ports that carry the value at ref: ref itself for k = 1, else the leaves of a copy tree
// from its "fst_target" side to its "snd_target" side. k = 0 raises "Internal Error in
// copyPointInNet".
std::pair<Network::Network, std::vector<PortRef>> copyPointInNet(const Palette::Palette& palette,
                                                                 const Network::Network& net, int k,
                                                                 const PortRef& ref);

}  // namespace Functional::Compiler
