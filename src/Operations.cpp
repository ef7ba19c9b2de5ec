#include "Operations.h"

// The I/O operations act through the window, so this module belongs to the window layer.
#include <wx/defs.h>

namespace Operations {

void callIOGraphOp(const std::string& name, const GraphOps& ops, const State::State& state) {
    for (const auto& [opName, op] : ops.ioOps)
        if (opName == name) {
            op(PersistentDocument::getDocument(State::getDocument(state)), state);
            return;
        }
}

}  // namespace Operations
