#include "CommonUIWizard.h"

#include <wx/log.h>

namespace CommonUI {

void createRuleItem(const InfoKind::Infos&, wxFrame*, const State::State&) {
    wxLogMessage("The rule creation wizard is not available yet.");
}

}  // namespace CommonUI
