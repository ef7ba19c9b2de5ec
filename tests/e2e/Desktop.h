// The test's side of the virtual display: a window manager (openbox) on it as on a user's
// desktop, real input through xdotool, pictures of the screen through the X server, and the
// window manager's requests (close, maximise) sent as a user's click on the title bar would.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// How long a wait for something that must come may take. Waits end as soon as their condition
// holds, so this costs nothing when all is well; it is long because a loaded machine can hold
// the editor back by seconds.
inline constexpr Millis kPatience = 60s;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Pixels of a screen area, row by row.
struct Picture {
    Rect area;
    std::vector<Rgb> pixels;
    // The pixel at screen coordinates inside the area; black outside it.
    Rgb at(int x, int y) const {
        if (!area.contains(x, y)) return {};
        return pixels[std::size_t(y - area.y) * std::size_t(area.w) + std::size_t(x - area.x)];
    }
    bool operator==(const Picture&) const = default;
};

// Runs a program found on the PATH with its arguments, no shell between; gives its standard
// output. Fails the test when it cannot run or exits non-zero, unless `mayFail`.
std::string run(const std::vector<std::string>& argv, bool mayFail = false);

// One xdotool command line: its arguments after the program name, chained commands included.
std::string xdo(const std::vector<std::string>& args, bool mayFail = false);

// Calls `done` until it holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& done, Millis timeout = kPatience, Millis step = 20ms);

struct Window {
    unsigned long id = 0;
    Rect rect;  // on the screen, without the window manager's decorations
};

enum class WindowManager { Openbox, Bare };

class Desktop {
  public:
    // Starts the window manager on the display and waits until it manages windows; with None
    // the display stays bare.
    explicit Desktop(WindowManager manager = WindowManager::Openbox);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The visible windows of the process whose title matches the regular expression exactly,
    // bottom to top. Windows that go away while they are looked at are left out.
    std::vector<Window> windows(int pid, const std::string& title) const;
    // Waits for one such window; an id of 0 when none showed up in time.
    Window waitWindow(int pid, const std::string& title, Millis timeout = kPatience) const;
    // Waits until no such window is visible.
    bool waitGone(int pid, const std::string& title, Millis timeout = kPatience) const;
    std::string title(const Window& w) const;
    Rect geometry(unsigned long id) const;

    // The programs whose pictures the tests compare. A picture is settled only while each of
    // them sleeps, having handled all that was sent to it.
    void watch(int pid);
    void unwatch(int pid);
    // Every watched program sleeps.
    bool idle() const;
    // Waits until every watched program has slept for a while.
    bool waitIdle(Millis timeout = kPatience) const;

    // Raise the window and give it the keyboard, on a bare display as under a window manager;
    // false when it did not get it.
    bool focus(const Window& w) const;
    // A click of `button` at screen coordinates, with modifier keys such as "shift" or "ctrl"
    // held around it.
    void click(int x, int y, int button = 1, const std::vector<std::string>& modifiers = {}) const;
    // Keys one after the other, separated by blanks, such as "Down Return" or "ctrl+z".
    void key(const std::string& keys) const;
    void type(const std::string& text) const;

    // What the screen shows in the area, black where the area lies off the screen (a window
    // that is being placed may stand partly outside) or the screen cannot be read.
    Picture grab(const Rect& area) const;
    // Waits until the area looks the same twice in a row while the watched programs sleep, and
    // gives what it shows then.
    Picture settled(const Rect& area, Millis timeout = kPatience) const;
    // Waits until the area differs from `before`, then until it settles.
    bool waitChange(const Picture& before, Millis timeout = kPatience) const;
    // Saves a window's picture as PNG through ImageMagick.
    void savePng(const Window& w, const std::string& path) const;
    int ppi() const;

    // What the close box would send: WM_DELETE_WINDOW.
    void requestClose(const Window& w) const;
    // What the title bar's maximise and restore buttons ask of the window manager.
    void maximize(const Window& w, bool on) const;
    // What dragging the window's corner asks for: that size without the decorations.
    void resize(const Window& w, int width, int height) const;
    Rect screen() const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace e2e
