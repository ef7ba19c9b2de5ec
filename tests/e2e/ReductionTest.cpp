// Reducing the main net with the Reduce button: one step, then many until no rule is left.
#include <gtest/gtest.h>

#include "Scenes.h"

namespace e2e {
namespace {

TEST(Reduction, OneStepThenManyUntilNoRuleMatches) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_NO_FATAL_FAILURE(drawSystem(editor, 2));
    const Picture drawn = editor.settledCanvas(Canvas::Net);

    // Random strategy and one step are chosen at start.
    editor.click(layout::reduce);
    // Each applied rule is announced on standard output as it happens.
    ASSERT_TRUE(waitFor([&] { return count(editor.output(), kWireApplied) == 1; }))
        << editor.output();
    // The line comes before the rewritten net is painted, and the pair is first shown chosen:
    // under load the canvas may still show that for a while.
    Picture oneStep = drawn;
    EXPECT_TRUE(waitFor([&] {
        oneStep = editor.settledCanvas(Canvas::Net);
        return inkIn(oneStep) < inkIn(drawn);
    })) << "the pair is still drawn";
    // The step repainted only what it had to: a paint of the whole canvas, which the node
    // label switch makes, shows the same.
    ASSERT_TRUE(
        editor.canvasChanges(Canvas::Net, [&] { editor.pick(menu::view, menu::nodeLabel); }));
    editor.pick(menu::view, menu::nodeLabel);
    EXPECT_TRUE(waitFor([&] { return editor.settledCanvas(Canvas::Net) == oneStep; }))
        << "a whole repaint differs from the step's";

    // Many steps: the second pair goes, then the two N agents meet and no rule matches.
    editor.click(layout::stepsMany);
    editor.click(layout::reduce);
    ASSERT_TRUE(editor.answer("No matching rule", "Return"));
    EXPECT_EQ(count(editor.output(), kWireApplied), 2) << editor.output();
    // A click beside the net takes away the selection of the pair that no rule matches.
    editor.clickCanvas(Canvas::Net, {editor.canvas(Canvas::Net).w - 30, 20});
    const Picture reduced = editor.settledCanvas(Canvas::Net);
    EXPECT_LT(inkIn(reduced), inkIn(oneStep));
    EXPECT_GT(inkIn(reduced), 0);
    editor.gallery(editor.frame(), "reduced-net.png");
    EXPECT_TRUE(editor.running());
}

const std::string kSameApplied = "Rule \"Rule 1\" will be applied.\n";

// A rule that gives back what it takes ("==>" copies the left-hand side to the right), one
// such pair on the main net and a run of many steps started.
void startEndlessRun(Editor& editor) {
    ASSERT_TRUE(defineSymbols(editor, true));
    drawPairLhs(editor);
    ASSERT_TRUE(editor.canvasChanges(Canvas::Rhs, [&] { editor.click(layout::copyNet); }));
    drawChain(editor, 1);
    editor.click(layout::stepsMany);
    editor.click(layout::reduce);
}

// The run goes on until Stop, and the window stays responsive between the steps.
TEST(Reduction, StopEndsARunThatNeverEnds) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_NO_FATAL_FAILURE(startEndlessRun(editor));
    const std::string& applied = kSameApplied;
    ASSERT_TRUE(waitFor([&] { return count(editor.output(), applied) >= 3; }));
    editor.click(layout::stop);
    // The run ends after the step under way; a run never sleeps, so once the editor sleeps the
    // run is over and the count stays.
    ASSERT_TRUE(desktop.waitIdle());
    const int steps = count(editor.output(), applied);
    ASSERT_TRUE(desktop.waitIdle());
    EXPECT_EQ(count(editor.output(), applied), steps);
    // The editor takes input again: one more step by hand.
    editor.click(layout::stepsOne);
    editor.click(layout::reduce);
    EXPECT_TRUE(waitFor([&] { return count(editor.output(), applied) == steps + 1; }));
    EXPECT_TRUE(editor.running());
}

// Closing the window while a run goes on must neither crash nor lose the question about the
// unsaved work.
TEST(Reduction, CloseDuringARun) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    ASSERT_NO_FATAL_FAILURE(startEndlessRun(editor));
    const std::string& applied = kSameApplied;
    ASSERT_TRUE(waitFor([&] { return count(editor.output(), applied) >= 2; }));
    desktop.requestClose(editor.frame());
    // The check passes; the save question holds the run while it is asked.
    Window ask = editor.waitDialog("Ravelles");
    ASSERT_TRUE(ask.id);
    // A run that went on would keep the editor awake.
    ASSERT_TRUE(desktop.waitIdle());
    const int held = count(editor.output(), applied);
    ASSERT_TRUE(desktop.waitIdle());
    EXPECT_EQ(count(editor.output(), applied), held);
    ASSERT_TRUE(editor.answer("Ravelles", layout::dontSave));
    EXPECT_EQ(editor.waitExit(), 0);
    EXPECT_LE(count(editor.output(), applied), held + 1);
}

TEST(Reduction, NothingToBeDoneWithoutActivePairs) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    editor.focus();
    editor.click(layout::reduce);
    ASSERT_TRUE(editor.answer("Nothing to be done", "Return"));
    EXPECT_EQ(editor.title(), "Ravelles - untitled");
    EXPECT_EQ(editor.output(), "");
}

}  // namespace
}  // namespace e2e
