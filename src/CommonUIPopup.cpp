/*
 * Shows a list of labelled actions as a menu and runs the one chosen.
 */
#include "CommonUIPopup.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <map>

namespace CommonUI {

void popupItems(wxWindow* owner, const std::vector<PopupItem>& items) {
    if (items.empty()) return;
    wxMenu menu(wxEmptyString, wxMENU_TEAROFF);
    std::map<int, std::function<void()>> actions;
    for (const PopupItem& item : items)
        actions[menu.Append(wxID_ANY, wxString::FromUTF8(item.label))->GetId()] = item.action;
    // Capturing the local map by reference works because PopupMenu returns only after the menu has
    // closed.
    menu.Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        auto found = actions.find(event.GetId());
        if (found != actions.end()) found->second();
    });
    owner->PopupMenu(&menu, owner->ScreenToClient(wxGetMousePosition()));
}

}  // namespace CommonUI
