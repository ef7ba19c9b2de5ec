// The application state's start values, its failures for unset fields and the active canvas;
// the name of the open document; the window hooks of the document store.
#include <wx/filedlg.h>

#include "Common.h"
#include "Editor.h"
#include "PDDefaults.h"
#include "StateUtil.h"

namespace {

// The text of the failure that the action raises, or "" when it raises none.
template <class F>
std::string failureOf(F&& action) {
    // Only RuntimeError is turned into text. Any other exception passes through and fails the test
    // that called this.
    try {
        action();
    } catch (const Common::RuntimeError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// A new state allows reduction but has none running, and its optional fields are empty.
// findActiveRule answers with nullopt where getActiveRule would throw, so it is the one to ask
// while a rule may be unset.
TEST(State, StartValues) {
    State::State st = State::empty();
    EXPECT_EQ(State::getCurrentShape(st), "circle");
    EXPECT_EQ(State::getActiveCanvas(st), Document::ActiveCanvas{Document::Net{}});
    EXPECT_TRUE(State::getContinueReduction(st));
    EXPECT_FALSE(State::getReducing(st));
    EXPECT_EQ(State::getCloseAfterReduction(st), std::nullopt);
    EXPECT_EQ(State::getDisplayOptions(st), DisplayOptions::standard());
    EXPECT_EQ(State::getDragging(st), std::nullopt);
    EXPECT_EQ(State::getShape1(st), std::nullopt);
    EXPECT_EQ(State::findActiveRule(st), std::nullopt);
    // The store is there but not initialised; the handle stays the same.
    auto handle = State::getDocument(st);
    EXPECT_EQ(State::getDocument(st), handle);
    // Having the handle is not enough: reading the document fails until the store has been
    // initialised.
    EXPECT_EQ(failureOf([&] { PersistentDocument::getDocument(handle); }),
              "PersistentDocument.empty: call initialise before using the persistent document");
}

// Each getter of an unset field throws a message that names the field, so a wrong order of
// construction shows at once instead of as a null pointer later.
TEST(State, UnsetWidgetsFailWithTheirNames) {
    State::State st = State::empty();
    struct Case {
        std::function<void()> get;
        std::string failure;
    };
    // Not all entries are getters. Making a side canvas active without naming a rule needs the
    // active rule and fails for want of it. repaintAll gives the same message as getCanvas, so the
    // main canvas is the first widget it misses.
    const Case cases[] = {
        {[&] { State::getNetworkFrame(st); }, "State.empty: network frame has not been set"},
        {[&] { State::getCanvas(st); }, "State.empty: canvas has not been set"},
        {[&] { State::getLHSCanvas(st); }, "State.empty: canvasLHS has not been set"},
        {[&] { State::getRHSCanvas(st); }, "State.empty: canvasRHS has not been set"},
        {[&] { State::getPalettePanel(st); }, "State.empty: panel has not been set"},
        {[&] { State::getPageSetupDialog(st); }, "State.empty: page setup dialog has not been set"},
        {[&] { State::getOkButton(st); }, "State.empty: Ok button has not been set"},
        {[&] { State::getReduceButton(st); }, "State.empty: Reduce button has not been set"},
        {[&] { State::getTree(st); }, "State.stTree: the rules tree has not been set"},
        {[&] { State::getActiveRule(st); }, "State.stActiveRule: no rule has been made active"},
        {[&] { State::setActiveCanvas(Document::LHS{""}, st); },
         "State.stActiveRule: no rule has been made active"},
        {[&] { StateUtil::repaintAll(st); }, "State.empty: canvas has not been set"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf(c.get), c.failure);
}

// A side canvas without a rule name takes the active rule's: with "Rule 1" active, LHS{""} is
// stored as LHS{"Rule 1"}. The name is filled in when the canvas is set, so the rule has to be
// made active first.
TEST(State, ActiveCanvasFillsInTheActiveRule) {
    State::State st = State::empty();
    State::setActiveCanvas(Document::Net{}, st);  // needs no active rule
    State::setActiveRule("Rule 1", st);
    State::setActiveCanvas(Document::LHS{""}, st);
    EXPECT_EQ(State::getActiveCanvas(st), Document::ActiveCanvas{Document::LHS{"Rule 1"}});
    State::setActiveCanvas(Document::RHS{""}, st);
    EXPECT_EQ(State::getActiveCanvas(st), Document::ActiveCanvas{Document::RHS{"Rule 1"}});
    // A name that is given is stored as it is, without a check that such a rule exists.
    State::setActiveCanvas(Document::LHS{"no such rule"}, st);
    EXPECT_EQ(State::getActiveCanvas(st), Document::ActiveCanvas{Document::LHS{"no such rule"}});
}

TEST(State, FlagsAndOptions) {
    State::State st = State::empty();
    State::stopReduction(st);
    EXPECT_FALSE(State::getContinueReduction(st));
    State::setContinueReduction(true, st);
    EXPECT_TRUE(State::getContinueReduction(st));
    State::setReducing(true, st);
    EXPECT_TRUE(State::getReducing(st));
    // This field has three values. A stored false is an answer and differs from nullopt, which
    // means that none was given, so callers must not test it as a plain bool.
    State::setCloseAfterReduction(false, st);
    EXPECT_EQ(State::getCloseAfterReduction(st), std::optional<bool>(false));
    State::setCloseAfterReduction(std::nullopt, st);
    EXPECT_EQ(State::getCloseAfterReduction(st), std::nullopt);
    // The options are changed through a function from the old value to the new one. One toggle
    // makes node labels shown, so the standard options have them hidden.
    State::changeDisplayOptions(
        [](const DisplayOptions::DP& d) {
            return DisplayOptions::toggle(DisplayOptions::What::NodeLabel, d);
        },
        st);
    EXPECT_TRUE(
        DisplayOptions::isShown(DisplayOptions::What::NodeLabel, State::getDisplayOptions(st)));
    State::setDragging(State::DragState{true, {1.0, 2.0}}, st);
    EXPECT_EQ(State::getDragging(st), (State::DragState{true, {1.0, 2.0}}));
    // Copies the state behind the handle. A copy of the handle would point to the same object, and
    // the comparisons below could not fail.
    const State::St before = *st;
    // Works although no Reduce button has been set, where getReduceButton would throw, and leaves
    // the drag and the continue flag alone.
    State::disableReduce(st);
    EXPECT_EQ(st->stDragging, before.stDragging);
    EXPECT_EQ(st->stContinueReduct, before.stContinueReduct);
}

// The name is the path up to its last dot: "/home/u/net.v2.Ravelles" keeps "net.v2", and "plain",
// having no dot, is returned whole. Without a file name the result is "Untitled".
TEST(StateUtil, NetworkNameDropsTheExtension) {
    uitest::Editor editor;
    EXPECT_EQ(StateUtil::getNetworkName(editor.state), "Untitled");
    struct Case {
        std::string file, name;
    };
    for (const Case& c : {Case{"/home/u/net.v2.Ravelles", "/home/u/net.v2"},
                          Case{"/home/u.d/net", "/home/u"}, Case{"plain", "plain"}}) {
        PersistentDocument::setFileName(editor.store(), c.file);
        EXPECT_EQ(StateUtil::getNetworkName(editor.state), c.name);
    }
}

TEST(PDDefaults, MenuItemsAndTitle) {
    uitest::Editor editor;
    wxMenu menu;
    // The menu owns the item, so the pointer is good until the menu goes out of scope.
    wxMenuItem* item = menu.Append(wxID_ANY, "x");
    // An empty description still leaves the space after "Undo", so the label is "Undo ", then the
    // tab and the accelerator.
    PDDefaults::defaultUpdateUndo(item, false, "");
    EXPECT_EQ(item->GetItemLabel().utf8_string(), "Undo \tCtrl+Z");
    EXPECT_FALSE(item->IsEnabled());
    PDDefaults::defaultUpdateRedo(item, true, "add edge");
    EXPECT_EQ(item->GetItemLabel().utf8_string(), "Redo add edge\tCtrl+Y");
    EXPECT_TRUE(item->IsEnabled());
    // A label is shown as it is: no mnemonic, no second accelerator.
    PDDefaults::defaultUpdateUndo(item, true, "rename R&D\tx");
    // GetItemLabelText strips mnemonics and the accelerator. That "R&D" comes back whole shows
    // that its ampersand was escaped, and the tab in the description has become a space, since a
    // tab would start an accelerator.
    EXPECT_EQ(item->GetItemLabelText().utf8_string(), "Undo rename R&D x");
    PDDefaults::defaultUpdateSave(item, false);
    EXPECT_FALSE(item->IsEnabled());

    PDDefaults::defaultUpdateTitlebar(editor.frame, "Ravelles", "/tmp/a.Ravelles", false);
    EXPECT_EQ(editor.frame->GetTitle().utf8_string(), "Ravelles - /tmp/a.Ravelles");
    // Without a file name the title says "untitled", and unsaved changes add "(modified)".
    PDDefaults::defaultUpdateTitlebar(editor.frame, "Ravelles", std::nullopt, true);
    EXPECT_EQ(editor.frame->GetTitle().utf8_string(), "Ravelles - untitled (modified)");
}

// The dialog has three outcomes and the result keeps them apart: Save gives true, Don't Save gives
// false and Cancel gives nullopt. A caller that took nullopt for false would throw the changes
// away on Cancel.
TEST(PDDefaults, SaveChangesDialogAnswers) {
    uitest::Editor editor;
    struct Case {
        int code;
        std::optional<bool> answer;
    };
    for (const Case& c : {Case{PDDefaults::kSaveAnswer, true},
                          Case{PDDefaults::kDontSaveAnswer, false}, Case{wxID_CANCEL, {}}}) {
        // Starts with a value, so that in the Cancel case nullopt can only come from the dialog's
        // answer.
        std::optional<bool> answer = false;
        wxTEST_DIALOG(answer = PDDefaults::defaultSaveChangesDialog(editor.frame, "Ravelles"),
                      uitest::ExpectDialog<wxDialog>([&](wxDialog* d) {
                          EXPECT_EQ(d->GetTitle().utf8_string(), "Ravelles");
                          EXPECT_NE(uitest::findButton(d, "Don't Save"), nullptr);
                          wxButton* save = uitest::findButton(d, "Save");
                          // Save is the default button, so Enter keeps the changes. The null check
                          // comes first because a dialog without a default item would otherwise
                          // compare equal to a missing button.
                          EXPECT_TRUE(save && d->GetDefaultItem() == save);
                          // Cancel is looked up by its id and not by its label, which the platform
                          // may choose.
                          EXPECT_NE(uitest::findWindow<wxButton>(
                                        d, [](wxButton* b) { return b->GetId() == wxID_CANCEL; }),
                                    nullptr);
                          // The code returned here becomes the dialog's result; no button is
                          // pressed.
                          return c.code;
                      }));
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(PDDefaults, SaveAsDialog) {
    uitest::Editor editor;
    // The wildcard pairs the text shown with the pattern after the bar, and the text repeats the
    // pattern for the user.
    EXPECT_EQ(PDDefaults::wildcard(Constants::extensions()),
              "Ravelles files (.Ravelles)|*.Ravelles");
    // Holds a value beforehand, so the nullopt expected at the end proves that cancelling assigned
    // it.
    std::optional<std::string> chosen = "unchanged";
    wxTEST_DIALOG(chosen = PDDefaults::defaultSaveAsDialog(editor.frame, Constants::extensions(),
                                                           std::string("old.Ravelles")),
                  uitest::ExpectDialog<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(d->GetMessage().utf8_string(), "Save file");
                      EXPECT_EQ(d->GetFilename().utf8_string(), "old.Ravelles");
                      EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
                      EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
                      // The dialog must not change the working directory, or relative paths used
                      // later would point elsewhere.
                      EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(chosen, std::nullopt);
}
