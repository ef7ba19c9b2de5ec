#include "MainMenus.h"

namespace MainMenus {

// For now only the items that the document store's hooks drive; the menus' commands come with
// the document commands.
Menus buildMainMenus(wxFrame*, const State::State&, const PersistentDocument::PersistentDocument&,
                     wxTextCtrl*, const InfoKind::Infos&, const Operations::GraphOps&) {
    Menus result;
    auto* file = new wxMenu(wxMENU_TEAROFF);
    result.saveItem = file->Append(wxID_ANY, "Save\tCtrl+S");
    result.menus.push_back({file, "&File"});

    auto* edit = new wxMenu(wxMENU_TEAROFF);
    // The store's hooks give both items their texts when it is initialised.
    result.undoItem = edit->Append(wxID_ANY, "Undo \tCtrl+Z");
    result.redoItem = edit->Append(wxID_ANY, "Redo \tCtrl+Y");
    result.menus.push_back({edit, "&Edit"});

    for (const char* title : {"&View", "&Operations", "&Symbols", "&Checks", "&Help"})
        result.menus.push_back({new wxMenu(wxMENU_TEAROFF), title});
    return result;
}

}  // namespace MainMenus
