/*
 * Turns a symbol dialog entry into a new symbol or a refusal, and into a preview figure or
 * message. Ok goes through defineSymbol, which sends a management choice to checkManagementSymbol
 * and other entries to checkNewSymbol before building their shape. The preview shares the port
 * parsing and the shape building but skips the name checks, so it can draw an entry that Ok
 * refuses. No function here keeps state; the caller supplies the existing names and stores the
 * palette that appendSymbol returns.
 */
#include "SymbolDefinition.h"

#include <algorithm>

#include "Common.h"
#include "PortList.h"
#include "SpecialSymbols.h"
#include "TextForm.h"

namespace SymbolDefinition {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> portNames(const std::vector<Ports::Port>& ports) {
    std::vector<std::string> names;
    names.reserve(ports.size());
    for (const Ports::Port& p : ports) names.push_back(p.name);
    return names;
}

// The first name of the three kinds that a document could not hold; the port names only when
// the list could be read.
std::optional<Refusal> unstorable(const std::string& symbolName, const std::string& displayedName,
                                  const std::optional<std::vector<Ports::Port>>& ports) {
    // The order of the tests decides which name is reported when several cannot be stored.
    if (!Common::isStorableText(symbolName)) return unstorableName("symbol name", symbolName);
    if (!Common::isStorableText(displayedName))
        return unstorableName("displayed name", displayedName);
    if (ports)
        for (const Ports::Port& p : *ports)
            if (!Common::isStorableText(p.name)) return unstorableName("port name", p.name);
    return std::nullopt;
}

// Every page but Standard gets the triangle, so callers must deal with Management beforehand.
Shape::Shape shapeOf(Page page, const std::string& displayedName) {
    return page == Page::Standard ? standardSymbolShape(displayedName)
                                  : syntacticalSymbolShape(displayedName);
}

const Palette::Symbol& managementChoice(int index) {
    const std::vector<Palette::Symbol>& choices =
        Palette::shapes(SpecialSymbols::managementSymbols());
    // Tested while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(choices.size()))
        Common::internalError("SymbolDefinition", "checkManagementSymbol",
                              "no management symbol " + std::to_string(index));
    return choices[static_cast<std::size_t>(index)];
}

}  // namespace

Refusal repeatedSymbolName(const std::string& name) {
    return {"Repeated symbol name",
            "Already exists one symbol with name \"" + name + "\". Choose a different one."};
}

Refusal reservedAgentName(const std::string& name) {
    return {"Reserved agent name",
            "\"" + name +
                "\" is a reserved agent name for a special agent.\nPlease import the agent or "
                "choose a different name."};
}

Refusal portsParseError() {
    return {"Parse error in list of Ports", "Parse error in list of Ports"};
}

Refusal badPorts() {
    return {"Bad Ports", "port names repeated"};
}

// The name in its printed form, which shows every character, the offending one included.
Refusal unstorableName(const std::string& what, const std::string& name) {
    return {"Unstorable name", "The " + what + " " + TextForm::showString(name) +
                                   " holds a character that a document cannot store. Choose a "
                                   "different one."};
}

Checked<std::vector<Ports::Port>> checkNewSymbol(const std::vector<std::string>& existingNames,
                                                 const std::string& symbolName,
                                                 const std::string& displayedName,
                                                 std::string_view portText) {
    // Tested before the reserved names, so typing "copy" when the palette already has it reports a
    // repeated name, and a reserved one otherwise.
    if (contains(existingNames, symbolName)) return repeatedSymbolName(symbolName);
    // Parsed early because the storability check needs the port names, but a parse failure is held
    // back until the name checks are done. Symbol name "Erase" with unreadable ports is thus
    // refused for its name.
    std::optional<std::vector<Ports::Port>> ports = PortList::readPortList(portText);
    if (auto refusal = unstorable(symbolName, displayedName, ports)) return *refusal;
    if (contains(Palette::shapesNames(SpecialSymbols::specialSymbols()), symbolName))
        return reservedAgentName(symbolName);
    if (!ports) return portsParseError();
    // Needs a readable list, which the test above guarantees. Names must be unique within the
    // symbol.
    if (Common::haveRepeateds(portNames(*ports))) return badPorts();
    return *std::move(ports);
}

// There is no reserved-name check here, since these are the reserved symbols themselves and this
// is the way to import them. Their names and ports are fixed, so only a clash with an existing
// name can refuse them.
Checked<NewSymbol> checkManagementSymbol(const std::vector<std::string>& existingNames, int index) {
    const Palette::Symbol& chosen = managementChoice(index);
    if (contains(existingNames, chosen.name)) return repeatedSymbolName(chosen.name);
    return NewSymbol{chosen.name, chosen.description.shape, chosen.description.ports};
}

Shape::Shape standardSymbolShape(const std::string& displayedName) {
    return {Shape::TextInEllipse{Shape::defaultShapeStyle(), displayedName}};
}

Shape::Shape syntacticalSymbolShape(const std::string& displayedName) {
    Shape::Shape triangle{
        Shape::Polygon{Shape::defaultShapeStyle(), {{0.0, -0.7}, {-0.7, 0.15}, {0.7, 0.15}}}};
    Shape::Shape text{Shape::Text{Shape::defaultShapeStyle(), displayedName}};
    return {Shape::Composite{{std::move(triangle), std::move(text)}}};
}

// For the Management page the three text fields are ignored, whatever they hold; for the others
// the management index is.
Checked<NewSymbol> defineSymbol(const std::vector<std::string>& existingNames, const Entry& entry) {
    if (entry.page == Page::Management)
        return checkManagementSymbol(existingNames, entry.management);
    Checked<std::vector<Ports::Port>> ports =
        checkNewSymbol(existingNames, entry.symbolName, entry.displayedName, entry.portText);
    // The refusal is taken out and returned anew because the two Checked types are different
    // variants. After this test the variant surely holds the port list, so std::get cannot throw.
    if (auto* refusal = std::get_if<Refusal>(&ports)) return *refusal;
    return NewSymbol{entry.symbolName, shapeOf(entry.page, entry.displayedName),
                     std::get<std::vector<Ports::Port>>(std::move(ports))};
}

// Runs on unfinished input, so bad ports give a message instead of a Refusal. An entry named
// "copy" with readable, distinct ports is drawn here, although defineSymbol would refuse it.
std::variant<Figure, std::string> previewOf(const Entry& entry) {
    if (entry.page == Page::Management) {
        const Palette::Symbol& chosen = managementChoice(entry.management);
        return Figure{chosen.description.shape, chosen.description.ports};
    }
    std::optional<std::vector<Ports::Port>> ports = PortList::readPortList(entry.portText);
    if (!ports) return std::string("bad parsing in ports");
    if (Common::haveRepeateds(portNames(*ports))) return std::string("port names repeated");
    return Figure{shapeOf(entry.page, entry.displayedName), *std::move(ports)};
}

// Works on a copy of the symbol list and leaves the given palette unchanged. It does not look for
// duplicates: the name must already have passed defineSymbol against this palette's names.
Palette::Palette appendSymbol(const NewSymbol& symbol, const Palette::Palette& palette) {
    std::vector<Palette::Symbol> symbols = Palette::shapes(palette);
    symbols.push_back({symbol.name, {symbol.shape, symbol.ports, std::nullopt}});
    return Palette::Palette(std::move(symbols));
}

}  // namespace SymbolDefinition
