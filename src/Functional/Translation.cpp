#include "Functional/Translation.h"

#include <algorithm>

#include "Functional/IteratorSymbols.h"
#include "Functional/Sharing.h"
#include "TextForm.h"

namespace Functional::Compiler {

using Language::FuncLang;
using Language::Tag;

namespace {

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

Network::Network translateTerm(const Palette::Palette& palette, const Language::IterNames& names,
                               const PortRef& target, const Math::DoublePoint& offset,
                               const FuncLang& term, const VarMap& context,
                               const Network::Network& net) {
    auto sub = [&](const PortRef& to, const Math::DoublePoint& at, const FuncLang& t,
                   const VarMap& ctx, const Network::Network& n) {
        return translateTerm(palette, names, to, at, t, ctx, n);
    };
    switch (term.tag()) {
        case Tag::Var: {
            auto it = context.find(term.name());
            if (it == context.end())
                internalError("Internal Error: variable \"" + term.name() +
                              "\" is not in context " + contextNames(context));
            return joinPorts(palette, target, it->second, net);
        }
        case Tag::TT:
        case Tag::FF:
        case Tag::Zero:
        case Tag::Nil:
            return placeAgent(palette, constantSymbol(term.tag()), target, offset, net).second;
        case Tag::Succ: {
            auto [n, placed] = placeAgent(palette, "Succ", target, offset, net);
            return sub({n, "Succ", "arg"}, {0.0, 1.0}, term.term(0), context, placed);
        }
        case Tag::Abst: {
            auto [n, placed] = placeAgent(palette, "lambda", target, offset, net);
            const PortRef var{n, "lambda", "var"};
            VarMap inner = context;
            const auto free = Language::freeVars(term.term(0));
            if (std::find(free.begin(), free.end(), term.name()) != free.end()) {
                inner.insert_or_assign(term.name(), var);
            } else {
                auto [e, erased] = Network::addNode("Erase", palette, placed);
                erased = placeRelative(e, {-1.0, 1.0}, var, erased);
                placed = joinPorts(palette, {e, "Erase", "down"}, var, erased);
            }
            return sub({n, "lambda", "body"}, {1.0, 1.2}, term.term(0), inner, placed);
        }
        case Tag::Appl:
        case Tag::Cons: {
            const bool appl = term.tag() == Tag::Appl;
            const std::string symbol = appl ? "beforeApplication" : "Cons";
            auto [n, placed] = placeAgent(palette, symbol, target, offset, net);
            auto [shared, contexts] = shareContext(palette, term.terms(), context, placed);
            if (contexts.size() != 2) internalError("Internal Error: two contexts expected");
            Network::Network second = sub({n, symbol, appl ? "arg" : "tail"}, {5.0, 1.0},
                                          term.term(1), contexts[1], shared);
            return sub({n, symbol, appl ? "func" : "head"}, {-5.0, 1.0}, term.term(0), contexts[0],
                       second);
        }
        case Tag::IterBool:
        case Tag::IterNat:
        case Tag::IterList: {
            auto name = Language::lookupIterName(term, names);
            if (!name)
                internalError("Internal Error: symbol " + Language::showTerm(term) +
                              "not found in list of symbol's names.");
            auto [n, placed] = placeAgent(palette, *name, target, offset, net);
            std::vector<FuncLang> skeletonTerms = term.terms();
            skeletonTerms.back() = Language::eVar();
            const auto [first, second] =
                skeletonBranches(FuncLang(term.tag(), term.names(), skeletonTerms));
            const FuncLang& argument = Language::iteratorArgument(term);
            auto [shared, contexts] =
                shareContext(palette, {argument, first.term, second.term}, context, placed);
            if (contexts.empty()) internalError("Internal Error: at least one context expected");
            Network::Network joined = shared;
            if (contexts.size() > 1)
                joined = joinVariablePorts(palette, first.letter, n, *name, contexts[1], joined);
            if (contexts.size() > 2)
                joined = joinVariablePorts(palette, second.letter, n, *name, contexts[2], joined);
            return sub({n, *name, "arg"}, {0.0, 1.5}, argument, contexts[0], joined);
        }
    }
    return net;
}

}  // namespace Functional::Compiler
