/*
 * Computes new rule names and new documents for the rule commands, leaving the given document
 * unchanged. A canvas refers to its rule by name alone, so each change to the rules is followed by
 * a matching step on the selection: renameRule rewrites the name there, and removeRule clears a
 * selection whose rule can no longer be found.
 */
#include "RuleCommands.h"

#include <set>

#include "Common.h"

namespace RuleCommands {

std::string freeRuleName(const INRules::INRules& rules) {
    const auto names = INRules::rulesNames(rules);
    // The set makes each lookup below logarithmic instead of a walk through all names.
    const std::set<std::string> taken(names.begin(), names.end());
    // The loop ends because only finitely many names are taken. With "Rule 1" and "Rule 3" present
    // it returns "Rule 2", and with no rules "Rule 1".
    for (std::size_t n = 1;; ++n) {
        std::string name = "Rule " + std::to_string(n);
        if (!taken.count(name)) return name;
    }
}

std::optional<NameProblem> renameProblem(const std::string& newName,
                                         const INRules::INRules& rules) {
    // The search covers all rules, so a rule's own present name counts as in use too.
    if (rules.find(newName)) return NameProblem::InUse;
    if (!Common::isStorableText(newName)) return NameProblem::NotStorable;
    return std::nullopt;
}

Document::ActiveCanvas renameCanvas(const Document::ActiveCanvas& canvas,
                                    const std::string& oldName, const std::string& newName) {
    if (const auto* lhs = std::get_if<Document::LHS>(&canvas); lhs && lhs->rule == oldName)
        return Document::LHS{newName};
    if (const auto* rhs = std::get_if<Document::RHS>(&canvas); rhs && rhs->rule == oldName)
        return Document::RHS{newName};
    return canvas;
}

Document::Document renameRule(const std::string& oldName, const std::string& newName,
                              const Document::Document& doc) {
    Document::Document renamed = Document::updateRules(
        [&](const INRules::INRules& rules) {
            return INRules::updateRule(
                oldName, [&](const INRule::INRule& r) { return INRule::setName(newName, r); },
                rules);
        },
        doc);
    std::visit(
        [&](auto& s) {
            // NoSelection has no canvas to rewrite, so the assignment must not even be compiled
            // for it.
            if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, Document::NoSelection>)
                s.canvas = renameCanvas(s.canvas, oldName, newName);
        },
        renamed.docSelection);
    return renamed;
}

bool namesMissingRule(const Document::ActiveCanvas& canvas, const Document::Document& doc) {
    if (const auto* lhs = std::get_if<Document::LHS>(&canvas)) return !doc.docRules.find(lhs->rule);
    if (const auto* rhs = std::get_if<Document::RHS>(&canvas)) return !doc.docRules.find(rhs->rule);
    return false;
}

Document::Document removeRule(const std::string& name, const Document::Document& doc) {
    Document::Document removed = Document::updateRules(
        [&](const INRules::INRules& rules) { return INRules::removeRule(name, rules); }, doc);
    // Looked up in the document after the removal: if a second rule of the same name remains, the
    // canvas still names a rule and the selection stays.
    auto canvas = Document::selectionCanvas(removed.docSelection);
    if (canvas && namesMissingRule(*canvas, removed))
        removed = Document::setSelection(Document::NoSelection{}, removed);
    return removed;
}

}  // namespace RuleCommands
