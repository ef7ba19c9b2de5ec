/*
 * Gives each sub-term its own port for every variable it uses. The shareContext overloads only
 * gather the free-variable lists; shareAmong then works in two passes, first growing a copy tree
 * per context variable through copyPointInNet, then dealing the resulting ports out to the
 * sub-terms in order. Each step returns a new net, and the next one must start from it or the
 * agents already added are lost.
 */
#include "Functional/Sharing.h"

#include <algorithm>
#include <deque>

#include "Functional/Analysis.h"

namespace Functional::Compiler {

std::pair<Network::Network, std::vector<PortRef>> copyPointInNet(const Palette::Palette& palette,
                                                                 const Network::Network& net, int k,
                                                                 const PortRef& ref) {
    if (k <= 0) internalError("Internal Error in copyPointInNet");
    if (k == 1) return {net, {ref}};
    auto [c, added] = Network::addNode("copy", palette, net);
    added = joinPorts(palette, ref, {c, "copy", "src"}, added);
    added = placeRelative(c, {-1.5, 1.0}, ref, added);
    // The odd use goes to the second side: k = 5 splits into 2 and 3, which need 1 and 2 further
    // agents, 4 in all.
    const int h = k / 2;
    auto [net1, first] = copyPointInNet(palette, added, h, {c, "copy", "fst_target"});
    auto [net2, second] = copyPointInNet(palette, net1, k - h, {c, "copy", "snd_target"});
    first.insert(first.end(), second.begin(), second.end());
    return {net2, first};
}

namespace {

// Each list must name a variable once: the count below is per list, while the dealing takes a port
// per name.
std::pair<Network::Network, std::vector<VarMap>> shareAmong(
    const Palette::Palette& palette, const std::vector<Language::NameList>& free,
    const VarMap& context, const Network::Network& net) {
    Network::Network result = net;
    std::map<std::string, std::deque<PortRef>> uses;
    for (const auto& [v, ref] : context) {
        int k = 0;
        for (const auto& names : free)
            k += std::find(names.begin(), names.end(), v) != names.end() ? 1 : 0;
        // A context variable that no list names has k = 0 and raises the internal error here, so
        // the caller must drop unused variables first.
        auto [next, refs] = copyPointInNet(palette, result, k, ref);
        result = std::move(next);
        uses[v] = std::deque<PortRef>(refs.begin(), refs.end());
    }

    std::vector<VarMap> contexts;
    contexts.reserve(free.size());
    for (const auto& names : free) {
        VarMap own;
        for (const auto& v : names) {
            auto it = uses.find(v);
            if (it == uses.end() || it->second.empty())
                internalError("Map.!: given key is not an element in the map");
            // Ports leave from the front, so with lists {x, y} and {x} the first term gets the
            // "fst_target" port of x and the second the "snd_target" port.
            own.emplace(v, it->second.front());
            it->second.pop_front();
        }
        contexts.push_back(std::move(own));
    }
    return {result, contexts};
}

}  // namespace

std::pair<Network::Network, std::vector<VarMap>> shareContext(
    const Palette::Palette& palette, const std::vector<Language::FuncLang>& terms,
    const VarMap& context, const Network::Network& net) {
    std::vector<Language::NameList> free;
    free.reserve(terms.size());
    for (const auto& t : terms) free.push_back(Language::freeVars(t));
    return shareAmong(palette, free, context, net);
}

std::pair<Network::Network, std::vector<VarMap>> shareContext(
    const Palette::Palette& palette, const std::vector<Language::FuncLang>& terms,
    const VarMap& context, const Network::Network& net,
    Language::FoldMemo<Language::NameList>& freeVarsMemo) {
    std::vector<Language::NameList> free;
    free.reserve(terms.size());
    for (const auto& t : terms) free.push_back(Language::freeVars(t, freeVarsMemo));
    return shareAmong(palette, free, context, net);
}

}  // namespace Functional::Compiler
