// The rule between the evaluation token and a syntactical iterator N: N becomes the
// computational iterator ^N where the token stood, and the token moves on to N's argument.
#pragma once

#include <string>
#include <vector>

#include "INRule.h"
#include "Network.h"
#include "Palette.h"

namespace Functional::Compiler {

// The rule "evaluation_" N. User errors of the rule's left-hand side; the internal error
// "Internal Error: creating rule for token and " N unless "evaluation" has exactly the ports
// "arg" and "res" in this order.
INRule::INRule tokenRule(const Network::GlobalInfo& g, const Network::NodeInfo& n,
                         const Network::EdgeInfo& e, const Palette::Palette& palette,
                         const std::string& name);

// The right-hand side change: token t and iterator s swap places, s shows ^N, and the three edges
// on s's "arg", t's "res" and t's "arg" are rewired; everything read from the net given.
Network::Network moveTokenToArgument(int t, int s, const std::string& name,
                                     const std::vector<std::string>& evaluationPorts,
                                     const Palette::Palette& palette, const Network::Network& r0);

}  // namespace Functional::Compiler
