// The rules of an interaction system, in insertion order. Names need not be unique: a lookup or
// an edit by name takes the first rule of that name. The list is a value; copying it is O(1).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "INRule.h"

namespace INRules {

class INRules {
  public:
    // O(1): no rules.
    INRules();
    explicit INRules(std::vector<INRule::INRule> rules);

    // O(1)
    const std::vector<INRule::INRule>& list() const { return *rules_; }
    std::size_t size() const { return rules_->size(); }
    auto begin() const { return rules_->begin(); }
    auto end() const { return rules_->end(); }
    // O(r): the first rule of that name, or null; valid while this list (or a copy) lives.
    const INRule::INRule* find(const std::string& name) const;

    bool operator==(const INRules& other) const;

  private:
    std::shared_ptr<const std::vector<INRule::INRule>> rules_;
};

using RuleChange = std::function<INRule::INRule(const INRule::INRule&)>;

// No rules; the info values only name the info kinds.
INRules empty(const Network::GlobalInfo& global = {}, const Network::NodeInfo& nodeInfo = {},
              const Network::EdgeInfo& edgeInfo = {});
// O(r): the rule appended, whatever its name.
INRules addNewRule(const INRule::INRule& rule, const INRules& rules);
// O(r): INRule::initial renamed, appended.
INRules addNewEmptyRule(const std::string& name, const Network::GlobalInfo& global,
                        const Network::NodeInfo& nodeInfo, const Network::EdgeInfo& edgeInfo,
                        const INRules& rules);
// In list order, repeats kept.
std::vector<std::string> rulesNames(const INRules& rules);
// O(r): the first rule of that name.
std::optional<INRule::INRule> findRule(const std::string& name, const INRules& rules);
// O(r): the list without the first rule of that name; unchanged when there is none.
INRules removeRule(const std::string& name, const INRules& rules);
// O(r): the first rule of that name replaced by f of it; unchanged when there is none.
INRules updateRule(const std::string& name, const RuleChange& f, const INRules& rules);
// O(r): f applied to every rule, in order.
INRules mapRules(const RuleChange& f, const INRules& rules);

// f applied to the first rule of that name, or nothing when there is none.
template <class F>
auto fromRule(F&& f, const std::string& name, const INRules& rules)
    -> std::optional<std::decay_t<std::invoke_result_t<F&, const INRule::INRule&>>> {
    const INRule::INRule* rule = rules.find(name);
    if (!rule) return std::nullopt;
    return f(*rule);
}

}  // namespace INRules
