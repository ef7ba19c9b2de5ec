#include "Document.h"

#include <algorithm>

#include "Common.h"

namespace Document {

namespace {

// A rule side: which side, and the rule's name.
struct Side {
    bool left;
    const std::string& rule;
};

Side sideOf(const ActiveCanvas& canvas) {
    if (const auto* l = std::get_if<LHS>(&canvas)) return {true, l->rule};
    return {false, std::get<RHS>(canvas).rule};
}

}  // namespace

std::optional<ActiveCanvas> selectionCanvas(const Selection& selection) {
    return std::visit(
        [](const auto& s) -> std::optional<ActiveCanvas> {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, NoSelection>)
                return std::nullopt;
            else
                return s.canvas;
        },
        selection);
}

Document setNetwork(const Network::Network& net, Document doc) {
    doc.docNetwork = net;
    doc.docSelection = NoSelection{};
    return doc;
}

Document unsafeSetNetwork(const Network::Network& net, Document doc) {
    doc.docNetwork = net;
    return doc;
}

Document setPalette(const Palette::Palette& palette, Document doc) {
    doc.docPalette = palette;
    return doc;
}

Document setSelection(const Selection& selection, Document doc) {
    doc.docSelection = selection;
    return doc;
}

Document setRules(const INRules::INRules& rules, Document doc) {
    doc.docRules = rules;
    return doc;
}

Document updateRules(const std::function<INRules::INRules(const INRules::INRules&)>& f,
                     Document doc) {
    doc.docRules = f(doc.docRules);
    return doc;
}

Document updateNetwork(const INRule::NetworkChange& f, Document doc) {
    doc.docNetwork = f(doc.docNetwork);
    return doc;
}

Document joinPalette(const Palette::Palette& palette, Document doc) {
    doc.docPalette = Palette::join(doc.docPalette, palette);
    return doc;
}

Network::Network selectNetwork(const Document& doc, const ActiveCanvas& canvas) {
    if (std::holds_alternative<Net>(canvas)) return doc.docNetwork;
    auto [left, name] = sideOf(canvas);
    const INRule::INRule* rule = doc.docRules.find(name);
    if (!rule)
        throw Common::RuntimeError("This shouldn't happen because << " + name +
                                   " >> must be a rule.");
    return left ? rule->ruleLHS : rule->ruleRHS;
}

Document setSelNetwork(const Network::Network& net, const ActiveCanvas& canvas, Document doc) {
    if (std::holds_alternative<Net>(canvas)) return unsafeSetNetwork(net, std::move(doc));
    auto [left, name] = sideOf(canvas);
    doc.docRules = INRules::updateRule(
        name,
        [&, left = left](const INRule::INRule& r) {
            return left ? INRule::setLHS(net, r) : INRule::setRHS(net, r);
        },
        doc.docRules);
    return doc;
}

Document updateSelNetwork(const INRule::NetworkChange& f, const ActiveCanvas& canvas,
                          const Document& doc) {
    if (std::holds_alternative<Net>(canvas)) return updateNetwork(f, doc);
    auto [left, name] = sideOf(canvas);
    if (!doc.docRules.find(name)) return doc;
    return setSelNetwork(f(selectNetwork(doc, canvas)), canvas, doc);
}

Document empty(const Network::GlobalInfo& global, const Network::NodeInfo& nodeInfo,
               const Network::EdgeInfo& edgeInfo) {
    return Document{Network::empty(global, nodeInfo, edgeInfo), Palette::empty(), NoSelection{},
                    INRules::empty(global, nodeInfo, edgeInfo)};
}

Document removeMappingElemWithNode(const ActiveCanvas& canvas, int k, const Document& doc) {
    if (std::holds_alternative<Net>(canvas)) return doc;
    auto [left, name] = sideOf(canvas);
    if (!doc.docRules.find(name)) return doc;
    Document result = doc;
    result.docRules = INRules::updateRule(
        name,
        [&, left = left](const INRule::INRule& r) {
            INRule::INRule changed = r;
            std::erase_if(changed.ruleMaps, [&](const std::pair<int, int>& p) {
                return (left ? p.first : p.second) == k;
            });
            return changed;
        },
        doc.docRules);
    return result;
}

std::string showCanvas(const ActiveCanvas& canvas) {
    if (const auto* l = std::get_if<LHS>(&canvas)) return "rule " + l->rule + "'s LHS";
    if (const auto* r = std::get_if<RHS>(&canvas)) return "rule " + r->rule + "'s RHS";
    return "net";
}

}  // namespace Document
