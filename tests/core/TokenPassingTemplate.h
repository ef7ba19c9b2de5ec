// The two template documents of the term compiler, built through the model: the palette of
// TokenPassingPalette.h and the rules that evaluate a term to weak head normal form by passing
// the evaluation token, call by name or call by value, with the Erase and copy rules of every
// value and application agent. The main net is empty; the compiler replaces it.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "CommonUIRuleWizard.h"
#include "CommonUITemplateRules.h"
#include "Document.h"
#include "Functional/Language.h"
#include "INRule.h"
#include "TokenPassingPalette.h"

namespace tokenPassing {

inline const std::vector<std::string>& values() {
    static const std::vector<std::string> v{"lambda", "True", "False", "Zero",
                                            "Succ",   "Nil",  "Cons"};
    return v;
}

// A rule being written: the wizard's left-hand side (agents 1 and 2), a right-hand side that
// starts with its interface agents, and agents and edges added by name.
class RuleWriter {
  public:
    RuleWriter(const Palette::Palette& palette, const std::string& a, const std::string& b)
        : palette_(palette) {
        auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, palette, a, b);
        rule_ = INRule::copyLHSInterface2RHS(rule);
        rhs_ = rule_.ruleRHS;
    }
    // The interface agent on that port of LHS agent 1 or 2.
    int iface(int agent, const std::string& port) const {
        return Network::otherExtremeOfEdgeConnectedOnPort(rule_.ruleLHS, agent, port)->first;
    }
    int add(const std::string& symbol, Math::DoublePoint at) {
        auto [n, net] = Network::addNode(symbol, palette_, rhs_);
        rhs_ = Network::setNodePosition(n, at, net);
        return n;
    }
    void join(int a, const std::string& pa, int b, const std::string& pb) {
        rhs_ = Network::addEdge(palette_, a, pa, b, pb, rhs_);
    }
    // From the interface agent to the port.
    void joinIface(int i, int b, const std::string& pb) { join(i, "interface", b, pb); }
    INRule::INRule rule() const { return INRule::setRHS(rhs_, rule_); }

  private:
    Palette::Palette palette_;
    INRule::INRule rule_;
    Network::Network rhs_;
};

inline std::vector<std::string> auxiliaryPorts(const Palette::Palette& palette,
                                               const std::string& symbol) {
    std::vector<std::string> names;
    const auto& ports = palette.find(symbol)->ports;
    for (std::size_t i = 1; i < ports.size(); ++i) names.push_back(ports[i].name);
    return names;
}

// The token meets a value: the value goes where the token's result went.
inline INRule::INRule returnValue(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "evaluation", value);
    const int x = w.add(value, {3.0, 3.0});
    w.joinIface(w.iface(1, "res"), x, "res");
    for (const auto& port : auxiliaryPorts(p, value)) w.joinIface(w.iface(2, port), x, port);
    return w.rule();
}

// The token meets an application: it evaluates the function, whose value meets afterApplication.
inline INRule::INRule evaluateFunction(const Palette::Palette& p) {
    RuleWriter w(p, "evaluation", "beforeApplication");
    const int e = w.add("evaluation", {3.0, 4.0});
    const int after = w.add("afterApplication", {3.0, 2.5});
    w.joinIface(w.iface(2, "func"), e, "arg");
    w.join(e, "res", after, "func");
    w.joinIface(w.iface(1, "res"), after, "res");
    w.joinIface(w.iface(2, "arg"), after, "arg");
    return w.rule();
}

// agent (principal "func") meets lambda: the body evaluated for the result, the value on the
// agent's port valuePort bound to the variable.
inline INRule::INRule beta(const Palette::Palette& p, const std::string& agent,
                           const std::string& valuePort) {
    RuleWriter w(p, agent, "lambda");
    const int e = w.add("evaluation", {3.0, 3.0});
    w.joinIface(w.iface(2, "body"), e, "arg");
    w.joinIface(w.iface(1, "res"), e, "res");
    w.joinIface(w.iface(1, valuePort), w.iface(2, "var"), "interface");
    return w.rule();
}

// Call by value: the function's value is kept while the argument is evaluated.
inline INRule::INRule evaluateArgument(const Palette::Palette& p) {
    RuleWriter w(p, "afterApplication", "lambda");
    const int lambda = w.add("lambda", {4.0, 2.0});
    const int after = w.add("afterArgument", {2.0, 2.0});
    const int e = w.add("evaluation", {2.0, 3.5});
    w.joinIface(w.iface(2, "var"), lambda, "var");
    w.joinIface(w.iface(2, "body"), lambda, "body");
    w.joinIface(w.iface(1, "arg"), e, "arg");
    w.join(e, "res", after, "value");
    w.joinIface(w.iface(1, "res"), after, "res");
    w.join(lambda, "res", after, "func");
    return w.rule();
}

// Call by value: the argument's value reached; the kept function is applied to it.
inline INRule::INRule substituteValue(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "afterArgument", value);
    const int x = w.add(value, {4.0, 3.0});
    const int sub = w.add("substitute", {2.0, 3.0});
    for (const auto& port : auxiliaryPorts(p, value)) w.joinIface(w.iface(2, port), x, port);
    w.joinIface(w.iface(1, "func"), sub, "func");
    w.join(x, "res", sub, "value");
    w.joinIface(w.iface(1, "res"), sub, "res");
    return w.rule();
}

// Two copy agents meeting at their sources annihilate, first target to first target.
inline INRule::INRule copiesMeet(const Palette::Palette& p) {
    RuleWriter w(p, "copy", "copy");
    w.joinIface(w.iface(1, "fst_target"), w.iface(2, "fst_target"), "interface");
    w.joinIface(w.iface(1, "snd_target"), w.iface(2, "snd_target"), "interface");
    return w.rule();
}

inline INRule::INRule managementRule(const Palette::Palette& p, const std::string& symbol,
                                     const std::string& manager) {
    auto [rule, a1, a2] = CommonUI::createRuleWizard({}, {}, {}, p, symbol, manager);
    return CommonUI::defaultRuleSelector({symbol, manager}, {}, {}, {}, p, rule);
}

inline Document::Document templateDocument(Functional::Language::CallBy strategy) {
    const Palette::Palette p = palette();
    std::vector<INRule::INRule> rules;
    for (const auto& v : values()) rules.push_back(returnValue(p, v));
    rules.push_back(evaluateFunction(p));
    if (strategy == Functional::Language::CallBy::Name) {
        rules.push_back(beta(p, "afterApplication", "arg"));
    } else {
        rules.push_back(evaluateArgument(p));
        for (const auto& v : values()) rules.push_back(substituteValue(p, v));
        rules.push_back(beta(p, "substitute", "value"));
    }
    std::vector<std::string> erased = values();
    erased.insert(erased.end(), {"beforeApplication", "copy", "Erase"});
    for (const auto& s : erased) rules.push_back(managementRule(p, s, "Erase"));
    std::vector<std::string> copied = values();
    copied.push_back("beforeApplication");
    for (const auto& s : copied) rules.push_back(managementRule(p, s, "copy"));
    rules.push_back(copiesMeet(p));

    Document::Document doc = Document::empty();
    doc = Document::setPalette(p, doc);
    return Document::setRules(INRules::INRules(rules), doc);
}

}  // namespace tokenPassing
