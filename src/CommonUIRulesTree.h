// The rules tree of the main window: its items (the root "Rules" and one item per rule, named
// after it), its refill from the document, the selection that chooses the active rule, renaming
// in place, and its popup menus.
#pragma once

#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "CommonUIPopup.h"
#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// The image index of tree items without an image.
inline constexpr int noImage = -1;

// The root's label; an item of this label counts as the root.
inline constexpr const char* kRulesRoot = "Rules";

// A rule's item: its label shows as much of the rule's name as can be seen (Common::shownText),
// and the item keeps the whole name, which the commands of the tree act on.
wxTreeItemId appendRuleItem(wxTreeCtrl* tree, const wxTreeItemId& root, const std::string& name);
// The whole rule name of the item; the label of an item without one (the root's).
std::string ruleItemName(wxTreeCtrl* tree, const wxTreeItemId& item);

// The root's children become one item per rule, in list order; the last is made the active
// rule and selected (an empty list leaves the active rule as it was).
void addRules2Tree(const InfoKind::Infos& infos, wxTreeCtrl* tree, const wxTreeItemId& root,
                   const State::State& state);
// The same on the tree of the state.
void reAddRules2Tree(const InfoKind::Infos& infos, const State::State& state);
// Selects the root's last child, whose selection makes its rule active.
void updateTreeSelection(const State::State& state);

// The handler of every event of the rules tree.
void onTreeEvent(const InfoKind::Infos& infos, wxTreeCtrl* tree, const State::State& state,
                 wxTreeEvent& event);

// The popup of an item: "Add new rule" and "Create new Interaction Net rule" for the root, "Rename
// rule" and "Remove rule" for a rule; each acts on that item.
std::vector<PopupItem> treePopupItems(const InfoKind::Infos& infos, wxTreeCtrl* tree,
                                      const wxTreeItemId& item, const State::State& state);

// Gives the rule of the item the name newName, unless another rule bears it or it cannot be
// stored (a warning then, and false). The active rule, the active canvas and the selection follow
// the new name; a rule that was not active becomes active and its item selected.
bool renameRuleItem(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& newName,
                    const State::State& state);

}  // namespace CommonUI
