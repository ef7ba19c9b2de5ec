// The rules between a computational iterator ^N and each constructor of its type: a new
// evaluation token on the branch the constructor selects, the unused ports erased, and for Succ
// and Cons a fresh syntactical iterator on the predecessor or tail when the branch uses it.
#pragma once

#include <string>
#include <vector>

#include "Functional/Analysis.h"
#include "Functional/InterfaceIDs.h"
#include "INRule.h"

namespace Functional::Compiler {

// "True", "False" / "Zero", "Succ" / "Nil", "Cons"; the internal error "Internal Error:
// iterator term expected and something different found." for anything but a skeleton.
std::vector<std::string> iteratorConstructors(const Language::FuncLang& skeleton);

// The rule "^" N "_" constructor, its mapping the identity on the interface agents.
INRule::INRule iteratorRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                            const Network::EdgeInfo& e, const Palette::Palette& palette,
                            const Language::IterNames& names, const Language::FuncLang& skeleton,
                            const std::string& symbol, const std::string& constructor);

// The right-hand side built on rhs (the left-hand side's interface agents) from the roles read
// in lhs, whose agents 1 and 2 are the iterator and the constructor.
Network::Network iteratorRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const Language::FuncLang& skeleton, const std::string& symbol,
                             const std::string& constructor, const Network::Network& lhs,
                             int agent1, int agent2, const Network::Network& rhs);

// The branch translated under the token's "arg", the other branch's ports erased.
Network::Network baseCaseRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const PortRef& target, const VarMap& own, const VarMap& other,
                             const Language::FuncLang& branch, const Network::Network& net);

struct StepCase {
    VarMap own;
    VarMap binders;
    VarMap other;
    PortRef recursivePort;
    std::string recursiveBinder;
    Language::FuncLang branch;
    std::string symbol;
    char otherLetter;
    char ownLetter;
};
Network::Network stepCaseRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const PortRef& target, const StepCase& step,
                             const Network::Network& net);

}  // namespace Functional::Compiler
