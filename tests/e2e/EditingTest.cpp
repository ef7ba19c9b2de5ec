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

// The wizard builds the left-hand side from two symbols and copies its interface to the right;
// one edge drawn between the copied interface agents makes the wire rule, which reduces.
TEST(Editing, RuleFromTheWizardReduces) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, false));
    editor.focus();
    editor.click(layout::ruleWizard);
    Window wizard = editor.waitDialog("Rule creation wizard");
    ASSERT_TRUE(wizard.id);
    // A in the upper palette, B in the lower one; "just interface nodes" is chosen at start.
    editor.clickIn(wizard, {52, 72});
    editor.clickIn(wizard, {141, 162});
    editor.clickIn(wizard, {52, 335});
    ASSERT_TRUE(editor.waitDialogGone("Rule creation wizard"));
    EXPECT_TRUE(waitFor([&] { return inkIn(editor.settledCanvas(Canvas::Lhs)) > 500; }));
    // The copied interface agents stand side by side at the top of the right-hand side.
    const Picture copied = editor.settledCanvas(Canvas::Rhs);
    ASSERT_GT(inkIn(copied), 50);
    editor.clickCanvas(Canvas::Rhs, {17, 29});
    editor.clickCanvas(Canvas::Rhs, {55, 29}, {"shift"});
    ASSERT_TRUE(desktop.waitChange(copied));
    ASSERT_TRUE(removeRule(editor, 0));
    ASSERT_TRUE(editor.createSymbol("N", "N", kPortsOfN));
    drawChain(editor, 1);
    editor.click(layout::reduce);
    EXPECT_TRUE(waitFor([&] {
        return count(editor.output(), "Rule \"A_B\" will be applied.\n") == 1;
    })) << editor.output();
}

}  // namespace
}  // namespace e2e
