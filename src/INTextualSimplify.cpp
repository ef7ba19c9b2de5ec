// The simplification of a net value, the check that turns a closed rule net into its rule entry,
// the two filters and the debugging form of terms.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Common.h"
#include "INTextual.h"
#include "TextForm.h"

namespace INTextual {

namespace {

// The elimination of simplify without walking the equations at each step: every variable leaf
// is indexed with the equation that holds it, so a substitution visits only the leaves of its
// variable. A substituted term is moved into its last place, and the equation it came from is
// merged into the one that now holds it (union-find), which keeps the owners of the leaves
// inside it right without walking it.
class Elimination {
  public:
    // Does the whole elimination: first the leaves of all equations are indexed, then each
    // equation gets one step, in order. leaves_ points into the terms of eqs_, so eqs_ must not be
    // resized while steps run.
    Elimination(std::vector<Equation> equations, const std::vector<Term>& interface)
        : eqs_(std::move(equations)),
          parent_(eqs_.size()),
          dropped_(eqs_.size(), false),
          eliminated_(eqs_.size(), false) {
        for (const Term& t : interface)
            if (const auto* s = std::get_if<Simple>(&t.value)) interface_.insert(s->edge);
        for (std::size_t i = 0; i < eqs_.size(); ++i) {
            parent_[i] = i;
            index(i, eqs_[i].first);
            index(i, eqs_[i].second);
        }
        for (std::size_t i = 0; i < eqs_.size(); ++i) step(i);
    }

    // The equations that were not eliminated, in order.
    std::vector<Equation> kept() && {
        std::vector<Equation> result;
        for (std::size_t i = 0; i < eqs_.size(); ++i)
            if (!eliminated_[i]) result.push_back(std::move(eqs_[i]));
        return result;
    }

  private:
    // A place where a variable stands. The owner is the equation it was indexed under and must go
    // through find before use, since that equation may have been merged into another.
    struct Leaf {
        std::size_t owner;
        Term* at;
    };

    void index(std::size_t owner, Term& t) {
        if (const auto* s = std::get_if<Simple>(&t.value)) {
            leaves_[s->edge].push_back({owner, &t});
            return;
        }
        for (Term& arg : std::get<Compound>(t.value).args) index(owner, arg);
    }

    std::size_t find(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }

    // Replaces the variable on the left of equation i by its right side in the other live
    // equations. With 1 = A(2), 2 = B(3) and 1 at the interface, the first step does nothing and
    // the second gives 1 = A(B(3)). With 4 = A(1) and 4 = B(2), the first step gives A(1) = B(2),
    // whose left is no longer a variable, so the second step leaves it alone.
    void step(std::size_t i) {
        Term& left = eqs_[i].first;
        const auto* x = std::get_if<Simple>(&left.value);
        if (!x || interface_.count(x->edge)) return;
        const int edge = x->edge;
        eliminated_[i] = true;
        // Taken out first, because index below may add leaves of this same variable while the
        // targets are being filled.
        std::vector<Leaf> all = std::move(leaves_[edge]);
        leaves_[edge].clear();
        std::vector<Leaf> targets;
        std::vector<Leaf> inside;  // in the substituted term itself: they stay
        for (const Leaf& leaf : all) {
            const std::size_t owner = find(leaf.owner);
            if (leaf.at == &left || (owner != i && dropped_[owner])) continue;
            (owner == i ? inside : targets).push_back({owner, leaf.at});
        }
        Term& by = eqs_[i].second;
        const bool variable = std::holds_alternative<Simple>(by.value);
        for (std::size_t k = 0; k < targets.size(); ++k) {
            // Only the last target may take the term by move: the arguments keep their addresses,
            // so the leaves inside stay right, and joining i to the new owner settles who holds
            // them. A variable has no arguments and its own address would change, so it is copied
            // and indexed anew, as for the earlier targets.
            if (k + 1 == targets.size() && !variable) {
                *targets[k].at = std::move(by);
                parent_[i] = targets[k].owner;
            } else {
                *targets[k].at = by;
                index(targets[k].owner, *targets[k].at);
            }
        }
        // Without a target the term is discarded, and a variable has been copied to all its
        // targets; either way the leaves under equation i are dead.
        if (targets.empty() || variable) dropped_[i] = true;
        auto& rest = leaves_[edge];
        rest.insert(rest.end(), inside.begin(), inside.end());
    }

    std::vector<Equation> eqs_;
    std::vector<std::size_t> parent_;
    // True when the leaves still indexed under the equation are dead; eliminated_ is wider and
    // also marks equations whose term was moved into another.
    std::vector<bool> dropped_;
    std::vector<bool> eliminated_;
    std::unordered_set<int> interface_;
    std::unordered_map<int, std::vector<Leaf>> leaves_;
};

}  // namespace

Net simplify(Net net) {
    std::vector<Equation> kept = Elimination(std::move(net.equations), net.interface).kept();
    Net result = std::move(net);
    result.equations.clear();
    std::vector<Term> iface = std::move(result.interface);
    for (Equation& eq : kept) {
        if (!std::holds_alternative<Simple>(eq.first.value)) {
            result.equations.push_back(std::move(eq));
            continue;
        }
        // A variable still on the left belongs to the interface. If two equations have the same
        // one and the interface lists it once, the second fails here, as the first has already
        // taken it out.
        auto at = std::find(iface.begin(), iface.end(), eq.first);
        if (at == iface.end())
            throw Common::RuntimeError(
                "unexpected case in the simplification of a net: free edge don't belong to the "
                "interface");
        iface.erase(at);
        // Goes to the front: interface [1,2] with 1 = A and 2 = B becomes [A,2] and then [B,A].
        iface.insert(iface.begin(), std::move(eq.second));
    }
    result.interface = std::move(iface);
    return result;
}

Net toRuleNet(const std::string& name, const Net& net) {
    // An interface agent of the right side that no mapping pair replaced can still be here.
    if (!net.interface.empty())
        throw Common::RuntimeError("Rule " + name +
                                   " with interface: internal error in textual representation "
                                   "generation or mismatching interfaces between lhs and rhs.");
    // The closed active pair accounts for one equation, so a further one points to a pair in the
    // right side itself.
    if (net.equations.size() > 1)
        throw Common::RuntimeError("Rule " + name + " probably has active pair(s) in its rhs.");
    if (net.equations.size() == 1) {
        const auto* left = std::get_if<Compound>(&net.equations[0].first.value);
        const auto* right = std::get_if<Compound>(&net.equations[0].second.value);
        if (left && right) {
            // The copy keeps the agents, so that doc2net can merge the rule's symbols into its
            // list.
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

Net filterNet(Net net) {
    net.rules.clear();
    return net;
}

// The agents stay, including those that only the main net uses.
Net filterRules(Net net) {
    net.equations.clear();
    net.interface.clear();
    return net;
}

std::string debugForm(const Term& term) {
    std::string text;
    if (const auto* s = std::get_if<Simple>(&term.value)) {
        text = "Simple ";
        text += TextForm::showInt(s->edge, TextForm::Position::Arg);
        return text;
    }
    const Compound& c = std::get<Compound>(term.value);
    text = "Compound (";
    text += TextForm::showString(c.symbol);
    text += ",[";
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        if (i) text += ",";
        text += debugForm(c.args[i]);
    }
    return text + "])";
}

// Gives [] for no equations and [(Simple 1,Compound ("A",[]))] for 1 = A.
std::string debugForm(const std::vector<Equation>& equations) {
    std::string text = "[";
    for (std::size_t i = 0; i < equations.size(); ++i)
        text += (i ? ",(" : "(") + debugForm(equations[i].first) + "," +
                debugForm(equations[i].second) + ")";
    return text + "]";
}

}  // namespace INTextual
