// The term compiler's driver: a closed term, a strategy, the iterator names and the template
// document of the strategy become the compiled document: the template's palette with two
// symbols per iterator, its rules followed by the token and iterator rules and the management
// rules of the iterators, and the start net (the term's net under an evaluation token that
// hangs from an interface agent).
#pragma once

#include <vector>

#include "Document.h"
#include "Functional/Analysis.h"
#include "INRule.h"
#include "Palette.h"

namespace Functional::Compiler {

// User errors (Common::UserError): "unknown strategy" for Need, and "Give different names to
// iter symbols. This ones are already in use:\n" with the clashing names. Internal errors
// (Common::RuntimeError, the bare message) of the rule builders and the translation. The
// template is not changed.
Document::Document compile(const Network::GlobalInfo& global, const Network::NodeInfo& node,
                           const Network::EdgeInfo& edge, Language::CallBy strategy,
                           const Language::FuncLang& term, const Language::IterNames& names,
                           const Document::Document& templateDoc);

// Per pair in order: the syntactical symbol N, then the computational ^N.
std::vector<Palette::Symbol> generatedSymbols(const Language::IterNames& names);

// Per pair in order, for each management agent the palette holds (copy, duplicator, Erase):
// the wizard's template rule "T:" manager "_" N between the syntactical symbol N and that agent,
// so that a shared or discarded iterator is copied or erased like any other agent.
std::vector<INRule::INRule> iteratorManagementRules(const Network::GlobalInfo& global,
                                                    const Network::NodeInfo& node,
                                                    const Network::EdgeInfo& edge,
                                                    const Palette::Palette& palette,
                                                    const Language::IterNames& names);

// Interface 1 at (15.0, 0.01) joined to the "res" of evaluation 2 at (15.0, 1.03), the term
// under the token's "arg".
Network::Network buildStartNet(const Network::GlobalInfo& global, const Network::NodeInfo& node,
                               const Network::EdgeInfo& edge, const Palette::Palette& palette,
                               const Language::IterNames& names, const Language::FuncLang& term);

}  // namespace Functional::Compiler
