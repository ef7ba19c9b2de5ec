// The graph operations that the Operations menu offers: pure ones on a document, and ones that
// act through the window (dialogs, files, the log) given the current document and the state.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "InfoKind.h"
#include "State.h"

namespace Operations {

using PureOp = std::function<Document::Document(const Document::Document&)>;
using IOOp = std::function<void(const Document::Document&, const State::State&)>;

struct GraphOps {
    std::vector<std::pair<std::string, PureOp>> pureOps;
    std::vector<std::pair<std::string, IOOp>> ioOps;
};

// What the program offers: no pure operation; "Generate textual description" and "Compile
// through external compiler", in this order.
GraphOps registeredOps(const InfoKind::Infos& infos);

// Replaces the current document by the first pure operation of that name applied to it, as one
// undo step labelled with the name; a name not in the list gives the document unchanged (still
// one undo step).
void callPureGraphOp(const std::string& name, const GraphOps& ops, const State::State& state);

// Runs the first I/O operation of that name with the current document and the state; a name
// not in the list does nothing.
void callIOGraphOp(const std::string& name, const GraphOps& ops, const State::State& state);

}  // namespace Operations
