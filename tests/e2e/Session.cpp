/*
 * Starts the editor as a child process, finds its window and canvases on the screen and turns
 * points in them into mouse and key input. The constructor has to finish first, since it measures
 * the rectangles that later clicks are counted from; the window must keep its place and size
 * afterwards. Results are awaited by polling for a title, a changed picture or a dialog that comes
 * or goes. The process id also records how the process ended, and the destructor stops one that
 * still runs.
 */
#include "Session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

// Handed to posix_spawn, so that the editor inherits the test's environment.
extern char** environ;

namespace e2e {

namespace {

// These points are counted from the window's corner; the caller adds the window's place on the
// screen.
const Point& inside(Canvas c) {
    switch (c) {
        case Canvas::Lhs:
            return layout::insideLhs;
        case Canvas::Rhs:
            return layout::insideRhs;
        default:
            return layout::insideNet;
    }
}

}  // namespace

// The file is read afresh at each call, so repeated calls follow the output of an editor that is
// still writing.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string projectRoot() {
    return RAVELLES_SOURCE_DIR;
}

std::string scratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelles-e2e-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why the string is not const. The exception
    // leaves the Editor constructor before any process is started.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

int inkIn(const Picture& p) {
    int n = 0;
    // Adds 1 for each pixel that is not pure white, so the grey edges of smoothed lines count as
    // ink too.
    for (const Rgb& c : p.pixels) n += !(c == Rgb{255, 255, 255});
    return n;
}

int pixelsOf(const Picture& p, Rgb colour) {
    return int(std::count(p.pixels.begin(), p.pixels.end(), colour));
}

// Walks only along the row and the column through the point, so anything drawn across them cuts
// the result short. The starting pixel itself is not tested: the smallest answer is 1 by 1. The
// bounds check comes before the pixel is read.
Rect whiteAround(const Picture& p, int x, int y) {
    auto white = [&](int px, int py) {
        return p.area.contains(px, py) && p.at(px, py) == Rgb{255, 255, 255};
    };
    int left = x, right = x, top = y, bottom = y;
    while (white(left - 1, y)) --left;
    while (white(right + 1, y)) ++right;
    while (white(x, top - 1)) --top;
    while (white(x, bottom + 1)) ++bottom;
    // Both ends belong to the area, hence the + 1: columns 10 to 19 are 10 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Problems are reported with ADD_FAILURE, as the fatal assertions cannot be used in a constructor.
// After an early return started() is false, which each test has to check.
Editor::Editor(Desktop& desktop) : desktop_(desktop), dir_(scratchDirectory()) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files in the scratch directory, where output() and errors() can read it while
    // the editor runs.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir_ + "/stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir_ + "/stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Changes the directory of the child only; the test process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, RAVELLES_SOURCE_DIR);
    char* argv[] = {const_cast<char*>(RAVELLES_BINARY), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    int rc = posix_spawn(&pid, RAVELLES_BINARY, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << RAVELLES_BINARY;
        return;
    }
    // Set only after a successful start, so that the destructor never signals a process that does
    // not exist.
    pid_ = pid;
    desktop_.watch(pid_);
    frame_ = desktop_.waitWindow(pid_, "Ravelles - untitled");
    if (!started()) {
        ADD_FAILURE() << "the main window did not show up; standard error:\n"
                      << fileText(dir_ + "/stderr.txt");
        return;
    }
    // The frame is shown small before it is filled; at the end it gets its client size of
    // 900 by 600 pixels.
    waitFor([&] {
        // Read again each round, because click() and screenRect() add this rectangle's corner to
        // their points.
        frame_.rect = desktop_.geometry(frame_.id);
        return frame_.rect.w == 900;
    });
    // The splitters and sizers place the panes after that: measure the canvases until two
    // measurements a while apart agree and each canvas is a large white area.
    auto measure = [&] {
        std::array<Rect, 3> found;
        // One picture serves all three canvases, so their rectangles belong to the same moment.
        Picture shot = desktop_.settled(frame_.rect);
        for (Canvas c : {Canvas::Net, Canvas::Lhs, Canvas::Rhs}) {
            Point p = inside(c);
            found[int(c)] = whiteAround(shot, frame_.rect.x + p.x, frame_.rect.y + p.y);
        }
        return found;
    };
    // Starts as empty rectangles, which no measurement equals since each is at least 1 by 1. At
    // least two rounds are therefore needed.
    std::array<Rect, 3> last{};
    bool stable = waitFor(
        [&] {
            auto now = measure();
            bool same = now == last;
            last = now;
            return same && std::all_of(now.begin(), now.end(),
                                       [](const Rect& r) { return r.w > 200 && r.h > 100; });
        },
        kPatience, 150ms);
    if (!stable) ADD_FAILURE() << "the main window's canvases do not stand still";
    std::copy(last.begin(), last.end(), canvases_);
}

// The order matters: the picture is taken while the window is still up, then the process is ended,
// and its files are removed last.
Editor::~Editor() {
    // A failed session leaves a picture of the screen behind to look at.
    if (const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        test && test->result()->Failed() && started()) {
        std::string path =
            (std::filesystem::temp_directory_path() /
             (std::string("ravelles-e2e-") + test->test_suite_name() + "." + test->name() + ".png"))
                .string();
        run({"import", "-window", "root", "png:" + path}, true);
        std::cerr << "screen at the failure: " << path << "\n";
    }
    if (pid_ > 0) desktop_.unwatch(pid_);
    if (pid_ > 0 && running()) {
        kill(pid_, SIGTERM);
        if (!waitExit(3s)) {
            // SIGKILL cannot be caught, so the blocking waitpid returns and leaves no zombie
            // behind.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // With an error code remove_all reports file system errors without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string Editor::title() const {
    return desktop_.title(frame_);
}

bool Editor::waitTitle(const std::string& expected, Millis timeout) const {
    return waitFor([&] { return title() == expected; }, timeout, 30ms);
}

std::string Editor::output() const {
    return fileText(dir_ + "/stdout.txt");
}

std::string Editor::errors() const {
    return fileText(dir_ + "/stderr.txt");
}

// Not a mere query: the call that finds the process ended also reaps it, which can happen only
// once. The status is then kept in pid_ as a negative number, and later calls return at the first
// line.
bool Editor::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Exit status 0 becomes -1 and 3 becomes -4; an end by signal 15 counts as 143 and becomes
        // -144. The extra 1 keeps status 0 apart from the 0 of an editor that never started.
        pid_ = -(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) - 1;
        return false;
    }
    return true;
}

std::optional<int> Editor::waitExit(Millis timeout) {
    if (!waitFor([&] { return !running(); }, timeout, 20ms)) return std::nullopt;
    // Undoes the coding of running(): -4 gives 3 again.
    return -pid_ - 1;
}

void Editor::click(Point p, const std::vector<std::string>& modifiers, int button) const {
    desktop_.click(frame_.rect.x + p.x, frame_.rect.y + p.y, button, modifiers);
}

void Editor::clickCanvas(Canvas c, Point p, const std::vector<std::string>& modifiers,
                         int button) const {
    // Canvas rectangles are already in screen coordinates, so the window's corner is not added
    // here.
    const Rect& r = canvases_[int(c)];
    desktop_.click(r.x + p.x, r.y + p.y, button, modifiers);
}

Rect Editor::canvas(Canvas c) const {
    return canvases_[int(c)];
}

Rect Editor::drawingArea(Canvas c) const {
    Rect r = canvases_[int(c)];
    // Leaves 16 pixels for each scroll bar: a canvas of 400 by 300 gives 384 by 284.
    return {r.x, r.y, r.w - 16, r.h - 16};
}

Rect Editor::screenRect(const Rect& r) const {
    return {frame_.rect.x + r.x, frame_.rect.y + r.y, r.w, r.h};
}

bool Editor::canvasChanges(Canvas c, const std::function<void()>& action) const {
    // Must be taken before the action, or a quick repaint would already be in it and no change
    // would be seen.
    Picture before = settledCanvas(c);
    action();
    return desktop_.waitChange(before);
}

// A missing dialog is reported here and returned with id 0, so callers only test the id and add no
// message of their own.
Window Editor::waitDialog(const std::string& title, Millis timeout) const {
    Window w = desktop_.waitWindow(pid_, title, timeout);
    if (!w.id) {
        ADD_FAILURE() << "no window \"" << title << "\"";
        return w;
    }
    // A dialog may be shown before its layout has given it its final size, and the toolkit
    // may replace its window meanwhile: wait until one window stands still.
    Window last{};
    waitFor(
        [&] {
            last = w;
            auto all = desktop_.windows(pid_, title);
            // With no window or two of that title, one is just being replaced: keep the last known
            // one and look again.
            if (all.size() != 1) return false;
            w = all.front();
            return w.id == last.id && w.rect == last.rect;
        },
        kPatience, 80ms);
    // The place is final now; this waits for the contents to be painted, and the picture itself is
    // not needed.
    desktop_.settled(w.rect);
    return w;
}

bool Editor::waitDialogGone(const std::string& title, Millis timeout) const {
    return desktop_.waitGone(pid_, title, timeout);
}

void Editor::clickIn(const Window& dialog, Point p, int button) const {
    desktop_.click(dialog.rect.x + p.x, dialog.rect.y + p.y, button);
}

// The timeout covers only the coming of the dialog; its going has the default patience. A Point
// selects this overload, a string the one that sends keys.
bool Editor::answer(const std::string& title, Point button, Millis timeout) const {
    Window dialog = waitDialog(title, timeout);
    if (!dialog.id) return false;
    clickIn(dialog, button);
    if (waitDialogGone(title)) return true;
    ADD_FAILURE() << "the dialog \"" << title << "\" stays";
    return false;
}

bool Editor::answer(const std::string& title, const std::string& keys, Millis timeout) const {
    Window dialog = waitDialog(title, timeout);
    if (!dialog.id) return false;
    // The dialog gets the focus first, so that the keys do not end up in the main window.
    desktop_.focus(dialog);
    desktop_.key(keys);
    if (waitDialogGone(title)) return true;
    ADD_FAILURE() << "the dialog \"" << title << "\" stays";
    return false;
}

void Editor::fillField(const Window& dialog, Point p, const std::string& text) const {
    desktop_.focus(dialog);
    clickIn(dialog, p);
    // Selects the old text, which the typing then replaces.
    desktop_.key("ctrl+a");
    desktop_.type(text);
}

void Editor::pick(Point title, Point item) const {
    focus();
    // Watches a strip of 80 by 20 pixels around the item: for an item at (52, 112) it spans x from
    // 12 and y from 102. Once that changes the menu covers the place, and the second click cannot
    // reach what lies beneath.
    const Picture before = desktop_.settled(screenRect({item.x - 40, item.y - 10, 80, 20}));
    click(title);
    EXPECT_TRUE(desktop_.waitChange(before)) << "the menu did not open";
    click(item);
}

bool Editor::chooseFile(const std::string& title, const std::string& path) const {
    Window dialog = waitDialog(title);
    if (!dialog.id) return false;
    desktop_.focus(dialog);
    // A leading "/" opens the location field of an Open dialog; the Save dialog's name field
    // has the focus already.
    desktop_.key("ctrl+a");
    desktop_.type(path);
    // The first Return may only close the field's completion popup: Return again while the
    // dialog stands after the editor has handled the last one.
    const bool gone = waitFor(
        [&] {
            // A busy editor may still be handling the last key, so neither the dialog's presence
            // nor another Return means anything yet.
            if (!desktop_.waitIdle()) return false;
            if (desktop_.windows(pid_, title).empty()) return true;
            desktop_.focus(dialog);
            desktop_.key("Return");
            // False while the dialog still stands, which starts another round. The rounds need no
            // pause, since standsIdle() does the waiting.
            return !standsIdle(title);
        },
        kPatience, 0ms);
    if (!gone) ADD_FAILURE() << "the file dialog \"" << title << "\" stays";
    return gone;
}

bool Editor::standsIdle(const std::string& title) const {
    // A second of sleep with the window still there.
    int rounds = 0;
    waitFor(
        [&] {
            if (desktop_.windows(pid_, title).empty()) return true;
            // One busy look starts the count again: 20 idle looks in a row, 50 ms apart, make the
            // second.
            rounds = desktop_.idle() ? rounds + 1 : 0;
            return rounds >= 20;
        },
        kPatience, 50ms);
    // The wait ends with true both when the window is gone and when it stands idle, so only a
    // fresh look tells the two apart.
    return !desktop_.windows(pid_, title).empty();
}

bool Editor::saveAs(const std::string& path) const {
    pick(menu::file, menu::saveAs);
    // The title takes on the path after saving, so waiting for it covers the time after the dialog
    // has closed.
    return chooseFile("Save file", path) && waitTitle("Ravelles - " + path);
}

bool Editor::createSymbol(const std::string& name, const std::string& shown,
                          const std::string& ports, const std::string& galleryPicture) {
    // Counted before the dialog opens, because the new symbol is recognised by there being one
    // button more.
    const std::size_t before = paletteButtons().size();
    focus();
    click(layout::createSymbol);
    Window dialog = waitDialog("Create new symbol");
    if (!dialog.id) return false;
    fillField(dialog, layout::symbolNameField, name);
    fillField(dialog, layout::shownNameField, shown);
    fillField(dialog, layout::portsField, ports);
    clickIn(dialog, layout::symbolTest);  // the preview shows the fields
    // Lets the preview finish, so that a gallery picture does not show it half drawn.
    desktop_.settled(dialog.rect);
    if (!galleryPicture.empty()) gallery(dialog, galleryPicture);
    clickIn(dialog, layout::symbolOk);
    if (!waitDialogGone("Create new symbol")) {
        ADD_FAILURE() << "the symbol dialog stays after Ok";
        return false;
    }
    // The palette panel is rebuilt after the dialog has gone.
    if (!waitFor([&] { return paletteButtons().size() == before + 1; }, kPatience, 50ms)) {
        ADD_FAILURE() << "no new palette button for " << name;
        return false;
    }
    return true;
}

std::vector<Rect> Editor::paletteButtons() const {
    // Without the focus the toolkit draws the buttons grey.
    focus();
    Picture area = desktop_.settled(screenRect(layout::paletteArea));
    // Buttons are recognised as white areas of at least 400 pixels, such as 20 by 20; smaller
    // white spots are passed over. The rectangles are in screen coordinates.
    return whiteAreas(area, 400);
}

void Editor::chooseSymbol(int index) const {
    auto buttons = paletteButtons();
    // As an unsigned number a negative index becomes huge, so this one comparison rejects it as
    // well.
    ASSERT_LT(std::size_t(index), buttons.size()) << "no palette button " << index;
    const Rect& b = buttons[index];
    desktop_.click(b.x + b.w / 2, b.y + b.h / 2);
}

void Editor::gallery(const Window& w, const std::string& name) const {
    const char* dir = std::getenv("RAVELLES_GALLERY");
    // Without the variable, or with an empty one, no picture is saved and the test goes on as
    // usual.
    if (!dir || !*dir) return;
    std::filesystem::path path = std::filesystem::path(dir).is_absolute()
                                     ? std::filesystem::path(dir)
                                     : std::filesystem::path(projectRoot()) / dir;
    std::filesystem::create_directories(path);
    desktop_.savePng(w, (path / name).string());
}

}  // namespace e2e

namespace e2e {

// Finds each area by a flood fill from its first unseen white pixel. Pixels join only through
// their sides, so areas that touch at a corner stay apart. The stack is a vector, which spares a
// deep recursion on large areas.
std::vector<Rect> whiteAreas(const Picture& p, int minimumPixels) {
    const int w = p.area.w, h = p.area.h;
    std::vector<char> seen(std::size_t(w) * h, 0);
    auto white = [&](int i) { return p.pixels[i] == Rgb{255, 255, 255}; };
    std::vector<Rect> found;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || !white(start)) continue;
        // The box starts inside out, so that the first pixel sets all four sides.
        int left = w, right = -1, top = h, bottom = -1, count = 0;
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            int x = i % w, y = i / w;
            ++count;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
            // Neighbours beyond an edge become -1. Without that, a width of 10 would make pixel 9,
            // the last of its row, a neighbour of pixel 10, the first of the next.
            for (int j : {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                          y + 1 < h ? i + w : -1})
                if (j >= 0 && !seen[j] && white(j)) {
                    // Marked when pushed, not when popped, so that no pixel enters the stack twice
                    // and the count stays right.
                    seen[j] = 1;
                    stack.push_back(j);
                }
        }
        if (count >= minimumPixels)
            found.push_back({p.area.x + left, p.area.y + top, right - left + 1, bottom - top + 1});
    }
    // Row by row, then left to right: rows are told apart by their tops.
    std::sort(found.begin(), found.end(), [](const Rect& a, const Rect& b) {
        // Tops at 100 and 106 count as one row and are ordered by x; 100 and 130 are two rows.
        if (std::abs(a.y - b.y) > 10) return a.y < b.y;
        return a.x < b.x;
    });
    return found;
}

}  // namespace e2e
