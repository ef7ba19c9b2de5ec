// A reduction step through the undoable store, as the window's driver makes it with nothing
// happening during its yield: the pass selects the chosen edge (no undo entry), the step stores
// the rewritten net under the label "reduce". For tests and benchmarks of long runs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "INReduction.h"
#include "PersistentDocument.h"

namespace storerun {

// A store holding the document, with no history and no window hooks.
inline PersistentDocument::PersistentDocument storeOf(const Document::Document& doc) {
    auto h = PersistentDocument::dummy();
    PersistentDocument::PD r;
    r.document = doc;
    PersistentDocument::initialise(h, std::move(r));
    return h;
}

// The pass, its edge stored selected, and the rule chosen for it; none when the pass or the
// choice ended the run. Nothing it made still holds the net when it returns.
inline std::optional<INReduction::RuleChosen> chooseStep(
    const std::string& strategy, const PersistentDocument::PersistentDocument& h,
    INReduction::ActivePairs& pairs) {
    namespace R = INReduction;
    namespace PDoc = PersistentDocument;
    R::PassChoice pass = R::choosePass(strategy, PDoc::getDocument(h), std::move(pairs));
    pairs = std::move(pass.pairs);
    const auto* chosen = std::get_if<R::EdgeChosen>(&pass.outcome);
    if (!chosen) return std::nullopt;
    PDoc::superficialSetDocument(chosen->document, h);
    R::StepChoice choice = R::chooseRule(*chosen, PDoc::getDocument(h), std::move(pairs));
    pairs = std::move(choice.pairs);
    auto* rule = std::get_if<R::RuleChosen>(&choice.outcome);
    if (!rule) return std::nullopt;
    return std::move(*rule);
}

// One pass and its step; false when the pass or the step ended the run. The state the undo
// entry keeps (the chosen edge selected) is put in kept when it is given. Nothing but the store
// holds the net while it is rewritten (unless kept does), so the rewrite edits it in place.
inline bool step(const std::string& strategy, const PersistentDocument::PersistentDocument& h,
                 INReduction::ActivePairs& pairs, Document::Document* kept = nullptr) {
    namespace R = INReduction;
    namespace PDoc = PersistentDocument;
    const std::optional<R::RuleChosen> rule = chooseStep(strategy, h, pairs);
    if (!rule) return false;
    if (kept) *kept = PDoc::getDocument(h);
    PDoc::editDocument(
        "reduce",
        [&](Document::Document& current) {
            R::RewrittenInPlace done = R::applyRuleInPlace(*rule, current, std::move(pairs));
            pairs = std::move(done.pairs);
            return std::move(done.undo);
        },
        h);
    return true;
}

}  // namespace storerun
