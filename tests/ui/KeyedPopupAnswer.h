// Answers the popup menus that a window shows while this lives: it records each menu's item
// labels and picks the item of the given label with the keyboard, as a user would (no label,
// or one the menu lacks: Escape).
#pragma once

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

namespace uitest {

class KeyedPopupAnswer {
  public:
    KeyedPopupAnswer(wxWindow* owner, std::optional<std::string> choice)
        : owner_(owner), choice_(std::move(choice)) {
        owner_->Bind(wxEVT_MENU_OPEN, &KeyedPopupAnswer::onOpen, this);
    }
    ~KeyedPopupAnswer() { owner_->Unbind(wxEVT_MENU_OPEN, &KeyedPopupAnswer::onOpen, this); }
    KeyedPopupAnswer(const KeyedPopupAnswer&) = delete;
    KeyedPopupAnswer& operator=(const KeyedPopupAnswer&) = delete;

    // The labels of every menu shown so far, one list per menu.
    std::vector<std::vector<std::string>> shown;

  private:
    void onOpen(wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (!menu) return;
        std::vector<std::string> labels;
        for (wxMenuItem* item : menu->GetMenuItems())
            labels.push_back(item->GetItemLabelText().utf8_string());
        shown.push_back(labels);
        int steps = 0;
        for (std::size_t i = 0; choice_ && i < labels.size(); ++i)
            if (labels[i] == *choice_) steps = static_cast<int>(i) + 1;
        // The keys go once the menu has the keyboard.
        owner_->CallAfter([steps] {
            wxUIActionSimulator sim;
            if (steps == 0) {
                sim.Char(WXK_ESCAPE);
                return;
            }
            for (int i = 0; i < steps; ++i) sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
    }

    wxWindow* owner_;
    std::optional<std::string> choice_;
};

}  // namespace uitest
