// Which edges of the main net can be reduced, and which one a reduction strategy reduces next.
// A strategy answers with an edge or with a dialog (title and text) that the window shows; all
// of it is pure and reads only the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Document.h"
#include "Network.h"
#include "PIntMap.h"
#include "Palette.h"

namespace INReductionStrategies {

// The edge to reduce.
struct Result {
    int edge = 0;
    bool operator==(const Result&) const = default;
};
// An error dialog to show instead.
struct ErrorD {
    std::string title;
    std::string message;
    bool operator==(const ErrorD&) const = default;
};
// An information dialog to show instead.
struct InfoD {
    std::string title;
    std::string message;
    bool operator==(const InfoD&) const = default;
};
using StrategyResult = std::variant<Result, ErrorD, InfoD>;

// The active-pair edge numbers, ascending. A persistent set, so that the driver hands over its
// cached set in O(1) and a strategy that needs one element pays O(log n).
using ActivePairList = PIntSet;

using ChooseFunction = StrategyResult (*)(const ActivePairList& pairs,
                                          const Document::Document& doc);

struct ReductionStrategy {
    std::string name;
    ChooseFunction choose = nullptr;
    bool operator==(const ReductionStrategy&) const = default;
};

// O(log n): both ends of edge e are principal ports, and neither agent is an interface agent.
// Fails as Network::getEdge does when there is no edge e.
bool isActivePair(int e, const Palette::Palette& palette, const Network::Network& net);
// The same test on an edge record of the net.
bool isActiveEdge(const Network::Edge& edge, const Palette::Palette& palette,
                  const Network::Network& net);
// O(log n): both ends of edge e are principal ports; interface agents count like any other.
bool isTheInterfaceActivePair(int e, const Palette::Palette& palette, const Network::Network& net);

// The edge selected on the main canvas, active or not; otherwise the "Reduction error" dialog.
StrategyResult chooseManualSelection(const ActivePairList& pairs, const Document::Document& doc);
// O(log n): the lowest-numbered active pair; the document is not read. Fails on an empty list.
StrategyResult chooseRandom(const ActivePairList& pairs, const Document::Document& doc);
// Towards the interface: the first active pair met walking from the one interface agent along
// principal ports, or the "WRINF is done" dialog. O(n) for the search of the interface agent,
// then O(l log n) for a walk of l agents. Fails unless the main net holds exactly one
// interface agent, and when that agent has no edge.
StrategyResult chooseWRINF(const ActivePairList& pairs, const Document::Document& doc);

// From the node, along the edge at its principal port, from agent to agent until an active pair
// is found; nothing at a free principal port, at a port with more than one edge or at an agent
// already visited. A loop, so a walk of any length keeps the stack flat. Fails when the node's
// symbol has two ports named like its first one.
std::optional<int> walk(const Palette::Palette& palette, const Network::Network& net,
                        const std::vector<int>& visited, int node);
// The edge at the first port (in the symbol's order) of the node that has exactly one edge.
// Fails when there is none.
int dd(const Palette::Palette& palette, const Network::Network& net, int node);

// The strategy that reduces the edge the user selected.
inline constexpr std::string_view kManualSelection = "Manual selection";
// "Manual selection", "Random", "WRINF": the names the strategy choice lists, in this order.
const std::vector<ReductionStrategy>& strategiesList();

}  // namespace INReductionStrategies
