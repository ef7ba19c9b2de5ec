/*
 * Implements the palette value, the operations that derive one palette from others, and the text
 * form in both directions. A palette points to one shared block that holds the symbol list and an
 * index from name to position; the constructor fills the block, which is constant afterwards.
 * Join, the deletions and dropInfos therefore work on a symbol vector of their own and hand it to
 * the constructor, which indexes it anew. Writing goes through appendSymbol for a lone symbol and
 * a whole palette alike, and the readers expect the fields in that same order, so both sides must
 * change together.
 */
#include "Palette.h"

#include <algorithm>

namespace Palette {

namespace {

// Equal symbols have equal names, so comparing within one name keeps joins and deletions
// linear in practice.
using ByName = std::unordered_map<std::string_view, std::vector<const Symbol*>>;

}  // namespace

Palette::Palette() : Palette(std::vector<Symbol>{}) {}

// The index keys are views of the names inside impl->symbols, so the vector has to be in its final
// place before the loop runs and must not change later. Copies of a palette share the block
// instead of duplicating it, which keeps those views valid. For names a, b, a the index holds a at
// 0 and b at 1.
Palette::Palette(std::vector<Symbol> symbols) {
    auto impl = std::make_shared<Impl>();
    impl->symbols = std::move(symbols);
    impl->firstOfName.reserve(impl->symbols.size());
    for (std::size_t i = 0; i < impl->symbols.size(); ++i)
        impl->firstOfName.emplace(impl->symbols[i].name, i);  // keeps the first of a name
    impl_ = std::move(impl);
}

const SymbolDescription* Palette::find(std::string_view name) const {
    auto it = impl_->firstOfName.find(name);
    return it == impl_->firstOfName.end() ? nullptr : &impl_->symbols[it->second].description;
}

bool Palette::operator==(const Palette& other) const {
    // Palettes that share a block are equal without a look at their symbols. The index follows
    // from the symbols, so it needs no comparison.
    return impl_ == other.impl_ || impl_->symbols == other.impl_->symbols;
}

Palette empty() {
    return Palette({Symbol{"circle", {Shape::circle(), {}, std::nullopt}}});
}

const std::vector<Symbol>& shapes(const Palette& palette) {
    return palette.symbols();
}

std::vector<std::string> shapesNames(const Palette& palette) {
    std::vector<std::string> names;
    names.reserve(palette.symbols().size());
    for (const auto& s : palette.symbols()) names.push_back(s.name);
    return names;
}

const SymbolDescription* getSymbol(std::string_view name, const Palette& palette) {
    return palette.find(name);
}

Palette join(const Palette& p1, const Palette& p2) {
    std::vector<Symbol> kept;
    // Keys and pointers refer to the symbols of p1 and p2, which stay put during the call;
    // pointers into kept would dangle once push_back reallocates it.
    ByName seen;
    auto keep = [&](const Symbol& s) {
        auto& sameName = seen[s.name];
        if (std::any_of(sameName.begin(), sameName.end(), [&](const Symbol* k) { return *k == s; }))
            return;
        kept.push_back(s);
        sameName.push_back(&s);
    };
    // Repeats inside p1 go too: [a, a] joined with [a, b] gives [a, b]. Symbols that share a name
    // but differ in description both stay.
    for (const auto& s : p1.symbols()) keep(s);
    for (const auto& s : p2.symbols()) keep(s);
    return Palette(std::move(kept));
}

Palette deletePalette(const Palette& p1, const Palette& p2) {
    const auto& symbols = p1.symbols();
    std::vector<bool> removed(symbols.size(), false);
    std::unordered_map<std::string_view, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < symbols.size(); ++i) byName[symbols[i].name].push_back(i);
    for (const auto& s : p2.symbols()) {
        auto it = byName.find(s.name);
        if (it == byName.end()) continue;
        for (std::size_t i : it->second) {
            // A flagged position is passed over, so each repeat in p2 takes out another copy: [a,
            // a, a] without [a, a] leaves one a.
            if (!removed[i] && symbols[i] == s) {
                removed[i] = true;
                break;
            }
        }
    }
    std::vector<Symbol> rest;
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (!removed[i]) rest.push_back(symbols[i]);
    return Palette(std::move(rest));
}

Palette deleteShape(std::string_view name, const Palette& palette) {
    std::vector<Symbol> rest = palette.symbols();
    auto it =
        std::find_if(rest.begin(), rest.end(), [&](const Symbol& s) { return s.name == name; });
    if (it == rest.end()) return palette;
    rest.erase(it);
    return Palette(std::move(rest));
}

Palette dropInfos(const Palette& palette) {
    std::vector<Symbol> symbols = palette.symbols();
    // Symbols that differed only in their info become equal here, yet both stay, since the
    // constructor drops no repeats.
    for (auto& s : symbols) s.description.info.reset();
    return Palette(std::move(symbols));
}

namespace {

using TextForm::Reader;

void appendSymbol(std::string& out, const Symbol& s) {
    const SymbolDescription& d = s.description;
    out += '(';
    out += TextForm::showString(s.name);
    out += ",(";
    out += Shape::show(d.shape);
    out += ",[";
    for (std::size_t i = 0; i < d.ports.size(); ++i) {
        if (i > 0) out += ',';
        out += showPort(d.ports[i]);
    }
    out += "],";
    out += showInfo(d.info);
    out += "))";
}

std::string readName(Reader& r) {
    return r.readString();
}

std::vector<Ports::Port> readPorts(Reader& r) {
    return r.list(readPort);
}

SymbolDescription readDescription(Reader& r) {
    auto [shape, ports, info] = r.tuple(Shape::readShape, readPorts, readInfo);
    return {std::move(shape), std::move(ports), std::move(info)};
}

}  // namespace

std::string showPort(const Ports::Port& port) {
    return TextForm::showTuple({TextForm::showString(port.name), Math::show(port.offset)});
}

std::string showInfo(const Info& info) {
    // The info stands as the argument of Just; a list is never enclosed.
    return TextForm::showMaybe(info, [](const InfoKind::IntList& v) {
        return InfoKind::show(v, TextForm::Position::Arg);
    });
}

std::string show(const Symbol& symbol) {
    std::string out;
    appendSymbol(out, symbol);
    return out;
}

std::string show(const Palette& palette) {
    std::string out = "Palette [";
    const auto& symbols = palette.symbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0) out += ',';
        appendSymbol(out, symbols[i]);
    }
    out += ']';
    return out;
}

Ports::Port readPort(Reader& r) {
    auto [name, offset] = r.tuple(readName, Math::readDoublePoint);
    return {std::move(name), offset};
}

Info readInfo(Reader& r) {
    return r.maybe(InfoKind::readIntList);
}

Symbol readSymbol(Reader& r) {
    auto [name, description] = r.tuple(readName, readDescription);
    return {std::move(name), std::move(description)};
}

Palette readPalette(Reader& r) {
    r.isWord("Palette");
    return Palette(r.list(readSymbol));
}

TextForm::Result<Palette> fromText(std::string_view text) {
    return TextForm::read(text, readPalette);
}

}  // namespace Palette
