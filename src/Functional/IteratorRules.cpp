/*
 * Builds the rules by which a computational iterator meets a constructor. The wizard supplies the
 * left-hand side, its interface roles are read and completed, and the right-hand side becomes the
 * chosen branch translated under a fresh evaluation token. A base case erases what the other
 * branch would have used; a step case may also put back the iterator on the smaller argument. The
 * node numbers taken from the left are used on the right, so the interface must be copied across
 * before the right-hand side is built.
 */
#include "Functional/IteratorRules.h"

#include <algorithm>

#include "CommonUIRuleWizard.h"
#include "Functional/Translation.h"

namespace Functional::Compiler {

using Language::FuncLang;
using Language::Tag;
using K = InterfaceKind;

std::vector<std::string> iteratorConstructors(const FuncLang& skeleton) {
    if (!Language::isSkeleton(skeleton))
        internalError("Internal Error: iterator term expected and something different found.");
    // iteratorRHS relies on this order: for numbers and lists the base constructor comes first,
    // and for booleans "True" goes with field 0.
    switch (skeleton.tag()) {
        case Tag::IterBool:
            return {"True", "False"};
        case Tag::IterNat:
            return {"Zero", "Succ"};
        default:
            return {"Nil", "Cons"};
    }
}

namespace {

bool contains(const Language::NameList& names, const std::string& v) {
    return std::find(names.begin(), names.end(), v) != names.end();
}

// The entries of a, then those of b whose names a lacks.
VarMap unionOf(VarMap a, const VarMap& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The positions here are the indices iteratorRHS uses. For "Cons" they are 0 the cons branch's
// variables, 1 the nil branch's, 2 the head, 3 the tail. Both branch maps are listed even when
// empty, because a branch without free variables has no letter port on the left-hand side.
std::vector<InterfaceID> defaultsOf(Tag tag, const std::string& constructor) {
    switch (tag) {
        case Tag::IterBool:
            return {mapID(K::IterBoolV, {}), mapID(K::IterBoolF, {})};
        case Tag::IterNat: {
            std::vector<InterfaceID> d{mapID(K::IterNatS, {}), mapID(K::IterNatZ, {})};
            if (constructor == "Succ") d.push_back(portID(K::SuccArg, invalidPortRef()));
            return d;
        }
        default: {
            std::vector<InterfaceID> d{mapID(K::IterListC, {}), mapID(K::IterListN, {})};
            if (constructor == "Cons") {
                d.push_back(portID(K::ConsHead, invalidPortRef()));
                d.push_back(portID(K::ConsTail, invalidPortRef()));
            }
            return d;
        }
    }
}

}  // namespace

Network::Network baseCaseRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const PortRef& target, const VarMap& own, const VarMap& other,
                             const FuncLang& branch, const Network::Network& net) {
    // Only one branch survives, so the interfaces that fed the other must end in erasers. Those of
    // the chosen branch become the context of its translation.
    Network::Network erased = eraseAll(palette, other, net);
    return translateTerm(palette, names, target, {2.0, 0.0}, branch, own, erased);
}

// Connects the step branch according to what it uses. If the recursive result is free in it, the
// iterator is added again on the recursive port and the branch's own variables are copied;
// otherwise that port is erased and the variables go straight to the branch.
Network::Network stepCaseRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const PortRef& target, const StepCase& step,
                             const Network::Network& net) {
    // Free in the branch itself, so the binders count as free here and tell whether the branch
    // uses them.
    const Language::NameList free = Language::freeVars(step.branch);
    VarMap usedBinders, unusedBinders;
    for (const auto& [v, ref] : step.binders)
        (contains(free, v) ? usedBinders : unusedBinders).emplace(v, ref);

    Network::Network r = net;
    VarMap context;
    // Without a use of the recursive result no further iteration is needed. The recursive port
    // joins the other branch's ports under the empty name, so that one eraseAll call ends them
    // together.
    if (!contains(free, step.recursiveBinder)) {
        VarMap dropped = step.other;
        dropped.insert_or_assign("", step.recursivePort);
        r = eraseAll(palette, dropped, r);
        context = step.own;
    } else {
        // This is the syntactical symbol, not the "^" one of the left-hand side.
        auto [iter, added] = Network::addNode(step.symbol, palette, r);
        r = added;
        // An own variable is needed twice, by the branch now and by the iterator later. For x in a
        // "Succ" rule, the copy's src takes the interface, snd_target feeds the iterator's "s_x"
        // and fst_target is what the branch sees as x.
        for (const auto& [v, p] : step.own) {
            auto [k, withCopy] = Network::addNode("copy", palette, r);
            r = placeRelative(k, {0.0, -0.8}, p, withCopy);
            r = joinPorts(palette, {k, "copy", "src"}, p, r);
            r = joinPorts(palette, {iter, step.symbol, std::string(1, step.ownLetter) + "_" + v},
                          {k, "copy", "snd_target"}, r);
            context.insert_or_assign(v, PortRef{k, "copy", "fst_target"});
        }
        r = placeRelative(iter, {0.0, -1.0}, step.recursivePort, r);
        // The other branch's variables are needed by the iterator alone, so they are joined
        // without a copy.
        r = joinVariablePorts(palette, step.otherLetter, iter, step.symbol, step.other, r);
        r = joinPorts(palette, {iter, step.symbol, "arg"}, step.recursivePort, r);
        // The recursive variable in the branch now stands for the iterator's result on the smaller
        // argument.
        context.insert_or_assign(step.recursiveBinder, PortRef{iter, step.symbol, "res"});
    }
    // In a list step that uses only the recursive result, such as one counting elements, the head
    // is erased here.
    r = eraseAll(palette, unusedBinders, r);
    // The union keeps its first argument's entry, so a used binder hides a context variable of the
    // same name.
    return translateTerm(palette, names, target, {2.0, 0.7}, step.branch,
                         unionOf(usedBinders, context), r);
}

Network::Network iteratorRHS(const Palette::Palette& palette, const Language::IterNames& names,
                             const FuncLang& skeleton, const std::string& symbol,
                             const std::string& constructor, const Network::Network& lhs,
                             int agent1, int agent2, const Network::Network& rhs) {
    const std::vector<InterfaceID> ids = lhsInterfaceIDs(palette, lhs, agent1, agent2);
    // The result is split off first, since the defaults have no entry for it and completion would
    // drop it.
    if (ids.empty() || ids.front().kind != K::RES) internalError("Internal Error making RHS.");
    const PortRef res = portOf(ids.front());
    const std::vector<InterfaceID> remaining(ids.begin() + 1, ids.end());

    // The token takes over the result port, so that evaluation goes on in the branch hung under
    // its "arg".
    auto [e, r] = Network::addNode("evaluation", palette, rhs);
    r = placeRelative(e, {0.0, 1.0}, res, r);
    r = joinPorts(palette, {e, "evaluation", "res"}, res, r);
    const PortRef target{e, "evaluation", "arg"};

    if (!Language::isSkeleton(skeleton)) internalError("Undefined case making RHS.");
    const auto constructors = iteratorConstructors(skeleton);
    // Settled before the switch, so that first being false below means the second constructor.
    if (constructor != constructors[0] && constructor != constructors[1])
        internalError("Undefined case making RHS.");
    // From here the indices into c hold whatever ports the left-hand side had.
    const std::vector<InterfaceID> c =
        completeInterfaceIDs(remaining, defaultsOf(skeleton.tag(), constructor));
    const bool first = constructor == constructors[0];

    switch (skeleton.tag()) {
        // For "False", the F variables c[1] feed the branch in field 1 and the V variables c[0]
        // are erased.
        case Tag::IterBool:
            return first ? baseCaseRHS(palette, names, target, mapOf(c[0]), mapOf(c[1]),
                                       skeleton.term(0), r)
                         : baseCaseRHS(palette, names, target, mapOf(c[1]), mapOf(c[0]),
                                       skeleton.term(1), r);
        case Tag::IterNat:
            // The zero branch is field 1 and its variables are c[1], while the step branch and its
            // variables come at 0.
            if (first)
                return baseCaseRHS(palette, names, target, mapOf(c[1]), mapOf(c[0]),
                                   skeleton.term(1), r);
            // A number step has no binder besides the recursive one, hence the empty map; c[2] is
            // the predecessor from "arg".
            return stepCaseRHS(palette, names, target,
                               {mapOf(c[0]),
                                {},
                                mapOf(c[1]),
                                portOf(c[2]),
                                skeleton.name(0),
                                skeleton.term(0),
                                symbol,
                                'z',
                                's'},
                               r);
        default:
            if (first)
                return baseCaseRHS(palette, names, target, mapOf(c[1]), mapOf(c[0]),
                                   skeleton.term(1), r);
            // The first bound name takes the head, c[2]; the second stands for the result on the
            // tail, c[3].
            return stepCaseRHS(palette, names, target,
                               {mapOf(c[0]),
                                {{skeleton.name(0), portOf(c[2])}},
                                mapOf(c[1]),
                                portOf(c[3]),
                                skeleton.name(1),
                                skeleton.term(0),
                                symbol,
                                'n',
                                'c'},
                               r);
    }
}

INRule::INRule iteratorRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                            const Network::EdgeInfo& e, const Palette::Palette& palette,
                            const Language::IterNames& names, const FuncLang& skeleton,
                            const std::string& symbol, const std::string& constructor) {
    auto [wizard, agent1, agent2] =
        CommonUI::createRuleWizard(g, n, e, palette, "^" + symbol, constructor);
    INRule::INRule rule = INRule::copyLHSInterface2RHS(wizard);
    // Kept as a separate network, because the roles are read from it while the right-hand side is
    // being changed.
    const Network::Network lhs = INRule::getLHS(rule);
    return INRule::updateRHS(
        [&, a1 = agent1, a2 = agent2](const Network::Network& rhs) {
            return iteratorRHS(palette, names, skeleton, symbol, constructor, lhs, a1, a2, rhs);
        },
        rule);
}

}  // namespace Functional::Compiler
