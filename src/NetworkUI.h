// The main window: frame, splitters, canvases, log pane and the document store's hooks.
#pragma once

namespace NetworkUI {

// Builds the main window and shows it.
void create();

}  // namespace NetworkUI
