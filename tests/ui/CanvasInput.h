// Mouse and key events for the canvases, built as the toolkit builds them and handed to the
// canvas's own handlers; points in centimetres on the canvas's net. Also the popup-menu answer
// that stands in for the user, and the Edit menu's and title's texts.
#pragma once

#include <wx/menu.h>
#include <wx/scrolwin.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/EditNets.h"
#include "CommonIO.h"
#include "CommonIOUI.h"
#include "Editor.h"
#include "NetworkControl.h"

namespace uitest {

struct Mods {
    bool shift = false;
    bool control = false;
    bool meta = false;
    bool alt = false;
};

// The point in the canvas window's own pixels (the canvas may be scrolled).
inline wxPoint windowPixels(wxScrolledWindow* canvas, const Math::DoublePoint& cm) {
    Math::IntPoint p = CommonIO::logicalToScreenPoint(CommonIO::getScreenPPI(), cm);
    return canvas->CalcScrolledPosition(wxPoint(p.x, p.y));
}

inline void sendMouse(wxScrolledWindow* canvas, wxEventType type, const Math::DoublePoint& cm,
                      const Mods& mods = {}, bool leftHeld = false) {
    wxMouseEvent event(type);
    event.SetPosition(windowPixels(canvas, cm));
    event.SetShiftDown(mods.shift);
    event.SetControlDown(mods.control);
    event.SetMetaDown(mods.meta);
    event.SetAltDown(mods.alt);
    event.SetLeftDown(leftHeld || type == wxEVT_LEFT_DOWN);
    event.SetRightDown(type == wxEVT_RIGHT_DOWN);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    canvas->GetEventHandler()->ProcessEvent(event);
}

inline void press(wxScrolledWindow* canvas, const Math::DoublePoint& cm, const Mods& mods = {}) {
    sendMouse(canvas, wxEVT_LEFT_DOWN, cm, mods);
}
inline void release(wxScrolledWindow* canvas, const Math::DoublePoint& cm, const Mods& mods = {}) {
    sendMouse(canvas, wxEVT_LEFT_UP, cm, mods);
}
inline void dragTo(wxScrolledWindow* canvas, const Math::DoublePoint& cm, const Mods& mods = {}) {
    sendMouse(canvas, wxEVT_MOTION, cm, mods, true);
}
inline void click(wxScrolledWindow* canvas, const Math::DoublePoint& cm, const Mods& mods = {}) {
    press(canvas, cm, mods);
    release(canvas, cm, mods);
}
inline void rightClick(wxScrolledWindow* canvas, const Math::DoublePoint& cm,
                       const Mods& mods = {}) {
    sendMouse(canvas, wxEVT_RIGHT_DOWN, cm, mods);
    sendMouse(canvas, wxEVT_RIGHT_UP, cm, mods);
}

// A character event with that key code; false when the canvas let the toolkit have it.
inline bool key(wxScrolledWindow* canvas, int code, const Mods& mods = {}) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    event.m_uniChar = code < WXK_START ? code : 0;
    event.SetShiftDown(mods.shift);
    event.SetControlDown(mods.control);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    canvas->GetEventHandler()->ProcessEvent(event);
    return !event.GetSkipped();
}

// One entry of a popup menu as it was offered.
struct MenuEntry {
    std::string text;  // empty for a separator
    bool enabled = true;
    bool radio = false;
    bool checked = false;
    bool operator==(const MenuEntry&) const = default;
};

inline std::vector<MenuEntry> entriesOf(const wxMenu& menu) {
    std::vector<MenuEntry> entries;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            entries.push_back({});
            continue;
        }
        entries.push_back({item->GetItemLabel().utf8_string(), item->IsEnabled(), item->IsRadio(),
                           item->IsCheckable() && item->IsChecked()});
    }
    return entries;
}

// Answers every popup menu: records what it offered and chooses the item that choose names
// (by its text; "" chooses nothing).
struct PopupAnswer {
    std::vector<std::vector<MenuEntry>> offered;
    std::function<std::string(const std::vector<MenuEntry>&)> choose = [](const auto&) {
        return std::string();
    };

    void install(const State::State& state) {
        State::setPopupMenu(
            [this](wxWindow*, wxMenu& menu, const wxPoint&) {
                offered.push_back(entriesOf(menu));
                std::string text = choose(offered.back());
                if (text.empty()) return static_cast<int>(wxID_NONE);
                int id = menu.FindItem(wxString::FromUTF8(text));
                return id == wxNOT_FOUND ? static_cast<int>(wxID_NONE) : id;
            },
            state);
    }
    // Chooses this item in the next menus.
    void always(const std::string& text) {
        choose = [text](const auto&) { return text; };
    }
};

inline std::string undoLabel(const Editor& editor) {
    return editor.frame->GetMenuBar()
        ->GetMenu(1)
        ->FindItemByPosition(0)
        ->GetItemLabel()
        .utf8_string();
}

inline std::string title(const Editor& editor) {
    return editor.frame->GetTitle().utf8_string();
}

// The rule the editor starts with; the tests' documents keep it.
inline const std::string kRule = "Rule 1";

// The document afresh (no history, not modified), its rule active, new nodes of "agent".
inline void load(Editor& editor, const Document::Document& doc) {
    PersistentDocument::resetDocument(std::nullopt, doc, editor.store());
    State::setActiveRule(kRule, editor.state);
    State::setCurrentShape("agent", editor.state);
}

// The same net on the main canvas and on both rule sides.
inline void loadEverywhere(Editor& editor, const editnets::Net& net,
                           const INRule::Mapping& mapping = {}) {
    load(editor, editnets::document(net, net, net, mapping, kRule));
}

inline editnets::Net netOn(const Editor& editor, const Document::ActiveCanvas& canvas) {
    return NetworkControl::netOf(editor.document(), canvas);
}

// The three canvases with the active canvas each stands for.
struct CanvasOf {
    const char* name;
    wxScrolledWindow* window;
    Document::ActiveCanvas canvas;
};
inline std::vector<CanvasOf> canvases(const Editor& editor, const std::string& rule) {
    return {{"main", State::getCanvas(editor.state), Document::Net{}},
            {"LHS", State::getLHSCanvas(editor.state), Document::LHS{rule}},
            {"RHS", State::getRHSCanvas(editor.state), Document::RHS{rule}}};
}

}  // namespace uitest
