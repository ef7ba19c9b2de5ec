// Palette files of the main window: the document's palette saved as a text file, and a palette
// read from one replacing it.
#pragma once

#include <wx/frame.h>

#include <string>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// Asks for a file name and writes the document's palette there in its printed form, through
// the safe write (which reports its own failures). The document does not change.
void savePalette(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state);

// Asks for a palette file and opens it with openPaletteFile.
void openPalette(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state);

// Reads the palette of the file. When the file cannot be read or holds no usable palette, the
// "Open shape palette" error names the file and the reason and nothing changes. A palette that
// lacks a name of the old one is installed only after the user agrees. Installing it is one
// undoable step; its first symbol becomes current and the palette panel is rebuilt.
void openPaletteFile(const InfoKind::Infos& infos, const std::string& path,
                     const State::State& state, wxFrame* frame);

}  // namespace CommonUI
