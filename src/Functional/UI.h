// The term-to-net action of the Operations menu: the term dialog, the closed-term check, the
// iterator names dialog, and the compile step that makes the compiled system the current
// document under a generated file name.
#pragma once

#include <wx/frame.h>

#include "Functional/Analysis.h"
#include "Functional/Language.h"
#include "InfoKind.h"
#include "State.h"

namespace Functional::UI {

// After the save question: asks for a closed term, its strategy and iterator names, and
// compiles it into the strategy's template document (compileIntoDocument).
void compileUI(const InfoKind::Infos& infos, const State::State& state);

// Opens the strategy's template, compiles the term into the current document and makes the
// result current under the generated file name, not modified and without undo history; the
// window follows. Every failure is logged and shown in the "Compilation failed..." box; the
// document current before the compilation (the template once opened) then stays.
void compileIntoDocument(const InfoKind::Infos& infos, const State::State& state, wxFrame* frame,
                         Language::CallBy strategy, const Language::FuncLang& term,
                         const Language::IterNames& names);

}  // namespace Functional::UI
