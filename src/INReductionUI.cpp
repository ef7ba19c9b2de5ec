#include "INReductionUI.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <iostream>

#include "CommonIOUI.h"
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

// Stop, canvas clicks and menus run here. Inside another yield it does nothing rather than nest.
void yieldToWindow() {
    if (wxTheApp) wxTheApp->Yield(true);
}

// One pass: true when its step rewrote the net.
bool pass(const std::string& strategy, ActivePairs& pairs, const State::State& state) {
    const auto store = State::getDocument(state);
    const Document::Document doc = PersistentDocument::getDocument(store);
    wxFrame* frame = State::getNetworkFrame(state);
    wxLogMessage("%s", wx(strategyLine(strategy)));
    bool rewritten = false;
    SafetyNet::safetyNet(frame, [&] {
        PassChoice choice = choosePass(strategy, doc, std::move(pairs));
        pairs = std::move(choice.pairs);
        if (const auto* dialog = std::get_if<Dialog>(&choice.outcome)) return show(frame, *dialog);
        const EdgeChosen chosen = std::get<EdgeChosen>(std::move(choice.outcome));
        PersistentDocument::superficialSetDocument(chosen.document, store);
        StateUtil::repaintAll(state);
        yieldToWindow();
        rewritten = reduceStep(chosen, pairs, state);
    });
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
        // The cache of active pairs lives as long as the run.
        ActivePairs pairs;
        while (pass(strategy, pairs, state) && repeat && State::getContinueReduction(state)) {
        }
    }
    closeIfAsked(state);
}

void reduce(const InfoKind::Infos& infos, const State::State& state) {
    globalReduce(infos, std::string(INReductionStrategies::kManualSelection), false, state);
}

bool reduceStep(const EdgeChosen& chosen, ActivePairs& pairs, const State::State& state) {
    const auto store = State::getDocument(state);
    const Document::Document now = PersistentDocument::getDocument(store);
    wxFrame* frame = State::getNetworkFrame(state);
    bool rewritten = false;
    SafetyNet::safetyNet(frame, [&] {
        StepChoice step = chooseRule(chosen, now, std::move(pairs));
        pairs = std::move(step.pairs);
        if (const auto* dialog = std::get_if<Dialog>(&step.outcome)) return show(frame, *dialog);
        const auto* rule = std::get_if<RuleChosen>(&step.outcome);
        if (!rule) return;
        wxLogMessage("%s", wx(rule->line));
        std::cout << rule->line << '\n' << std::flush;
        Rewritten result = applyRule(*rule, now, std::move(pairs));
        pairs = std::move(result.pairs);
        PersistentDocument::setDocument("reduce", std::move(result.document), store);
        State::setActiveRule(result.rule, state);
        StateUtil::repaintAll(state);
        rewritten = true;
    });
    return rewritten;
}

}  // namespace INReduction
