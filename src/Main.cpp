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
    const InfoKind::Infos infos = InfoKind::programInfos();
    NetworkUI::create(infos.node, infos.edge, infos.global, state, infos.globalInfo, infos.blankNode,
                      infos.blankEdge, Operations::registeredOps(infos));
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
