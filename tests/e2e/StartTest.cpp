// The editor as it starts, on a desktop with a window manager and on a bare display: its
// window, its title, its silence on standard output.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

class Start : public testing::TestWithParam<WindowManager> {};

TEST_P(Start, ShowsUntitledWindowAndPrintsNothing) {
    Desktop desktop(GetParam());
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    EXPECT_EQ(editor.title(), "Ravelles - untitled");
    // The client area is 900 by 600 pixels; menu bar and status bar come on top.
    EXPECT_EQ(editor.frame().rect.w, 900);
    EXPECT_GT(editor.frame().rect.h, 600);
    // The three canvases are white, empty and where the layout puts them.
    EXPECT_GT(editor.canvas(Canvas::Lhs).w, 200);
    EXPECT_GT(editor.canvas(Canvas::Rhs).w, 200);
    EXPECT_GT(editor.canvas(Canvas::Net).w, 600);
    EXPECT_LT(editor.canvas(Canvas::Lhs).x, editor.canvas(Canvas::Rhs).x);
    EXPECT_LT(editor.canvas(Canvas::Lhs).y, editor.canvas(Canvas::Net).y);
    for (Canvas c : {Canvas::Net, Canvas::Lhs, Canvas::Rhs})
        EXPECT_EQ(inkIn(editor.settledCanvas(c)), 0);
    if (GetParam() == WindowManager::Openbox) editor.gallery(editor.frame(), "main-window.png");
    EXPECT_EQ(editor.output(), "");
    EXPECT_TRUE(editor.running());
}

INSTANTIATE_TEST_SUITE_P(Desktops, Start,
                         testing::Values(WindowManager::Openbox, WindowManager::Bare),
                         [](const testing::TestParamInfo<WindowManager>& info) {
                             return info.param == WindowManager::Openbox ? "Openbox" : "Bare";
                         });

}  // namespace
}  // namespace e2e
