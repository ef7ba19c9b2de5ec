// The "Compile through external compiler" operation: the document written as a simplified ZAN
// description next to its file, the user's command line run through the shell with the two
// file names as quoted words, and on success the compiler's document opened and checked.
#pragma once

#include <wx/window.h>

#include "Document.h"
#include "ExternalCompiler.h"
#include "InfoKind.h"
#include "State.h"

namespace ExternalCompilerUI {

// The text-entry dialog for the command line, proposing "java zan.compiler.Main #i"; the
// empty text when cancelled.
std::string askCommand(wxWindow* parent);

// The operation on the document as the Operations menu hands it over. A description that cannot
// be formed raises (the menu's safety net reports it); a failed write keeps the old file, says
// so and runs nothing.
void compileWithExternalCompiler(const InfoKind::Infos& infos, const Document::Document& doc,
                                 const State::State& state);

}  // namespace ExternalCompilerUI
