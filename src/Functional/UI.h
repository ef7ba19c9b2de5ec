// The term-to-net dialog's entry point: compiles a term of the functional language into an
// interaction system that replaces the current document.
#pragma once

#include <wx/defs.h>

#include "InfoKind.h"
#include "State.h"

namespace Functional::UI {

// Asks whether the current document may be closed, then shows the term dialog; a compiled term
// becomes the current, unsaved document with its palette panel and rules tree.
void compileUI(const InfoKind::Infos& infos, const State::State& state);

}  // namespace Functional::UI
