// Leaving the editor: the close box's request, the check before closing and the save question.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

constexpr const char* kCheckFailed = "Valid IN system: Failed";

// A fresh document holds the empty "Rule 1", which is no valid rule: even an unchanged
// document is checked and the user asked before the window closes.
TEST(Quit, UnchangedDocumentClosesAfterTheCheck) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    desktop.requestClose(editor.frame());
    ASSERT_TRUE(editor.answer(kCheckFailed, "Return"));
    EXPECT_EQ(editor.waitExit(), 0);
}

TEST(Quit, ModifiedDocumentAsksAndDontSaveEnds) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(editor.createSymbol("A", "A", kPortsOfA));
    desktop.requestClose(editor.frame());
    ASSERT_TRUE(editor.answer(kCheckFailed, "Return"));
    ASSERT_TRUE(editor.answer("Ravelles", layout::dontSave));
    EXPECT_EQ(editor.waitExit(), 0);
}

TEST(Quit, CancelAtEitherQuestionKeepsTheWork) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(editor.createSymbol("A", "A", kPortsOfA));
    desktop.requestClose(editor.frame());
    ASSERT_TRUE(editor.answer(kCheckFailed, "Escape"));
    desktop.requestClose(editor.frame());
    ASSERT_TRUE(editor.answer(kCheckFailed, "Return"));
    ASSERT_TRUE(editor.answer("Ravelles", layout::saveCancel));
    EXPECT_TRUE(editor.running());
    EXPECT_EQ(editor.title(), "Ravelles - untitled (modified)");
    EXPECT_EQ(editor.paletteButtons().size(), 2u);
}

// New on unsaved work asks the same question; Cancel keeps the work, Don't Save starts afresh.
TEST(Quit, NewAsksBeforeItDropsTheWork) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, true));
    drawChain(editor, 1);
    editor.focus();
    desktop.key("ctrl+n");
    ASSERT_TRUE(editor.answer("Ravelles", layout::saveCancel));
    EXPECT_EQ(editor.title(), "Ravelles - untitled (modified)");
    EXPECT_GT(inkIn(editor.settledCanvas(Canvas::Net)), 500);
    editor.pick(menu::file, menu::newDocument);
    ASSERT_TRUE(editor.answer("Ravelles", layout::dontSave));
    EXPECT_TRUE(editor.waitTitle("Ravelles - untitled"));
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 1; }));
    EXPECT_TRUE(waitFor([&] { return inkIn(editor.settledCanvas(Canvas::Net)) == 0; }));
}

}  // namespace
}  // namespace e2e
