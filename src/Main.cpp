// The program's entry: fixes the info types (lists of integers on nodes and edges, the empty
// value on nets) and the graph operations, then starts the toolkit, whose one initialisation
// action builds the application state and the main window.
#include <wx/app.h>

#include "NetworkUI.h"
#include "Operations.h"
#include "SafetyNetUI.h"
#include "State.h"

namespace Main {

void gain() {
    State::State state = State::empty();
    InfoKind::InfoKind kind = InfoKind::intListKind();
    const InfoKind::Infos infos{
        kind, kind, InfoKind::unitForms(), InfoKind::Unit{}, InfoKind::blank(), InfoKind::blank()};
    NetworkUI::create(kind, kind, InfoKind::unitForms(), state, InfoKind::Unit{}, InfoKind::blank(),
                      InfoKind::blank(), Operations::registeredOps(infos));
}

class App : public SafetyNet::SafeApp {
  public:
    bool OnInit() override {
        gain();
        return true;
    }
};

}  // namespace Main

wxIMPLEMENT_APP(Main::App);
