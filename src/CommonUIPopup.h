// Popup menus of the side panels: a list of labelled actions shown at the mouse pointer.
#pragma once

#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

namespace CommonUI {

struct PopupItem {
    std::string label;
    std::function<void()> action;
};

// A tear-off menu of the items, in order, popped up on owner at the mouse pointer; the chosen
// item's action runs while the menu is up, and the menu is gone when this returns. No items,
// no menu.
void popupItems(wxWindow* owner, const std::vector<PopupItem>& items);

}  // namespace CommonUI
