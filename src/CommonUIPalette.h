// The palette panel of the main window: its buttons, one per symbol of the document's palette,
// and the palette of a new document.
#pragma once

#include <wx/panel.h>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// The document's palette becomes the interface symbol alone, without an undo entry and without
// touching the modified flag, the menu items or the title; the current symbol becomes
// "interface"; the palette panel is rebuilt.
void setInterfacePalette(const InfoKind::Infos& infos, const State::State& state);

// Rebuilds the palette panel from the document's palette.
void buildVisiblePalette(const State::State& state);

}  // namespace CommonUI
