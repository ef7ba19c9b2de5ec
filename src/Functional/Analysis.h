// Analyses of terms: the generic fold, free variables, the iterator skeletons with their default
// symbol names, the lookup of the name given to an iterator, and the printed form of a skeleton.
// Every result list keeps the order the compiler and the names dialog rely on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Functional/Language.h"

namespace Functional::Language {

// Names in order of first occurrence, without repeats.
using NameList = std::vector<std::string>;
// (iterator skeleton, symbol name) pairs, in the order of the names dialog.
using IterNames = std::vector<std::pair<FuncLang, std::string>>;

// The twelve functions of a fold, one per constructor in constructor order; each gets the
// constructor's fields with every sub-term replaced by its fold.
template <class R>
struct Algebra {
    std::function<R(const std::string&)> var;
    std::function<R(const std::string&, R)> abst;
    std::function<R(R, R)> appl;
    std::function<R()> tt;
    std::function<R()> ff;
    std::function<R(R, R, R)> iterBool;
    std::function<R()> zero;
    std::function<R(R)> succ;
    std::function<R(const std::string&, R, R, R)> iterNat;
    std::function<R()> nil;
    std::function<R(R, R)> cons;
    std::function<R(const std::string&, const std::string&, R, R, R)> iterList;
};

// The results of a fold for sub-terms already folded, by their identity; each entry keeps its
// term alive, so that no other term can take its identity.
template <class R>
using FoldMemo = std::unordered_map<const void*, std::pair<FuncLang, R>>;

// O(size of the term) calls of the algebra, in the order a recursive fold makes them (fields in
// order, each before the constructor's own call), with a work list instead of recursion. With
// a memo, a sub-term found in it is not folded again and every result is put in it.
template <class R>
R cata(const Algebra<R>& a, const FuncLang& t, FoldMemo<R>* memo = nullptr) {
    struct Visit {
        const FuncLang* term;
        bool folded;  // its fields' results are on the results list
    };
    std::vector<Visit> work{{&t, false}};
    std::vector<R> results;
    while (!work.empty()) {
        const Visit v = work.back();
        work.pop_back();
        const FuncLang& u = *v.term;
        const std::vector<FuncLang>& fields = u.terms();
        if (!v.folded) {
            if (memo) {
                if (auto it = memo->find(u.identity()); it != memo->end()) {
                    results.push_back(it->second.second);
                    continue;
                }
            }
            work.push_back({&u, true});
            for (std::size_t i = fields.size(); i-- > 0;) work.push_back({&fields[i], false});
            continue;
        }
        // The fields' results, first field first, are the last ones on the list.
        const std::size_t first = results.size() - fields.size();
        auto f = [&](std::size_t i) { return std::move(results[first + i]); };
        R r = [&]() -> R {
            switch (u.tag()) {
                case Tag::Var:
                    return a.var(u.name());
                case Tag::Abst:
                    return a.abst(u.name(), f(0));
                case Tag::Appl:
                    return a.appl(f(0), f(1));
                case Tag::TT:
                    return a.tt();
                case Tag::FF:
                    return a.ff();
                case Tag::IterBool:
                    return a.iterBool(f(0), f(1), f(2));
                case Tag::Zero:
                    return a.zero();
                case Tag::Succ:
                    return a.succ(f(0));
                case Tag::IterNat:
                    return a.iterNat(u.name(0), f(0), f(1), f(2));
                case Tag::Nil:
                    return a.nil();
                case Tag::Cons:
                    return a.cons(f(0), f(1));
                case Tag::IterList:
                    return a.iterList(u.name(0), u.name(1), f(0), f(1), f(2));
            }
            return a.tt();
        }();
        results.resize(first);
        if (memo) memo->emplace(u.identity(), std::make_pair(u, r));
        results.push_back(std::move(r));
    }
    return std::move(results.back());
}

// The elements of a, then those of b not in a, each once. O(|a| |b|).
NameList orderedUnion(NameList a, const NameList& b);

// The free variables in order of first free occurrence (the left-to-right order of the text).
NameList freeVars(const FuncLang& t);
// The same, each sub-term's free variables kept in the memo: the sub-terms of a term asked one
// after the other cost O(size of the term) in all.
NameList freeVars(const FuncLang& t, FoldMemo<NameList>& memo);

// The distinct iterator skeletons (iterators with the empty variable as argument): an iterator's
// before those in its branches, those before its argument's, siblings left to right.
std::vector<FuncLang> listIteratorSymbols(const FuncLang& t);
std::vector<FuncLang> listSymbs(const FuncLang& t);

// The skeletons paired with "Iter_1", "Iter_2", ... in list order.
IterNames giveNames(const std::vector<FuncLang>& skeletons);

// The name of the first pair whose skeleton is the iterator t up to its argument.
std::optional<std::string> lookupIterName(const FuncLang& t, const IterNames& names);

// showTerm of a skeleton ("iterbool(V,F,)"); any other term raises the internal error
// "unexpected functional term here".
std::string showAgent(const FuncLang& skeleton);

// The skeleton is an iterator whose argument is the variable with the empty name.
bool isSkeleton(const FuncLang& t);

}  // namespace Functional::Language
