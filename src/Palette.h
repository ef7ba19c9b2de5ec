// The symbol palette: the ordered symbols of an interaction system (name, shape, ports and an
// optional info). A palette is an immutable value; copying it is O(1), and a lookup by name is
// O(1) and finds the first symbol of that name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "InfoKind.h"
#include "Ports.h"
#include "Shape.h"
#include "TextForm.h"

namespace Palette {

using Info = std::optional<InfoKind::IntList>;

// What a symbol gives its nodes: the shape drawn, the ports (the first is the principal port)
// and an optional info value.
struct SymbolDescription {
    Shape::Shape shape;
    std::vector<Ports::Port> ports;
    Info info;
    bool operator==(const SymbolDescription&) const = default;
};

struct Symbol {
    std::string name;
    SymbolDescription description;
    bool operator==(const Symbol&) const = default;
};

class Palette {
  public:
    // O(1): the palette without any symbol (Palette::empty() holds one).
    Palette();
    // O(n): the palette holding these symbols in this order.
    explicit Palette(std::vector<Symbol> symbols);

    // O(1)
    const std::vector<Symbol>& symbols() const { return impl_->symbols; }
    // O(1): the description of the first symbol of that name; null when there is none. The
    // pointer stays valid while this palette (or a copy of it) lives.
    const SymbolDescription* find(std::string_view name) const;

    // Symbol by symbol, in order.
    bool operator==(const Palette& other) const;

  private:
    struct Impl {
        std::vector<Symbol> symbols;
        std::unordered_map<std::string_view, std::size_t> firstOfName;
    };
    std::shared_ptr<const Impl> impl_;
};

// The palette of the one symbol "circle": Shape::circle(), no ports, no info.
Palette empty();

// The symbols, in order.
const std::vector<Symbol>& shapes(const Palette& palette);
// Their names, in order, repeats kept.
std::vector<std::string> shapesNames(const Palette& palette);
// O(1): the first symbol of that name, or null.
const SymbolDescription* getSymbol(std::string_view name, const Palette& palette);

// The symbols of p1, then those of p2, each symbol that equals an earlier one left out.
Palette join(const Palette& p1, const Palette& p2);
// p1 without the symbols of p2: each symbol of p2 removes the first equal one still there.
Palette deletePalette(const Palette& p1, const Palette& p2);
// The palette without its first symbol of that name.
Palette deleteShape(std::string_view name, const Palette& palette);
// The same symbols with every info absent.
Palette dropInfos(const Palette& palette);

// The printed form: the text of a palette file, one line of printable ASCII.

// "(\"p\",DoublePoint 0.0 (-0.5))"
std::string showPort(const Ports::Port& port);
// "Nothing" or "Just [3,-1]".
std::string showInfo(const Info& info);
// "(\"name\",(shape,[ports],info))"
std::string show(const Symbol& symbol);
// "Palette [symbol,symbol]"; "Palette []" without symbols.
std::string show(const Palette& palette);

// Readers of the printed forms. They take names and texts with any characters, exactly as
// decoded; whether a name can be stored is for the caller to decide.
Ports::Port readPort(TextForm::Reader& r);
// "Nothing", or "Just" and the info in any number of parentheses.
Info readInfo(TextForm::Reader& r);
Symbol readSymbol(TextForm::Reader& r);
// The word Palette and the list of symbols. Composites nest up to Shape::kMaxCompositeNesting
// deep, as in a document file, so that every palette the program holds can be saved and read
// back.
Palette readPalette(TextForm::Reader& r);
// The palette at the start of the text; what follows it is left in the result's rest.
TextForm::Result<Palette> fromText(std::string_view text);

}  // namespace Palette
