// The rule creation wizard of the main window: a new rule built from two symbols.
#pragma once

#include <wx/frame.h>

#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// Not available yet: only logs so.
void createRuleItem(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state);

}  // namespace CommonUI
