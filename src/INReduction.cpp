#include "INReduction.h"

#include <algorithm>
#include <climits>
#include <span>

#include "Common.h"
#include "Ports.h"

namespace INReduction {

namespace {

using Network::FullPort;
using Net = Network::Network;
using WirePair = std::pair<FullPort, FullPort>;

const char* const kPortExpected = "A port was expected here.";

[[noreturn]] void fail(const std::string& message) {
    throw Common::RuntimeError(message);
}

const Network::Edge& edgeOrFail(const Net& net, int e) {
    const Network::Edge* edge = net.lookupEdge(e);
    if (!edge) Network::getEdge(e, net);  // raises the error for a missing edge
    return *edge;
}

const Network::Node& nodeOrFail(const Net& net, int n) {
    const Network::Node* node = net.lookupNode(n);
    if (!node) Network::getNode(n, net);  // raises the error for a missing node
    return *node;
}

using PortList = std::span<const Ports::Port>;

// The ports of node n's symbol after the principal one, in the symbol's order; valid while the
// palette lives.
PortList auxiliaryPorts(const Palette::Palette& palette, const Net& net, int n) {
    const auto* symbol = palette.find(nodeOrFail(net, n).nodeShape);
    if (!symbol) fail(kPortExpected);
    return PortList(symbol->ports).subspan(symbol->ports.empty() ? 0 : 1);
}

FullPort otherEndOrFail(const Net& net, int n, const std::string& port) {
    auto end = Network::otherExtremeOfEdgeConnectedOnPort(net, n, port);
    if (!end) fail(kPortExpected);
    return std::move(*end);
}

// The ends outside the agent at each of its ports, appended to ends.
void appendOutsideEnds(const Net& net, int n, PortList ports, std::vector<FullPort>& ends) {
    for (const auto& p : ports) ends.push_back(otherEndOrFail(net, n, p.name));
}

// The RHS ends that stand for the ports of LHS agent n: the interface agent each port leads to,
// taken through the mapping; appended to images.
void appendInterfaceImages(const INRule::INRule& rule, int n, PortList ports,
                           std::vector<FullPort>& images) {
    for (const auto& p : ports) {
        FullPort end = otherEndOrFail(rule.ruleLHS, n, p.name);
        auto hit = std::find_if(rule.ruleMaps.begin(), rule.ruleMaps.end(),
                                [&](const auto& m) { return m.first == end.first; });
        if (hit == rule.ruleMaps.end()) fail("Mapping not found.");
        images.emplace_back(hit->second, std::move(end.second));
    }
}

// A transient edit that notes the number of the edge it added, if it added one.
void addEdgeNoting(const Palette::Palette& palette, const FullPort& a, const FullPort& b, Net& r,
                   std::vector<int>& added) {
    if (auto n = Network::addEdgeNumbered(palette, a.first, a.second, b.first, b.second, r))
        added.push_back(*n);
}

using Renumbering = std::vector<std::pair<int, int>>;  // (RHS number, new number), ascending

int renumbered(const Renumbering& table, int n) {
    auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(n, INT_MIN));
    return it != table.end() && it->first == n ? it->second : n;
}

bool isAgent(const Net& net, int n) {
    const Network::Node* node = net.lookupNode(n);
    return node && !INRule::isInterfaceNode(*node);
}

// What a rewrite by a rule needs of the rule alone, for one orientation of its left-hand side and
// the auxiliary ports of the two symbols; the same for every active pair it rewrites.
struct RewritePlan {
    // Where the right-hand side leads one auxiliary port of the pair (F's first, then T's): an
    // end on a copied agent, by its number in the right-hand side, or, for a wire straight to
    // another interface agent, the outside end at the port of that image.
    struct Target {
        FullPort end;
        std::optional<std::size_t> direct;
    };
    std::vector<Target> targets;
    std::vector<std::pair<int, Network::Node>> agents;  // the agents to copy, ascending
    std::vector<std::pair<FullPort, FullPort>> inner;   // the edges between two of them
};

// Fails with "A port was expected here.", "Mapping not found." or "unexpected error".
RewritePlan planRewrite(const INRule::INRule& rule, int lhsFrom, int lhsTo, PortList auxF,
                        PortList auxT) {
    std::vector<FullPort> images;
    images.reserve(auxF.size() + auxT.size());
    appendInterfaceImages(rule, lhsFrom, auxF, images);
    appendInterfaceImages(rule, lhsTo, auxT, images);
    RewritePlan plan;
    plan.targets.reserve(images.size());
    for (const auto& image : images)
        plan.targets.push_back({otherEndOrFail(rule.ruleRHS, image.first, image.second), {}});
    for (auto& target : plan.targets) {
        if (!Ports::isInterfacePort(target.end.second)) continue;
        auto hit = std::find(images.begin(), images.end(), target.end);
        if (hit == images.end()) fail("unexpected error");
        target.direct = static_cast<std::size_t>(hit - images.begin());
    }
    for (auto [n, node] : rule.ruleRHS.nodes())
        if (!INRule::isInterfaceNode(node)) plan.agents.emplace_back(n, node);
    for (auto [e, edge] : rule.ruleRHS.edges())
        if (isAgent(rule.ruleRHS, edge.edgeFrom) && isAgent(rule.ruleRHS, edge.edgeTo))
            plan.inner.emplace_back(FullPort{edge.edgeFrom, edge.portFrom},
                                    FullPort{edge.edgeTo, edge.portTo});
    return plan;
}

// The numbers the RHS agents get when copied in ascending number into net: the next ones.
Renumbering numberAgents(const RewritePlan& plan, const Net& net) {
    Renumbering table;
    table.reserve(plan.agents.size());
    long long next = net.nextNodeNumber();
    for (const auto& agent : plan.agents) {
        if (next > INT_MAX)
            Common::internalError("Network", "addExistingNode",
                                  "no number left after " + std::to_string(INT_MAX));
        table.emplace_back(agent.first, static_cast<int>(next++));
    }
    return table;
}

// The RHS agents copied in ascending number under the numbers of the table, moved rigidly so
// that the first lands on `at`.
void copyAgents(const RewritePlan& plan, const Renumbering& table, const Math::DoublePoint& at,
                Net& r) {
    if (plan.agents.empty()) return;
    const auto offset = Math::subtractDoublePoint(at, plan.agents.front().second.nodePosition);
    // As addExistingNode names and numbers them: each number is the highest in use plus one.
    for (std::size_t i = 0; i < plan.agents.size(); ++i) {
        const int k = table[i].second;
        Network::Node copy = plan.agents[i].second;
        copy.nodePosition = Math::translate(copy.nodePosition, offset);
        copy.nodeName = "Node " + std::to_string(k);
        r = std::move(r).withNode(k, std::move(copy));
    }
}

// The RHS edges between two agents, as new edges between their copies.
void copyInternalEdges(const Palette::Palette& palette, const RewritePlan& plan,
                       const Renumbering& table, Net& r, std::vector<int>& added) {
    for (const auto& [from, to] : plan.inner)
        addEdgeNoting(palette, {renumbered(table, from.first), from.second},
                      {renumbered(table, to.first), to.second}, r, added);
}

// F and T taken away with every edge at them; the edges' numbers in ascending order. Their
// records are appended to records when it is given.
void removePair(int f, int t, Net& r, std::vector<int>& removed,
                std::vector<std::pair<int, Network::Shared<Network::Edge>>>* records) {
    removed.clear();
    if (records) {
        const std::size_t first = records->size();
        r = std::move(r).withoutNodeAndEdges(f, *records);
        if (t != f) r = std::move(r).withoutNodeAndEdges(t, *records);
        for (std::size_t i = first; i < records->size(); ++i)
            removed.push_back((*records)[i].first);
    } else {
        r = std::move(r).withoutNodeAndEdges(f, &removed);
        if (t != f) r = std::move(r).withoutNodeAndEdges(t, &removed);
    }
    std::sort(removed.begin(), removed.end());
}

// The pairs with an end on F or T joined wire by wire across the removed pair, so that a wire
// between two auxiliary ports of the pair is bridged; a pair left without a partner is dropped.
std::vector<WirePair> joinTouching(const Net& net, std::vector<WirePair> touching) {
    std::vector<WirePair> unique;
    for (auto& p : touching)
        if (std::find(unique.begin(), unique.end(), p) == unique.end())
            unique.push_back(std::move(p));
    std::vector<bool> taken(unique.size(), false);
    std::vector<WirePair> joined;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        const FullPort& a1 = unique[i].first;
        auto across = Network::otherExtremeOfEdgeConnectedOnPort(net, a1.first, a1.second);
        for (std::size_t j = i + 1; across && j < unique.size(); ++j) {
            if (taken[j] || unique[j].first != *across) continue;
            taken[j] = true;
            joined.emplace_back(unique[i].second, unique[j].second);
            break;
        }
    }
    return joined;
}

// The two agents of a rule's left-hand side besides its interface agents, with their shapes;
// malformed when there are not exactly two.
struct LhsAgents {
    bool wellFormed = false;
    int agents[2] = {0, 0};
    std::string shapes[2];
};

LhsAgents lhsAgents(const INRule::INRule& rule) {
    LhsAgents found;
    int count = 0;
    const auto nodes = rule.ruleLHS.nodes();
    for (auto it = nodes.begin(), end = nodes.end(); it != end; ++it) {
        const Network::Node& node = it.record();
        if (INRule::isInterfaceNode(node)) continue;
        if (count < 2) {
            found.agents[count] = it.number();
            found.shapes[count] = node.nodeShape;
        }
        ++count;
    }
    found.wellFormed = count == 2;
    return found;
}

std::optional<RuleMatch> matchAgents(const Network::Node& f, const Network::Node& t,
                                     const std::string& pf, const std::string& pt,
                                     const INRule::INRule& rule, const LhsAgents& lhs) {
    if (!lhs.wellFormed)
        fail("The LHS of rule \"" + rule.ruleName +
             "\" is wrong; exactly two agents other than interface were expected but not found.");
    const std::string& s1 = lhs.shapes[0];
    const std::string& s2 = lhs.shapes[1];
    int from = 0, to = 0;
    if (s1 == f.nodeShape && s2 == t.nodeShape) {
        from = lhs.agents[0];
        to = lhs.agents[1];
    } else if (s2 == f.nodeShape && s1 == t.nodeShape) {
        from = lhs.agents[1];
        to = lhs.agents[0];
    } else {
        return std::nullopt;
    }
    std::optional<int> e = Network::findEdge(from, pf, to, pt, rule.ruleLHS);
    if (!e) return std::nullopt;
    return RuleMatch{rule, from, to, *e};
}

}  // namespace

// The agents of every rule's left-hand side, in list order, for that very list and the palette
// that gives the auxiliary ports. The plans of their rewrites are made when first needed, two
// per rule (F as the first or as the second agent of the left-hand side).
struct ActivePairs::RuleAgents {
    INRules::INRules rules;
    Palette::Palette palette;
    std::vector<LhsAgents> lhs;
    mutable std::vector<std::shared_ptr<const RewritePlan>> plans;

    RuleAgents(const INRules::INRules& list, const Palette::Palette& symbols)
        : rules(list), palette(symbols), plans(2 * list.size()) {
        lhs.reserve(list.size());
        for (const auto& rule : list) lhs.push_back(lhsAgents(rule));
    }
    // O(1) for the very list and palette values they were made for.
    bool isFor(const INRules::INRules& list, const Palette::Palette& symbols) const {
        return &rules.list() == &list.list() && palette == symbols;
    }
    // The plan of rule i for the match, made now when it is the first.
    const RewritePlan& plan(std::size_t i, const RuleMatch& match, PortList auxF,
                            PortList auxT) const {
        auto& slot = plans[2 * i + (match.lhsFrom == lhs[i].agents[0] ? 0 : 1)];
        if (!slot)
            slot = std::make_shared<const RewritePlan>(
                planRewrite(match.rule, match.lhsFrom, match.lhsTo, auxF, auxT));
        return *slot;
    }
};

namespace {

// The rules that fit edge e, in list order, stopping at the second, with the rules' agents
// known beforehand.
struct Found {
    std::size_t index;  // in the rule list
    RuleMatch match;
};
template <class AgentsOf>
std::vector<Found> findMatchesWith(const Network::Network& net, int e,
                                   const INRules::INRules& rules, AgentsOf agentsOf) {
    const Network::Edge& edge = edgeOrFail(net, e);
    const Network::Node& f = nodeOrFail(net, edge.edgeFrom);
    const Network::Node& t = nodeOrFail(net, edge.edgeTo);
    std::vector<Found> matches;
    std::size_t i = 0;
    for (const auto& rule : rules) {
        auto m = matchAgents(f, t, edge.portFrom, edge.portTo, rule, agentsOf(i, rule));
        ++i;
        if (!m) continue;
        matches.push_back({i - 1, std::move(*m)});
        if (matches.size() == 2) break;
    }
    return matches;
}

// The records of net at the nodes a rewrite of F and T replaces: F and T, and (free so far) the
// numbers its agents get. Those of the edges follow as the rewrite takes them out and adds them.
Network::NetChange recordsBefore(const Net& net, int f, int t, const Renumbering& table) {
    Network::NetChange undo{{}, {}, net.canvasSize(), net.globalInfo()};
    undo.nodes.reserve(2 + table.size());
    undo.nodes.emplace_back(f, net.nodeRecord(f));
    if (t != f) undo.nodes.emplace_back(t, net.nodeRecord(t));
    for (const auto& [n, k] : table) undo.nodes.emplace_back(k, Network::Shared<Network::Node>());
    undo.edges.reserve(16);
    return undo;
}

// The added edges put in the records: free before, unless the rewrite took them away first.
void recordAdded(const std::vector<int>& added, Network::NetChange& undo) {
    const std::size_t before = undo.edges.size();
    for (int e : added) {
        const auto end = undo.edges.begin() + static_cast<std::ptrdiff_t>(before);
        if (std::find_if(undo.edges.begin(), end, [&](const auto& p) { return p.first == e; }) ==
            end)
            undo.edges.emplace_back(e, Network::Shared<Network::Edge>());
    }
}

// The rewrite of F and T in r with the plan planOf gives for the auxiliary ports of their
// symbols. Everything is read from r before its first edit, so the edits may reuse what only r
// holds. When undo is given it gets the records r had at every number the rewrite touched, and
// a rewrite that fails on the way leaves r as it was.
template <class PlanOf>
RewriteDelta rewriteWith(const Palette::Palette& palette, int f, int t, Net& r, PlanOf planOf,
                         Network::NetChange* undo) {
    const Net& net = r;
    const PortList auxF = auxiliaryPorts(palette, net, f);
    const PortList auxT = auxiliaryPorts(palette, net, t);
    // F's ports first, then T's.
    std::vector<FullPort> outside;
    outside.reserve(auxF.size() + auxT.size());
    appendOutsideEnds(net, f, auxF, outside);
    appendOutsideEnds(net, t, auxT, outside);
    const RewritePlan& plan = planOf(auxF, auxT);
    const Renumbering table = numberAgents(plan, net);
    const Math::DoublePoint at = nodeOrFail(net, f).nodePosition;

    // A wire with an end on the pair is bridged across it; the others are reattached as they are.
    auto onPair = [&](const FullPort& end) { return end.first == f || end.first == t; };
    std::vector<WirePair> touching, others;
    others.reserve(plan.targets.size());
    for (std::size_t i = 0; i < plan.targets.size(); ++i) {
        const RewritePlan::Target& target = plan.targets[i];
        FullPort to = target.direct
                          ? outside[*target.direct]
                          : FullPort{renumbered(table, target.end.first), target.end.second};
        if (onPair(outside[i]))
            touching.emplace_back(outside[i], std::move(to));
        else if (onPair(to))
            touching.emplace_back(std::move(to), outside[i]);
        else
            others.emplace_back(outside[i], std::move(to));
    }
    std::vector<WirePair> reconnect = joinTouching(net, std::move(touching));
    reconnect.reserve(reconnect.size() + others.size());
    for (auto& p : others) reconnect.push_back(std::move(p));
    if (undo) *undo = recordsBefore(net, f, t, table);

    // One transient: the first edit of each map copies its path where it is shared, the later
    // ones edit in place.
    RewriteDelta delta;
    delta.addedEdges.reserve(plan.inner.size() + plan.targets.size());
    try {
        copyAgents(plan, table, at, r);
        copyInternalEdges(palette, plan, table, r, delta.addedEdges);
        removePair(f, t, r, delta.removedEdges, undo ? &undo->edges : nullptr);
        // What is left with an end on the pair (a closed loop through it) is dropped.
        for (const auto& [a, b] : reconnect)
            if (!onPair(a) && !onPair(b)) addEdgeNoting(palette, a, b, r, delta.addedEdges);
    } catch (...) {
        if (undo) {
            recordAdded(delta.addedEdges, *undo);
            r = r.withChange(*undo);
        }
        throw;
    }
    if (undo) recordAdded(delta.addedEdges, *undo);
    return delta;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Matching

std::optional<RuleMatch> matchRule(const Network::Node& f, const Network::Node& t,
                                   const std::string& pf, const std::string& pt,
                                   const INRule::INRule& rule) {
    return matchAgents(f, t, pf, pt, rule, lhsAgents(rule));
}

std::vector<RuleMatch> findMatches(const Network::Network& net, int e,
                                   const INRules::INRules& rules) {
    std::vector<RuleMatch> matches;
    for (auto& found : findMatchesWith(net, e, rules, [](std::size_t, const INRule::INRule& rule) {
             return lhsAgents(rule);
         }))
        matches.push_back(std::move(found.match));
    return matches;
}

// ---------------------------------------------------------------------------------------------
// Rewriting

std::pair<RewriteDelta, Network::Network> rewriteNetEx(const Palette::Palette& palette,
                                                       const RuleMatch& match, int f, int t,
                                                       const Network::Network& net) {
    std::optional<RewritePlan> plan;
    Net r = net;
    RewriteDelta delta = rewriteWith(
        palette, f, t, r,
        [&](PortList auxF, PortList auxT) -> const RewritePlan& {
            plan = planRewrite(match.rule, match.lhsFrom, match.lhsTo, auxF, auxT);
            return *plan;
        },
        nullptr);
    return {std::move(delta), std::move(r)};
}

Network::Network rewriteNet(const Palette::Palette& palette, const RuleMatch& match, int f, int t,
                            const Network::Network& net) {
    return rewriteNetEx(palette, match, f, t, net).second;
}

// ---------------------------------------------------------------------------------------------
// Active pairs

std::vector<int> activePairs(const Palette::Palette& palette, const Network::Network& net) {
    std::vector<int> pairs;
    for (auto [e, edge] : net.edges())
        if (INReductionStrategies::isActiveEdge(edge, palette, net)) pairs.push_back(e);
    return pairs;
}

ActivePairs::ActivePairs(ActivePairs&& other) noexcept
    : palette_(other.palette_),
      net_(std::move(other.net_)),
      pairs_(std::move(other.pairs_)),
      keyed_(std::exchange(other.keyed_, false)),
      rules_(std::move(other.rules_)) {}

ActivePairs& ActivePairs::operator=(ActivePairs&& other) noexcept {
    if (this == &other) return *this;
    palette_ = other.palette_;
    net_ = std::move(other.net_);
    pairs_ = std::move(other.pairs_);
    keyed_ = std::exchange(other.keyed_, false);
    rules_ = std::move(other.rules_);
    return *this;
}

bool ActivePairs::operator==(const ActivePairs& other) const {
    return palette_ == other.palette_ && net_ == other.net_ && pairs_ == other.pairs_ &&
           keyed_ == other.keyed_;
}

ActivePairs ActivePairs::build(const Palette::Palette& palette, const Network::Network& net) {
    ActivePairs cache;
    cache.palette_ = palette;
    cache.net_ = net;
    for (auto [e, edge] : net.edges())
        if (INReductionStrategies::isActiveEdge(edge, palette, net))
            cache.pairs_ = std::move(cache.pairs_).insert(e);
    cache.keyed_ = true;
    return cache;
}

bool ActivePairs::isKeyedOn(const Palette::Palette& palette, const Network::Network& net) const {
    return keyed_ && palette_ == palette && net_ == net;
}

ActivePairs refreshActivePairs(ActivePairs pairs, const Palette::Palette& palette,
                               const Network::Network& net) {
    if (!pairs.isKeyedOn(palette, net)) {
        ActivePairs built = ActivePairs::build(palette, net);
        built.rules_ = std::move(pairs.rules_);  // they do not depend on the net
        return built;
    }
    // An equal net that is another value: keyed on this one, the next test is O(1).
    pairs.palette_ = palette;
    pairs.net_ = net;
    return pairs;
}

ActivePairs afterRewrite(ActivePairs pairs, const Network::Network& rewritten,
                         const RewriteDelta& delta) {
    if (!pairs.keyed_)
        Common::internalError("INReduction", "afterRewrite", "the cache is keyed on no net");
    for (int e : delta.removedEdges) pairs.pairs_ = std::move(pairs.pairs_).erase(e);
    for (int e : delta.addedEdges) {
        const Network::Edge* edge = rewritten.lookupEdge(e);
        if (edge && INReductionStrategies::isActiveEdge(*edge, pairs.palette_, rewritten))
            pairs.pairs_ = std::move(pairs.pairs_).insert(e);
    }
    pairs.net_ = rewritten;
    return pairs;
}

// ---------------------------------------------------------------------------------------------
// The driver's pure core

StrategyResult findStrategy(const ActivePairList& pairs, const std::string& name,
                            const Document::Document& doc) {
    for (const auto& strategy : INReductionStrategies::strategiesList())
        if (strategy.name == name) return strategy.choose(pairs, doc);
    return INReductionStrategies::ErrorD{
        "Error", "Strategy name without choose function.\nPlease report bug to authors."};
}

std::string strategyLine(const std::string& strategy) {
    return "STRATEGY: " + strategy;
}

std::string ruleAppliedLine(const std::string& rule) {
    return "Rule \"" + rule + "\" will be applied.";
}

namespace {

Dialog notAnActivePair(const std::string& strategy) {
    const std::string cause =
        strategy == INReductionStrategies::kManualSelection
            ? "wrong user choice.\nPlease choose one edge that is an active pair."
            : "wrong strategy implementation.\nPlease report bug to authors.";
    return {DialogKind::Error, "Not an active pair",
            "The given/choosen edge is not an active pair.\nThis is due to " + cause};
}

Dialog dialogOf(const StrategyResult& answer) {
    if (const auto* e = std::get_if<INReductionStrategies::ErrorD>(&answer))
        return {DialogKind::Error, e->title, e->message};
    const auto& i = std::get<INReductionStrategies::InfoD>(answer);
    return {DialogKind::Information, i.title, i.message};
}

}  // namespace

PassChoice choosePass(const std::string& strategy, const Document::Document& doc,
                      ActivePairs pairs) {
    pairs = refreshActivePairs(std::move(pairs), doc.docPalette, doc.docNetwork);
    if (pairs.empty())
        return {Dialog{DialogKind::Information, "Nothing to be done",
                       "The net has no active pairs, so there is nothing to reduce."},
                std::move(pairs)};
    const StrategyResult answer = findStrategy(pairs.list(), strategy, doc);
    const auto* result = std::get_if<INReductionStrategies::Result>(&answer);
    if (!result) return {dialogOf(answer), std::move(pairs)};
    // The cache answers for a missing edge too: a stale selection gets the dialog.
    if (!pairs.contains(result->edge)) return {notAnActivePair(strategy), std::move(pairs)};
    Document::Document selected =
        Document::setSelection(Document::EdgeSelection{Document::Net{}, result->edge}, doc);
    return {EdgeChosen{result->edge, std::move(selected)}, std::move(pairs)};
}

StepChoice chooseRule(const EdgeChosen& chosen, const Document::Document& current,
                      ActivePairs pairs) {
    const Document::Selection expected = Document::EdgeSelection{Document::Net{}, chosen.edge};
    if (!(current.docSelection == expected) || !(current.docNetwork == chosen.document.docNetwork))
        return {Stale{}, std::move(pairs)};
    pairs = refreshActivePairs(std::move(pairs), current.docPalette, current.docNetwork);
    if (!pairs.contains(chosen.edge)) return {Stale{}, std::move(pairs)};
    // The rules' agents are found once for the rule list, not at every step.
    const INRules::INRules& rules = current.docRules;
    if (!pairs.rules_ || !pairs.rules_->isFor(rules, current.docPalette))
        pairs.rules_ = std::make_shared<const ActivePairs::RuleAgents>(rules, current.docPalette);
    const ActivePairs::RuleAgents& known = *pairs.rules_;
    std::vector<Found> matches = findMatchesWith(
        current.docNetwork, chosen.edge, rules,
        [&](std::size_t i, const INRule::INRule&) -> const LhsAgents& { return known.lhs[i]; });
    if (matches.empty())
        return {Dialog{DialogKind::Warning, "No matching rule",
                       "Reduction not performed because no rule matches this active pair."},
                std::move(pairs)};
    if (matches.size() > 1)
        return {Dialog{DialogKind::Warning, "Wrong system",
                       "Reduction not performed because more than one rule can be applied to"
                       " the selected active pair.\n\n"
                       "This set of rules isn't an Interaction system.\n"
                       "Correct the rules."},
                std::move(pairs)};
    const Network::Edge& edge = *current.docNetwork.lookupEdge(chosen.edge);
    std::string line = ruleAppliedLine(matches.front().match.rule.ruleName);
    return {RuleChosen{std::move(matches.front().match), edge.edgeFrom, edge.edgeTo,
                       std::move(line), matches.front().index},
            std::move(pairs)};
}

namespace {

// The rewrite of applyRule on r, the main net of current or a copy of it.
RewriteDelta rewriteChosen(const RuleChosen& chosen, const Document::Document& current,
                           const ActivePairs::RuleAgents* known, Net& r, Network::NetChange* undo) {
    // The plan of the rule's rewrite is kept for the rule list it was chosen from.
    const std::size_t i = chosen.ruleIndex;
    const RuleMatch& match = chosen.match;
    const bool keep = known && known->isFor(current.docRules, current.docPalette) &&
                      i < known->lhs.size() && known->rules.list()[i] == match.rule;
    std::optional<RewritePlan> single;
    return rewriteWith(
        current.docPalette, chosen.from, chosen.to, r,
        [&](PortList auxF, PortList auxT) -> const RewritePlan& {
            if (keep) return known->plan(i, match, auxF, auxT);
            single = planRewrite(match.rule, match.lhsFrom, match.lhsTo, auxF, auxT);
            return *single;
        },
        undo);
}

}  // namespace

Rewritten applyRule(const RuleChosen& chosen, const Document::Document& current,
                    ActivePairs pairs) {
    Net net = current.docNetwork;
    const RewriteDelta delta = rewriteChosen(chosen, current, pairs.rules_.get(), net, nullptr);
    pairs = afterRewrite(std::move(pairs), net, delta);
    return {Document::setNetwork(net, current), chosen.match.rule.ruleName, std::move(pairs)};
}

RewrittenInPlace applyRuleInPlace(const RuleChosen& chosen, Document::Document& current,
                                  ActivePairs pairs) {
    // The cache lets go of the net, which may then be the document's alone.
    pairs.net_ = Net();
    Network::NetChange undo;
    const RewriteDelta delta =
        rewriteChosen(chosen, current, pairs.rules_.get(), current.docNetwork, &undo);
    current.docSelection = Document::NoSelection{};
    return {chosen.match.rule.ruleName, afterRewrite(std::move(pairs), current.docNetwork, delta),
            std::move(undo)};
}

RunResult runReduction(const std::string& strategy, bool repeat, const Document::Document& doc,
                       std::optional<long long> maxSteps) {
    RunResult run{doc, {}, {}, std::nullopt, 0};
    ActivePairs pairs;
    for (;;) {
        run.log.push_back(strategyLine(strategy));
        PassChoice pass = choosePass(strategy, run.document, std::move(pairs));
        pairs = std::move(pass.pairs);
        if (auto* d = std::get_if<Dialog>(&pass.outcome)) {
            run.dialog = std::move(*d);
            break;
        }
        const EdgeChosen chosen = std::move(std::get<EdgeChosen>(pass.outcome));
        run.document = chosen.document;
        StepChoice step = chooseRule(chosen, run.document, std::move(pairs));
        pairs = std::move(step.pairs);
        if (auto* d = std::get_if<Dialog>(&step.outcome)) run.dialog = std::move(*d);
        const auto* rule = std::get_if<RuleChosen>(&step.outcome);
        if (!rule) break;
        run.log.push_back(rule->line);
        run.output.push_back(rule->line);
        Rewritten r = applyRule(*rule, run.document, std::move(pairs));
        pairs = std::move(r.pairs);
        run.document = std::move(r.document);
        ++run.steps;
        if (!repeat || (maxSteps && run.steps >= *maxSteps)) break;
    }
    return run;
}

}  // namespace INReduction
