/*
 * Picks the edge that a reduction rewrites next. Small tests at the top classify an edge by the
 * ports and agents at its ends, and three choice functions with one signature build on them or on
 * the document. The manual choice reads the current selection, the random one reads the pair list
 * alone, and WRINF ignores that list and follows the net from its interface agent. No state
 * survives a call except the constant strategy table, so a choice depends on its arguments alone.
 */
#include "INReductionStrategies.h"

#include <unordered_set>

#include "Common.h"
#include "INRule.h"

namespace INReductionStrategies {

namespace {

const Network::Edge& edgeOrFail(int e, const Network::Network& net) {
    const Network::Edge* edge = net.lookupEdge(e);
    // Called for its failure alone: the dereference below relies on control not coming back from
    // here.
    if (!edge) Network::getEdge(e, net);  // raises the error for a missing edge
    return *edge;
}

bool isInterface(int n, const Network::Network& net) {
    const Network::Node* node = net.lookupNode(n);
    // A number without a node answers false instead of failing.
    return node && INRule::isInterfaceNode(*node);
}

bool joinsPrincipalPorts(const Network::Edge& edge, const Palette::Palette& palette,
                         const Network::Network& net) {
    return Network::isPrincipalPort(palette, net, edge.edgeFrom, edge.portFrom) &&
           Network::isPrincipalPort(palette, net, edge.edgeTo, edge.portTo);
}

InfoD wrinfDone() {
    return {"WRINF is done", "Nothing to be done using WRINF strategy"};
}

// The interface agent of the main net, when there is exactly one.
int theInterfaceAgent(const Network::Network& net) {
    std::optional<int> found;
    int count = 0;
    for (auto [n, node] : net.nodes()) {
        if (!INRule::isInterfaceNode(node)) continue;
        ++count;
        if (!found) found = n;
    }
    // Counting goes on past the first match so that the message can give the real number. This
    // check also guards the dereference below, since found is empty when the count is 0.
    if (count != 1)
        Common::internalError("INReductionStrategies", "chooseWRINF",
                              "the main net holds " + std::to_string(count) +
                                  " interface agents; exactly one was expected");
    return *found;
}

// The principal port of the node: nothing when its symbol is missing or has no ports.
std::optional<std::string> principalPort(const Palette::Palette& palette,
                                         const Network::Network& net, int node) {
    const auto ports = Network::getPorts(palette, net, node);
    if (!ports || ports->empty()) return std::nullopt;
    // Edges are looked up by port name, so the first name must be unique. Ports a, b, a count 2
    // and fail; a, b, b count 1 and pass, as only the first name matters here.
    int count = 0;
    for (const auto& p : *ports)
        if (p.name == ports->front().name) ++count;
    if (count > 1)
        Common::internalError("INReductionStrategies", "walk",
                              "more than one port is named " + ports->front().name);
    return ports->front().name;
}

}  // namespace

bool isTheInterfaceActivePair(int e, const Palette::Palette& palette, const Network::Network& net) {
    return joinsPrincipalPorts(edgeOrFail(e, net), palette, net);
}

bool isActiveEdge(const Network::Edge& edge, const Palette::Palette& palette,
                  const Network::Network& net) {
    // An edge that joins an interface agent through two principal ports is refused here but
    // accepted by isTheInterfaceActivePair, which WRINF takes as its sign to stop.
    return joinsPrincipalPorts(edge, palette, net) && !isInterface(edge.edgeFrom, net) &&
           !isInterface(edge.edgeTo, net);
}

bool isActivePair(int e, const Palette::Palette& palette, const Network::Network& net) {
    return isActiveEdge(edgeOrFail(e, net), palette, net);
}

StrategyResult chooseManualSelection(const ActivePairList&, const Document::Document& doc) {
    // A selection on another canvas is refused like no selection, because its edge number belongs
    // to a different net.
    const auto* selected = std::get_if<Document::EdgeSelection>(&doc.docSelection);
    if (selected && std::holds_alternative<Document::Net>(selected->canvas))
        return Result{selected->edge};
    return ErrorD{"Reduction error",
                  "Please select an active pair first and press 'REDUCE' again."};
}

StrategyResult chooseRandom(const ActivePairList& pairs, const Document::Document&) {
    // Deterministic: from pairs 3, 7 and 12 the answer is 3.
    const std::optional<int> first = pairs.minKey();
    if (!first) Common::internalError("INReductionStrategies", "chooseRandom", "no active pair");
    return Result{*first};
}

StrategyResult chooseWRINF(const ActivePairList&, const Document::Document& doc) {
    const Palette::Palette& palette = doc.docPalette;
    const Network::Network& net = doc.docNetwork;
    const int agent = theInterfaceAgent(net);
    // dd comes before the walk, so an interface agent without an edge fails here; the walk would
    // return nothing for it, which reads as done.
    if (isTheInterfaceActivePair(dd(palette, net, agent), palette, net)) return wrinfDone();
    std::optional<int> e = walk(palette, net, {}, agent);
    if (!e) return wrinfDone();
    return Result{*e};
}

std::optional<int> walk(const Palette::Palette& palette, const Network::Network& net,
                        const std::vector<int>& visited, int node) {
    std::unordered_set<int> passed(visited.begin(), visited.end());
    for (;;) {
        // The insertion both marks the agent and detects a return to it. Each turn adds a new
        // number, so a cycle of principal ports ends the loop.
        if (!passed.insert(node).second) return std::nullopt;
        const std::optional<std::string> port = principalPort(palette, net, node);
        if (!port) return std::nullopt;
        const std::optional<int> e = Network::edgeConnectedOnPort(net, node, *port);
        if (!e) return std::nullopt;
        // Tested before moving on. If agent 1 leads to an auxiliary port of 2, and 2 meets 3
        // principal to principal, the first turn moves to 2 and the second returns the edge
        // between 2 and 3.
        if (isActivePair(*e, palette, net)) return e;
        node = Network::otherExtremeOfEdgeConnectedOnPort(net, node, *port)->first;
    }
}

int dd(const Palette::Palette& palette, const Network::Network& net, int node) {
    // A node whose ports can't be found ends in the same failure as one with no edge.
    if (const auto ports = Network::getPorts(palette, net, node))
        for (const auto& p : *ports)
            if (auto e = Network::edgeConnectedOnPort(net, node, p.name)) return *e;
    Common::internalError("INReductionStrategies", "dd", "no edge at node " + std::to_string(node));
}

const std::vector<ReductionStrategy>& strategiesList() {
    // Built at the first call, then shared by reference. The first name is the constant that a
    // manual reduction passes in, so both stay equal.
    static const std::vector<ReductionStrategy> list{
        {std::string(kManualSelection), chooseManualSelection},
        {"Random", chooseRandom},
        {"WRINF", chooseWRINF},
    };
    return list;
}

}  // namespace INReductionStrategies
