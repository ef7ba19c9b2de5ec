// The graph operations that the Operations menu offers: pure ones on a document, and ones that
// act through the window (dialogs, files, the log) given the current document and the state.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "State.h"

namespace Operations {

using PureOp = std::function<Document::Document(const Document::Document&)>;
using IOOp = std::function<void(const Document::Document&, const State::State&)>;

struct GraphOps {
    std::vector<std::pair<std::string, PureOp>> pureOps;
    std::vector<std::pair<std::string, IOOp>> ioOps;
};

// Runs the first I/O operation of that name with the current document and the state; a name
// not in the list does nothing.
void callIOGraphOp(const std::string& name, const GraphOps& ops, const State::State& state);

}  // namespace Operations
