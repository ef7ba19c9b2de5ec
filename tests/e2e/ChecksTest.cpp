// The Checks menu over the open document: the report in the log pane and the dialog.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

// The log pane under the editor, where the reports go.
const Rect kLogPane{8, 535, 884, 80};

TEST(Checks, ReportOfAnInvalidSystemInTheLogPane) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, false));
    // A rule whose right-hand side lacks the interface of its left-hand side.
    drawPairLhs(editor);
    const Picture emptyLog = desktop.settled(editor.screenRect(kLogPane));
    editor.pick(menu::checks, menu::validInSystem);
    ASSERT_TRUE(editor.answer("Valid IN system: Failed", "Return"));
    EXPECT_TRUE(desktop.waitChange(emptyLog));
    EXPECT_GT(inkIn(desktop.settled(editor.screenRect(kLogPane))), 200);
    editor.gallery(editor.frame(), "check-report.png");
}

TEST(Checks, TheWireRulePasses) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_NO_FATAL_FAILURE(drawSystem(editor, 1));
    editor.pick(menu::checks, menu::validInSystem);
    EXPECT_TRUE(editor.answer("Valid IN system: Passed", "Return"));
}

}  // namespace
}  // namespace e2e
