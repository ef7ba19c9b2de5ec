// The document the user edits: the main net, the symbol palette, the selection and the rules.
// A canvas names one of its nets (the main net or a side of a named rule); a selection says what
// is selected and on which canvas. A document is a value; copying it is O(1).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "INRules.h"
#include "Math.h"
#include "Network.h"
#include "Palette.h"

namespace Document {

// The canvases: the main net, and the left- and right-hand side of the rule of that name.
struct Net {
    bool operator==(const Net&) const = default;
};
struct LHS {
    std::string rule;
    bool operator==(const LHS&) const = default;
};
struct RHS {
    std::string rule;
    bool operator==(const RHS&) const = default;
};
using ActiveCanvas = std::variant<Net, LHS, RHS>;

struct NoSelection {
    bool operator==(const NoSelection&) const = default;
};
// A node, and one of its ports when port is present.
struct NodeSelection {
    ActiveCanvas canvas;
    int node = 0;
    std::optional<std::string> port;
    bool operator==(const NodeSelection&) const = default;
};
struct EdgeSelection {
    ActiveCanvas canvas;
    int edge = 0;
    bool operator==(const EdgeSelection&) const = default;
};
// One control point of an edge, by its index from 0.
struct ViaSelection {
    ActiveCanvas canvas;
    int edge = 0;
    int via = 0;
    bool operator==(const ViaSelection&) const = default;
};
// Several nodes and control points; the rubber band's corners while one is dragged.
struct MultipleSelection {
    ActiveCanvas canvas;
    std::optional<std::pair<Math::DoublePoint, Math::DoublePoint>> rubberBand;
    std::vector<int> nodes;
    std::vector<std::pair<int, int>> vias;  // (edge, control-point index)
    bool operator==(const MultipleSelection&) const = default;
};
using Selection =
    std::variant<NoSelection, NodeSelection, EdgeSelection, ViaSelection, MultipleSelection>;

// The canvas a selection lies on; nothing for NoSelection.
std::optional<ActiveCanvas> selectionCanvas(const Selection& selection);

struct Document {
    Network::Network docNetwork;
    Palette::Palette docPalette;
    Selection docSelection;
    INRules::INRules docRules;
    bool operator==(const Document&) const = default;
};

inline Network::Network getNetwork(const Document& doc) {
    return doc.docNetwork;
}
inline Palette::Palette getPalette(const Document& doc) {
    return doc.docPalette;
}
inline Selection getSelection(const Document& doc) {
    return doc.docSelection;
}
inline INRules::INRules getRules(const Document& doc) {
    return doc.docRules;
}

// The main net replaced and the selection cleared.
Document setNetwork(const Network::Network& net, Document doc);
// The main net replaced, the selection kept.
Document unsafeSetNetwork(const Network::Network& net, Document doc);
Document setPalette(const Palette::Palette& palette, Document doc);
Document setSelection(const Selection& selection, Document doc);
Document setRules(const INRules::INRules& rules, Document doc);
Document updateRules(const std::function<INRules::INRules(const INRules::INRules&)>& f,
                     Document doc);
// The selection is kept.
Document updateNetwork(const INRule::NetworkChange& f, Document doc);
template <class F>
auto updateNetworkEx(F&& f, Document doc) {
    auto [value, net] = f(doc.docNetwork);
    doc.docNetwork = std::move(net);
    return std::make_pair(std::move(value), std::move(doc));
}
// The old symbols, then the new ones that are not exact repeats.
Document joinPalette(const Palette::Palette& palette, Document doc);

// The net the canvas names: a rule side is that of the first rule of its name. A name that no
// rule bears fails with "This shouldn't happen because << name >> must be a rule."
Network::Network selectNetwork(const Document& doc, const ActiveCanvas& canvas);
// The net the canvas names replaced (in the first rule of its name); the document unchanged when
// no rule bears the name.
Document setSelNetwork(const Network::Network& net, const ActiveCanvas& canvas, Document doc);
// The net the canvas names replaced by f of it; unchanged when no rule bears the name.
Document updateSelNetwork(const INRule::NetworkChange& f, const ActiveCanvas& canvas,
                          const Document& doc);
// f gives (value, net); the pair (value, document with that net). Fails as selectNetwork does.
template <class F>
auto updateSelNetworkEx(F&& f, const ActiveCanvas& canvas, const Document& doc) {
    auto [value, net] = f(selectNetwork(doc, canvas));
    return std::make_pair(std::move(value), setSelNetwork(net, canvas, doc));
}

// No nodes or edges, the palette of the one "circle", no selection, no rules.
Document empty(const Network::GlobalInfo& global = {}, const Network::NodeInfo& nodeInfo = {},
               const Network::EdgeInfo& edgeInfo = {});

// In the first rule of the canvas's name, the mapping pairs whose side's number is k dropped.
Document removeMappingElemWithNode(const ActiveCanvas& canvas, int k, const Document& doc);

// "net", "rule R's LHS", "rule R's RHS": the canvas in messages and undo labels.
std::string showCanvas(const ActiveCanvas& canvas);

}  // namespace Document
