// The pure side of palette files: a palette read from a file's text with the checks that decide
// whether it may replace the document's palette.
#pragma once

#include <string>
#include <string_view>

#include "Palette.h"

namespace PaletteFile {

// True when every symbol name, port name and shape text can be stored in a document file.
bool isStorable(const Palette::Palette& palette);

// The palette at the start of the file's text, after a byte order mark if there is one (what
// follows the palette is ignored). Raises
// Common::UserError naming the path when the text holds no palette, a palette without symbols,
// or a name or text that cannot be stored.
Palette::Palette fromFileText(const std::string& path, std::string_view text);

// True when every name of the old palette is also a name of the new one.
bool keepsNames(const Palette::Palette& oldPalette, const Palette::Palette& newPalette);

}  // namespace PaletteFile
