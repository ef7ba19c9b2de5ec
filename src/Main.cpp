// The program's entry: fixes the info types (lists of integers on nodes and edges, the empty
// value on nets) and the graph operations, then starts the toolkit, whose one initialisation
// action builds the application state and the main window.
#include <wx/app.h>

#include "Common.h"
#include "NetworkUI.h"
#include "Operations.h"
#include "SafetyNetUI.h"
#include "State.h"

namespace Main {

// The two operations come with the textual export; until then they report that they are
// missing.
Operations::GraphOps graphOps() {
    auto missing = [](const std::string& name) -> Operations::IOOp {
        return [name](const Document::Document&, const State::State&) {
            Common::internalError("Main", "graphOps", "\"" + name + "\" is not available yet");
        };
    };
    return {{},
            {{"Generate textual description", missing("Generate textual description")},
             {"Compile through external compiler", missing("Compile through external compiler")}}};
}

void gain() {
    State::State state = State::empty();
    InfoKind::InfoKind infos = InfoKind::intListKind();
    NetworkUI::create(infos, infos, InfoKind::unitForms(), state, InfoKind::Unit{},
                      InfoKind::blank(), InfoKind::blank(), graphOps());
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
