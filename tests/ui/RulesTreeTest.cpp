// The rules tree and its buttons: adding, choosing, renaming and removing rules, the popups of
// the root and of a rule, and the refill from a new rule list.
#include <wx/textctrl.h>

#include "Common.h"
#include "CommonUIRules.h"
#include "CommonUIRulesTree.h"
#include "Editor.h"
#include "KeyedPopupAnswer.h"

namespace {

using uitest::text;

// Throws a RuntimeError while the state holds no tree, so the editor has to have built its window
// first.
wxTreeCtrl* treeOf(const uitest::Editor& editor) {
    return State::getTree(editor.state);
}

// Collects the root's direct children in the order shown. The ids hold only as long as their items
// live, so the tests collect them anew after a change instead of keeping the list.
std::vector<wxTreeItemId> ruleItems(wxTreeCtrl* tree) {
    std::vector<wxTreeItemId> items;
    // The walk's position is kept in the cookie, so GetFirstChild and each GetNextChild must be
    // handed the same variable.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk();
         i = tree->GetNextChild(tree->GetRootItem(), cookie))
        items.push_back(i);
    return items;
}

// Reads what the tree shows, which is not the rule's whole name when that name is too long to
// show.
std::vector<std::string> labels(wxTreeCtrl* tree) {
    std::vector<std::string> result;
    for (const wxTreeItemId& i : ruleItems(tree)) result.push_back(text(tree->GetItemText(i)));
    return result;
}

// Finds the first rule item whose shown label matches exactly. The root is not searched, and with
// no match the id returned is invalid, so IsOk() is false on it.
wxTreeItemId itemOf(wxTreeCtrl* tree, const std::string& name) {
    for (const wxTreeItemId& i : ruleItems(tree))
        if (text(tree->GetItemText(i)) == name) return i;
    return {};
}

// Takes the names from the document, not from the tree. Comparing them with labels() shows that
// the two are still in step after an edit.
std::vector<std::string> ruleNames(const uitest::Editor& editor) {
    return INRules::rulesNames(editor.document().docRules);
}

// Reads the first item of the second menu. GetItemLabel keeps the tab and the accelerator, which
// is why the expected texts end in "\tCtrl+Z".
std::string undoText(const uitest::Editor& editor) {
    return text(editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabel());
}

// Counts the recorded edits. The tests that expect 1 have added a single rule before, so any
// further step would come from the action under test.
std::size_t undoSteps(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

void addRule(uitest::Editor& editor) {
    uitest::click(uitest::findButton(editor.frame, "Add new rule"));
}

// Edits the item's label in place as a user does: the edit starts, the text is typed over and
// the edit ends with Enter (accepted) or Escape (cancelled).
void editLabel(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& typed,
               bool accept = true) {
    // EditLabel gives null when the start of the edit is vetoed. The ASSERT then leaves only this
    // helper; the calling test runs on with the failure recorded.
    wxTextCtrl* edit = tree->EditLabel(item);
    ASSERT_NE(edit, nullptr);
    // The text has to be valid UTF-8, as FromUTF8 turns malformed bytes into an empty string.
    edit->SetValue(wxString::FromUTF8(typed));
    // The second argument means "discard the changes", so acceptance is passed negated.
    tree->EndEditLabel(item, !accept);
    uitest::pump();
}

// Hands the event straight to the tree's handlers without moving the mouse. ProcessEvent returns
// when they are done, so a popup or dialog they open has been answered by then, and its answer
// must be set up before the call.
void rightClick(wxTreeCtrl* tree, const wxTreeItemId& item) {
    wxTreeEvent event(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}

// Keeps the labels in menu order and drops the actions, which cannot be compared.
std::vector<std::string> popupLabels(const std::vector<CommonUI::PopupItem>& items) {
    std::vector<std::string> result;
    for (const auto& i : items) result.push_back(i.label);
    return result;
}

// Runs the first item with this label and stops there. A label that is not found is recorded as a
// failure without ending the test, so the checks that follow still run.
void runPopupItem(const std::vector<CommonUI::PopupItem>& items, const std::string& label) {
    for (const auto& i : items)
        if (i.label == label) return i.action();
    ADD_FAILURE() << "no popup item " << label;
}

}  // namespace

// A new editor starts with "Rule 1", so the button yields "Rule 2". The test follows that one
// addition through the tree, the document, the active rule, the undo menu and the window title.
TEST(RulesTree, AddNewRuleButtonAddsTheNextRuleAndMakesItActive) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(ruleNames(editor), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(tree->GetSelection(), itemOf(tree, "Rule 2"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");
    EXPECT_EQ(undoText(editor), "Undo add rule <<Rule 2>>\tCtrl+Z");
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled (modified)");
    // A new rule goes to the back of the list, with both sides empty and no mapping between them.
    const INRule::INRule& added = editor.document().docRules.list().back();
    EXPECT_TRUE(Network::isEmpty(added.ruleLHS));
    EXPECT_TRUE(Network::isEmpty(added.ruleRHS));
    EXPECT_TRUE(added.ruleMaps.empty());
}

// With rules 1, 2 and 3, removing 2 makes the next addition "Rule 2" again and not "Rule 4". The
// name is reused but the place is not: the new rule stands last, giving 1, 3, 2.
TEST(RulesTree, AddingAfterARemovalTakesTheFreedName) {
    uitest::Editor editor;
    addRule(editor);
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    // wxTEST_DIALOG runs its first argument and answers the dialogs raised meanwhile with the
    // expectations after it, in order. An expected dialog that does not appear fails the test.
    wxTEST_DIALOG(CommonUI::removeRuleItem({}, editor.state, "Rule 2", itemOf(tree, "Rule 2")),
                  uitest::ExpectMessage(wxID_YES, "Rule deletion"));
    addRule(editor);
    EXPECT_EQ(ruleNames(editor), (std::vector<std::string>{"Rule 1", "Rule 3", "Rule 2"}));
    EXPECT_EQ(labels(tree), ruleNames(editor));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");
}

// Choosing an item is what makes its rule active. The root stands for no rule, so choosing it
// keeps the rule that was active before.
TEST(RulesTree, SelectingARuleMakesItActiveAndTheRootChangesNothing) {
    uitest::Editor editor;
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    tree->SelectItem(itemOf(tree, "Rule 1"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    tree->SelectItem(tree->GetRootItem());
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    // Choosing the root must not leave a busy cursor behind.
    EXPECT_FALSE(wxIsBusy());
    tree->SelectItem(itemOf(tree, "Rule 2"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");
    EXPECT_EQ(undoSteps(editor), 1u);  // choosing is no edit
}

// The refusal shows as a null edit control. The same call on "Rule 1" then succeeds, which proves
// that labels in this tree can be edited and that only the root is refused here.
TEST(RulesTree, TheRootsLabelCannotBeEdited) {
    uitest::Editor editor;
    wxTreeCtrl* tree = treeOf(editor);
    EXPECT_EQ(tree->EditLabel(tree->GetRootItem()), nullptr);
    ASSERT_NE(tree->EditLabel(itemOf(tree, "Rule 1")), nullptr);
    // Cancels the edit just opened, so that none is still running when the editor goes away.
    tree->EndEditLabel(itemOf(tree, "Rule 1"), true);
    uitest::pump();
}

// The root is known by its label: a rule named "Rules" is taken for it.
TEST(RulesTree, ARuleNamedRulesIsTakenForTheRoot) {
    uitest::Editor editor;
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    editLabel(tree, itemOf(tree, "Rule 2"), "Rules");
    ASSERT_EQ(ruleNames(editor), (std::vector<std::string>{"Rule 1", "Rules"}));
    // The item is picked by its place: the renamed rule was added last and a rename does not move
    // it.
    const wxTreeItemId named = ruleItems(tree).back();
    // The rename leaves its item selected. Moving to "Rule 1" first makes the next SelectItem a
    // real change, so the active rule staying "Rule 1" shows that the change was ignored.
    tree->SelectItem(itemOf(tree, "Rule 1"));
    tree->SelectItem(named);
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    EXPECT_EQ(tree->EditLabel(named), nullptr);
    EXPECT_EQ(popupLabels(CommonUI::treePopupItems({}, tree, named, editor.state)),
              (std::vector<std::string>{"Add new rule", "Create new Interaction Net rule"}));
}

// The name of a rule is also held by the active rule, the active canvas and the selection. A
// rename has to replace it in all of them, or they would point to a rule that no longer exists.
TEST(RulesTree, RenamingTheActiveRuleTakesTheCanvasAndSelectionAlong) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    wxTreeCtrl* tree = treeOf(editor);
    auto lhs = Network::empty().withNode(1, Network::constructNode("a", {1, 1}, true, "x", {}));
    // One update stores the left side and then selects node 1 in it. The order matters: the
    // selection refers to a node that the document holds by then.
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& d) {
            auto withNode = Document::setSelNetwork(lhs, Document::LHS{"Rule 1"}, d);
            return Document::setSelection(
                Document::NodeSelection{Document::LHS{"Rule 1"}, 1, std::nullopt}, withNode);
        },
        editor.store());
    // Set before the rename, so that the canvas carries the old name and has something to be
    // updated.
    State::setActiveCanvas(Document::LHS{"Rule 1"}, editor.state);
    editLabel(tree, itemOf(tree, "Rule 1"), "beta");
    EXPECT_EQ(labels(tree), std::vector<std::string>{"beta"});
    EXPECT_EQ(ruleNames(editor), std::vector<std::string>{"beta"});
    EXPECT_EQ(State::getActiveRule(editor.state), "beta");
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::LHS{"beta"}});
    // Only the rule's name changes inside the selection; the side and the node number 1 stay.
    EXPECT_EQ(editor.document().docSelection,
              Document::Selection(Document::NodeSelection{Document::LHS{"beta"}, 1, std::nullopt}));
    EXPECT_EQ(editor.document().docRules.list().front().ruleLHS, lhs);
    EXPECT_EQ(undoText(editor), "Undo change rule name\tCtrl+Z");
}

// "Rule 2" is active because it was added last. Renaming "Rule 1" moves both the active rule and
// the tree selection to it, while its place in the list stays the first.
TEST(RulesTree, RenamingAnotherRuleMakesItActiveAndSelected) {
    uitest::Editor editor;
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    ASSERT_EQ(State::getActiveRule(editor.state), "Rule 2");
    editLabel(tree, itemOf(tree, "Rule 1"), "first");
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"first", "Rule 2"}));
    EXPECT_EQ(ruleNames(editor), labels(tree));
    EXPECT_EQ(State::getActiveRule(editor.state), "first");
    EXPECT_EQ(tree->GetSelection(), itemOf(tree, "first"));
}

// Each case tries to rename "Rule 1" and must leave tree, document, undo history and active rule
// as they were. A cancelled edit and the unchanged name pass in silence; a name in use and one
// with characters that cannot be stored bring a warning.
TEST(RulesTree, RenamesThatChangeNothing) {
    uitest::Editor editor;
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    const std::string clash =
        "Already exists one rule with name \"Rule 2\".\n Please choose a different identifier.";
    const std::string unstorable =
        "The name holds characters that cannot be stored.\n Please choose a different "
        "identifier.";
    struct Case {
        std::string typed;
        bool accept;
        std::string warning;  // none when empty
    };
    // The last two names hold U+0001 and U+FFFE, written as UTF-8 bytes. The hex escape \x01 ends
    // at the "n" of "name", which is no hex digit.
    for (const Case& c :
         {Case{"renamed", false, ""}, Case{"Rule 1", true, ""}, Case{"Rule 2", true, clash},
          Case{"bad\x01name", true, unstorable}, Case{"bad\xef\xbf\xbe", true, unstorable}}) {
        SCOPED_TRACE(c.typed);
        // A copy, not a reference, so that the comparison below is with the document as it was
        // before the edit.
        const auto before = editor.document();
        // The two branches need different guards: a silent case must raise no dialog at all, while
        // a warned one must raise exactly the expected text.
        if (c.warning.empty()) {
            uitest::NoDialogExpected noDialog;
            editLabel(tree, itemOf(tree, "Rule 1"), c.typed, c.accept);
        } else {
            wxTEST_DIALOG(editLabel(tree, itemOf(tree, "Rule 1"), c.typed, c.accept),
                          uitest::ExpectMessage(wxID_OK, "Warning", c.warning));
        }
        // A refused label must not stay in the tree: the item shows "Rule 1" again although
        // something else was typed over it.
        EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 2"}));
        EXPECT_EQ(editor.document(), before);
        EXPECT_EQ(undoSteps(editor), 1u);
        // The edited item is not the active one, so a rename that is refused must not activate
        // "Rule 1" as an accepted one would.
        EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");
    }
}

// Calls treePopupItems directly, so no menu opens and the actions run as plain functions. The
// items are built afresh before each use, for the item as it stands then.
TEST(RulesTree, PopupItemsOfTheRootAndOfARule) {
    uitest::Editor editor;
    wxTreeCtrl* tree = treeOf(editor);
    EXPECT_EQ(popupLabels(CommonUI::treePopupItems({}, tree, tree->GetRootItem(), editor.state)),
              (std::vector<std::string>{"Add new rule", "Create new Interaction Net rule"}));
    EXPECT_EQ(popupLabels(CommonUI::treePopupItems({}, tree, itemOf(tree, "Rule 1"), editor.state)),
              (std::vector<std::string>{"Rename rule", "Remove rule"}));

    runPopupItem(CommonUI::treePopupItems({}, tree, tree->GetRootItem(), editor.state),
                 "Add new rule");
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");

    // The items act on the item clicked, not on the selected one.
    runPopupItem(CommonUI::treePopupItems({}, tree, itemOf(tree, "Rule 1"), editor.state),
                 "Rename rule");
    uitest::pump();
    // The action only opens the edit. The test has to type into the control and end the edit
    // itself, and the rename happens at that end.
    ASSERT_NE(tree->GetEditControl(), nullptr);
    tree->GetEditControl()->SetValue("one");
    tree->EndEditLabel(itemOf(tree, "Rule 1"), false);
    uitest::pump();
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"one", "Rule 2"}));

    // Selects the other rule on purpose. If the removal went by the selection, "Rule 2" would be
    // lost instead of "one".
    tree->SelectItem(itemOf(tree, "Rule 2"));
    wxTEST_DIALOG(
        runPopupItem(CommonUI::treePopupItems({}, tree, itemOf(tree, "one"), editor.state),
                     "Remove rule"),
        uitest::ExpectMessage(wxID_YES, "Rule deletion",
                              "Are you sure you want to delete rule \"one\" ?"));
    EXPECT_EQ(labels(tree), std::vector<std::string>{"Rule 2"});
    EXPECT_EQ(ruleNames(editor), std::vector<std::string>{"Rule 2"});
}

// Runs the whole way from the event to the chosen action. The answer object is made before the
// click because the click returns only after the popup has closed, and its scope ends before the
// next answer is set up.
TEST(RulesTree, RightClickShowsThePopupAndRunsTheChosenItem) {
    uitest::Editor editor;
    editor.frame->Raise();
    uitest::pump();
    wxTreeCtrl* tree = treeOf(editor);
    {
        uitest::KeyedPopupAnswer answer(editor.frame, "Add new rule");
        rightClick(tree, tree->GetRootItem());
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_EQ(answer.shown[0],
                  (std::vector<std::string>{"Add new rule", "Create new Interaction Net rule"}));
    }
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    {
        uitest::KeyedPopupAnswer answer(editor.frame, "Remove rule");
        // Two answers are nested here: the popup's choice starts the removal, and the removal asks
        // for confirmation before rightClick returns.
        wxTEST_DIALOG(rightClick(tree, itemOf(tree, "Rule 1")),
                      uitest::ExpectMessage(wxID_YES, "Rule deletion"));
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_EQ(answer.shown[0], (std::vector<std::string>{"Rename rule", "Remove rule"}));
    }
    EXPECT_EQ(labels(tree), std::vector<std::string>{"Rule 2"});
    EXPECT_EQ(ruleNames(editor), std::vector<std::string>{"Rule 2"});
    {
        // Without a label the popup is dismissed. It was shown once, but no action runs, so no
        // dialog appears and the rule stays.
        uitest::KeyedPopupAnswer dismissed(editor.frame, std::nullopt);
        uitest::NoDialogExpected noDialog;
        rightClick(tree, itemOf(tree, "Rule 2"));
        EXPECT_EQ(dismissed.shown.size(), 1u);
    }
    EXPECT_EQ(ruleNames(editor), std::vector<std::string>{"Rule 2"});
}

// Covers the two ways in which a removal ends with nothing removed: the only rule is refused
// outright with an OK box and no question, while with two rules the question is asked and answered
// No.
TEST(RulesTree, TheLastRuleCannotBeRemovedAndNoKeepsARule) {
    uitest::Editor editor;
    wxTreeCtrl* tree = treeOf(editor);
    wxTEST_DIALOG(CommonUI::removeRuleItem({}, editor.state, "Rule 1", itemOf(tree, "Rule 1")),
                  uitest::ExpectMessage(wxID_OK, "Removal forbidden",
                                        "You cannot remove the rule because it is the last one."));
    addRule(editor);
    wxTEST_DIALOG(CommonUI::removeRuleItem({}, editor.state, "Rule 1", itemOf(tree, "Rule 1")),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      // No is the default button, so pressing Enter without reading keeps the
                      // rule.
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxNO_DEFAULT);
                      return wxID_NO;
                  }));
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(ruleNames(editor), labels(tree));
    // The one step is the added rule; neither attempt at removal left a step of its own.
    EXPECT_EQ(undoSteps(editor), 1u);
}

// Puts the active rule, the canvas and the selection all on "Rule 2" before removing it, as each
// of them has to let go of the name. The rule goes over to the last one, the canvas to the main
// net and the selection to none.
TEST(RulesTree, RemovingTheActiveRuleActivatesTheLastOne) {
    uitest::Editor editor;
    addRule(editor);
    addRule(editor);
    wxTreeCtrl* tree = treeOf(editor);
    tree->SelectItem(itemOf(tree, "Rule 2"));
    State::setActiveCanvas(Document::RHS{"Rule 2"}, editor.state);
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) {
            return Document::setSelection(Document::EdgeSelection{Document::RHS{"Rule 2"}, 1}, d);
        },
        editor.store());
    wxTEST_DIALOG(CommonUI::removeRuleItem({}, editor.state, "Rule 2", itemOf(tree, "Rule 2")),
                  uitest::ExpectMessage(wxID_YES, "Rule deletion",
                                        "Are you sure you want to delete rule \"Rule 2\" ?"));
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Rule 1", "Rule 3"}));
    EXPECT_EQ(ruleNames(editor), labels(tree));
    EXPECT_EQ(tree->GetSelection(), itemOf(tree, "Rule 3"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 3");
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});
    EXPECT_EQ(editor.document().docSelection, Document::Selection(Document::NoSelection{}));
    EXPECT_EQ(undoText(editor), "Undo remove rule Rule 2\tCtrl+Z");

    // The last item selected already: its rule is made active all the same.
    tree->SelectItem(itemOf(tree, "Rule 3"));
    // Sets the active rule without touching the tree, so the selection stays on "Rule 3".
    // Selecting it again after the removal is no change and cannot be relied on to activate the
    // rule; the removal has to do that itself.
    State::setActiveRule("Rule 1", editor.state);
    wxTEST_DIALOG(CommonUI::removeRuleItem({}, editor.state, "Rule 1", itemOf(tree, "Rule 1")),
                  uitest::ExpectMessage(wxID_YES, "Rule deletion"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 3");
}

// A refill replaces all items, so "Rule 1" of the new editor is gone, and it ends with the last
// rule selected and active.
TEST(RulesTree, RefillShowsTheNewRulesAndActivatesTheLast) {
    uitest::Editor editor;
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) {
            // Starts from an empty list. addNewEmptyRule returns the extended list and appends, so
            // the result is passed back in on each turn and the order becomes A, B, C.
            INRules::INRules rules;
            for (const char* name : {"A", "B", "C"})
                rules = INRules::addNewEmptyRule(name, {}, {}, {}, rules);
            return Document::setRules(rules, d);
        },
        editor.store());
    CommonUI::reAddRules2Tree({}, editor.state);
    wxTreeCtrl* tree = treeOf(editor);
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(tree->GetSelection(), itemOf(tree, "C"));
    EXPECT_EQ(State::getActiveRule(editor.state), "C");
    uitest::pump();
    // Checked again after the pending events have run, since a late selection event could still
    // move the selection away from the last rule.
    EXPECT_EQ(tree->GetSelection(), itemOf(tree, "C"));
}

// A rule whose name runs to megabytes: its item shows a few thousand characters with an
// ellipsis, choosing it makes the whole-named rule active, an edit that leaves the label as shown
// keeps the name, and a rename replaces it.
TEST(RulesTree, AHugeRuleNameIsShownCutAndActsWhole) {
    uitest::Editor editor;
    const std::string huge(10'000'000, 'r');
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& d) {
            INRules::INRules rules;
            // "B" comes last, so the refill activates it, and choosing the huge rule below is a
            // real change of selection.
            for (const std::string& name : {huge, std::string("B")})
                rules = INRules::addNewEmptyRule(name, {}, {}, {}, rules);
            return Document::setRules(rules, d);
        },
        editor.store());
    CommonUI::reAddRules2Tree({}, editor.state);
    wxTreeCtrl* tree = treeOf(editor);
    // The expected label comes from shownText itself, so the test does not depend on the exact
    // length of the cut.
    EXPECT_EQ(labels(tree), (std::vector<std::string>{Common::shownText(huge), "B"}));
    const wxTreeItemId item = itemOf(tree, Common::shownText(huge));
    ASSERT_TRUE(item.IsOk());
    // The whole name has to be found from the item, since the label alone has lost the rest of it.
    EXPECT_EQ(CommonUI::ruleItemName(tree, item), huge);
    tree->SelectItem(item);
    uitest::pump();
    EXPECT_EQ(State::getActiveRule(editor.state), huge);
    // The typed text equals the label shown, which counts as no change. Taken literally it would
    // replace ten million characters by the cut form.
    editLabel(tree, item, Common::shownText(huge));
    EXPECT_EQ(ruleNames(editor), (std::vector<std::string>{huge, "B"}));
    editLabel(tree, item, "short");
    EXPECT_EQ(ruleNames(editor), (std::vector<std::string>{"short", "B"}));
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"short", "B"}));
    // The id taken before both edits still serves: a rename keeps the item and changes the name
    // that goes with it.
    EXPECT_EQ(CommonUI::ruleItemName(tree, item), "short");
    EXPECT_EQ(State::getActiveRule(editor.state), "short");
}
