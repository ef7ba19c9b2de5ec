#include "Functional/UI.h"

#include <wx/log.h>

namespace Functional::UI {

// The term compiler is not part of this build yet.
void compileUI(const InfoKind::Infos&, const State::State&) {
    wxLogMessage("%s", "The term compiler is not available yet.");
}

}  // namespace Functional::UI
