// Rules and nets drawn with the mouse on the three canvases.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

TEST(Editing, RuleFromAddNewRuleWithItsMapping) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, false));
    editor.focus();
    Picture tree = desktop.settled(editor.screenRect(layout::rulesTree));
    editor.click(layout::addRule);
    ASSERT_TRUE(desktop.waitChange(tree));
    drawWireRule(editor);
    EXPECT_GT(inkIn(editor.settledCanvas(Canvas::Lhs)), 500);
    EXPECT_GT(inkIn(editor.settledCanvas(Canvas::Rhs)), 200);
    EXPECT_EQ(inkIn(editor.settledCanvas(Canvas::Net)), 0);
    EXPECT_EQ(editor.title(), "Ravelles - untitled (modified)");
}

TEST(Editing, MainNetWithActivePairs) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, true));
    drawChain(editor, 2);
    EXPECT_GT(inkIn(editor.settledCanvas(Canvas::Net)), 500);
    EXPECT_EQ(inkIn(editor.settledCanvas(Canvas::Lhs)), 0);
}

}  // namespace
}  // namespace e2e
