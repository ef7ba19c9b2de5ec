// The two template documents of the term compiler, built through the model: the palette of
// TokenPassingPalette.h and the rules that evaluate a closed term to its full value by passing
// the evaluation token, call by name or call by value. The token vanishes at a value, after the
// fields of a successor or a list cell have been evaluated in turn; the management agents copy
// and erase values and code, a copied abstraction sharing its variable and body through
// duplicators, which annihilate where the two copies meet. The main net is empty; the compiler
// replaces it.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "CommonUIRuleWizard.h"
#include "CommonUIWizardChoice.h"
#include "Document.h"
#include "Functional/Language.h"
#include "INRule.h"
#include "TokenPassingPalette.h"

namespace tokenPassing {

// The values a token can end at, in the order of their rules.
inline const std::vector<std::string>& values() {
    static const std::vector<std::string> v{"lambda", "True", "False", "Zero",
                                            "Nil",    "Succ", "Cons"};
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

// The value that LHS agent 2 is, made anew on the right with its fields where they were.
inline int rebuilt(RuleWriter& w, const Palette::Palette& p, const std::string& value,
                   Math::DoublePoint at) {
    const int x = w.add(value, at);
    for (const auto& port : auxiliaryPorts(p, value)) w.joinIface(w.iface(2, port), x, port);
    return x;
}

// The token meets a value without fields to evaluate: the value goes where the token's result
// went.
inline INRule::INRule returnValue(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "evaluation", value);
    w.joinIface(w.iface(1, "res"), rebuilt(w, p, value, {3.0, 3.0}), "res");
    return w.rule();
}

// The token meets an agent that is not a value yet (a successor, a list cell, an application):
// the agent's field is evaluated first, and the continuation, facing the token, keeps the
// agent's other fields on its ports of the same names.
inline INRule::INRule evaluateFirst(const Palette::Palette& p, const std::string& agent,
                                    const std::string& field, const std::string& continuation) {
    RuleWriter w(p, "evaluation", agent);
    const int e = w.add("evaluation", {3.0, 4.0});
    const int wait = w.add(continuation, {3.0, 2.5});
    w.joinIface(w.iface(2, field), e, "arg");
    w.join(e, "res", wait, p.find(continuation)->ports.front().name);
    w.joinIface(w.iface(1, "res"), wait, "res");
    for (const auto& port : auxiliaryPorts(p, agent))
        if (port != field) w.joinIface(w.iface(2, port), wait, port);
    return w.rule();
}

// The predecessor's value reached: the successor of it is the result.
inline INRule::INRule rebuildSuccessor(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "waitSucc", value);
    const int s = w.add("Succ", {3.0, 2.0});
    w.joinIface(w.iface(1, "res"), s, "res");
    w.join(s, "arg", rebuilt(w, p, value, {3.0, 3.5}), "res");
    return w.rule();
}

// The head's value reached: the tail is evaluated, waitTail keeps the head.
inline INRule::INRule evaluateTail(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "waitHead", value);
    const int e = w.add("evaluation", {4.0, 4.0});
    const int wait = w.add("waitTail", {4.0, 2.5});
    w.joinIface(w.iface(1, "tail"), e, "arg");
    w.join(e, "res", wait, "wait");
    w.joinIface(w.iface(1, "res"), wait, "res");
    w.join(wait, "head", rebuilt(w, p, value, {2.5, 3.5}), "res");
    return w.rule();
}

// The tail's value reached: the list cell of both values is the result.
inline INRule::INRule rebuildCell(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "waitTail", value);
    const int c = w.add("Cons", {3.0, 2.0});
    w.joinIface(w.iface(1, "res"), c, "res");
    w.joinIface(w.iface(1, "head"), c, "head");
    w.join(c, "tail", rebuilt(w, p, value, {4.0, 3.5}), "res");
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
    const int e = w.add("evaluation", {3.0, 4.0});
    const int after = w.add("afterFunction", {3.0, 2.5});
    w.joinIface(w.iface(1, "arg"), e, "arg");
    w.join(e, "res", after, "arg");
    w.joinIface(w.iface(1, "res"), after, "res");
    w.joinIface(w.iface(2, "var"), after, "var");
    w.joinIface(w.iface(2, "body"), after, "body");
    return w.rule();
}

// Call by value: the argument's value reached; it is bound to the variable and the body is
// evaluated for the result.
inline INRule::INRule substituteValue(const Palette::Palette& p, const std::string& value) {
    RuleWriter w(p, "afterFunction", value);
    const int e = w.add("evaluation", {4.0, 3.0});
    w.joinIface(w.iface(1, "var"), rebuilt(w, p, value, {2.0, 3.0}), "res");
    w.joinIface(w.iface(1, "body"), e, "arg");
    w.joinIface(w.iface(1, "res"), e, "res");
    return w.rule();
}

// A copied abstraction: two abstractions whose variables and bodies are shared through
// duplicators, so that the sharing inside the body meets its own kind only where the two copies
// of the body come together.
inline INRule::INRule copyAbstraction(const Palette::Palette& p) {
    RuleWriter w(p, "copy", "lambda");
    const int l1 = w.add("lambda", {2.0, 2.0});
    const int l2 = w.add("lambda", {4.0, 2.0});
    const int var = w.add("duplicator", {2.5, 4.0});
    const int body = w.add("duplicator", {3.5, 4.0});
    w.joinIface(w.iface(1, "fst_target"), l1, "res");
    w.joinIface(w.iface(1, "snd_target"), l2, "res");
    w.joinIface(w.iface(2, "var"), var, "down");
    w.join(var, "copy1", l1, "var");
    w.join(var, "copy2", l2, "var");
    w.joinIface(w.iface(2, "body"), body, "down");
    w.join(body, "copy1", l1, "body");
    w.join(body, "copy2", l2, "body");
    return w.rule();
}

// Two duplicators meeting at their principal ports annihilate, first copy to first copy.
inline INRule::INRule duplicatorsMeet(const Palette::Palette& p) {
    RuleWriter w(p, "duplicator", "duplicator");
    w.joinIface(w.iface(1, "copy1"), w.iface(2, "copy1"), "interface");
    w.joinIface(w.iface(1, "copy2"), w.iface(2, "copy2"), "interface");
    return w.rule();
}

// The generated default rule of the symbol and the management agent, as the wizard makes it.
inline INRule::INRule managementRule(const Palette::Palette& p, const std::string& symbol,
                                     const std::string& manager) {
    return CommonUI::wizardRule({}, {}, {}, p, symbol, manager, CommonUI::CopyLHS2RHS::DefaultRule);
}

inline std::vector<INRule::INRule> managementRules(const Palette::Palette& p) {
    std::vector<INRule::INRule> rules{copyAbstraction(p)};
    const std::vector<std::string> data{
        "beforeApplication", "True", "False", "Zero", "Nil", "Succ", "Cons"};
    for (const auto& s : data) rules.push_back(managementRule(p, s, "copy"));
    rules.push_back(managementRule(p, "lambda", "duplicator"));
    for (const auto& s : data) rules.push_back(managementRule(p, s, "duplicator"));
    rules.push_back(managementRule(p, "duplicator", "copy"));
    rules.push_back(duplicatorsMeet(p));
    std::vector<std::string> erased{"lambda"};
    erased.insert(erased.end(), data.begin(), data.end());
    erased.insert(erased.end(), {"copy", "duplicator", "Erase"});
    for (const auto& s : erased) rules.push_back(managementRule(p, s, "Erase"));
    return rules;
}

inline Document::Document templateDocument(Functional::Language::CallBy strategy) {
    const Palette::Palette p = palette(strategy);
    std::vector<INRule::INRule> rules;
    for (const auto& v : {"lambda", "True", "False", "Zero", "Nil"})
        rules.push_back(returnValue(p, v));
    rules.push_back(evaluateFirst(p, "Succ", "arg", "waitSucc"));
    rules.push_back(evaluateFirst(p, "Cons", "head", "waitHead"));
    // The function's value meets afterApplication.
    rules.push_back(evaluateFirst(p, "beforeApplication", "func", "afterApplication"));
    for (const auto& v : values()) rules.push_back(rebuildSuccessor(p, v));
    for (const auto& v : values()) rules.push_back(evaluateTail(p, v));
    for (const auto& v : values()) rules.push_back(rebuildCell(p, v));
    for (auto& r : managementRules(p)) rules.push_back(std::move(r));
    if (strategy == Functional::Language::CallBy::Name) {
        rules.push_back(beta(p, "afterApplication", "arg"));
    } else {
        rules.push_back(evaluateArgument(p));
        for (const auto& v : values()) rules.push_back(substituteValue(p, v));
    }

    Document::Document doc = Document::empty();
    doc = Document::setPalette(p, doc);
    return Document::setRules(INRules::INRules(rules), doc);
}

}  // namespace tokenPassing
