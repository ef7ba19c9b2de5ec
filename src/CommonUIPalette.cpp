#include "CommonUIPalette.h"

#include <wx/window.h>

#include "SpecialSymbols.h"

namespace CommonUI {

void setInterfacePalette(const InfoKind::Infos&, const State::State& state) {
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& doc) {
            return Document::setPalette(Palette::Palette({SpecialSymbols::interfaceSymbol()}), doc);
        },
        State::getDocument(state));
    State::setCurrentShape(SpecialSymbols::interfaceSymbol().name, state);
    buildVisiblePalette(state);
}

// The symbol buttons come with the palette panel's own commands; until then the panel is only
// emptied.
void buildVisiblePalette(const State::State& state) {
    wxPanel* panel = State::getPalettePanel(state);
    panel->DestroyChildren();
    panel->Layout();
}

}  // namespace CommonUI
