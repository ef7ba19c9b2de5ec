// The reduction driver in the window: passes and steps of the pure reduction run on the open
// document, with their dialogs, their log and output lines, and a yield to the toolkit before
// every step. One run at a time; a repeated run is a loop.
#pragma once

#include <wx/window.h>

#include <string>

#include "INReduction.h"
#include "InfoKind.h"
#include "State.h"

namespace INReduction {

// A run: pass after pass, each logging "STRATEGY: " and the name, choosing an edge, selecting
// it, yielding, then making its step; it goes on while the step rewrote the net, repeat is
// true and the continue flag is still set. Does nothing while another run is in progress. A
// close of the main frame asked for during the run is carried out once the run has ended.
void globalReduce(const InfoKind::Infos& infos, const std::string& strategy, bool repeat,
                  const State::State& state);
// One step on the edge selected on the main canvas ("Manual selection").
void reduce(const InfoKind::Infos& infos, const State::State& state);
// The step after the yield, on the document read afresh: the rule's dialog, or its line logged
// and printed and the rewrite stored as "reduce". Nothing when the document is no longer the
// one the pass chose the edge in. True when the net was rewritten; failures are reported.
bool reduceStep(const EdgeChosen& chosen, ActivePairs& pairs, const State::State& state);

}  // namespace INReduction
