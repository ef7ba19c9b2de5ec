/*
 * Offers the graph operations as named lists and runs one by its name. A pure operation goes to
 * the document store, which applies it to the current document; an I/O operation is simply called
 * with the current document and the state, and nothing it does is stored here.
 */
#include "Operations.h"

// The I/O operations act through the window, so this module belongs to the window layer.
#include <wx/defs.h>

#include "ExternalCompilerUI.h"
#include "INTextualUI.h"

namespace Operations {

GraphOps registeredOps(const InfoKind::Infos& infos) {
    // The infos are captured by value because the operation outlives this call, inside the
    // returned lists.
    auto compile = [infos](const Document::Document& doc, const State::State& state) {
        ExternalCompilerUI::compileWithExternalCompiler(infos, doc, state);
    };
    return {{},
            {{"Generate textual description", INTextualUI::genTextual},
             {"Compile through external compiler", compile}}};
}

void callPureGraphOp(const std::string& name, const GraphOps& ops, const State::State& state) {
    PureOp f = [](const Document::Document& doc) { return doc; };
    for (const auto& [opName, op] : ops.pureOps)
        if (opName == name) {
            f = op;
            break;
        }
    PersistentDocument::updateDocument(name, f, State::getDocument(state));
}

void callIOGraphOp(const std::string& name, const GraphOps& ops, const State::State& state) {
    for (const auto& [opName, op] : ops.ioOps)
        if (opName == name) {
            op(PersistentDocument::getDocument(State::getDocument(state)), state);
            return;
        }
}

}  // namespace Operations
