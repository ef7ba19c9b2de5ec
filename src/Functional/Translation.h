// A term of the functional language as agents of a net: one agent per construct (the iterators
// as their syntactical symbols), variables as edges to the ports that deliver their values, copy
// agents where sub-terms share a variable and an "Erase" agent on an unused binder.
#pragma once

#include "Functional/Analysis.h"
#include "Functional/NetBuilding.h"

namespace Functional::Compiler {

// The net with the term's agents added, its root's "res" joined from the target (for a
// variable: the target joined to the variable's port), the root at the offset from the target's
// agent. The context maps every free variable of the term.
Network::Network translateTerm(const Palette::Palette& palette, const Language::IterNames& names,
                               const PortRef& target, const Math::DoublePoint& offset,
                               const Language::FuncLang& term, const VarMap& context,
                               const Network::Network& net);

}  // namespace Functional::Compiler
