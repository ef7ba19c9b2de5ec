#include "INReductionUI.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/weakref.h>

#include <chrono>
#include <iostream>

#include "CommonIOUI.h"
#include "CommonUIText.h"
#include "PersistentDocument.h"
#include "SafetyNetUI.h"
#include "StateUtil.h"

namespace INReduction {

using CommonIO::wx;

namespace {

long iconOf(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return wxICON_WARNING;
        case DialogKind::Error:
            return wxICON_ERROR;
        case DialogKind::Information:
            break;
    }
    return wxICON_INFORMATION;
}

void show(wxWindow* parent, const Dialog& dialog) {
    CommonIO::messageBox(parent, dialog.title, dialog.message, wxOK | iconOf(dialog.kind));
}

// What a run shows: the canvases, the log pane and standard output. Repainting a large net or
// appending to a long log costs far more than a step, so while a run goes they are brought up
// to date at the display's pace, from a clock read at each step, and at once before a dialog
// and when the run ends: what the user sees then is what a repaint at every step shows.
class Display {
  public:
    // A long run (repeat) starts redrawing only once it has run ten times what a redraw is
    // expected to cost: a run shorter than that shows its result without paying for a picture
    // on the way.
    explicit Display(const State::State& state, bool longRun = false)
        : state_(state), pane_(CommonUI::findLogPane(State::getNetworkFrame(state))),
          longRun_(longRun) {}
    ~Display() { show(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Logged as every message is, to the same target with the same record, without formatting
    // the text again; the pane takes the line at the next show.
    void log(const std::string& line) {
        if (!wxLog::IsLevelEnabled(wxLOG_Message, wxASCII_STR(wxLOG_COMPONENT))) return;
        if (pane_) pane_->hold(true);
        wxLog::OnLog(wxLOG_Message, wx(line),
                     wxLogRecordInfo(__FILE__, __LINE__, __func__, wxLOG_COMPONENT));
        if (pane_) pane_->hold(false);
    }
    void print(const std::string& line) { std::cout << line << '\n'; }
    // Everything, now: the text in the pane and out, the canvases asked to repaint. The
    // toolkit draws them at its next frame, as after any edit, so that the run ends at once.
    void show() {
        StateUtil::repaintAll(state_);
        showText(Clock::now());
    }
    void show(wxWindow* parent, const Dialog& dialog) {
        show();
        INReduction::show(parent, dialog);
    }

    // The toolkit handles every pending event: Stop, canvas clicks, menus, timers. Once a
    // frame's time has gone by since the last show, the text is shown first and the window
    // takes its idle time too. The window is laid out and redrawn (the canvases asked to
    // repaint) as often, as long as redrawing takes at most a tenth of the run's time (a large
    // net is redrawn less often).
    void yield() {
        const auto now = Clock::now();
        bool shown = false;
        if (now - textShown_ >= kFrame) {
            showText(now);
            shown = true;
        }
        const bool redraw =
            now - redrawn_ >= kFrame &&
            (!longRun_ || kShare * (redrawing_ + lastRedraw_) <= now - started_);
        if (redraw) {
            StateUtil::repaintAll(state_);
            redrawn_ = now;
        }
        if (!wxTheApp) return;
        // Inside another yield it does nothing rather than nest.
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop && loop->IsYielding()) return;
        dispatchDownTo(redraw ? kRedraws : kEvents);
        if (redraw) {
            lastRedraw_ = Clock::now() - now;
            redrawing_ += lastRedraw_;
        }
        if (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
        if (shown) wxTheApp->ProcessIdle();
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFrame = std::chrono::microseconds(1000000 / 60);
    // Redrawing takes at most a tenth of the run.
    static constexpr int kShare = 10;
    // The toolkit's priorities, highest first: events and timers (G_PRIORITY_DEFAULT), the start
    // of a frame, which holds events back until the frame is drawn, layout, the redraws
    // (G_PRIORITY_HIGH_IDLE + 20), the text view's background layout, idle work. A floor that
    // comes with the events, or one just below the redraws.
    static constexpr int kEvents = G_PRIORITY_DEFAULT;
    static constexpr int kRedraws = G_PRIORITY_HIGH_IDLE + 21;

    // Dispatches the sources that are ready, the most urgent first, down to the floor. The text
    // view lays out the lines that the log pane scrolled past below it, in the background: a
    // toolkit yield would lay out every new line before each step, and a long run would spend
    // most of its time there. Those lines are laid out once the run is over.
    static void dispatchDownTo(int priority) {
        bool reached = false;
        GSource* floor = g_idle_source_new();
        g_source_set_priority(floor, priority);
        g_source_set_callback(
            floor,
            [](gpointer reachedFlag) -> gboolean {
                *static_cast<bool*>(reachedFlag) = true;
                return G_SOURCE_CONTINUE;
            },
            &reached, nullptr);
        g_source_attach(floor, nullptr);
        // Each iteration dispatches the ready sources of the highest priority; the floor is
        // always ready, so it comes once nothing more urgent is (or with those of its own).
        while (!reached) g_main_context_iteration(nullptr, FALSE);
        g_source_destroy(floor);
        g_source_unref(floor);
    }

    void showText(Clock::time_point now) {
        textShown_ = now;
        if (pane_) pane_->show();
        std::cout.flush();
    }

    State::State state_;
    wxWeakRef<CommonUI::LogPane> pane_;
    Clock::time_point textShown_{};
    bool longRun_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point redrawn_{};
    Clock::duration redrawing_{};         // spent redrawing so far
    Clock::duration lastRedraw_ = kFrame;  // what the next redraw is expected to cost
};

// The body, for a safety net that reports its failure in a dialog: the display is up to date
// before the dialog comes.
template <class Body>
auto shownOnFailure(Display& display, Body body) {
    return [&display, body = std::move(body)] {
        try {
            body();
        } catch (...) {
            display.show();
            throw;
        }
    };
}

bool step(EdgeChosen chosen, ActivePairs& pairs, Display& display, const State::State& state) {
    const auto store = State::getDocument(state);
    wxFrame* frame = State::getNetworkFrame(state);
    bool rewritten = false;
    SafetyNet::safetyNet(frame, shownOnFailure(display, [&] {
                             StepChoice choice = chooseRule(
                                 chosen, PersistentDocument::getDocument(store), std::move(pairs));
                             // Nothing but the store may hold the net now, so that the rewrite
                             // edits it in place instead of copying it.
                             chosen = EdgeChosen{};
                             pairs = std::move(choice.pairs);
                             if (const auto* dialog = std::get_if<Dialog>(&choice.outcome))
                                 return display.show(frame, *dialog);
                             const auto* rule = std::get_if<RuleChosen>(&choice.outcome);
                             if (!rule) return;
                             display.log(rule->line);
                             display.print(rule->line);
                             std::string active;
                             PersistentDocument::editDocument(
                                 "reduce",
                                 [&](Document::Document& current) {
                                     RewrittenInPlace done =
                                         applyRuleInPlace(*rule, current, std::move(pairs));
                                     pairs = std::move(done.pairs);
                                     active = std::move(done.rule);
                                     return std::move(done.undo);
                                 },
                                 store);
                             State::setActiveRule(active, state);
                             rewritten = true;
                         }));
    return rewritten;
}

// One pass: true when its step rewrote the net.
bool pass(const std::string& strategy, ActivePairs& pairs, Display& display,
          const State::State& state) {
    const auto store = State::getDocument(state);
    wxFrame* frame = State::getNetworkFrame(state);
    display.log(strategyLine(strategy));
    bool rewritten = false;
    SafetyNet::safetyNet(frame, shownOnFailure(display, [&] {
                             PassChoice choice = choosePass(
                                 strategy, PersistentDocument::getDocument(store), std::move(pairs));
                             pairs = std::move(choice.pairs);
                             if (const auto* dialog = std::get_if<Dialog>(&choice.outcome))
                                 return display.show(frame, *dialog);
                             EdgeChosen chosen = std::get<EdgeChosen>(std::move(choice.outcome));
                             choice.outcome = Dialog{};
                             PersistentDocument::superficialSetDocument(chosen.document, store);
                             display.yield();
                             rewritten = step(std::move(chosen), pairs, display, state);
                         }));
    return rewritten;
}

// The run flag is cleared however the run ends.
struct Running {
    explicit Running(State::State s) : state(std::move(s)) { State::setReducing(true, state); }
    ~Running() { State::setReducing(false, state); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    State::State state;
};

void closeIfAsked(const State::State& state) {
    const std::optional<bool> force = State::getCloseAfterReduction(state);
    if (!force) return;
    State::setCloseAfterReduction(std::nullopt, state);
    State::getNetworkFrame(state)->Close(*force);
}

}  // namespace

void globalReduce(const InfoKind::Infos&, const std::string& strategy, bool repeat,
                  const State::State& state) {
    if (State::getReducing(state)) return;
    {
        Running running(state);
        Display display(state, repeat);
        // The cache of active pairs lives as long as the run.
        ActivePairs pairs;
        while (pass(strategy, pairs, display, state) && repeat &&
               State::getContinueReduction(state)) {
        }
    }
    closeIfAsked(state);
}

void reduce(const InfoKind::Infos& infos, const State::State& state) {
    globalReduce(infos, std::string(INReductionStrategies::kManualSelection), false, state);
}

bool reduceStep(const EdgeChosen& chosen, ActivePairs& pairs, const State::State& state) {
    Display display(state);
    return step(chosen, pairs, display, state);
}

}  // namespace INReduction
