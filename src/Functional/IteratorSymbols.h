// The two palette symbols of every iterator of a compiled term: the syntactical iterator N that
// the translation places, and the computational iterator ^N that its rules use. Both have the
// ports "res", "arg" and one port per free variable of each branch (letter, "_", variable).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Functional/Language.h"
#include "Palette.h"

namespace Functional::Compiler {

enum class AgentType { Syntactical, Computational };

// A branch of an iterator skeleton with the letter of its ports.
struct Branch {
    char letter;
    Language::FuncLang term;
};
// The two branches: IterBool V F gives (v, V), (f, F); IterNat x S Z gives (s, [x]S), (z, Z);
// IterList h t C N gives (c, [h][t]C), (n, N). Anything but a skeleton raises "unexpected case".
std::pair<Branch, Branch> skeletonBranches(const Language::FuncLang& skeleton);

// The symbol N (a triangle with the text N; "res" principal) or ^N (N in an ellipse; "arg"
// principal), with no info. Raises "unexpected case" for anything but a skeleton.
Palette::Symbol makeIteratorSymbol(AgentType type,
                                   const std::pair<Language::FuncLang, std::string>& named);

}  // namespace Functional::Compiler
