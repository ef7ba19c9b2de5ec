// Two small operations on the application state: the open document's name for display, and the
// repaint of the three canvases that commands run after changing the document.
#pragma once

#include <wx/window.h>

#include <string>

#include "State.h"

namespace StateUtil {

// "Untitled", or the stored file name without its extension (from its last dot on).
std::string getNetworkName(const State::State& state);

// Fits the main canvas's scroll area to the main net, then marks the main canvas, the
// left-hand-side and the right-hand-side canvas for repainting, without erasing their
// background; the paint handlers draw when the toolkit asks them.
void repaintAll(const State::State& state);

}  // namespace StateUtil
