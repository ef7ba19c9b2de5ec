/*
 * Builds the interaction rule for the evaluation token and one iterator symbol, and holds the
 * rewiring that makes its right-hand side. tokenRule lets the rule wizard create the left-hand
 * side, copies it to the right and hands the copy to moveTokenToArgument. That function reads
 * everything it needs from the net it was given and applies its changes to a new net value, so no
 * step sees a half-changed one.
 */
#include "Functional/TokenRules.h"

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "Functional/NetBuilding.h"

namespace Functional::Compiler {

Network::Network moveTokenToArgument(int t, int s, const std::string& name,
                                     const std::vector<std::string>& evaluationPorts,
                                     const Palette::Palette& palette, const Network::Network& r0) {
    // The rewiring below names these two ports literally, so another set, or the same two in
    // another order, is refused before anything is read.
    if (evaluationPorts != std::vector<std::string>{"arg", "res"})
        internalError("Internal Error: creating rule for token and " + name);
    auto edgeOn = [&](int node, const char* port) {
        return Common::takeJust("Internal Error: creating rule for token and " + name,
                                Network::edgeConnectedOnPort(r0, node, port));
    };
    auto farEnd = [&](int node, const char* port) {
        return Common::takeJust("Internal Error: creating rule for token and " + name,
                                Network::otherExtremeOfEdgeConnectedOnPort(r0, node, port));
    };
    const Network::FullPort context = farEnd(t, "res");
    const Network::FullPort argument = farEnd(s, "arg");
    const int toArgument = edgeOn(s, "arg");
    const int toContext = edgeOn(t, "res");
    const int between = edgeOn(t, "arg");

    Network::Network r = Network::setNodePosition(s, Network::getNodePosition(r0, t), r0);
    // Both positions come from r0: in r, s already stands where t was, so reading r here would
    // leave t in place.
    r = Network::setNodePosition(t, Network::getNodePosition(r0, s), r);
    r = Network::setNodeShape(s, "^" + name, r);
    r = Network::removeEdge(toArgument, r);
    r = Network::removeEdge(toContext, r);
    r = Network::removeEdge(between, r);
    // As a chain from context to argument, context–t–s–argument becomes context–s–t–argument, with
    // each agent's "res" towards the context.
    return Network::addEdges(
        palette, {{{s, "arg"}, {t, "res"}}, {context, {s, "res"}}, {{t, "arg"}, argument}}, r);
}

INRule::INRule tokenRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                         const Network::EdgeInfo& e, const Palette::Palette& palette,
                         const std::string& name) {
    auto [rule, t, s] = CommonUI::createRuleWizard(g, n, e, palette, "evaluation", name);
    std::vector<std::string> ports;
    for (const auto& p : CommonUI::getSymbolPorts("evaluation", palette)) ports.push_back(p.name);
    // The numbers t and s come from the left-hand side; the change relies on them naming the same
    // agents in the copy.
    INRule::INRule copied = INRule::copyLHS2RHS(rule);
    return INRule::updateRHS(
        [&, t = t, s = s](const Network::Network& r0) {
            return moveTokenToArgument(t, s, name, ports, palette, r0);
        },
        copied);
}

}  // namespace Functional::Compiler
