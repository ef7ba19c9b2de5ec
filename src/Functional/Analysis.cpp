/*
 * Turns a term into the ordered lists the compiler and the names dialog work with. Free variables
 * come from folding the term with one shared algebra of ordered unions; iterator skeletons come
 * from a walk with its own work list. giveNames then pairs those skeletons with names, and
 * lookupIterName finds the pair again from a whole iterator. Order carries meaning here, so a
 * change in visiting order renumbers the default names.
 */
#include "Functional/Analysis.h"

#include <algorithm>
#include <unordered_map>

#include "Common.h"

namespace Functional::Language {

namespace {

// Erasing the first match is enough because the fold's lists hold no repeats; an absent name
// leaves the list as it was.
NameList without(NameList names, const std::string& x) {
    auto it = std::find(names.begin(), names.end(), x);
    if (it != names.end()) names.erase(it);
    return names;
}

// Elements of b are tested against the growing a, so repeats within b drop out too: {x, y} with
// {y, z, z} gives {x, y, z}. Repeats already in a stay.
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

namespace {

// The entries are positional and must follow the field order of Algebra.
const Algebra<NameList>& freeVarsAlgebra() {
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
            // The binder x is bound in the step branch alone. With {x, y} free in s and {x} in z
            // the result is {y, x}: the x of z stays free.
            return orderedUnion(orderedUnion(without(std::move(s), x), z), n);
        },
        none,
        [](NameList h, NameList t) { return orderedUnion(std::move(h), t); },
        [](const std::string& x, const std::string& y, NameList c, NameList n, NameList l) {
            return orderedUnion(orderedUnion(without(without(std::move(c), x), y), n), l);
        },
    };
    return algebra;
}

}  // namespace

NameList freeVars(const FuncLang& t) {
    return cata(freeVarsAlgebra(), t);
}

// The memo may hold free-variable results only, because a hit is returned without calling the
// algebra.
NameList freeVars(const FuncLang& t, FoldMemo<NameList>& memo) {
    return cata(freeVarsAlgebra(), t, &memo);
}

std::vector<FuncLang> listIteratorSymbols(const FuncLang& t) {
    // The ordered unions of the definition keep the skeletons in the order a left-to-right
    // walk meets their iterators (each before its fields), each skeleton once.
    std::vector<FuncLang> result;
    // Places rather than pointers are stored, since result may reallocate as it grows. Equal
    // hashes are confirmed with ==, so a collision cannot merge two skeletons.
    std::unordered_multimap<std::size_t, std::size_t> byHash;  // skeleton hash to its place
    auto listed = [&](const FuncLang& s) {
        auto [from, to] = byHash.equal_range(s.hash());
        return std::any_of(from, to, [&](const auto& entry) { return result[entry.second] == s; });
    };
    std::vector<const FuncLang*> work{&t};
    while (!work.empty()) {
        const FuncLang& u = *work.back();
        work.pop_back();
        if (isIterator(u)) {
            std::vector<FuncLang> terms = u.terms();
            // The argument is the last field; blanking it makes iterators that differ only there
            // share one skeleton.
            terms.back() = eVar();
            FuncLang skeleton(u.tag(), u.names(), std::move(terms));
            if (!listed(skeleton)) {
                byHash.emplace(skeleton.hash(), result.size());
                result.push_back(std::move(skeleton));
            }
        }
        // Pushed last to first, so that the first field is popped and visited first.
        for (std::size_t i = u.terms().size(); i-- > 0;) work.push_back(&u.terms()[i]);
    }
    return result;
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
        // Bound names must match exactly; an iterator with renamed binders is not found.
        if (skeleton.tag() != t.tag() || skeleton.names() != t.names()) continue;
        bool same = true;
        // The bound i + 1 leaves out the last field: of three fields, 0 and 1 are compared.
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
