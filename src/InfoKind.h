// The info values carried by nets, nodes, edges and symbols. The program fixes them: node and
// edge info are lists of integers, the global info of a net is the empty value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TextForm.h"

namespace InfoKind {

// Node and edge info, and the optional info of a palette symbol.
using IntList = std::vector<int>;

// The global info of every net: a type with one value, printed "()".
struct Unit {
    bool operator==(const Unit&) const = default;
};

// The value a new node or edge gets: the empty list.
inline IntList blank() {
    return {};
}

// Problems of a value, each a message for the user; a list of integers is always valid.
std::vector<std::string> check(const std::string& name, const Unit& global, const IntList& value);
// The optional instance: an absent value has the one problem "No info value stored with " name.
std::vector<std::string> check(const std::string& name, const Unit& global,
                               const std::optional<IntList>& value);

// "[1,-2,3]"; "[]" for the empty list. Never enclosed in parentheses.
std::string show(const IntList& value, TextForm::Position pos = TextForm::Position::Top);
// "()".
std::string show(const Unit& value, TextForm::Position pos = TextForm::Position::Top);

// Readers of the printed forms; white space around brackets, commas and numbers is skipped.
IntList readIntList(TextForm::Reader& r);
Unit readUnit(TextForm::Reader& r);

// The operations of the info type of nodes or of edges, as the editor receives them at start-up.
// The window code reaches info values only through these.
struct InfoKind {
    std::function<std::string(const IntList&)> show;
    std::function<IntList(TextForm::Reader&)> read;
    IntList blank;
    std::function<std::vector<std::string>(const std::string&, const Unit&, const IntList&)> check;
};
// The program's list-of-integers info: show, readIntList, the empty list and the check above.
InfoKind intListKind();

// The forms of the global info of nets that the editor receives (its XML form comes with the XML
// encoding of nets).
struct GlobalForms {
    std::function<std::string(const Unit&)> show;
    std::function<Unit(TextForm::Reader&)> read;
};
GlobalForms unitForms();

// What the editor is bound to once at start-up: the info operations and the start values.
struct Infos {
    InfoKind node;
    InfoKind edge;
    GlobalForms global;
    Unit globalInfo;
    IntList blankNode;
    IntList blankEdge;
};

// The program's info types: lists of integers on nodes and edges, the empty value on nets.
Infos programInfos();

}  // namespace InfoKind
