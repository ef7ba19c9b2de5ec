// The "Generate textual description" operation: the modal dialog of the four choices, then the
// description saved to a ".net" file or printed to the log pane and standard output. The texts
// and file names come from INTextualUIChoices.
#pragma once

#include <wx/window.h>

#include <optional>

#include "Document.h"
#include "INTextualUIChoices.h"
#include "State.h"

namespace INTextualUI {

inline constexpr const char* kDialogTitle = "Generate Textual Description";

// The modal dialog "Generate Textual Description": the four choices when Ok is pressed, nothing
// when it is closed otherwise.
std::optional<Choices> textualDialog(wxWindow* parent);

// Asks for the choices and describes the document (the current one, as the Operations menu
// hands it over). A file is written safely: a failed write keeps the old file and says so.
void genTextual(const Document::Document& doc, const State::State& state);

}  // namespace INTextualUI
