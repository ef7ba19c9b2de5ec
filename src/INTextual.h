// A document recast as a textual interaction system for the external tools: the agents in use,
// the main net as equations between terms whose variables are edge numbers, the net's interface
// and one entry per rule; its simplification and filters, and the text of the two dialects.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Document.h"
#include "INRule.h"
#include "Network.h"
#include "Palette.h"

namespace INTextual {

struct Term;

// A variable: the number of the edge it stands for.
struct Simple {
    int edge = 0;
};
// An agent applied to the terms of its auxiliary ports, in port order. A simplified chain nests
// as deep as it is long, so freeing one takes no stack per level.
struct Compound {
    std::string symbol;
    std::vector<Term> args;
    // Defined once Term is complete: the vector's members need it.
    Compound();
    Compound(std::string s, std::vector<Term> a);
    Compound(const Compound&);
    Compound(Compound&&) noexcept;
    Compound& operator=(const Compound&);
    Compound& operator=(Compound&&) noexcept;
    ~Compound();
};

// Ordered: every variable before every agent; variables by number; agents by symbol name (byte
// by byte), then by arguments lexicographically.
struct Term {
    std::variant<Simple, Compound> value;
    Term(Simple s) : value(std::move(s)) {}
    Term(Compound c) : value(std::move(c)) {}
};

inline Compound::Compound() = default;
inline Compound::Compound(std::string s, std::vector<Term> a)
    : symbol(std::move(s)), args(std::move(a)) {}
inline Compound::Compound(const Compound&) = default;
inline Compound::Compound(Compound&&) noexcept = default;
inline Compound& Compound::operator=(const Compound&) = default;
inline Compound& Compound::operator=(Compound&&) noexcept = default;

std::strong_ordering operator<=>(const Term& a, const Term& b);
bool operator==(const Term& a, const Term& b);

Term var(int edge);
Term agentTerm(const std::string& symbol, std::vector<Term> args = {});

// (left, right), ordered by left then right.
using Equation = std::pair<Term, Term>;
// The field of an agent term: symbol name and arguments.
using Agent = std::pair<std::string, std::vector<Term>>;

struct RuleEntry {
    std::optional<std::string> name;
    Agent first;
    Agent second;
    bool operator==(const RuleEntry&) const = default;
};

struct Net {
    std::vector<std::pair<std::string, int>> agents;  // symbol, number of auxiliary ports
    std::vector<Equation> equations;
    std::vector<Term> interface;
    std::vector<RuleEntry> rules;
    bool operator==(const Net&) const = default;
};

// The net as equations, one per node whose symbol has ports and whose principal port has one
// edge; the interface agents' variables form the interface. No rules.
Net network2net(const Palette::Palette& palette, const Network::Network& net);
// The rule as one entry: its active pair closed over the right-hand side and simplified. Fails
// with a Common::RuntimeError naming the rule when the rule has not the shape of one.
Net textualRule(const Palette::Palette& palette, const INRule::INRule& rule);
// The main net, then every rule in order; agents listed once.
Net doc2net(const Document::Document& doc);

// Substitutes away every variable that joins a principal port to an auxiliary one, leaving the
// equations between agents and the terms at the interface.
Net simplify(Net net);
// The one active pair of a simplified closed rule net as the rule entry named name.
Net toRuleNet(const std::string& name, const Net& net);
// Rules emptied.
Net filterNet(Net net);
// Equations and interface emptied.
Net filterRules(Net net);

// "Simple 3", "Compound (\"A\",[Simple 1])"; the form inside one error message.
std::string debugForm(const Term& term);
std::string debugForm(const std::vector<Equation>& equations);

enum class Representation { TORM, ZAN };
// "TORM" or "ZAN".
std::string representationName(Representation representation);

// The text of the description in that dialect; every line ends with a line feed.
std::string showRepresentation(Representation representation, const Net& net);

}  // namespace INTextual
