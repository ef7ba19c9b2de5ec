// The main window on a desktop with a window manager: its five sashes at their first places
// and every pane in view, at start, after a maximise and after a resize, the menu bar painted,
// and nothing from the toolkit on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Session.h"

namespace e2e {
namespace {

// The first-pane sizes of the splitters, outer ones first.
struct Sashes {
    int log = 0, editor = 0, side = 0, work = 0, rule = 0;
    bool operator==(const Sashes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sashes& s) {
    return out << "{log " << s.log << ", editor " << s.editor << ", side " << s.side << ", work "
               << s.work << ", rule " << s.rule << "}";
}

constexpr Sashes kFirstPlaces{500, 200, 200, 250, 300};
constexpr int kMargin = 5;  // around the outer splitter
constexpr int kSash = 5;    // the width of a sash
constexpr int kBorder = 1;  // the frame of the log pane and of the "LHS" box
constexpr int kDark = 100;  // a text pixel: every channel below this

// What the panes show, counted from the frame's top left corner.
struct Panes {
    int menuBarHeight = 0;
    int menuBarInk = 0;
    Rect tree, lhs, rhs, net, log;
    bool operator==(const Panes&) const = default;
};

Rect relative(const Rect& r, const Rect& frame) {
    return {r.x - frame.x, r.y - frame.y, r.w, r.h};
}

int darkPixels(const Picture& p) {
    return int(std::count_if(p.pixels.begin(), p.pixels.end(), [](const Rgb& c) {
        return c.r < kDark && c.g < kDark && c.b < kDark;
    }));
}

// The menu bar ends where the outer panel's colour, seen in its left margin, begins.
int menuBarHeight(const Picture& shot) {
    const int x = shot.area.x + 2;
    const Rgb panel = shot.at(x, shot.area.y + shot.area.h / 2);
    for (int y = shot.area.y; y < shot.area.y + shot.area.h; ++y)
        if (shot.at(x, y) == panel) return y - shot.area.y;
    return 0;
}

Panes measure(const Desktop& desktop, const Window& window) {
    const Rect frame = desktop.geometry(window.id);
    const Picture shot = desktop.settled(frame);
    Panes p;
    p.menuBarHeight = menuBarHeight(shot);
    p.menuBarInk = darkPixels(desktop.grab({frame.x, frame.y, frame.w, p.menuBarHeight}));
    const int top = p.menuBarHeight + kMargin;
    auto white = [&](int x, int y) {
        return relative(whiteAround(shot, frame.x + x, frame.y + y), frame);
    };
    const int left = kMargin;
    const int work = left + kFirstPlaces.editor + kSash;
    p.tree = white(left + 180, top + kFirstPlaces.side + kSash + 60);
    p.lhs = white(work + 50, top + 60);
    p.rhs = white(frame.w - 60, top + 60);
    p.net = white(work + 50, top + kFirstPlaces.work + kSash + 20);
    p.log = white(left + 50, frame.h - 30);
    return p;
}

// The toolkit lays the window out anew after the window manager has sized it: the panes once
// two measurements a while apart agree (a squeezed layout stands still too, and is measured).
Panes settledPanes(const Desktop& desktop, const Window& window) {
    Panes last = measure(desktop, window);
    waitFor(
        [&] {
            Panes now = measure(desktop, window);
            const bool same = now == last;
            last = now;
            return same;
        },
        kPatience, 150ms);
    return last;
}

// Where the sashes stand, read from the panes next to them.
Sashes sashes(const Panes& p) {
    const int top = p.menuBarHeight + kMargin;
    const int left = kMargin;
    Sashes s;
    s.log = p.log.y - kBorder - kSash - top;
    s.editor = p.tree.x + p.tree.w - left;
    s.side = p.tree.y - kSash - top;
    s.work = p.net.y - kSash - top;
    s.rule = p.lhs.x + p.lhs.w + kBorder - (left + s.editor + kSash);
    return s;
}

void expectUsable(const Panes& p, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(sashes(p), kFirstPlaces);
    EXPECT_GT(p.menuBarHeight, 10);
    EXPECT_GT(p.menuBarInk, 100) << "the menu bar's labels are not painted";
    for (const Rect& pane : {p.tree, p.lhs, p.rhs, p.net, p.log}) {
        EXPECT_GE(pane.w, 80);
        EXPECT_GE(pane.h, 60);
    }
    // The reduction box stands between the main canvas and the log pane.
    EXPECT_GE(p.log.y - (p.net.y + p.net.h), 100);
}

// The theme's own pictures that the image loaders of the machine may fail to load are the
// desktop's business, not the window's.
bool fromTheDesktop(const std::string& line) {
    return line.find("Could not load a pixbuf") != std::string::npos;
}

void expectNoToolkitMessage(const Editor& editor) {
    std::istringstream errors(editor.errors());
    for (std::string line; std::getline(errors, line);) {
        if (fromTheDesktop(line)) continue;
        for (const char* what : {"Gtk-CRITICAL", "Gtk-WARNING", "drawing failure"})
            EXPECT_EQ(line.find(what), std::string::npos) << line;
    }
}

TEST(WindowManager, SashesAndPanesHoldAtStartAfterMaximiseAndResize) {
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());
    const Window& frame = editor.frame();
    EXPECT_EQ(frame.rect.w, 900);
    const Panes start = settledPanes(desktop, frame);
    expectUsable(start, "at start");
    expectNoToolkitMessage(editor);

    desktop.maximize(frame, true);
    const Rect screen = desktop.screen();
    ASSERT_TRUE(waitFor([&] { return desktop.geometry(frame.id).w == screen.w; }))
        << "the window manager did not maximise the window";
    const Panes maximised = settledPanes(desktop, frame);
    expectUsable(maximised, "maximised");
    // The first panes keep their sizes; the others take the new room.
    EXPECT_GT(maximised.rhs.w, start.rhs.w);
    EXPECT_GT(maximised.net.w, start.net.w);
    EXPECT_GT(maximised.log.h, start.log.h);

    desktop.maximize(frame, false);
    ASSERT_TRUE(waitFor([&] { return desktop.geometry(frame.id).w == 900; }));
    desktop.resize(frame, 1100, 760);
    ASSERT_TRUE(waitFor([&] { return desktop.geometry(frame.id).w == 1100; }));
    const Panes resized = settledPanes(desktop, frame);
    expectUsable(resized, "resized");
    EXPECT_GT(resized.rhs.w, start.rhs.w);
    EXPECT_GT(resized.log.h, start.log.h);
    expectNoToolkitMessage(editor);
}

}  // namespace
}  // namespace e2e
