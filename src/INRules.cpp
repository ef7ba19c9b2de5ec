/*
 * Manages an immutable vector of interaction rules that lists share through a pointer. An edit
 * copies the vector, changes the copy and wraps it in a new list, so lists taken earlier keep
 * their contents. Lookup, removal and replacement by name all rest on one linear search from the
 * front, so they agree on which of several equally named rules is meant. A removal or replacement
 * that finds no such rule returns the given list, still sharing its storage.
 */
#include "INRules.h"

#include <algorithm>

namespace INRules {

namespace {

// One vector serves all default-built lists, so two of them compare equal by pointer alone.
const std::shared_ptr<const std::vector<INRule::INRule>>& noRules() {
    static const auto none = std::make_shared<const std::vector<INRule::INRule>>();
    return none;
}

std::ptrdiff_t indexOf(const std::string& name, const INRules& rules) {
    auto it = std::find_if(rules.begin(), rules.end(),
                           [&](const INRule::INRule& r) { return r.ruleName == name; });
    return it == rules.end() ? -1 : it - rules.begin();
}

}  // namespace

INRules::INRules() : rules_(noRules()) {}

INRules::INRules(std::vector<INRule::INRule> rules)
    : rules_(std::make_shared<const std::vector<INRule::INRule>>(std::move(rules))) {}

const INRule::INRule* INRules::find(const std::string& name) const {
    std::ptrdiff_t i = indexOf(name, *this);
    return i < 0 ? nullptr : &(*rules_)[static_cast<std::size_t>(i)];
}

bool INRules::operator==(const INRules& other) const {
    // Shared storage settles equality without a look at the rules; otherwise order counts, so the
    // same rules in another order differ.
    return rules_ == other.rules_ || *rules_ == *other.rules_;
}

INRules empty(const Network::GlobalInfo&, const Network::NodeInfo&, const Network::EdgeInfo&) {
    return INRules();
}

INRules addNewRule(const INRule::INRule& rule, const INRules& rules) {
    std::vector<INRule::INRule> list = rules.list();
    list.push_back(rule);
    return INRules(std::move(list));
}

INRules addNewEmptyRule(const std::string& name, const Network::GlobalInfo& global,
                        const Network::NodeInfo& nodeInfo, const Network::EdgeInfo& edgeInfo,
                        const INRules& rules) {
    return addNewRule(INRule::setName(name, INRule::initial(global, nodeInfo, edgeInfo)), rules);
}

std::vector<std::string> rulesNames(const INRules& rules) {
    std::vector<std::string> names;
    names.reserve(rules.size());
    for (const auto& r : rules) names.push_back(r.ruleName);
    return names;
}

std::optional<INRule::INRule> findRule(const std::string& name, const INRules& rules) {
    const INRule::INRule* rule = rules.find(name);
    if (!rule) return std::nullopt;
    return *rule;
}

INRules removeRule(const std::string& name, const INRules& rules) {
    std::ptrdiff_t i = indexOf(name, rules);
    if (i < 0) return rules;
    std::vector<INRule::INRule> list = rules.list();
    list.erase(list.begin() + i);
    return INRules(std::move(list));
}

INRules updateRule(const std::string& name, const RuleChange& f, const INRules& rules) {
    std::ptrdiff_t i = indexOf(name, rules);
    if (i < 0) return rules;
    // f sees the rule in the old list before the copy is made, so an f that throws costs no copy.
    // The name it returns is not checked against the other rules.
    INRule::INRule changed = f(rules.list()[static_cast<std::size_t>(i)]);
    std::vector<INRule::INRule> list = rules.list();
    list[static_cast<std::size_t>(i)] = std::move(changed);
    return INRules(std::move(list));
}

INRules mapRules(const RuleChange& f, const INRules& rules) {
    std::vector<INRule::INRule> list;
    list.reserve(rules.size());
    for (const auto& r : rules) list.push_back(f(r));
    return INRules(std::move(list));
}

}  // namespace INRules
