// Work kept in files: saved under a name, read back by a new run of the editor, and the saved
// text as the judge of undo and redo.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scenes.h"

namespace e2e {
namespace {

class Files : public testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir = scratchDirectory();
};

// After opening, the "Valid IN system" check runs and reports that it passed.
bool openFile(Editor& editor, const std::string& path) {
    editor.pick(menu::file, menu::open);
    return editor.chooseFile("Open File", path) &&
           editor.answer("Valid IN system: Passed", "Return") &&
           editor.waitTitle("Ravelles - " + path);
}

TEST_F(Files, SaveQuitStartAgainAndOpenGiveTheSameDocument) {
    Desktop desktop;
    const std::string first = dir + "/chain.Ravelles", second = dir + "/again.Ravelles";
    std::string saved;
    {
        Editor editor(desktop);
        ASSERT_TRUE(editor.started());
        ASSERT_NO_FATAL_FAILURE(drawSystem(editor, 2));
        // Ctrl+S on an untitled document asks for a name.
        editor.focus();
        desktop.key("ctrl+s");
        ASSERT_TRUE(editor.chooseFile("Save file", first));
        ASSERT_TRUE(editor.waitTitle("Ravelles - " + first));
        saved = fileText(first);
        for (const char* part :
             {"<![CDATA[A]]>", "<![CDATA[B]]>", "<![CDATA[N]]>", "<![CDATA[Rule 2]]>"})
            EXPECT_NE(saved.find(part), std::string::npos) << part;
        EXPECT_EQ(saved.find("<![CDATA[Rule 1]]>"), std::string::npos);
        // Saved and valid: Exit asks nothing.
        editor.pick(menu::file, menu::exit);
        EXPECT_EQ(editor.waitExit(), 0);
    }
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(openFile(editor, first));
    EXPECT_TRUE(waitFor([&] { return editor.paletteButtons().size() == 4; }))
        << editor.paletteButtons().size() << " palette buttons";
    for (Canvas c : {Canvas::Net, Canvas::Lhs, Canvas::Rhs})
        EXPECT_TRUE(waitFor([&] { return inkIn(editor.settledCanvas(c)) > 100; }));
    ASSERT_TRUE(editor.saveAs(second));
    EXPECT_EQ(fileText(second), saved);
    // The net read back reduces like the one drawn.
    editor.click(layout::reduce);
    EXPECT_TRUE(waitFor([&] { return count(editor.output(), kWireApplied) == 1; }));
}

TEST_F(Files, UndoAndRedoOfAReductionGiveTheSavedTexts) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_NO_FATAL_FAILURE(drawSystem(editor, 1));
    const std::string path = dir + "/net.Ravelles", undone = dir + "/undone.Ravelles";
    ASSERT_TRUE(editor.saveAs(path));
    const std::string before = fileText(path);

    editor.click(layout::reduce);
    ASSERT_TRUE(waitFor([&] { return count(editor.output(), kWireApplied) == 1; }));
    ASSERT_TRUE(editor.waitTitle("Ravelles - " + path + " (modified)"));
    editor.focus();
    desktop.key("ctrl+s");
    ASSERT_TRUE(editor.waitTitle("Ravelles - " + path));
    const std::string after = fileText(path);
    EXPECT_NE(after, before);

    // Undo after the save gives back the document saved first, counted as modified.
    editor.pick(menu::edit, menu::undo);
    ASSERT_TRUE(editor.waitTitle("Ravelles - " + path + " (modified)"));
    ASSERT_TRUE(editor.saveAs(undone));
    EXPECT_EQ(fileText(undone), before);
    editor.focus();
    desktop.key("ctrl+y");
    ASSERT_TRUE(editor.waitTitle("Ravelles - " + undone + " (modified)"));
    desktop.key("ctrl+s");
    ASSERT_TRUE(editor.waitTitle("Ravelles - " + undone));
    EXPECT_EQ(fileText(undone), after);
}

TEST_F(Files, PrintPreviewShowsTheMainNet) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(defineSymbols(editor, true));
    drawChain(editor, 1);
    editor.pick(menu::file, menu::printPreview);
    Window preview = editor.waitDialog("Ravelles preview");
    ASSERT_TRUE(preview.id);
    // The page shows the agents in their fill colour, as the canvas does.
    const Rgb fill{200, 255, 255};
    EXPECT_TRUE(waitFor([&] { return pixelsOf(desktop.grab(preview.rect), fill) > 50; }));
    EXPECT_GT(pixelsOf(editor.settledCanvas(Canvas::Net), fill), 50);
    desktop.requestClose(preview);
    EXPECT_TRUE(editor.waitDialogGone("Ravelles preview"));
    EXPECT_TRUE(editor.running());
}

}  // namespace
}  // namespace e2e
