// Small symbols and exact nets for the tests of the rule wizard's left-hand sides and template
// rules: nodes named "Node <n>" with their names above and blank infos, edges without vias.
#pragma once

#include <string>
#include <vector>

#include "Network.h"
#include "Palette.h"

namespace wizardnets {

inline Palette::Symbol symbol(const std::string& name, const std::vector<Ports::Port>& ports) {
    return {name, {Shape::circle(), ports, std::nullopt}};
}

struct NodeAt {
    int number;
    std::string symbol;
    Math::DoublePoint at;
};
struct EdgeOf {
    int number;
    int from;
    std::string fromPort;
    int to;
    std::string toPort;
};

// The nodes and edges added to the net.
inline Network::Network add(Network::Network r, const std::vector<NodeAt>& nodes,
                            const std::vector<EdgeOf>& edges) {
    for (const NodeAt& n : nodes)
        r = r.withNode(n.number, Network::constructNode("Node " + std::to_string(n.number), n.at,
                                                        true, n.symbol, {}));
    for (const EdgeOf& e : edges)
        r = r.withEdge(e.number,
                       Network::constructEdge(e.from, e.fromPort, e.to, e.toPort, {}, {}));
    return r;
}

inline Network::Network net(const std::vector<NodeAt>& nodes, const std::vector<EdgeOf>& edges) {
    return add(Network::empty(), nodes, edges);
}

}  // namespace wizardnets
