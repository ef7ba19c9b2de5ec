// The seven menus of the main window, built in the order of the menu bar, and the three items
// whose texts and states the document store's hooks keep in step.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "InfoKind.h"
#include "Operations.h"
#include "PersistentDocument.h"
#include "State.h"

namespace MainMenus {

struct Menus {
    std::vector<std::pair<wxMenu*, std::string>> menus;  // with their titles, in bar order
    wxMenuItem* saveItem = nullptr;
    wxMenuItem* undoItem = nullptr;
    wxMenuItem* redoItem = nullptr;
};

// "&File", "&Edit", "&View", "&Operations", "&Symbols", "&Checks" and "&Help", each complete
// before the next; not yet attached to the frame.
Menus buildMainMenus(wxFrame* frame, const State::State& state,
                     const PersistentDocument::PersistentDocument& handle, wxTextCtrl* logPane,
                     const InfoKind::Infos& infos, const Operations::GraphOps& ops);

}  // namespace MainMenus
