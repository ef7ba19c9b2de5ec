// Reduction of the main net: the rule that fits an active pair, the rewrite of the net by it,
// the cached list of active pairs, and the pure core of the reduction driver (one pass and one
// step, with their log lines and dialogs). Nothing here touches the window or the store.
//
// How the driver (window layer) runs one request with this core, as a loop, never a recursion:
//
//     ActivePairs pairs;                                   // one cache per run, held by the driver
//     for (;;) {
//         Document doc = PersistentDocument::getDocument(store);
//         wxLogMessage(strategyLine(name));
//         bool again = false;
//         safetyNet(frame, [&] {
//             PassChoice pass = choosePass(name, doc, std::move(pairs));
//             pairs = std::move(pass.pairs);
//             if (auto* d = std::get_if<Dialog>(&pass.outcome)) return show(*d);
//             const EdgeChosen& chosen = std::get<EdgeChosen>(pass.outcome);
//             superficialSetDocument(chosen.document, store);   // e selected, no undo entry
//             repaintAll(state); wxYield();                     // Stop, clicks, menus run here
//             safetyNet(frame, [&] {                            // the step, read afresh
//                 Document now = getDocument(store);
//                 StepChoice step = chooseRule(chosen, now, std::move(pairs));
//                 pairs = std::move(step.pairs);
//                 if (auto* d = std::get_if<Dialog>(&step.outcome)) return show(*d);
//                 if (std::holds_alternative<Stale>(step.outcome)) return;  // ends quietly
//                 const RuleChosen& rule = std::get<RuleChosen>(step.outcome);
//                 wxLogMessage(rule.line); std::cout << rule.line << '\n';
//                 Rewritten r = applyRule(rule, now, std::move(pairs));
//                 pairs = std::move(r.pairs);
//                 setDocument("reduce", r.document, store);
//                 setActiveRule(r.rule, state); repaintAll(state);
//                 again = true;
//             });
//         });
//         if (!again || !repeat || !getContinueReduction(state)) break;
//     }
//
// The cache is a value: passing it with std::move lets a step edit it in place. When a pass or
// a step fails (an exception, reported by the safety net) the cache it was given is gone and the
// variable holds an empty cache, which the next use rebuilds; the run ends there anyway.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Document.h"
#include "INReductionStrategies.h"
#include "INRule.h"
#include "INRules.h"
#include "Network.h"
#include "Palette.h"

namespace INReduction {

using INReductionStrategies::ActivePairList;
using INReductionStrategies::StrategyResult;

// ---------------------------------------------------------------------------------------------
// Matching and rewriting

// A rule that fits an active pair: the LHS agents that stand for its from node F and its to
// node T, and the LHS edge between them.
struct RuleMatch {
    INRule::INRule rule;
    int lhsFrom = 0;
    int lhsTo = 0;
    int lhsEdge = 0;
    bool operator==(const RuleMatch&) const = default;
};

// O(size of the LHS): the rule fits F and T, joined from port pf to port pt, when its LHS holds
// agents of their symbols joined at the same ports. Fails with "The LHS of rule \"name\" is
// wrong; ..." unless the LHS holds exactly two agents besides its interface agents.
std::optional<RuleMatch> matchRule(const Network::Node& f, const Network::Node& t,
                                   const std::string& pf, const std::string& pt,
                                   const INRule::INRule& rule);
// O(R + log n): the rules that fit edge e of the net, in list order; the search stops at the
// second match, so the answer has at most two. Fails as Network::getEdge and Network::getNode
// do when the edge or one of its nodes is missing.
std::vector<RuleMatch> findMatches(const Network::Network& net, int e,
                                   const INRules::INRules& rules);

// The edges a rewrite took away and put in; a number may be in both (a freed number reused).
struct RewriteDelta {
    std::vector<int> removedEdges;
    std::vector<int> addedEdges;
    bool operator==(const RewriteDelta&) const = default;
};

// O(k log n) for a rewrite of size k, built as one transient: agents F and T replaced by a copy
// of the rule's right-hand side (the first copied agent on F's place), the wires at their
// auxiliary ports reattached as the mapping says. No edge of the result has an end on F or T.
// Fails with "A port was expected here.", "Mapping not found." or "unexpected error".
Network::Network rewriteNet(const Palette::Palette& palette, const RuleMatch& match, int f, int t,
                            const Network::Network& net);
std::pair<RewriteDelta, Network::Network> rewriteNetEx(const Palette::Palette& palette,
                                                       const RuleMatch& match, int f, int t,
                                                       const Network::Network& net);

// ---------------------------------------------------------------------------------------------
// Active pairs

// O(e log n): the active-pair edges of the net, ascending.
std::vector<int> activePairs(const Palette::Palette& palette, const Network::Network& net);

struct EdgeChosen;
struct StepChoice;
struct RuleChosen;
struct Rewritten;
struct RewrittenInPlace;

// The active pairs of one net under one palette (the palette says which ports are principal),
// kept from step to step by whoever runs the reduction. A default value is keyed on nothing.
class ActivePairs {
  public:
    ActivePairs() = default;
    ActivePairs(const ActivePairs&) = default;
    ActivePairs& operator=(const ActivePairs&) = default;
    // A moved-from value is keyed on nothing, so its next use rebuilds it.
    ActivePairs(ActivePairs&& other) noexcept;
    ActivePairs& operator=(ActivePairs&& other) noexcept;

    // O(e log e)
    static ActivePairs build(const Palette::Palette& palette, const Network::Network& net);

    // O(1) for the net it was built or updated for (and O(p) for a palette of p symbols that is
    // not the very same value); O(n) to find a different net unequal.
    bool isKeyedOn(const Palette::Palette& palette, const Network::Network& net) const;
    // O(1)
    const ActivePairList& list() const { return pairs_; }
    // O(log n)
    bool contains(int e) const { return pairs_.contains(e); }
    bool empty() const { return pairs_.empty(); }

    // The pairs and what they are keyed on; the rules a step looked at are not compared.
    bool operator==(const ActivePairs& other) const;

    // What the matching of a step needs of each rule's left-hand side, kept with the pairs for
    // the rule list it was made from (defined in INReduction.cpp).
    struct RuleAgents;

  private:
    friend ActivePairs refreshActivePairs(ActivePairs pairs, const Palette::Palette& palette,
                                          const Network::Network& net);
    friend ActivePairs afterRewrite(ActivePairs pairs, const Network::Network& rewritten,
                                    const RewriteDelta& delta);
    friend StepChoice chooseRule(const EdgeChosen& chosen, const Document::Document& current,
                                 ActivePairs pairs);
    friend Rewritten applyRule(const RuleChosen& chosen, const Document::Document& current,
                               ActivePairs pairs);
    friend RewrittenInPlace applyRuleInPlace(const RuleChosen& chosen, Document::Document& current,
                                             ActivePairs pairs);
    Palette::Palette palette_;
    Network::Network net_;
    ActivePairList pairs_;
    bool keyed_ = false;
    std::shared_ptr<const RuleAgents> rules_;
};

// The cache for (palette, net): the given one when keyed on them (O(1) in the usual case, see
// isKeyedOn), else built afresh.
ActivePairs refreshActivePairs(ActivePairs pairs, const Palette::Palette& palette,
                               const Network::Network& net);
// O(k log n): the cache of the net a rewrite of the cached net gave, from the rewrite's delta.
ActivePairs afterRewrite(ActivePairs pairs, const Network::Network& rewritten,
                         const RewriteDelta& delta);

// ---------------------------------------------------------------------------------------------
// The driver's pure core

// The first strategy of that name applied to the pairs and the document; the "Error" dialog
// answer when no strategy bears the name.
StrategyResult findStrategy(const ActivePairList& pairs, const std::string& name,
                            const Document::Document& doc);

enum class DialogKind { Information, Warning, Error };

// A modal message box for the window to show: its kind, title and text.
struct Dialog {
    DialogKind kind = DialogKind::Information;
    std::string title;
    std::string message;
    bool operator==(const Dialog&) const = default;
};

// "STRATEGY: " and the name: logged at the start of every pass.
std::string strategyLine(const std::string& strategy);
// "Rule \"name\" will be applied.": logged and written to standard output by a step.
std::string ruleAppliedLine(const std::string& rule);

// The edge a pass chose, with the document to store before the yield (the given one with the
// edge selected on the main canvas; no undo entry).
struct EdgeChosen {
    int edge = 0;
    Document::Document document;
    bool operator==(const EdgeChosen&) const = default;
};
// A pass ends the run with a dialog, or goes on with an edge.
struct PassChoice {
    std::variant<Dialog, EdgeChosen> outcome;
    ActivePairs pairs;
};
// O(log n) plus the strategy's cost: the active pairs (from the cache), the strategy's answer
// and the check that its edge is an active pair. Fails as the strategy fails ("WRINF" without
// exactly one interface agent).
PassChoice choosePass(const std::string& strategy, const Document::Document& doc,
                      ActivePairs pairs);

// The document after the yield is not the one the pass chose its edge in (another net, or the
// edge no longer selected on the main canvas), or the edge is no longer an active pair: the run
// ends without a rewrite or a dialog.
struct Stale {
    bool operator==(const Stale&) const = default;
};
// The one rule that fits the chosen edge, with the line to log and print before the rewrite.
struct RuleChosen {
    RuleMatch match;
    int from = 0;  // F and T, the agents of the pair
    int to = 0;
    std::string line;
    std::size_t ruleIndex = 0;  // the rule's place in the list it was chosen from
    bool operator==(const RuleChosen&) const = default;
};
struct StepChoice {
    std::variant<Stale, Dialog, RuleChosen> outcome;
    ActivePairs pairs;
};
// O(R + log n): the first half of a step, on the document read after the yield. No rule: the
// "No matching rule" warning; several: the "Wrong system" warning. Fails when a rule tried has
// a malformed left-hand side.
StepChoice chooseRule(const EdgeChosen& chosen, const Document::Document& current,
                      ActivePairs pairs);

// The document to store with the undo label "reduce" (the current one, its main net rewritten
// and nothing selected), the rule to make the active rule, and the cache of its net.
struct Rewritten {
    Document::Document document;
    std::string rule;
    ActivePairs pairs;
};
// O(k log n): the second half, on the same document; the pairs are those chooseRule gave.
// Fails with the rewrite's messages, before anything is stored.
Rewritten applyRule(const RuleChosen& chosen, const Document::Document& current, ActivePairs pairs);

// The rule made active, the cache of the rewritten net, and the records the rewrite replaced in
// the main net (null where a number was free): what takes the net back, for the undo history.
struct RewrittenInPlace {
    std::string rule;
    ActivePairs pairs;
    Network::NetChange undo;
};
// applyRule on the document itself: its main net rewritten and its selection cleared, the same
// document as applyRule gives. The parts of the net that only the document holds are edited in
// place instead of copied, which is what makes a long run cheap when the store is the net's only
// owner. On failure the document is left as it was.
RewrittenInPlace applyRuleInPlace(const RuleChosen& chosen, Document::Document& current,
                                  ActivePairs pairs);

// A whole run without a window, as the driver makes it with no event during its yields: passes
// and steps until nothing is left to do, a pass or step ends it, repeat is false, or maxSteps
// rewrites were made (standing in for Stop).
struct RunResult {
    Document::Document document;
    std::vector<std::string> log;     // every line logged, in order
    std::vector<std::string> output;  // every line written to standard output
    std::optional<Dialog> dialog;     // the dialog that ended the run, if one did
    long long steps = 0;
};
RunResult runReduction(const std::string& strategy, bool repeat, const Document::Document& doc,
                       std::optional<long long> maxSteps = std::nullopt);

}  // namespace INReduction
