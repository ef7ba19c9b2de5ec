// The program's entry: starts the toolkit, whose one initialisation action builds the
// application state and the main window.
#include <wx/app.h>

#include "NetworkUI.h"
#include "SafetyNetUI.h"

namespace {

class RavellesApp : public SafetyNet::SafeApp {
public:
    bool OnInit() override {
        NetworkUI::create();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(RavellesApp);
