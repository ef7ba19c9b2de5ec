// The main window's menus for window tests: finding an item by its menu and text, choosing it
// as the menu bar does, and the editor's documents on disk.
#pragma once

#include <unistd.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "Editor.h"

namespace uitest {

inline wxMenu* menuOf(wxFrame* frame, const std::string& title) {
    wxMenuBar* bar = frame->GetMenuBar();
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (text(bar->GetMenuLabel(i)) == title) return bar->GetMenu(i);
    ADD_FAILURE() << "no menu " << title;
    return nullptr;
}

// The item whose text (accelerator included) is label.
inline wxMenuItem* itemOf(wxFrame* frame, const std::string& title, const std::string& label) {
    wxMenu* menu = menuOf(frame, title);
    if (!menu) return nullptr;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (text(item->GetItemLabel()) == label) return item;
    ADD_FAILURE() << "no item " << label << " in " << title;
    return nullptr;
}

// Sends the item's command to the frame, as choosing it does.
inline void choose(wxFrame* frame, const std::string& title, const std::string& label) {
    wxMenuItem* item = itemOf(frame, title, label);
    if (!item) return;
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    event.SetEventObject(frame);
    if (item->IsCheckable()) {
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked());
    }
    frame->ProcessWindowEvent(event);
}

// Sends the command of the item at that position of the menu.
inline void chooseAt(wxFrame* frame, const std::string& title, std::size_t position) {
    wxMenu* menu = menuOf(frame, title);
    if (!menu) return;
    wxCommandEvent event(wxEVT_MENU, menu->FindItemByPosition(position)->GetId());
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

inline void undo(wxFrame* frame) {
    chooseAt(frame, "&Edit", 0);
}
inline void redo(wxFrame* frame) {
    chooseAt(frame, "&Edit", 1);
}

// A fresh folder of this test process.
inline std::string tempPath(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ravelles-menus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The rules tree's items under its root, in order.
inline std::vector<std::string> treeLabels(const State::State& state) {
    wxTreeCtrl* tree = State::getTree(state);
    std::vector<std::string> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk();
         i = tree->GetNextChild(tree->GetRootItem(), cookie))
        labels.push_back(text(tree->GetItemText(i)));
    return labels;
}

// The labels of the palette panel's buttons, in order.
inline std::vector<std::string> paletteButtons(const State::State& state) {
    std::vector<std::string> labels;
    for (wxWindow* child : State::getPalettePanel(state)->GetChildren())
        if (auto* b = dynamic_cast<wxButton*>(child)) labels.push_back(text(b->GetLabel()));
    return labels;
}

// A valid interaction system of the test data.
inline Document::Document goodDocument() {
    DocumentFile::Read read = DocumentFile::fromString(
        CommonIO::strictReadFile(std::string(RAVELLES_TEST_DATA) + "/checks/good.Ravelles"));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.document.value_or(Document::empty());
}

}  // namespace uitest
