// The simplification of a net value, the check that turns a closed rule net into its rule entry,
// the two filters and the debugging form of terms.
#include <algorithm>

#include "Common.h"
#include "INTextual.h"
#include "TextForm.h"

namespace INTextual {

namespace {

// Once: a term standing for x is not looked into again.
Term substitute(int x, const Term& by, const Term& term) {
    if (const auto* s = std::get_if<Simple>(&term.value)) return s->edge == x ? by : term;
    const Compound& c = std::get<Compound>(term.value);
    std::vector<Term> args;
    args.reserve(c.args.size());
    for (const Term& arg : c.args) args.push_back(substitute(x, by, arg));
    return Compound{c.symbol, std::move(args)};
}

bool contains(int x, const Term& term) {
    if (const auto* s = std::get_if<Simple>(&term.value)) return s->edge == x;
    const auto& args = std::get<Compound>(term.value).args;
    return std::any_of(args.begin(), args.end(), [x](const Term& t) { return contains(x, t); });
}

void substituteIn(int x, const Term& by, Equation& eq) {
    if (contains(x, eq.first)) eq.first = substitute(x, by, eq.first);
    if (contains(x, eq.second)) eq.second = substitute(x, by, eq.second);
}

bool elem(const Term& t, const std::vector<Term>& ts) {
    return std::find(ts.begin(), ts.end(), t) != ts.end();
}

}  // namespace

Net simplify(const Net& net) {
    const std::vector<Term>& original = net.interface;
    std::vector<Equation> pending = net.equations;
    std::vector<Equation> kept;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto* x = std::get_if<Simple>(&pending[i].first.value);
        if (!x || elem(pending[i].first, original)) {
            kept.push_back(pending[i]);
            continue;
        }
        const int edge = x->edge;
        const Term by = pending[i].second;
        for (Equation& eq : kept) substituteIn(edge, by, eq);
        for (std::size_t j = i + 1; j < pending.size(); ++j) substituteIn(edge, by, pending[j]);
    }
    Net result = net;
    result.equations.clear();
    std::vector<Term> iface = original;
    for (Equation& eq : kept) {
        if (!std::holds_alternative<Simple>(eq.first.value)) {
            result.equations.push_back(std::move(eq));
            continue;
        }
        auto at = std::find(iface.begin(), iface.end(), eq.first);
        if (at == iface.end())
            throw Common::RuntimeError(
                "unexpected case in the simplification of a net: free edge don't belong to the "
                "interface");
        iface.erase(at);
        iface.insert(iface.begin(), std::move(eq.second));
    }
    result.interface = std::move(iface);
    return result;
}

Net toRuleNet(const std::string& name, const Net& net) {
    if (!net.interface.empty())
        throw Common::RuntimeError("Rule " + name +
                                   " with interface: internal error in textual representation "
                                   "generation or mismatching interfaces between lhs and rhs.");
    if (net.equations.size() > 1)
        throw Common::RuntimeError("Rule " + name + " probably has active pair(s) in its rhs.");
    if (net.equations.size() == 1) {
        const auto* left = std::get_if<Compound>(&net.equations[0].first.value);
        const auto* right = std::get_if<Compound>(&net.equations[0].second.value);
        if (left && right) {
            Net result = net;
            result.equations.clear();
            result.rules = {
                RuleEntry{name, {left->symbol, left->args}, {right->symbol, right->args}}};
            return result;
        }
    }
    throw Common::RuntimeError("Internal error in textual representation generation of rule " +
                               name + " or unknow error." + debugForm(net.equations));
}

Net filterNet(const Net& net) {
    Net result = net;
    result.rules.clear();
    return result;
}

Net filterRules(const Net& net) {
    Net result = net;
    result.equations.clear();
    result.interface.clear();
    return result;
}

std::string debugForm(const Term& term) {
    if (const auto* s = std::get_if<Simple>(&term.value))
        return "Simple " + TextForm::showInt(s->edge, TextForm::Position::Arg);
    const Compound& c = std::get<Compound>(term.value);
    std::string args;
    for (const Term& arg : c.args) args += (args.empty() ? "" : ",") + debugForm(arg);
    return "Compound (" + TextForm::showString(c.symbol) + ",[" + args + "])";
}

std::string debugForm(const std::vector<Equation>& equations) {
    std::string text = "[";
    for (std::size_t i = 0; i < equations.size(); ++i)
        text += (i ? ",(" : "(") + debugForm(equations[i].first) + "," +
                debugForm(equations[i].second) + ")";
    return text + "]";
}

}  // namespace INTextual
