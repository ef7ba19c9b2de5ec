// Readable forms of small nets for the term compiler's tests.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Functional/Parser.h"
#include "Network.h"

namespace functionalTest {

// "1:interface 2:evaluation ...", by ascending number.
inline std::string nodesOf(const Network::Network& net) {
    std::string out;
    for (auto [n, node] : net.nodes()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(n) + ":" + node.nodeShape;
    }
    return out;
}

// "1.arg>3.res 2.var>2.body ...", by ascending edge number.
inline std::string edgesOf(const Network::Network& net) {
    std::string out;
    for (auto [n, e] : net.edges()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(e.edgeFrom) + "." + e.portFrom + ">" + std::to_string(e.edgeTo) +
               "." + e.portTo;
    }
    return out;
}

// The position rounded to a thousandth: "(1.5,-0.2)".
inline std::string at(const Network::Network& net, int n) {
    Math::DoublePoint p = Network::getNodePosition(net, n);
    std::ostringstream s;
    s << "(" << std::round(p.x * 1000) / 1000 << "," << std::round(p.y * 1000) / 1000 << ")";
    return s.str();
}

inline Functional::Language::FuncLang term(const std::string& text) {
    auto r = Functional::Parser::parse(text);
    if (auto* s = std::get_if<std::string>(&r)) throw std::runtime_error(text + ": " + *s);
    return std::get<Functional::Language::FuncLang>(r);
}

// The text of the exception the action raises; "" when it raises none.
template <class F>
std::string failure(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace functionalTest
