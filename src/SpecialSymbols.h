// The four symbols whose names mean the same in every interaction system: the interface agent
// of rule sides and the management agents copy, duplicator and Erase. Built once and shared.
#pragma once

#include "Palette.h"

namespace SpecialSymbols {

// "interface": a white circle of radius 0.25 with the one port "interface" at (0, 0.25).
const Palette::Symbol& interfaceSymbol();
// "Erase": a red-stroked circle with two arcs; port "down".
const Palette::Symbol& eraseSymbol();
// "duplicator": a red-stroked circle with two arcs; ports "down", "copy1", "copy2".
const Palette::Symbol& duplicatorSymbol();
// "copy": the text "c" in a silver ellipse; ports "src", "fst_target", "snd_target".
const Palette::Symbol& copySymbol();

// copy, duplicator, Erase.
const Palette::Palette& managementSymbols();
// interface, copy, duplicator, Erase.
const Palette::Palette& specialSymbols();

}  // namespace SpecialSymbols
