// The reduction box and the reduction driver in the window: the widgets and their states, runs
// from the Reduce button and the edge popup, Stop, second runs and closing the window while a
// run yields (driven from inside that yield), the run's log, output, undo entries and dialogs.
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/Ackermann.h"
#include "../support/UnaryArithmetic.h"
#include "Editor.h"
#include "INReductionUI.h"
#include "PDDefaults.h"

namespace {

using Net = Network::Network;
using Doc = Document::Document;

// The pointers are borrowed: the frame owns the widgets, so a Box is valid no longer than its
// editor's window. AtStartUp checks them for null before it uses them.
struct Box {
    wxButton* reduce;
    wxButton* stop;
    wxRadioBox* strategy;
    wxRadioBox* steps;
};

Box boxOf(const uitest::Editor& editor) {
    auto radio = [&](const std::string& label) {
        return uitest::findWindow<wxRadioBox>(
            editor.frame, [&](wxRadioBox* r) { return r->GetLabel().utf8_string() == label; });
    };
    return {uitest::findButton(editor.frame, "Reduce"), uitest::findButton(editor.frame, "Stop"),
            radio("Strategy"), radio("Steps")};
}

constexpr int kManual = 0, kRandom = 1, kWRINF = 2;
constexpr int kOne = 0, kMany = 1;

// As a user picks an item: the selection changes, then the box sends its event.
void choose(wxRadioBox* box, int item) {
    // SetSelection on a radio box sends no event, so the strategy's handler, which fixes or frees
    // Steps, would not run without the one built and sent here. Tests that set Steps directly rely
    // on the plain call.
    box->SetSelection(item);
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetInt(item);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}

// Enabled flags of Reduce, Stop, Strategy and Steps.
std::vector<bool> enabled(const Box& b) {
    return {b.reduce->IsEnabled(), b.stop->IsEnabled(), b.strategy->IsEnabled(),
            b.steps->IsEnabled()};
}
// In the order of enabled(). kStopped is the short state after Stop while the current step still
// finishes: Reduce is on again, but the run is not over and a click on it must start nothing.
const std::vector<bool> kIdle{true, false, true, true};
const std::vector<bool> kRunning{false, true, false, false};
const std::vector<bool> kStopped{true, false, false, false};

// The document afresh (no history, not modified), its first rule active.
void load(uitest::Editor& editor, const Doc& doc) {
    // The history has to start empty, because the tests count its entries as reduction steps. The
    // front() below needs a document with at least one rule.
    PersistentDocument::resetDocument(std::nullopt, doc, editor.store());
    State::setActiveRule(doc.docRules.list().front().ruleName, editor.state);
}

// A job "op a b" alone, with the interface agent its result goes to.
std::pair<Doc, int> job(const std::string& op, int a, int b) {
    auto [out, net] = unary::job(op, a, b, Net());
    return {unary::document(net), out};
}

// ((((0 + 0) + 0) + 0) ...) + 1 with that many additions, the first argument of each the sum
// before it; with the interface agent of the result.
std::pair<Doc, int> nestedAdds(int adds) {
    // With adds = 2 the first Add gets Zero at a and 0 at b, the second gets the first one's r at
    // a and 1 at b, which is (0 + 0) + 1. The calls return new nets, so each must be given the
    // result of the one before it.
    auto [zero, net] = unary::addAgent("Zero", Net());
    Network::FullPort sum{zero, "out"};
    for (int i = 1; i <= adds; ++i) {
        auto [add, withAdd] = unary::addAgent("Add", net);
        auto [b, withB] = unary::number(i == adds ? 1 : 0, unary::join({add, "a"}, sum, withAdd));
        net = unary::join({add, "b"}, b, withB);
        sum = {add, "r"};
    }
    auto [out, withOut] = unary::addAgent("interface", net);
    return {unary::document(unary::join(sum, {out, "interface"}, withOut)), out};
}

// The document with an Erase-Zero pair added apart, which no walk from the interface reaches.
std::pair<Doc, int> withPairApart(std::pair<Doc, int> job) {
    // The new agents are joined to each other alone, so the pair has no way to the interface. The
    // number in job.second still names the result's agent afterwards, since the two are added to
    // the net the job already has.
    auto [erase, withErase] = unary::addAgent("Erase", job.first.docNetwork);
    auto [zero, withZero] = unary::addAgent("Zero", withErase);
    job.first =
        Document::setNetwork(unary::join({erase, "down"}, {zero, "out"}, withZero), job.first);
    return job;
}

std::vector<std::string> undoLabels(const uitest::Editor& editor) {
    std::vector<std::string> labels;
    for (const auto& entry : PersistentDocument::getRecord(editor.store()).history)
        labels.push_back(entry.message);
    return labels;
}

// Every line logged while it lives, passed on to the log pane. Actions can be tied to the
// passes of a run: the one for pass n runs in the yield of the pass that logs the n-th
// "STRATEGY: " line.
class Log : public wxLog {
  public:
    // SetActiveTarget returns the target it replaces, which gets the lines passed on and is put
    // back by the destructor. A Log must therefore go before the editor does, which the tests
    // ensure by declaring it after the editor.
    explicit Log(wxWindow* window) : window_(window), previous_(wxLog::SetActiveTarget(this)) {}
    ~Log() override { wxLog::SetActiveTarget(previous_); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    std::vector<std::string> lines;
    std::map<int, std::function<void()>> atPass;

    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
        // The line is stored before the count below, so the first strategy line finds the action
        // for pass 1. Rule lines in between do not shift the numbering.
        lines.push_back(msg.utf8_string());
        if (previous_) previous_->LogRecord(level, msg, info);
        if (lines.back().rfind("STRATEGY: ", 0) != 0) return;
        auto action = atPass.find(count("STRATEGY: "));
        // CallAfter queues the action for the next time events are handled. That is the run's own
        // yield, after it has announced the strategy and before it rewrites, so an action for pass
        // 3 sees two undo entries.
        if (action != atPass.end()) window_->CallAfter(action->second);
    }

  private:
    wxWindow* window_;
    wxLog* previous_;
};

// A message box of that caption, text (unless empty) and icon, answered with OK.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
  public:
    ExpectBox(std::string caption, std::string message, long icon)
        : caption_(std::move(caption)), message_(std::move(message)), icon_(icon) {}

  protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetCaption().utf8_string(), caption_);
        // An empty message means the text is not compared, as for the exceptions below, where the
        // title and icon are enough.
        if (!message_.empty()) {
            EXPECT_EQ(dlg->GetMessage().utf8_string(), message_);
        }
        EXPECT_EQ(dlg->GetMessageDialogStyle() & wxICON_MASK, icon_) << caption_;
        return wxID_OK;
    }

  private:
    std::string caption_;
    std::string message_;
    long icon_;
};

const std::string kNothingToDo = "The net has no active pairs, so there is nothing to reduce.";

// The lines of a log pane's text, each without the time stamp ("12:34:56: ") it starts with.
std::vector<std::string> untimed(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // The stamp ends at the first colon followed by a space: in "12:34:56: STRATEGY: Random"
        // that is position 8, so the line from position 10 on is kept, with its own colon. A line
        // without such a colon is kept whole.
        const std::size_t stamp = line.find(": ");
        lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
        at = end + 1;
    }
    return lines;
}

}  // namespace

TEST(ReductionBox, AtStartUp) {
    uitest::Editor editor;
    const Box b = boxOf(editor);
    ASSERT_TRUE(b.reduce && b.stop && b.strategy && b.steps);
    EXPECT_EQ(enabled(b), kIdle);
    EXPECT_EQ(State::getReduceButton(editor.state), b.reduce);
    ASSERT_EQ(b.strategy->GetCount(), 3u);
    EXPECT_EQ(b.strategy->GetString(0), "Manual selection");
    EXPECT_EQ(b.strategy->GetString(1), "Random");
    EXPECT_EQ(b.strategy->GetString(2), "WRINF");
    EXPECT_EQ(b.strategy->GetSelection(), kRandom);
    ASSERT_EQ(b.steps->GetCount(), 2u);
    EXPECT_EQ(b.steps->GetString(0), "one");
    EXPECT_EQ(b.steps->GetString(1), "many");
    EXPECT_EQ(b.steps->GetSelection(), kOne);
    EXPECT_EQ(b.strategy->GetColumnCount(), 1u);
    EXPECT_EQ(b.steps->GetColumnCount(), 1u);
    // At rest the continue flag is on; Stop turns it off, and it stays off after the run until the
    // next one sets it again.
    EXPECT_TRUE(State::getContinueReduction(editor.state));
    EXPECT_FALSE(State::getReducing(editor.state));
}

TEST(ReductionBox, ManualSelectionFixesStepsAtOne) {
    uitest::Editor editor;
    const Box b = boxOf(editor);
    // Manual selection must leave Reduce as it was, so both states are tried. Leaving Manual for
    // another strategy turns Reduce on, which is why it is switched off before that.
    for (bool reduceOn : {false, true}) {
        SCOPED_TRACE(reduceOn);
        b.reduce->Enable(reduceOn);
        b.steps->SetSelection(kMany);
        choose(b.strategy, kManual);
        EXPECT_EQ(b.steps->GetSelection(), kOne);
        EXPECT_FALSE(b.steps->IsEnabled());
        EXPECT_EQ(b.reduce->IsEnabled(), reduceOn);
        for (int other : {kRandom, kWRINF}) {
            choose(b.strategy, kManual);
            b.reduce->Disable();
            choose(b.strategy, other);
            EXPECT_TRUE(b.steps->IsEnabled());
            // Steps comes back enabled but still at one: the "many" set before Manual was chosen
            // is not restored.
            EXPECT_EQ(b.steps->GetSelection(), kOne);
            EXPECT_TRUE(b.reduce->IsEnabled());
        }
    }
}

TEST(ReductionBox, ManualSelectionWithoutASelectedEdge) {
    uitest::Editor editor;
    load(editor, job("Add", 1, 1).first);
    const Box b = boxOf(editor);
    choose(b.strategy, kManual);
    wxTEST_DIALOG(
        uitest::click(b.reduce),
        ExpectBox("Reduction error", "Please select an active pair first and press 'REDUCE' again.",
                  wxICON_ERROR));
    EXPECT_EQ(enabled(b), (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(undoLabels(editor).empty());
}

TEST(ReductionBox, OneStepWithRandom) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    const auto [doc, out] = job("Add", 2, 1);
    load(editor, doc);
    const Box b = boxOf(editor);
    uitest::click(b.reduce);
    EXPECT_EQ(undoLabels(editor), std::vector<std::string>{"reduce"});
    EXPECT_EQ(enabled(b), kIdle);
    EXPECT_EQ(editor.document().docSelection, Document::Selection(Document::NoSelection{}));
    EXPECT_EQ(State::getActiveRule(editor.state), "Add-Succ");
    EXPECT_EQ(editor.document().docNetwork.nodes().size(), doc.docNetwork.nodes().size());
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).dirty, true);
}

TEST(ReductionBox, NothingToReduce) {
    uitest::Editor editor;
    auto [doc, out] = job("Add", 0, 0);
    // A bare number replaces the addition: the rules of the document stay, but there is no pair
    // left for them.
    doc = Document::setNetwork(unary::number(2, Net()).second, doc);
    load(editor, doc);
    const Box b = boxOf(editor);
    Log log(editor.frame);
    for (int steps : {kOne, kMany}) {
        b.steps->SetSelection(steps);
        wxTEST_DIALOG(uitest::click(b.reduce),
                      ExpectBox("Nothing to be done", kNothingToDo, wxICON_INFORMATION));
        EXPECT_EQ(enabled(b), kIdle);
    }
    // The strategy is logged even when no pair is found, so the two presses leave one line each.
    // With "many" the pass without a pair also ends the run, or there would be more.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"STRATEGY: Random", "STRATEGY: Random"}));
    EXPECT_TRUE(undoLabels(editor).empty());
    EXPECT_EQ(editor.document(), doc);
}

TEST(ReductionRun, StopEndsARepeatedRunAfterItsCurrentStep) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // 40 + 0 takes 41 steps, 40 with Add-Succ and a last one with Add-Zero, so a run stopped in
    // pass 3 is far from its end.
    load(editor, job("Add", 40, 0).first);
    const Box b = boxOf(editor);
    b.steps->SetSelection(kMany);
    Log log(editor.frame);
    std::vector<std::vector<bool>> seen;
    std::size_t undoAtStop = 0;
    log.atPass[1] = [&] { seen.push_back(enabled(b)); };
    log.atPass[3] = [&] {
        undoAtStop = undoLabels(editor).size();
        uitest::click(b.stop);
        seen.push_back(enabled(b));
        // Stop does not unwind the run: it is still on the stack below this action, which is why
        // it counts as reducing until the step is done.
        EXPECT_TRUE(State::getReducing(editor.state));
    };
    uitest::click(b.reduce);
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{kRunning, kStopped}));
    // The third step was under way when Stop came: it still rewrites, and the run ends.
    EXPECT_EQ(undoAtStop, 2u);
    EXPECT_EQ(undoLabels(editor), std::vector<std::string>(3, "reduce"));
    EXPECT_EQ(log.count("STRATEGY: Random"), 3);
    EXPECT_EQ(log.count("Rule \"Add-Succ\" will be applied."), 3);
    EXPECT_FALSE(State::getContinueReduction(editor.state));
    EXPECT_FALSE(State::getReducing(editor.state));
    EXPECT_EQ(enabled(b), kIdle);

    // The next run sets the flag again and goes on to the end.
    wxTEST_DIALOG(uitest::click(b.reduce),
                  ExpectBox("Nothing to be done", kNothingToDo, wxICON_INFORMATION));
    // Three steps from the stopped run and 38 from this one: 37 with Add-Succ and one with
    // Add-Zero.
    EXPECT_EQ(undoLabels(editor).size(), 41u);
}

// A click of the mouse on Stop, as the user gives it during a long run: the run ends soon after,
// far from its normal form, and the window is idle again.
TEST(ReductionRun, AMouseClickOnStopEndsALongRun) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    load(editor, ackermann::document(3, 5));
    const Box b = boxOf(editor);
    b.steps->SetSelection(kMany);
    // Simulated mouse input goes to whatever window is under the pointer, so the frame has to be
    // on top. The pointer is put on Stop before the run begins, so the timer has just to click.
    editor.frame->Raise();
    uitest::settle();
    wxUIActionSimulator mouse;
    mouse.MouseMove(b.stop->GetScreenRect().GetPosition() + b.stop->GetSize() / 2);
    uitest::settle();
    // The hand comes once the run is under way, through the toolkit's own input.
    wxTimer hand;
    bool clicked = false;
    // The timer event has to be delivered while the run yields, as uitest::click returns when the
    // run is over. If the run let no events in, clicked would still be false at the check.
    hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        clicked = true;
        mouse.MouseClick();
    });
    hand.StartOnce(300);
    testing::internal::CaptureStdout();
    uitest::click(b.reduce);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(clicked);
    const std::size_t steps = undoLabels(editor).size();
    EXPECT_GT(steps, 0u);
    EXPECT_LT(steps, 64024u);
    // Every step's line is out by the end.
    EXPECT_EQ(static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')), steps);
    EXPECT_FALSE(State::getContinueReduction(editor.state));
    EXPECT_FALSE(State::getReducing(editor.state));
    EXPECT_EQ(enabled(b), kIdle);
}

TEST(ReductionRun, NoSecondRunStartsDuringARun) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    load(editor, job("Add", 40, 0).first);
    const Box b = boxOf(editor);
    b.steps->SetSelection(kMany);
    const InfoKind::Infos infos = InfoKind::programInfos();
    Log log(editor.frame);
    log.atPass[1] = [&] {
        // Reduce comes back on when the user clicks an active pair; the edge popup's item is
        // there too.
        b.reduce->Enable();
        // Three ways in: the button, INReduction::reduce and the driver itself with another
        // strategy. One that got through would add a strategy line to the log, which is compared
        // as a whole below.
        uitest::click(b.reduce);
        INReduction::reduce(infos, editor.state);
        INReduction::globalReduce(infos, "WRINF", true, editor.state);
    };
    log.atPass[2] = [&] {
        uitest::click(b.stop);
        // Enabled by Stop: a click must not set the continue flag again.
        uitest::click(b.reduce);
        // If this click had set the flag, the run would go on past pass 2, and the exact log and
        // the two undo entries below would fail.
        EXPECT_FALSE(State::getContinueReduction(editor.state));
    };
    uitest::click(b.reduce);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"STRATEGY: Random", "Rule \"Add-Succ\" will be applied.",
                                        "STRATEGY: Random", "Rule \"Add-Succ\" will be applied."}));
    EXPECT_EQ(undoLabels(editor).size(), 2u);
    EXPECT_EQ(enabled(b), kIdle);
}

TEST(ReductionRun, ClosingTheWindowDuringARun) {
    struct Case {
        const char* name;
        bool forced;  // a close that cannot be refused
        int answer;   // to "Do you want to save the changes?"
        bool closes;
    };
    for (const Case& c : {Case{"don't save", false, PDDefaults::kDontSaveAnswer, true},
                          Case{"cancel", false, wxID_CANCEL, false},
                          Case{"forced", true, PDDefaults::kDontSaveAnswer, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a window of its own, as two of the three end with it closed. The steps
        // done before the close leave the document modified, which brings up the question.
        uitest::Editor editor;
        load(editor, job("Add", 40, 0).first);
        const Box b = boxOf(editor);
        b.steps->SetSelection(kMany);
        Log log(editor.frame);
        // Closing inside the yield is put off, even when forced: the run has still to come back to
        // the window and the document. The close acts like Stop, so the step of pass 2 is finished
        // and no third pass begins.
        log.atPass[2] = [&] {
            editor.frame->Close(c.forced);
            EXPECT_FALSE(editor.frame->IsBeingDeleted());
            EXPECT_TRUE(editor.frame->IsShown());
            EXPECT_TRUE(State::getReducing(editor.state));
        };
        // The close goes its usual way once the run has returned.
        std::vector<std::string> asked;
        // The checks inside the dialog fix the order: the run has ended and both its steps are
        // recorded before the user is asked.
        uitest::ExpectDialog<wxDialog> saveChanges([&](wxDialog* d) {
            EXPECT_FALSE(State::getReducing(editor.state));
            EXPECT_EQ(undoLabels(editor).size(), 2u);
            asked.push_back(d->GetTitle().utf8_string());
            return c.answer;
        });
        wxTEST_DIALOG(uitest::click(b.reduce), saveChanges);
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(undoLabels(editor).size(), 2u);
        EXPECT_EQ(log.count("STRATEGY: "), 2);
        // The mark for a pending close is taken back in all three cases. It matters most after
        // Cancel, where the window lives on and can start another run.
        EXPECT_FALSE(State::getCloseAfterReduction(editor.state));
        // wxWidgets does not delete a destroyed frame at once but lists it in wxPendingDelete
        // until the event loop is next idle. A frame on the list goes away by itself, so the
        // editor's pointer to it is dropped.
        EXPECT_EQ(wxPendingDelete.Member(editor.frame), c.closes);
        if (c.closes)
            editor.frame = nullptr;
        else
            EXPECT_EQ(enabled(b), kIdle);
    }
}

TEST(ReductionRun, FiveStepsLogSixStrategyLines) {
    struct Case {
        int strategy;
        std::string name;
        std::pair<Doc, int> job;
        std::vector<std::string> rules;  // applied, in order
        int value;
        std::string lastTitle;
        std::string lastMessage;
    };
    const std::string succ = "Add-Succ", zero = "Add-Zero";
    // WRINF stops once the interface is wired to a principal port: 0+0+0+0+0+1 needs all five,
    // and leaves the pair apart.
    const Case cases[] = {
        {kRandom,
         "Random",
         job("Add", 4, 1),
         {succ, succ, succ, succ, zero},
         5,
         "Nothing to be done",
         kNothingToDo},
        {kWRINF,
         "WRINF",
         withPairApart(nestedAdds(5)),
         {zero, zero, zero, zero, zero},
         1,
         "WRINF is done",
         "Nothing to be done using WRINF strategy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::Editor editor;
        const auto& [doc, out] = c.job;
        load(editor, doc);
        const Box b = boxOf(editor);
        choose(b.strategy, c.strategy);
        b.steps->SetSelection(kMany);
        Log log(editor.frame);
        testing::internal::CaptureStdout();
        wxTEST_DIALOG(uitest::click(b.reduce),
                      ExpectBox(c.lastTitle, c.lastMessage, wxICON_INFORMATION));
        const std::string output = testing::internal::GetCapturedStdout();

        // A step logs two lines, the strategy and the rule, but prints only the rule. The sixth
        // strategy line, added after the loop, is the pass that finds nothing to do, which makes 5
        // * 2 + 1 = 11 lines in the log.
        std::vector<std::string> lines;
        std::string printed;
        for (const auto& rule : c.rules) {
            const std::string line = "Rule \"" + rule + "\" will be applied.";
            lines.insert(lines.end(), {"STRATEGY: " + c.name, line});
            printed += line + "\n";
        }
        lines.push_back("STRATEGY: " + c.name);
        EXPECT_EQ(log.lines, lines);
        EXPECT_EQ(output, printed);
        EXPECT_EQ(undoLabels(editor), std::vector<std::string>(5, "reduce"));
        // For WRINF this value is 1 while the Erase-Zero pair is still in the net: the five undo
        // entries are used up by the five additions.
        EXPECT_EQ(unary::value(editor.document().docNetwork, out), c.value);
        EXPECT_EQ(editor.document().docSelection, Document::Selection(Document::NoSelection{}));
        EXPECT_EQ(State::getActiveRule(editor.state), c.rules.back());
        EXPECT_EQ(enabled(b), kIdle);
    }
}

TEST(ReductionRun, DialogsAndFailuresEndARun) {
    const std::string wrongSystem =
        "Reduction not performed because more than one rule can be applied to the selected "
        "active pair.\n\nThis set of rules isn't an Interaction system.\nCorrect the rules.";
    const std::string notActive =
        "The given/choosen edge is not an active pair.\nThis is due to wrong user choice.\n"
        "Please choose one edge that is an active pair.";
    struct Case {
        const char* name;
        std::function<Doc(Doc, int out)> change;
        int strategy;
        std::string title;
        std::string message;
        long icon;
    };
    const Case cases[] = {
        {"no rule for the pair",
         [](Doc d, int) {
             return Document::setRules(INRules::removeRule("Add-Succ", d.docRules), d);
         },
         kRandom, "No matching rule",
         "Reduction not performed because no rule matches this active pair.", wxICON_WARNING},
        {"two rules for the pair",
         [](Doc d, int) {
             // A copy of the rule under a second name matches the same pair, so two rules apply at
             // the first step.
             INRule::INRule again = *d.docRules.find("Add-Succ");
             again.ruleName = "Add-Succ again";
             return Document::setRules(INRules::addNewRule(again, d.docRules), d);
         },
         kRandom, "Wrong system", wrongSystem, wxICON_WARNING},
        {"the selected edge is no active pair",
         [](Doc d, int out) {
             const int e = d.docNetwork.edgesAtPort(out, "interface").front();
             return Document::setSelection(Document::EdgeSelection{Document::Net{}, e}, d);
         },
         kManual, "Not an active pair", notActive, wxICON_ERROR},
        // The step fails: "A port was expected here." at the Add agent's free port b.
        {"a step fails",
         [](Doc d, int) {
             int add = 0;
             for (auto [n, node] : d.docNetwork.nodes())
                 if (node.nodeShape == "Add") add = n;
             // The pair at the Add's first argument is left in place, so it is still found as
             // active; the rewriting then misses the edge at b.
             const int e = d.docNetwork.edgesAtPort(add, "b").front();
             return Document::setNetwork(Network::removeEdge(e, d.docNetwork), d);
         },
         kRandom, "Exception", "", wxICON_ERROR},
        // The pass fails: WRINF needs exactly one interface agent.
        {"a pass fails",
         [](Doc d, int) {
             auto [extra, net] = unary::addAgent("interface", d.docNetwork);
             return Document::setNetwork(net, d);
         },
         kWRINF, "Exception", "", wxICON_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::Editor editor;
        const auto [start, out] = job("Add", 2, 1);
        const Doc doc = c.change(start, out);
        load(editor, doc);
        const Box b = boxOf(editor);
        choose(b.strategy, c.strategy);
        // Manual has fixed Steps at one and disabled it. For the others "many" is set, so that the
        // single strategy line below shows that the failure ended the run.
        if (c.strategy != kManual) b.steps->SetSelection(kMany);
        Log log(editor.frame);
        testing::internal::CaptureStdout();
        wxTEST_DIALOG(uitest::click(b.reduce), ExpectBox(c.title, c.message, c.icon));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.count("STRATEGY: "), 1);
        EXPECT_EQ(editor.document().docNetwork, doc.docNetwork);
        EXPECT_TRUE(undoLabels(editor).empty());
        EXPECT_EQ(enabled(b), (std::vector<bool>{true, false, true, c.strategy != kManual}));
    }
}

TEST(ReductionRun, AStepAfterTheDocumentChangedInTheYieldDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(const uitest::Editor&)> change;
        // Counted after the run, with one step done before the change. Undo takes its entry back,
        // a reset empties the history, and a superficial change leaves it alone.
        std::size_t undoEntries;
    };
    const Case cases[] = {
        {"undo", [](const uitest::Editor& e) { PersistentDocument::undo(e.store()); }, 0},
        {"another document",
         [](const uitest::Editor& e) {
             PersistentDocument::resetDocument(std::nullopt, job("Add", 40, 0).first, e.store());
         },
         0},
        {"selection cleared",
         [](const uitest::Editor& e) {
             PersistentDocument::superficialSetDocument(
                 Document::setSelection(Document::NoSelection{}, e.document()), e.store());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::Editor editor;
        uitest::NoDialogExpected noDialog;
        load(editor, job("Add", 40, 0).first);
        const Box b = boxOf(editor);
        b.steps->SetSelection(kMany);
        Log log(editor.frame);
        Net inYield;
        log.atPass[2] = [&] {
            c.change(editor);
            inYield = editor.document().docNetwork;
        };
        uitest::click(b.reduce);
        EXPECT_EQ(log.count("STRATEGY: "), 2);
        // Just the first pass applied a rule; the second had announced its strategy when the
        // change came, and then ended the run without a dialog.
        EXPECT_EQ(log.count("Rule "), 1);
        EXPECT_EQ(undoLabels(editor).size(), c.undoEntries);
        EXPECT_EQ(editor.document().docNetwork, inYield);
        EXPECT_EQ(enabled(b), kIdle);
    }
}

TEST(ReductionRun, RandomAndManualSelectionReachOneNormalForm) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    Net net;
    std::vector<int> outs;
    // Both jobs go into one net, the second added to the result of the first, and each has its own
    // interface agent in outs: 2 * 3 = 6 and 3 + 4 = 7.
    for (const auto& [op, a, x] : {std::tuple{"Mult", 2, 3}, std::tuple{"Add", 3, 4}}) {
        int out;
        std::tie(out, net) = unary::job(op, a, x, net);
        outs.push_back(out);
    }
    const Doc doc = unary::document(net);
    const Box b = boxOf(editor);

    load(editor, doc);
    b.steps->SetSelection(kMany);
    wxTEST_DIALOG(uitest::click(b.reduce),
                  ExpectBox("Nothing to be done", kNothingToDo, wxICON_INFORMATION));
    const Net random = editor.document().docNetwork;
    const std::size_t randomSteps = undoLabels(editor).size();

    // The user picks the highest-numbered pair each time, and presses Reduce.
    load(editor, doc);
    choose(b.strategy, kManual);
    for (;;) {
        const Doc now = editor.document();
        const std::vector<int> pairs = INReduction::activePairs(now.docPalette, now.docNetwork);
        // The loop has to end before Reduce is pressed without a pair, since that would bring up a
        // dialog and none is expected here.
        if (pairs.empty()) break;
        // The superficial change selects the pair without an undo entry. An entry for the
        // selection would be counted as a step in the comparison with randomSteps.
        PersistentDocument::superficialSetDocument(
            Document::setSelection(Document::EdgeSelection{Document::Net{}, pairs.back()}, now),
            editor.store());
        uitest::click(b.reduce);
    }
    // In an interaction net the order of the steps changes neither their number nor the result.
    // New agents can be numbered differently, though, so the nets are compared in canonical form.
    EXPECT_EQ(undoLabels(editor).size(), randomSteps);
    EXPECT_EQ(unary::canonical(editor.document().docNetwork), unary::canonical(random));
    EXPECT_EQ(unary::value(random, outs[0]), 6);
    EXPECT_EQ(unary::value(random, outs[1]), 7);
}

TEST(ReductionRun, ALongRunKeepsTheStackFlat) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // A pair that rewrites to itself: the run goes on until Stop.
    const auto again = unary::selfReproducing();
    const auto [doc, out] = job("Add", 0, 1);
    load(editor, Document::setRules(INRules::INRules({again}), doc));
    const Box b = boxOf(editor);
    b.steps->SetSelection(kMany);
    Log log(editor.frame);
    constexpr int kPasses = 3000;
    std::vector<const void*> depth;
    auto mark = [&] {
        // The address of a local variable stands for the depth of the stack at this point; it is
        // compared, not followed. If a pass were started from within the one before, the action in
        // pass 2999 would run far deeper than the one in pass 2.
        int here = 0;
        depth.push_back(&here);
    };
    log.atPass[2] = mark;
    log.atPass[kPasses - 1] = mark;
    log.atPass[kPasses] = [&] { uitest::click(b.stop); };
    testing::internal::CaptureStdout();
    uitest::click(b.reduce);
    testing::internal::GetCapturedStdout();
    // Stop comes in the yield of pass 3000, and that step is still done, hence as many entries as
    // passes.
    EXPECT_EQ(undoLabels(editor).size(), static_cast<std::size_t>(kPasses));
    ASSERT_EQ(depth.size(), 2u);
    EXPECT_EQ(depth[0], depth[1]);
}

TEST(ReductionRun, APacedRunLeavesWhatStepByStepRunsLeave) {
    const Doc doc = ackermann::document(3, 1);
    struct Outcome {
        Doc document;
        std::vector<std::string> undo;
        std::vector<std::string> log;
        std::string output;
        std::string activeRule;
    };
    const auto nothingToDo = [] {
        return ExpectBox("Nothing to be done", kNothingToDo, wxICON_INFORMATION);
    };

    // Reduce with "one", over and over, until there is nothing to do.
    Outcome stepByStep;
    {
        uitest::Editor editor;
        load(editor, doc);
        const Box b = boxOf(editor);
        testing::internal::CaptureStdout();
        // Steps change the net and not the palette, so the palette of the starting document serves
        // for each look. The dialog is expected just once, for the press after the last pair is
        // gone.
        while (!INReduction::activePairs(doc.docPalette, editor.document().docNetwork).empty())
            uitest::click(b.reduce);
        wxTEST_DIALOG(uitest::click(b.reduce), nothingToDo());
        stepByStep = {editor.document(), undoLabels(editor), untimed(editor.log()),
                      testing::internal::GetCapturedStdout(), State::getActiveRule(editor.state)};
    }
    ASSERT_EQ(stepByStep.undo.size(), 172u);

    // One run with "many": during it the pane lags behind what was logged.
    uitest::Editor editor;
    load(editor, doc);
    const Box b = boxOf(editor);
    b.steps->SetSelection(kMany);
    Log log(editor.frame);
    // Counts the sampled passes in which the pane shows fewer lines than were logged. Timing
    // decides which of the five those are, so one is enough for the check.
    int lagging = 0;
    for (int pass : {30, 60, 90, 120, 150})
        log.atPass[pass] = [&] { lagging += untimed(editor.log()).size() < log.lines.size(); };
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(uitest::click(b.reduce), nothingToDo());
    const Outcome paced{editor.document(), undoLabels(editor), untimed(editor.log()),
                        testing::internal::GetCapturedStdout(), State::getActiveRule(editor.state)};

    EXPECT_GT(lagging, 0);
    EXPECT_EQ(paced.document, stepByStep.document);
    EXPECT_EQ(paced.undo, stepByStep.undo);
    EXPECT_EQ(paced.log, stepByStep.log);
    // Two lines for each step and the strategy line of the last pass: 2 * 172 + 1 = 345. By the
    // end of the run the pane has caught up completely.
    EXPECT_EQ(paced.log.size(), 2 * paced.undo.size() + 1);
    EXPECT_EQ(paced.output, stepByStep.output);
    EXPECT_EQ(paced.activeRule, stepByStep.activeRule);
    EXPECT_EQ(paced.document.docSelection, Document::Selection(Document::NoSelection{}));
}
