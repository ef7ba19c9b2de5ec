// Symbols defined through the "Create new symbol" dialog, as a user does it.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

TEST(Symbols, TwoNewSymbolsJoinThePalette) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    // The palette starts with one symbol, so the counts below are that one plus those created: 2
    // after A, 3 after B.
    ASSERT_EQ(editor.paletteButtons().size(), 1u);

    ASSERT_TRUE(editor.createSymbol("A", "A", kPortsOfA, "symbol-dialog.png"));
    EXPECT_TRUE(editor.waitTitle("Ravelles - untitled (modified)"));
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 2; }));
    ASSERT_TRUE(editor.createSymbol("B", "B", kPortsOfB));
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 3; }));
    // Two at a row: the third button starts the second row.
    auto buttons = editor.paletteButtons();
    // The waits above only record a failure and go on, so this one must stop the test before
    // buttons[2] is read.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_GT(buttons[2].y, buttons[0].y + buttons[0].h);
    EXPECT_LT(buttons[0].x + buttons[0].w, buttons[1].x);
}

TEST(Symbols, RepeatedNameIsRefusedAndTheDialogStays) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(editor.createSymbol("A", "A", kPortsOfA));
    // The second attempt goes step by step, because it has to halt at the refusal while the symbol
    // dialog is still open.
    editor.focus();
    editor.click(layout::createSymbol);
    Window dialog = editor.waitDialog("Create new symbol");
    ASSERT_TRUE(dialog.id);
    editor.fillField(dialog, layout::symbolNameField, "A");
    editor.clickIn(dialog, layout::symbolOk);
    Window refusal = editor.waitDialog("Repeated symbol name");
    ASSERT_TRUE(refusal.id);
    // The key press names no window, so the refusal needs the focus first for Return to reach it.
    desktop.focus(refusal);
    desktop.key("Return");
    EXPECT_TRUE(editor.waitDialogGone("Repeated symbol name"));
    EXPECT_EQ(desktop.windows(editor.pid(), "Create new symbol").size(), 1u);
    editor.clickIn(dialog, layout::symbolCancel);
    EXPECT_TRUE(editor.waitDialogGone("Create new symbol"));
    // The starting symbol and the first A: the refused one added no button.
    EXPECT_EQ(editor.paletteButtons().size(), 2u);
}

}  // namespace
}  // namespace e2e
