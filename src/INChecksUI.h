// The checks of the interaction system as the window runs them: here, the check that guards
// saving and closing.
#pragma once

#include <wx/window.h>

#include <functional>

#include "InfoKind.h"
#include "State.h"

namespace INChecksUI {

// Runs the action when the system passes the validity check, or when the user chooses to
// proceed after a failed one.
void checkValidINOnSave(const InfoKind::Infos& infos, const State::State& state,
                        const std::function<void()>& action);

}  // namespace INChecksUI
