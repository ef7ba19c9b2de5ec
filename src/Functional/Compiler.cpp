/*
 * Assembles a compiled document from a term and a template. The generated symbols are checked
 * against the template's palette and joined to it; the token, iterator and management rules and
 * the start net are then built from the joined palette, and the results are put in a new document.
 * The joined palette has to come first, because the builders are given the iterators' new names.
 */
#include "Functional/Compiler.h"

#include "Common.h"
#include "CommonUIWizardChoice.h"
#include "Functional/IteratorRules.h"
#include "Functional/IteratorSymbols.h"
#include "Functional/TokenRules.h"
#include "Functional/Translation.h"
#include "SpecialSymbols.h"

namespace Functional::Compiler {

std::vector<Palette::Symbol> generatedSymbols(const Language::IterNames& names) {
    std::vector<Palette::Symbol> symbols;
    symbols.reserve(2 * names.size());
    for (const auto& pair : names) {
        symbols.push_back(makeIteratorSymbol(AgentType::Syntactical, pair));
        symbols.push_back(makeIteratorSymbol(AgentType::Computational, pair));
    }
    return symbols;
}

Network::Network buildStartNet(const Network::GlobalInfo& global, const Network::NodeInfo& node,
                               const Network::EdgeInfo& edge, const Palette::Palette& palette,
                               const Language::IterNames& names, const Language::FuncLang& term) {
    Network::Network net = Network::empty(global, node, edge);
    // Network steps hand back a new network, so each call must receive the latest one: the token
    // is added to withInterface, and the ports are joined in withToken.
    auto [interface, withInterface] = Network::addNode("interface", palette, net);
    auto [token, withToken] = Network::addNode("evaluation", palette, withInterface);
    net = joinPorts(palette, {interface, "interface", "interface"}, {token, "evaluation", "res"},
                    withToken);
    net = Network::setNodePosition(interface, {15.0, 0.01}, net);
    net = Network::setNodePosition(token, {15.0, 1.03}, net);
    // The context is empty because a closed term has no variable bound outside it.
    return translateTerm(palette, names, {token, "evaluation", "arg"}, {0.0, 1.6}, term, {}, net);
}

std::vector<INRule::INRule> iteratorManagementRules(const Network::GlobalInfo& global,
                                                    const Network::NodeInfo& node,
                                                    const Network::EdgeInfo& edge,
                                                    const Palette::Palette& palette,
                                                    const Language::IterNames& names) {
    std::vector<INRule::INRule> rules;
    for (const auto& [skeleton, name] : names)
        for (const Palette::Symbol& manager : Palette::shapes(SpecialSymbols::managementSymbols()))
            if (Palette::getSymbol(manager.name, palette))
                rules.push_back(CommonUI::wizardRule(global, node, edge, palette, name,
                                                     manager.name,
                                                     CommonUI::CopyLHS2RHS::DefaultRule));
    return rules;
}

Document::Document compile(const Network::GlobalInfo& global, const Network::NodeInfo& node,
                           const Network::EdgeInfo& edge, Language::CallBy strategy,
                           const Language::FuncLang& term, const Language::IterNames& names,
                           const Document::Document& templateDoc) {
    // Refused before any work, since the other strategies have no rules here.
    if (strategy != Language::CallBy::Name && strategy != Language::CallBy::Value)
        throw Common::UserError("unknown strategy");

    const std::vector<Palette::Symbol> symbols = generatedSymbols(names);
    const Palette::Palette& used = Document::getPalette(templateDoc);
    std::vector<std::string> clashes;
    // Tested before the join, while the palette still holds the template's symbols alone. Both N
    // and ^N are looked up, and the clashes are gathered so that one message names them all. Two
    // iterators sharing a name are not compared here; namesReport does that.
    for (const auto& s : symbols)
        if (Palette::getSymbol(s.name, used)) clashes.push_back(s.name);
    if (!clashes.empty())
        throw Common::UserError(
            "Give different names to iter symbols. This ones are already in use:\n" +
            Common::commasAnd(clashes));

    Document::Document joined = Document::joinPalette(Palette::Palette(symbols), templateDoc);
    // A copy of its own, because joined is assigned again below while the builders' palette must
    // stay the same.
    const Palette::Palette palette = Document::getPalette(joined);

    std::vector<INRule::INRule> generated;
    // Two iterators give two token rules, then four iterator rules, one per constructor, then the
    // management rules.
    for (const auto& [skeleton, name] : names)
        generated.push_back(tokenRule(global, node, edge, palette, name));
    for (const auto& [skeleton, name] : names)
        for (const std::string& constructor : iteratorConstructors(skeleton))
            generated.push_back(
                iteratorRule(global, node, edge, palette, names, skeleton, name, constructor));
    for (INRule::INRule& rule : iteratorManagementRules(global, node, edge, palette, names))
        generated.push_back(std::move(rule));

    // Built before the rules are stored; an error thrown by the translation ends the call with no
    // document returned.
    const Network::Network start = buildStartNet(global, node, edge, palette, names, term);
    joined = Document::updateRules(
        [&](const INRules::INRules& rules) {
            std::vector<INRule::INRule> all = rules.list();
            // Appending keeps the template's rules first and in their own order.
            all.insert(all.end(), generated.begin(), generated.end());
            return INRules::INRules(std::move(all));
        },
        joined);
    return Document::setNetwork(start, joined);
}

}  // namespace Functional::Compiler
