/*
 * Turns a term into agents and edges by working through a list of pending sub-terms instead of
 * recursing. Each step takes one term, attaches its agent or edge to the target port and queues
 * the sub-terms with their own targets and contexts. The net is passed through the steps by value,
 * while the work list and the free-variable memo are shared by the whole run. An iterator is the
 * exception: its argument is queued, but its branches contribute only the variables they use.
 */
#include "Functional/Translation.h"

#include <algorithm>

#include "Functional/IteratorSymbols.h"
#include "Functional/Sharing.h"
#include "TextForm.h"

namespace Functional::Compiler {

using Language::FuncLang;
using Language::Tag;

namespace {

// Anything but the first three tags gives "Nil", so callers must pass constants only, as step
// does.
const char* constantSymbol(Tag tag) {
    switch (tag) {
        case Tag::TT:
            return "True";
        case Tag::FF:
            return "False";
        case Tag::Zero:
            return "Zero";
        default:
            return "Nil";
    }
}

std::string contextNames(const VarMap& context) {
    std::vector<std::string> names;
    for (const auto& [v, ref] : context) names.push_back(TextForm::showString(v));
    return TextForm::showListOf(names);
}

}  // namespace

namespace {

// One term still to translate: where its value goes and its context.
struct Pending {
    // The port that the term's value is joined to, usually a port of the parent agent that was
    // placed just before.
    PortRef target;
    Math::DoublePoint offset;
    FuncLang term;
    VarMap context;
};

// The translation of one term: its own agent (or edge, for a variable) is placed at once, its
// sub-terms are put on the work list. The list is taken last in, first out, so terms are done
// in the order of a depth-first recursion, on a list instead of the stack.
class Translator {
  public:
    Translator(const Palette::Palette& palette, const Language::IterNames& names)
        : palette_(palette), names_(names) {}

    Network::Network run(Pending first, Network::Network net) {
        // Seeds the list with the whole term; the loop ends when a step leaves nothing queued.
        work_.push_back(std::move(first));
        while (!work_.empty()) {
            // The entry is moved out and popped before the step runs, because the step pushes to
            // the same vector and could reallocate it under a reference.
            Pending p = std::move(work_.back());
            work_.pop_back();
            net = step(p, net);
        }
        return net;
    }

  private:
    void later(const PortRef& target, const Math::DoublePoint& offset, const FuncLang& term,
               VarMap context) {
        work_.push_back({target, offset, term, std::move(context)});
    }

    Network::Network step(const Pending& p, const Network::Network& net) {
        const FuncLang& term = p.term;
        const VarMap& context = p.context;
        switch (term.tag()) {
            case Tag::Var: {
                auto it = context.find(term.name());
                // A variable gets no agent: its target is joined straight to the port the context
                // gives. A missing entry means that the caller broke the rule that the context
                // covers the free variables.
                if (it == context.end())
                    internalError("Internal Error: variable \"" + term.name() +
                                  "\" is not in context " + contextNames(context));
                return joinPorts(palette_, p.target, it->second, net);
            }
            case Tag::TT:
            case Tag::FF:
            case Tag::Zero:
            case Tag::Nil:
                return placeAgent(palette_, constantSymbol(term.tag()), p.target, p.offset, net)
                    .second;
            case Tag::Succ: {
                auto [n, placed] = placeAgent(palette_, "Succ", p.target, p.offset, net);
                // The context is passed on whole, with no sharing step, since a single sub-term
                // cannot compete with another for a variable.
                later({n, "Succ", "arg"}, {0.0, 1.0}, term.term(0), context);
                return placed;
            }
            case Tag::Abst:
                return abstraction(p, net);
            case Tag::Appl:
            case Tag::Cons:
                return pair(p, net);
            case Tag::IterBool:
            case Tag::IterNat:
            case Tag::IterList:
                return iterator(p, net);
        }
        return net;
    }

    // Places the lambda, then decides from the body's free variables whether its "var" port serves
    // the body or an eraser. Either way the port is connected.
    Network::Network abstraction(const Pending& p, const Network::Network& net) {
        const FuncLang& term = p.term;
        auto [n, placed] = placeAgent(palette_, "lambda", p.target, p.offset, net);
        const PortRef var{n, "lambda", "var"};
        VarMap inner = p.context;
        const auto free = Language::freeVars(term.term(0), freeVars_);
        if (std::find(free.begin(), free.end(), term.name()) != free.end()) {
            // Assigning, not just inserting, makes an inner binder hide an outer one of the same
            // name: in a term like λx.λx.x the innermost x is joined to the second lambda.
            inner.insert_or_assign(term.name(), var);
        } else {
            // The binder is not free in the body, so no variable step would ever join this port.
            // An outer variable of the same name may stay in the context, as the body does not
            // look it up.
            auto [e, erased] = Network::addNode("Erase", palette_, placed);
            erased = placeRelative(e, {-1.0, 1.0}, var, erased);
            placed = joinPorts(palette_, {e, "Erase", "down"}, var, erased);
        }
        later({n, "lambda", "body"}, {1.0, 1.2}, term.term(0), std::move(inner));
        return placed;
    }

    // An application or a list cell: the second sub-term is translated before the first.
    Network::Network pair(const Pending& p, const Network::Network& net) {
        const FuncLang& term = p.term;
        const bool appl = term.tag() == Tag::Appl;
        const std::string symbol = appl ? "beforeApplication" : "Cons";
        auto [n, placed] = placeAgent(palette_, symbol, p.target, p.offset, net);
        // Splits the context so that each sub-term gets its own; the result has the order of the
        // terms passed in, which the indices below rely on.
        auto [shared, contexts] =
            shareContext(palette_, term.terms(), p.context, placed, freeVars_);
        if (contexts.size() != 2) internalError("Internal Error: two contexts expected");
        later({n, symbol, appl ? "func" : "head"}, {-5.0, 1.0}, term.term(0),
              std::move(contexts[0]));
        // Queued last and therefore taken first: for f applied to a, all of a is translated before
        // f is begun.
        later({n, symbol, appl ? "arg" : "tail"}, {5.0, 1.0}, term.term(1), std::move(contexts[1]));
        return shared;
    }

    // Places the symbol registered for this iterator, joins the variables used by its branches to
    // the symbol's ports and queues the argument.
    Network::Network iterator(const Pending& p, const Network::Network& net) {
        const FuncLang& term = p.term;
        auto name = Language::lookupIterName(term, names_);
        if (!name)
            internalError("Internal Error: symbol " + Language::showTerm(term) +
                          "not found in list of symbol's names.");
        auto [n, placed] = placeAgent(palette_, *name, p.target, p.offset, net);
        std::vector<FuncLang> skeletonTerms = term.terms();
        // The argument slot is filled with a fixed variable first, so the branches are derived
        // without looking at the real argument.
        skeletonTerms.back() = Language::eVar();
        const auto [first, second] =
            skeletonBranches(FuncLang(term.tag(), term.names(), skeletonTerms));
        const FuncLang& argument = Language::iteratorArgument(term);
        // The argument goes in first, so contexts[0] belongs to it and contexts[1] and contexts[2]
        // to the two branches.
        auto [shared, contexts] = shareContext(palette_, {argument, first.term, second.term},
                                               p.context, placed, freeVars_);
        if (contexts.empty()) internalError("Internal Error: at least one context expected");
        Network::Network joined = shared;
        // The branches' variables are joined to ports on the iterator agent, told apart by the
        // branch's letter. Fewer contexts than three simply mean fewer joins.
        if (contexts.size() > 1)
            joined = joinVariablePorts(palette_, first.letter, n, *name, contexts[1], joined);
        if (contexts.size() > 2)
            joined = joinVariablePorts(palette_, second.letter, n, *name, contexts[2], joined);
        later({n, *name, "arg"}, {0.0, 1.5}, argument, std::move(contexts[0]));
        return joined;
    }

    // Held by reference, like the names below, so both must outlive the translator; translateTerm
    // uses it within one call.
    const Palette::Palette& palette_;
    const Language::IterNames& names_;
    std::vector<Pending> work_;
    // Kept across steps, so that free-variable results for sub-terms can be reused as the walk
    // goes down.
    Language::FoldMemo<Language::NameList> freeVars_;
};

}  // namespace

Network::Network translateTerm(const Palette::Palette& palette, const Language::IterNames& names,
                               const PortRef& target, const Math::DoublePoint& offset,
                               const FuncLang& term, const VarMap& context,
                               const Network::Network& net) {
    return Translator(palette, names).run({target, offset, term, context}, net);
}

}  // namespace Functional::Compiler
