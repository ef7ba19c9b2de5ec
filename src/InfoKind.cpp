/*
 * Binds the info operations to two fixed types, a list of integers whose check finds no problem
 * and a one-value type, and bundles their printers, readers, checks and start values as function
 * objects.
 */
#include "InfoKind.h"

namespace InfoKind {

std::vector<std::string> check(const std::string&, const Unit&, const IntList&) { return {}; }

std::vector<std::string> check(const std::string& name, const Unit& global,
                               const std::optional<IntList>& value) {
    // Dereferencing selects the overload for a plain list; passing the optional on would call this
    // function again without end.
    if (!value) return {"No info value stored with " + name};
    return check(name, global, *value);
}

std::string show(const IntList& value, TextForm::Position) {
    return TextForm::showList(value, [](int n) { return TextForm::showInt(n); });
}

std::string show(const Unit&, TextForm::Position) { return "()"; }

IntList readIntList(TextForm::Reader& r) {
    return r.list([](TextForm::Reader& rr) { return rr.readInt(); });
}

Unit readUnit(TextForm::Reader& r) {
    r.isWord("(");
    r.isWord(")");
    return {};
}

InfoKind intListKind() {
    // Lambdas are needed because show is overloaded and its default position is not part of the
    // function's type.
    return {[](const IntList& v) { return show(v); }, readIntList, blank(),
            [](const std::string& name, const Unit& global, const IntList& v) {
                return check(name, global, v);
            }};
}

GlobalForms unitForms() {
    return {[](const Unit& v) { return show(v); }, readUnit};
}

Infos programInfos() {
    InfoKind kind = intListKind();
    return {kind, kind, unitForms(), Unit{}, blank(), blank()};
}

}  // namespace InfoKind
