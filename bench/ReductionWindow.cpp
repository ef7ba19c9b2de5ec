// A repeated reduction in the real main window, as the user starts it with Reduce ("Random",
// "many") on a document opened from its file: every step logs to the log pane, prints its rule
// line, stores its undo step and selects its edge, and the run yields to the toolkit before
// each step; the window shows it all at the display's pace. Two documents: 100
// unary-arithmetic jobs 3 * 3 (1,000 agents) laid out on the main canvas, and the unary
// Ackermann function A(3, 5) (64,024 steps, the log pane grows to 128,049 lines).
//
// repeatedRun: the whole run to the normal form; steps per second, also over the first and the
// last quarter of the run (a run that slows down as the log grows shows it there).
// stopTakesEffect: a run stopped by a click on Stop that the X server gets from another thread
// at a random moment within the run, as from a mouse; how long the run goes on after the
// server had the click.
//
// Needs a display: run it under tests/support/with-display, with standard output sent to a file
// or /dev/null (the rule lines go there too), e.g.
//   tests/support/with-display build/bench/bench/bench_ReductionWindow >/tmp/lines 2>/tmp/report
// The benchmark's report goes to standard error.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../tests/support/Ackermann.h"
#include "../tests/support/UnaryArithmetic.h"
#include "CommonUIDocument.h"
#include "DocumentFile.h"
#include "NetworkUI.h"
#include "PDDefaults.h"
#include "PersistentDocument.h"
#include "SafetyNetUI.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJobs = 100;

// Each job in a cell of a 10 by 10 grid, its agents in rows of five.
Document::Document thousandAgents() {
    Network::Network net;
    for (int j = 0; j < kJobs; ++j) {
        const int first = net.nextNodeNumber();
        net = unary::job("Mult", 3, 3, net).second;
        for (int n = first; n < net.nextNodeNumber(); ++n) {
            const int i = n - first;
            net = Network::setNodePosition(
                n, {1.5 + (j % 10) * 6.0 + (i % 5) * 1.1, 1.5 + (j / 10) * 4.0 + (i / 5) * 1.6},
                net);
        }
    }
    net = Network::setCanvasSize({62.0, 42.0}, net);
    return unary::document(net);
}

// The document's file, written by the program's own writer into a directory of the run.
std::string fileOf(const std::string& name, const Document::Document& doc) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("bench_ReductionWindow." + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] { std::filesystem::remove_all(dir); });
        return d;
    }();
    const auto path = dir / (name + ".Ravelles");
    std::ofstream(path, std::ios::binary) << DocumentFile::toString(doc).text.value();
    return path.string();
}

const std::string& thousandAgentsFile() {
    static const std::string path = fileOf("thousand", thousandAgents());
    return path;
}
const std::string& ackermannFile() {
    static const std::string path = fileOf("ackermann-3-5", ackermann::document(3, 5));
    return path;
}

// Answers every dialog of the run (the "Nothing to be done" at its end) at once, and the
// question whether to save the changes before the next open with "Don't Save".
class Answer : public wxModalDialogHook {
  public:
    Answer() { Register(); }
    ~Answer() override { Unregister(); }
    int dialogs = 0;

  protected:
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxMessageDialogBase*>(dialog)) {
            ++dialogs;
            return wxID_OK;
        }
        return PDDefaults::kDontSaveAnswer;
    }
    void Exit(wxDialog*) override {}
};

struct Window {
    State::State state = State::empty();
    InfoKind::Infos infos = InfoKind::programInfos();
    wxFrame* frame = nullptr;
    wxButton* reduce = nullptr;
    wxButton* stop = nullptr;
    wxTextCtrl* log = nullptr;
    Clock::time_point stopHandled;  // when the Stop button's handler last ran

    Window() {
        NetworkUI::create(infos.node, infos.edge, infos.global, state, infos.globalInfo,
                          infos.blankNode, infos.blankEdge, {});
        frame = State::getNetworkFrame(state);
        reduce = find<wxButton>(frame, "Reduce");
        stop = find<wxButton>(frame, "Stop");
        find<wxRadioBox>(frame, "Steps")->SetSelection(1);
        log = findLog(frame);
        stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            stopHandled = Clock::now();
            event.Skip();
        });
        // The window takes its final layout once the display has answered.
        for (int i = 0; i < 50; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    template <class W>
    static W* find(wxWindow* root, const wxString& label) {
        if (auto* w = dynamic_cast<W*>(root); w && w->GetLabel() == label) return w;
        for (wxWindow* child : root->GetChildren())
            if (W* found = find<W>(child, label)) return found;
        return nullptr;
    }
    static wxTextCtrl* findLog(wxWindow* root) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(root); t && t->IsMultiLine()) return t;
        for (wxWindow* child : root->GetChildren())
            if (wxTextCtrl* found = findLog(child)) return found;
        return nullptr;
    }

    // The document opened from its file as File > Open does, an empty log pane, the window
    // drawn: the toolkit draws at its frames' pace, and the user takes a moment to reach Reduce.
    void open(const std::string& path) {
        Answer answer;
        CommonUI::openNetworkFile(infos, path, state, frame);
        log->Clear();
        frame->Refresh();
        frame->Update();
        for (int i = 0; i < 20; ++i) {
            while (wxTheApp->Pending()) wxTheApp->Dispatch();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    }

    // As the main loop runs a click's handler.
    void pressReduce() {
        wxEventLoop loop;
        frame->CallAfter([&] {
            wxCommandEvent event(wxEVT_BUTTON, reduce->GetId());
            event.SetEventObject(reduce);
            reduce->ProcessWindowEvent(event);
            loop.Exit();
        });
        loop.Run();
    }

    std::size_t steps() const {
        return PersistentDocument::getRecord(State::getDocument(state)).history.size();
    }
};

Window& window() {
    static Window* w = new Window;
    return *w;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Steps per second between two moments of a run, from the steps counted at timer ticks.
struct Progress {
    std::vector<std::pair<double, double>> ticks;  // seconds since the start, steps

    // The rate over [from, to] of the run's duration, by the ticks nearest inside; 0 when fewer
    // than two ticks fall inside (a run of a few ticks).
    double rate(double from, double to) const {
        const std::pair<double, double>* a = nullptr;
        const std::pair<double, double>* b = nullptr;
        for (const auto& t : ticks) {
            if (!a && t.first >= from) a = &t;
            if (t.first <= to) b = &t;
        }
        if (!a || !b || b->first <= a->first) return 0;
        return (b->second - a->second) / (b->first - a->first);
    }
};

void repeatedRun(benchmark::State& bench, const std::string& (*file)()) {
    Window& w = window();
    Answer answer;
    double steps = 0, time = 0, settle = 0;
    // Averaged over the runs whose quarter holds two ticks: a short run's may not.
    double first = 0, last = 0;
    int firstRuns = 0, lastRuns = 0;
    wxTimer tick;
    Progress progress;
    Clock::time_point begin;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        progress.ticks.emplace_back(seconds(Clock::now() - begin), static_cast<double>(w.steps()));
    });
    for (auto _ : bench) {
        w.open(file());
        progress.ticks.clear();
        begin = Clock::now();
        progress.ticks.emplace_back(0.0, 0.0);
        tick.Start(5);
        w.pressReduce();
        const double run = seconds(Clock::now() - begin);
        tick.Stop();
        progress.ticks.emplace_back(run, static_cast<double>(w.steps()));
        bench.SetIterationTime(run);
        // The log pane lays out the lines it scrolled past once the run is over, in the
        // background; how long until the window has nothing more to do.
        const auto ended = Clock::now();
        while (wxTheApp->Pending()) wxTheApp->Dispatch();
        settle += seconds(Clock::now() - ended);
        time += run;
        steps += static_cast<double>(w.steps());
        if (const double r = progress.rate(0.0, run / 4); r > 0) first += r, ++firstRuns;
        if (const double r = progress.rate(run * 3 / 4, run); r > 0) last += r, ++lastRuns;
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    bench.counters["steps"] = benchmark::Counter(steps, avg);
    bench.counters["steps/s"] = time > 0 ? steps / time : 0;
    bench.counters["first_quarter_steps/s"] = firstRuns > 0 ? first / firstRuns : 0;
    bench.counters["last_quarter_steps/s"] = lastRuns > 0 ? last / lastRuns : 0;
    bench.counters["settled_after_ms"] = benchmark::Counter(settle * 1e3, avg);
}
BENCHMARK_CAPTURE(repeatedRun, thousand_agents, &thousandAgentsFile)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repeatedRun, ackermann_3_5, &ackermannFile)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A user's click through the X server's test extension, on a connection of its own (the
// toolkit already loads both libraries). Moves the pointer onto the point, then presses and
// releases the first button; gives the moment the server had the release.
class XClick {
  public:
    XClick() {
        open_ = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
        close_ = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
        sync_ = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "XSync"));
        motion_ = reinterpret_cast<Motion>(dlsym(RTLD_DEFAULT, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<Button>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    }
    bool available() const { return open_ && close_ && sync_ && motion_ && button_; }

    Clock::time_point click(int x, int y) const {
        void* display = open_(nullptr);
        if (!display) return {};
        motion_(display, -1, x, y, 0);
        sync_(display, 0);
        // Let the toolkit see the pointer come in before the press, as with a hand on a mouse.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        button_(display, 1, 1, 0);
        button_(display, 1, 0, 0);
        sync_(display, 0);
        const auto released = Clock::now();
        motion_(display, -1, 5, 5, 0);
        sync_(display, 0);
        close_(display);
        return released;
    }

  private:
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Sync = int (*)(void*, int);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned, int, unsigned long);
    Open open_;
    Close close_;
    Sync sync_;
    Motion motion_;
    Button button_;
};

// One run stopped by the click, a delay after it started: the moments of the click, of the Stop
// handler and of the run's end, or nothing when the run had ended before the click.
struct Stopped {
    Clock::time_point begin, clicked, handled, end;
};
std::optional<Stopped> stoppedRun(Window& w, Answer& answer, const XClick& user,
                                  const std::string& file, std::chrono::microseconds delay) {
    w.open(file);
    answer.dialogs = 0;
    const wxRect r = w.stop->GetScreenRect();
    Stopped s;
    s.begin = Clock::now();
    std::thread hand([&] {
        std::this_thread::sleep_for(delay);
        s.clicked = user.click(r.x + r.width / 2, r.y + r.height / 2);
    });
    w.pressReduce();
    s.end = Clock::now();
    hand.join();
    s.handled = w.stopHandled;
    if (s.clicked == Clock::time_point{} || answer.dialogs != 0 || s.handled < s.begin)
        return std::nullopt;
    return s;
}

void stopTakesEffect(benchmark::State& bench, const std::string& (*file)()) {
    Window& w = window();
    Answer answer;
    const XClick user;
    if (!user.available()) {
        bench.SkipWithError("no X test extension");
        return;
    }
    // The click comes between a fifth and three fifths of a whole run, the shortest of three.
    double runMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        w.open(file());
        const auto whole = Clock::now();
        w.pressReduce();
        runMs = std::min(runMs, seconds(Clock::now() - whole) * 1e3);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> delayMs(runMs / 5, runMs * 3 / 5);
    double sumTotal = 0, sumWait = 0, maxTotal = 0, sumSteps = 0, runTime = 0, missed = 0;
    for (auto _ : bench) {
        // The pointer comes in 30 ms before the press. A run that ended before the click is
        // tried again with half the delay.
        double ms = std::max(0.0, delayMs(random) - 30.0);
        std::optional<Stopped> s;
        for (int attempt = 0; attempt < 6 && !s; ++attempt, ms /= 2) {
            s = stoppedRun(w, answer, user, file(),
                           std::chrono::microseconds(static_cast<long long>(ms * 1e3)));
            if (!s) ++missed;
        }
        if (!s) {
            bench.SkipWithError("the click did not stop the run");
            break;
        }
        const double total = seconds(s->end - s->clicked);
        bench.SetIterationTime(total);
        sumTotal += total;
        sumWait += seconds(s->handled - s->clicked);
        maxTotal = std::max(maxTotal, total);
        sumSteps += static_cast<double>(w.steps());
        runTime += seconds(s->end - s->begin);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    bench.counters["click_to_end_ms"] = benchmark::Counter(sumTotal * 1e3, avg);
    bench.counters["click_to_handler_ms"] = benchmark::Counter(sumWait * 1e3, avg);
    bench.counters["worst_ms"] = maxTotal * 1e3;
    bench.counters["steps/s"] = runTime > 0 ? sumSteps / runTime : 0;
    // Runs that had ended before the click came.
    bench.counters["missed"] = missed;
}
BENCHMARK_CAPTURE(stopTakesEffect, thousand_agents, &thousandAgentsFile)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stopTakesEffect, ackermann_3_5, &ackermannFile)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new SafetyNet::SafeApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    benchmark::ConsoleReporter report;
    report.SetOutputStream(&std::cerr);
    report.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
