#include "Desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

// Xlib last: its macros would rename identifiers of the headers above.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

extern char** environ;

namespace e2e {

namespace {

// Starts the program found on the PATH with its arguments and the file actions, no shell
// between; 0 when it cannot start.
pid_t spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 ? pid : 0;
}

}  // namespace

std::string run(const std::vector<std::string>& argv, bool mayFail) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const pid_t pid = spawn(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (pid) {
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    }
    close(out[0]);
    int status = 0;
    if (pid) waitpid(pid, &status, 0);
    bool ok = pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && !mayFail) {
        std::string line;
        for (const auto& a : argv) line += a + " ";
        ADD_FAILURE() << "command failed: " << line;
    }
    return text;
}

std::string xdo(const std::vector<std::string>& args, bool mayFail) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, mayFail);
}

bool waitFor(const std::function<bool()>& done, Millis timeout, Millis step) {
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(step);
    }
}

struct Desktop::Impl {
    Display* display = nullptr;
    pid_t windowManager = 0;
    std::vector<int> watched;
};

namespace {
// A window may go away between finding it and asking about it; that is no reason to end the
// test process, which Xlib's default handler would do.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}
}  // namespace

namespace {

// The program on the display's PATH, its output thrown away; 0 when it cannot start.
pid_t spawnQuiet(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawn(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The one 32-bit item of the window's property of that type, if it has one.
std::optional<long> propertyItem(Display* d, ::Window of, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> found;
    if (XGetWindowProperty(d, of, XInternAtom(d, name, False), 0, 1, False, type, &actual, &format,
                           &items, &after, &data) == Success &&
        items == 1 && format == 32 && data)
        found = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return found;
}

// The window that the property of the window names, if any.
std::optional<::Window> windowProperty(Display* d, ::Window of, const char* name) {
    if (auto item = propertyItem(d, of, name, XA_WINDOW)) return ::Window(*item);
    return std::nullopt;
}

// A running window manager names its check window on the root window, and the check window
// names itself; a window manager that has gone may leave the root's property behind.
bool windowManagerRuns(Display* d) {
    const std::optional<::Window> check =
        windowProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK");
    return check && windowProperty(d, *check, "_NET_SUPPORTING_WM_CHECK") == check;
}

}  // namespace

Desktop::Desktop(WindowManager manager) : impl_(new Impl) {
    XSetErrorHandler(ignoreXError);
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) throw std::runtime_error("cannot open the X display");
    if (manager == WindowManager::Bare) return;
    impl_->windowManager = spawnQuiet({"openbox", "--sm-disable"});
    if (!impl_->windowManager) {
        ADD_FAILURE() << "cannot start openbox";
        return;
    }
    if (!waitFor([&] { return windowManagerRuns(impl_->display); }, kPatience, 50ms))
        ADD_FAILURE() << "openbox does not manage the display";
}

Desktop::~Desktop() {
    XCloseDisplay(impl_->display);
    if (pid_t wm = impl_->windowManager) {
        kill(wm, SIGTERM);
        if (!waitFor([&] { return waitpid(wm, nullptr, WNOHANG) == wm; }, 3s, 20ms)) {
            kill(wm, SIGKILL);
            waitpid(wm, nullptr, 0);
        }
    }
    delete impl_;
}

namespace {

// The window's title as the window manager shows it: the UTF-8 name, else the older one.
std::optional<std::string> windowName(Display* d, ::Window of) {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::optional<std::string> found;
        if (XGetWindowProperty(d, of, XInternAtom(d, name, False), 0, 1 << 16, False,
                               AnyPropertyType, &actual, &format, &items, &after,
                               &data) == Success &&
            format == 8 && data)
            found = std::string(reinterpret_cast<const char*>(data), items);
        if (data) XFree(data);
        if (found) return found;
    }
    return std::nullopt;
}

// The windows below `top` that pass the test, each before its children, siblings bottom to
// top. A window that has gone meanwhile answers no question and is passed over.
void collect(Display* d, ::Window top, const std::function<bool(::Window)>& test,
             std::vector<::Window>& found) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &count)) return;
    std::vector<::Window> below(children, children + count);
    if (children) XFree(children);
    for (::Window w : below) {
        if (test(w)) found.push_back(w);
        collect(d, w, test, found);
    }
}

}  // namespace

// Searched here rather than with xdotool, which ends with an X error when a window it looks
// at goes away, as the toolkit's short-lived windows do.
std::vector<Window> Desktop::windows(int pid, const std::string& title) const {
    Display* d = impl_->display;
    regex_t pattern;
    if (regcomp(&pattern, ("^(" + title + ")$").c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB)) {
        ADD_FAILURE() << "no regular expression: " << title;
        return {};
    }
    std::vector<::Window> ids;
    collect(
        d, DefaultRootWindow(d),
        [&](::Window w) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
            if (propertyItem(d, w, "_NET_WM_PID", XA_CARDINAL) != pid) return false;
            const std::optional<std::string> name = windowName(d, w);
            return name && regexec(&pattern, name->c_str(), 0, nullptr, 0) == 0;
        },
        ids);
    regfree(&pattern);
    std::vector<Window> found;
    for (::Window id : ids) found.push_back({id, geometry(id)});
    return found;
}

Window Desktop::waitWindow(int pid, const std::string& title, Millis timeout) const {
    Window w;
    waitFor(
        [&] {
            auto all = windows(pid, title);
            if (all.empty()) return false;
            w = all.back();
            return w.rect.w > 1;
        },
        timeout, 50ms);
    return w;
}

bool Desktop::waitGone(int pid, const std::string& title, Millis timeout) const {
    return waitFor([&] { return windows(pid, title).empty(); }, timeout, 50ms);
}

std::string Desktop::title(const Window& w) const {
    return windowName(impl_->display, w.id).value_or("");
}

void Desktop::watch(int pid) {
    impl_->watched.push_back(pid);
}

void Desktop::unwatch(int pid) {
    std::erase(impl_->watched, pid);
}

namespace {

// Every thread of the process sleeps, waiting for something to happen: it has handled all
// the input it got. A process that has ended has nothing left to do either.
bool sleeps(int pid) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The state follows the program's name in parentheses, which may hold anything.
        const auto close = stat.rfind(") ");
        if (close == std::string::npos) continue;  // the thread has ended meanwhile
        const char state = stat[close + 2];
        if (state != 'S' && state != 'Z' && state != 'X') return false;
    }
    return true;
}

}  // namespace

bool Desktop::idle() const {
    return std::all_of(impl_->watched.begin(), impl_->watched.end(), sleeps);
}

bool Desktop::waitIdle(Millis timeout) const {
    int rounds = 0;
    return waitFor([&] { return (rounds = idle() ? rounds + 1 : 0) >= 4; }, timeout, 25ms);
}

Rect Desktop::geometry(unsigned long id) const {
    ::Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(impl_->display, id, &root, &x, &y, &w, &h, &border, &depth)) return {};
    XTranslateCoordinates(impl_->display, id, root, 0, 0, &x, &y, &child);
    return {x, y, int(w), int(h)};
}

namespace {

// A client message of the type about the window, its data in 32-bit items.
XEvent clientMessage(Display* d, unsigned long window, const char* type,
                     std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, type, False);
    event.xclient.format = 32;
    int i = 0;
    for (long item : data) event.xclient.data.l[i++] = item;
    return event;
}

}  // namespace

void Desktop::maximize(const Window& w, bool on) const {
    Display* d = impl_->display;
    // Add or remove both states, asked by an application.
    XEvent event =
        clientMessage(d, w.id, "_NET_WM_STATE",
                      {on ? 1 : 0, long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                       long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 1});
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(d);
}

void Desktop::resize(const Window& w, int width, int height) const {
    xdo({"windowsize", std::to_string(w.id), std::to_string(width), std::to_string(height)});
}

Rect Desktop::screen() const {
    Display* d = impl_->display;
    int s = DefaultScreen(d);
    return {0, 0, DisplayWidth(d, s), DisplayHeight(d, s)};
}

bool Desktop::focus(const Window& w) const {
    Display* d = impl_->display;
    auto focused = [&] {
        ::Window now = 0;
        int revert = 0;
        XGetInputFocus(d, &now, &revert);
        return now == w.id;
    };
    // Asked again now and then: a window that is being mapped or replaced refuses it.
    return waitFor(
        [&] {
            XRaiseWindow(d, w.id);
            XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
            XSync(d, False);
            return waitFor(focused, 500ms, 10ms);
        },
        kPatience, 0ms);
}

void Desktop::click(int x, int y, int button, const std::vector<std::string>& modifiers) const {
    std::vector<std::string> args{"mousemove", "--sync", std::to_string(x), std::to_string(y)};
    for (const auto& m : modifiers) args.insert(args.end(), {"keydown", m});
    args.insert(args.end(), {"click", std::to_string(button)});
    for (const auto& m : modifiers) args.insert(args.end(), {"keyup", m});
    xdo(args);
}

void Desktop::key(const std::string& keys) const {
    std::vector<std::string> args{"key", "--delay", "20"};
    std::istringstream each(keys);
    for (std::string k; each >> k;) args.push_back(k);
    xdo(args);
}

void Desktop::type(const std::string& text) const {
    xdo({"type", "--delay", "5", "--", text});
}

Picture Desktop::grab(const Rect& area) const {
    Display* d = impl_->display;
    const Rect whole = screen();
    Picture p{area, {}};
    if (area.w <= 0 || area.h <= 0) {
        p.area.w = std::max(area.w, 0);
        p.area.h = std::max(area.h, 0);
        return p;
    }
    p.pixels.assign(std::size_t(area.w) * std::size_t(area.h), Rgb{});
    // The part of the area on the screen: the server refuses to read beyond it.
    const int left = std::max(area.x, whole.x), top = std::max(area.y, whole.y);
    const int right = std::min(area.x + area.w, whole.x + whole.w);
    const int bottom = std::min(area.y + area.h, whole.y + whole.h);
    if (left >= right || top >= bottom) return p;
    XImage* image = XGetImage(d, DefaultRootWindow(d), left, top, unsigned(right - left),
                              unsigned(bottom - top), AllPlanes, ZPixmap);
    if (!image) return p;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            unsigned long v = XGetPixel(image, x - left, y - top);
            p.pixels[std::size_t(y - area.y) * std::size_t(area.w) + std::size_t(x - area.x)] = {
                std::uint8_t((v >> 16) & 0xff), std::uint8_t((v >> 8) & 0xff),
                std::uint8_t(v & 0xff)};
        }
    XDestroyImage(image);
    return p;
}

Picture Desktop::settled(const Rect& area, Millis timeout) const {
    // Two pictures alike prove nothing while a program is held back from painting: they count
    // only when the watched programs slept before the first and after the second.
    std::optional<Picture> last;
    Picture now;
    const bool done = waitFor(
        [&] {
            if (!idle()) {
                last.reset();
                return false;
            }
            now = grab(area);
            const bool same = last && now == *last && idle();
            last = now;
            return same;
        },
        timeout, 50ms);
    return done ? now : grab(area);
}

bool Desktop::waitChange(const Picture& before, Millis timeout) const {
    bool changed = waitFor([&] { return !(grab(before.area) == before); }, timeout, 30ms);
    if (changed) settled(before.area);
    return changed;
}

void Desktop::savePng(const Window& w, const std::string& path) const {
    run({"import", "-window", std::to_string(w.id), "png:" + path});
}

int Desktop::ppi() const {
    Display* d = impl_->display;
    int screen = DefaultScreen(d);
    return int(std::lround(DisplayWidth(d, screen) * 25.4 / DisplayWidthMM(d, screen)));
}

void Desktop::requestClose(const Window& w) const {
    Display* d = impl_->display;
    XEvent event =
        clientMessage(d, w.id, "WM_PROTOCOLS",
                      {long(XInternAtom(d, "WM_DELETE_WINDOW", False)), long(CurrentTime)});
    XSendEvent(d, w.id, False, NoEventMask, &event);
    XFlush(d);
}

}  // namespace e2e
