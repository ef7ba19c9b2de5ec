/*
 * Shows the context menus of a node, a control point, an edge and the empty canvas. Each public
 * function describes its menu as a list of entries and passes it to show, which builds the wxMenu,
 * pops it up through the function kept in the state and turns the returned id back into an entry.
 * The command runs before show returns, so entries may refer to the caller's arguments.
 */
#include "ContextMenu.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "INReductionUI.h"
#include "NetworkControlUI.h"
#include "SafetyNetUI.h"

namespace ContextMenu {

namespace {

enum class Kind { Item, Radio, Separator };

// flag: enabled for an item, checked for a radio item. A guarded command runs inside the safety
// net; an unguarded one brings its own.
struct Entry {
    Kind kind = Kind::Item;
    std::string text;
    bool flag = true;
    std::function<void()> command;
    bool guarded = true;
};

// guarded is left out of the list and so keeps its default, true; a caller wanting otherwise
// changes the entry afterwards.
Entry item(std::string text, std::function<void()> command, bool enabled = true) {
    return {Kind::Item, std::move(text), enabled, std::move(command)};
}
Entry radio(std::string text, bool checked, std::function<void()> command) {
    return {Kind::Radio, std::move(text), checked, std::move(command)};
}
// The empty command is never called, because show returns before running a separator.
Entry separator() {
    return {Kind::Separator, {}, true, {}};
}

// Builds the menu, pops it up at the pointer and runs the chosen enabled item's command once
// the menu has closed; the menu goes when this returns.
void show(wxFrame* frame, const State::State& state, const std::vector<Entry>& entries) {
    wxMenu menu;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The id encodes the position in the list. A separator uses up a position too, so in the
        // node menu Delete is entry 4 with the id wxID_HIGHEST + 5, which the subtraction below
        // turns back into 4.
        const int id = wxID_HIGHEST + 1 + static_cast<int>(i);
        const wxString text = wxString::FromUTF8(e.text);
        if (e.kind == Kind::Separator) {
            menu.AppendSeparator();
        } else if (e.kind == Kind::Radio) {
            menu.AppendRadioItem(id, text);
            // Only the checked entry is set: neighbouring radio items form one group, and checking
            // one clears the others.
            if (e.flag) menu.Check(id, true);
        } else {
            menu.Append(id, text);
            menu.Enable(id, e.flag);
        }
    }
    const int chosen =
        State::getPopupMenu(state)(frame, menu, frame->ScreenToClient(wxGetMousePosition()));
    const int index = chosen - wxID_HIGHEST - 1;
    // Closing the menu without a choice gives an id below the range, such as wxID_NONE, and so a
    // negative index.
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    const Entry& e = entries[static_cast<std::size_t>(index)];
    // Asks the menu itself whether the item is enabled, so a disabled entry does not run even if
    // the popup function returns its id.
    if (e.kind == Kind::Separator || !menu.IsEnabled(chosen)) return;
    if (e.guarded)
        SafetyNet::safetyNet(frame, e.command);
    else
        e.command();
}

}  // namespace

// The number serves only to find which label position is checked at the start. The commands are
// not given it and work from the state.
void node(int node, wxFrame* frame, const State::State& state) {
    Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
    const bool above = Network::getNameAbove(
        Network::getNode(node, Document::selectNetwork(doc, State::getActiveCanvas(state))));
    show(frame, state,
         {radio("Label above (up arrow)", above,
                [=] { NetworkControl::changeNamePosition(true, state); }),
          radio("Label below (down arrow)", !above,
                [=] { NetworkControl::changeNamePosition(false, state); }),
          item("Rename (r)", [=] { NetworkControl::renameNode(frame, state); }), separator(),
          item("Delete (Del)", [=] { NetworkControl::deleteSelection(state); })});
}

void via(wxFrame* frame, const State::State& state) {
    show(frame, state,
         {item("Delete control point (Del)", [=] { NetworkControl::deleteSelection(state); })});
}

void edge(const InfoKind::Infos& infos, wxFrame* frame, const Math::DoublePoint& p,
          const State::State& state, bool activePair) {
    // infos is captured by reference, which holds because the command runs while this call is
    // still active. Without an active pair the item is shown but disabled.
    Entry reduce = item(
        "Reduce active pair", [&infos, state] { INReduction::reduce(infos, state); }, activePair);
    // Must be set before the list below is made, since the list takes a copy of the entry.
    reduce.guarded = false;
    show(frame, state,
         {item("Add control point", [=] { NetworkControl::createVia(p, state); }),
          item("Delete edge (Del)", [=] { NetworkControl::deleteSelection(state); }), reduce});
}

void canvas(const InfoKind::Infos& infos, wxFrame* frame, const Math::DoublePoint& p,
            const State::State& state) {
    // The point is captured by value, so the new node goes where the menu was asked for, not where
    // the pointer is when the item is chosen.
    show(frame, state, {item("Add node (shift-click)", [&infos, p, state] {
             NetworkControl::createNode(infos.node, p, state);
         })});
}

}  // namespace ContextMenu
