// The rules by which the symbol dialog turns what the user typed or chose into a new palette
// symbol: the checks on the name and the ports with their refusals, the shapes of standard and
// syntactical symbols, what the preview draws, and the palette with the symbol added.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Palette.h"
#include "Ports.h"
#include "Shape.h"

namespace SymbolDefinition {

// Why a symbol is not made: the title and the text of its error dialog.
struct Refusal {
    std::string title;
    std::string text;
    bool operator==(const Refusal&) const = default;
};

// A symbol as the dialog defines it; it carries no info.
struct NewSymbol {
    std::string name;
    Shape::Shape shape;
    std::vector<Ports::Port> ports;
    bool operator==(const NewSymbol&) const = default;
};

// A value, or the first refusal of the checks that lead to it.
template <class T>
using Checked = std::variant<T, Refusal>;

// The refusals; name is the symbol name as typed.
Refusal repeatedSymbolName(const std::string& name);
Refusal reservedAgentName(const std::string& name);
Refusal portsParseError();
Refusal badPorts();
// A name that a document cannot hold (Common::isStorableText); what says which name it is:
// "symbol name", "displayed name" or "port name".
Refusal unstorableName(const std::string& what, const std::string& name);

// The checks of a standard or syntactical symbol, in this order: the name is an existing one;
// the symbol name, the displayed name or (when the list is readable) a port name cannot be
// stored; the name is reserved (interface, copy, duplicator, Erase; exact spelling); the port
// text is unreadable; two ports share a name. The first that fails gives the refusal, else the
// result is the port list.
Checked<std::vector<Ports::Port>> checkNewSymbol(const std::vector<std::string>& existingNames,
                                                 const std::string& symbolName,
                                                 const std::string& displayedName,
                                                 std::string_view portText);

// The management symbol at index 0 (copy), 1 (duplicator) or 2 (Erase) with its own shape and
// ports; refused only when its name is an existing one. Another index is an internal error.
Checked<NewSymbol> checkManagementSymbol(const std::vector<std::string>& existingNames, int index);

// The displayed name in an ellipse.
Shape::Shape standardSymbolShape(const std::string& displayedName);
// A triangle with its apex up and the displayed name drawn over it.
Shape::Shape syntacticalSymbolShape(const std::string& displayedName);

// The dialog's pages, in their notebook order.
enum class Page { Standard = 0, Syntactical = 1, Management = 2 };

// What the dialog reads from the page shown: the three fields of a standard or syntactical
// page, or the index of the chosen management symbol.
struct Entry {
    Page page = Page::Standard;
    std::string symbolName;
    std::string displayedName;
    std::string portText;
    int management = 1;
    bool operator==(const Entry&) const = default;
};

// What Ok does with the entry: the new symbol, or the first refusal.
Checked<NewSymbol> defineSymbol(const std::vector<std::string>& existingNames, const Entry& entry);

// What the preview draws for the entry: a shape with its ports, or the line it writes to the
// log instead ("bad parsing in ports", "port names repeated"). The symbol name plays no part.
struct Figure {
    Shape::Shape shape;
    std::vector<Ports::Port> ports;
    bool operator==(const Figure&) const = default;
};
std::variant<Figure, std::string> previewOf(const Entry& entry);

// O(n): the palette's symbols followed by the new one, without info.
Palette::Palette appendSymbol(const NewSymbol& symbol, const Palette::Palette& palette);

}  // namespace SymbolDefinition
