// The palette panel of the main window: one button per symbol of the document's palette, in
// rows of two, that chooses the symbol of new nodes and offers to remove it; and the palette of
// a new document.
#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

#include "CommonUIPopup.h"
#include "InfoKind.h"
#include "Palette.h"
#include "State.h"

namespace CommonUI {

// What a click on a symbol button does with the symbol's name.
using SymbolChosen = std::function<void(const std::string&, const State::State&)>;

// The document's palette becomes the interface symbol alone, without an undo entry and without
// touching the modified flag, the menu items or the title; the current symbol becomes
// "interface"; the palette panel is rebuilt.
void setInterfacePalette(const InfoKind::Infos& infos, const State::State& state);

// Empties the palette panel and fills it from the document's palette; a click chooses the
// current symbol. The buttons stand centred; the panel scrolls to those that do not fit. Never
// call it from a handler of one of the panel's own buttons.
void buildVisiblePalette(const State::State& state);
// One button per symbol in the panel, in rows of two inside the box "Symbol palette": the box,
// for the panel's layout.
wxSizer* paletteBox(const Palette::Palette& palette, wxPanel* panel, const State::State& state,
                    const SymbolChosen& chosen);

// Adds one button per symbol to the panel, in rows of two inside the box "Symbol palette", and
// sets the panel's layout; what the panel held stays.
void reallyBuildVisiblePalette(const Palette::Palette& palette, wxPanel* panel,
                               const State::State& state, const SymbolChosen& chosen);

// A button labelled with the symbol's name (also its tool tip) showing the symbol's picture; a
// click, or the left button released over it, runs chosen; the right button released over it
// offers the symbol's removal.
wxButton* drawNodeButton(wxPanel* panel, const State::State& state, const SymbolChosen& chosen,
                         const Palette::Symbol& symbol);

// The picture on a symbol button: the shape and ports drawn at 40 pixels per inch, centred.
wxBitmap symbolBitmap(const Palette::Symbol& symbol);

// A mouse event of the button of the named symbol.
void mouseSymbol(wxMouseEvent& event, const std::string& name, const SymbolChosen& chosen,
                 const State::State& state);

// The popup of a symbol button: "Remove symbol", or nothing for "interface".
std::vector<PopupItem> symbolPopupItems(const std::string& name, const State::State& state);
// Shows that popup on the main frame.
void removeSymbolUI(const std::string& name, const State::State& state);

// Removes the first symbol of that name from the palette as one undoable step, after the user
// confirms; refused for "interface" and while any agent would be left without its symbol. The
// panel is rebuilt once the current event has been handled.
void removeSymbol(const std::string& name, const State::State& state);

// The list cut into consecutive rows of n (n >= 1); the last row holds what is left.
template <class T>
std::vector<std::vector<T>> list2Table(std::size_t n, const std::vector<T>& xs) {
    std::vector<std::vector<T>> rows;
    for (std::size_t i = 0; i < xs.size(); i += n)
        rows.emplace_back(xs.begin() + i, xs.begin() + std::min(xs.size(), i + n));
    return rows;
}

}  // namespace CommonUI
