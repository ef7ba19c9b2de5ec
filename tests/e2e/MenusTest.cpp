// The Edit, View and Help menus as a user meets them.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

// Undo and redo of a new symbol and of a new rule keep the palette panel and the rules tree in
// step with the document.
TEST(Menus, UndoAndRedoKeepPaletteAndTreeInStep) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(editor.createSymbol("A", "A", kPortsOfA));
    const Rect tree = editor.screenRect(layout::rulesTree);
    const Picture oneRule = desktop.settled(tree);
    editor.click(layout::addRule);
    ASSERT_TRUE(desktop.waitChange(oneRule));

    editor.pick(menu::edit, menu::undo);
    EXPECT_TRUE(waitFor([&] { return desktop.grab(tree) == oneRule; }));
    editor.focus();
    desktop.key("ctrl+z");
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 1; }));
    // Back at the state of the start: not modified.
    EXPECT_TRUE(editor.waitTitle("Ravelles - untitled"));

    desktop.key("ctrl+y");
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 2; }));
    EXPECT_TRUE(editor.waitTitle("Ravelles - untitled (modified)"));
    editor.pick(menu::edit, menu::redo);
    // The rule is back; the active rule, and with it the tree's selection, stays "Rule 1".
    EXPECT_TRUE(waitFor([&] { return !(desktop.grab(tree) == oneRule); }));
    EXPECT_GT(inkIn(desktop.settled(tree)), inkIn(oneRule));
}

TEST(Menus, NodeLabelsShowWithoutChangingTheDocument) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, true));
    drawChain(editor, 1);
    const Picture plain = editor.settledCanvas(Canvas::Net);
    editor.pick(menu::view, menu::nodeLabel);
    ASSERT_TRUE(editor.desktop().waitChange(plain));
    EXPECT_GT(inkIn(editor.settledCanvas(Canvas::Net)), inkIn(plain));
    editor.pick(menu::view, menu::nodeLabel);
    EXPECT_TRUE(waitFor([&] { return editor.settledCanvas(Canvas::Net) == plain; }));
    // The switch is no edit: the first Undo takes away the last edge drawn.
    editor.focus();
    desktop.key("ctrl+z");
    EXPECT_TRUE(editor.desktop().waitChange(plain));
    EXPECT_LT(inkIn(editor.settledCanvas(Canvas::Net)), inkIn(plain));
}

TEST(Menus, HelpPageAndAboutBox) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    editor.pick(menu::help, menu::howToUse);
    Window help = editor.waitDialog("Interaction Nets editor help");
    ASSERT_TRUE(help.id);
    // The page read from html/HowToUse.html: black text on white.
    EXPECT_TRUE(waitFor([&] { return pixelsOf(desktop.grab(help.rect), Rgb{0, 0, 0}) > 100; }));
    desktop.requestClose(help);
    EXPECT_TRUE(editor.waitDialogGone("Interaction Nets editor help"));
    editor.pick(menu::help, menu::about);
    EXPECT_TRUE(editor.answer("About Ravelles", "Return"));
    EXPECT_TRUE(editor.running());
    EXPECT_EQ(editor.title(), "Ravelles - untitled");
}

}  // namespace
}  // namespace e2e
