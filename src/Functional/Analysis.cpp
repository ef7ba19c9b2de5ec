#include "Functional/Analysis.h"

#include <algorithm>

#include "Common.h"

namespace Functional::Language {

namespace {

NameList without(NameList names, const std::string& x) {
    auto it = std::find(names.begin(), names.end(), x);
    if (it != names.end()) names.erase(it);
    return names;
}

template <class T>
std::vector<T> unionOf(std::vector<T> a, const std::vector<T>& b) {
    for (const T& x : b)
        if (std::find(a.begin(), a.end(), x) == a.end()) a.push_back(x);
    return a;
}

NameList none() {
    return {};
}

}  // namespace

NameList orderedUnion(NameList a, const NameList& b) {
    return unionOf(std::move(a), b);
}

NameList freeVars(const FuncLang& t) {
    static const Algebra<NameList> algebra{
        [](const std::string& x) { return Common::singleton(x); },
        [](const std::string& x, NameList b) { return without(std::move(b), x); },
        [](NameList f, NameList a) { return orderedUnion(std::move(f), a); },
        none,
        none,
        [](NameList t, NameList f, NameList b) {
            return orderedUnion(orderedUnion(std::move(t), f), b);
        },
        none,
        [](NameList t) { return t; },
        [](const std::string& x, NameList s, NameList z, NameList n) {
            return orderedUnion(orderedUnion(without(std::move(s), x), z), n);
        },
        none,
        [](NameList h, NameList t) { return orderedUnion(std::move(h), t); },
        [](const std::string& x, const std::string& y, NameList c, NameList n, NameList l) {
            return orderedUnion(orderedUnion(without(without(std::move(c), x), y), n), l);
        },
    };
    return cata(algebra, t);
}

std::vector<FuncLang> listIteratorSymbols(const FuncLang& t) {
    switch (t.tag()) {
        case Tag::Var:
        case Tag::TT:
        case Tag::FF:
        case Tag::Zero:
        case Tag::Nil:
            return {};
        case Tag::Abst:
        case Tag::Succ:
            return listIteratorSymbols(t.term(0));
        case Tag::Appl:
        case Tag::Cons:
            return unionOf(listIteratorSymbols(t.term(0)), listIteratorSymbols(t.term(1)));
        case Tag::IterBool:
        case Tag::IterNat:
        case Tag::IterList: {
            std::vector<FuncLang> terms = t.terms();
            terms.back() = eVar();
            std::vector<FuncLang> result{FuncLang(t.tag(), t.names(), terms)};
            for (const FuncLang& sub : t.terms())
                result = unionOf(std::move(result), listIteratorSymbols(sub));
            return result;
        }
    }
    return {};
}

std::vector<FuncLang> listSymbs(const FuncLang& t) {
    return listIteratorSymbols(t);
}

IterNames giveNames(const std::vector<FuncLang>& skeletons) {
    IterNames names;
    names.reserve(skeletons.size());
    for (std::size_t i = 0; i < skeletons.size(); ++i)
        names.emplace_back(skeletons[i], "Iter_" + std::to_string(i + 1));
    return names;
}

std::optional<std::string> lookupIterName(const FuncLang& t, const IterNames& names) {
    if (!isIterator(t)) return std::nullopt;
    for (const auto& [skeleton, name] : names) {
        if (skeleton.tag() != t.tag() || skeleton.names() != t.names()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i + 1 < t.terms().size(); ++i)
            same = skeleton.term(i) == t.term(i);
        if (same) return name;
    }
    return std::nullopt;
}

bool isSkeleton(const FuncLang& t) {
    if (!isIterator(t)) return false;
    const FuncLang& arg = iteratorArgument(t);
    return arg.tag() == Tag::Var && arg.name().empty();
}

std::string showAgent(const FuncLang& skeleton) {
    if (!isSkeleton(skeleton)) throw Common::RuntimeError("unexpected functional term here");
    return showTerm(skeleton);
}

}  // namespace Functional::Language
