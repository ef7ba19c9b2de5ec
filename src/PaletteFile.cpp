/*
 * Turns the text of a palette file into a palette, or throws a UserError that names the path.
 * fromFileText parses first, then rejects a palette without symbols, then one that isStorable
 * refuses. The storable helpers descend through symbols, ports and nested shapes, while keepsNames
 * is a separate test on two palettes already in hand.
 */
#include "PaletteFile.h"

#include <algorithm>
#include <set>

#include "Common.h"

namespace PaletteFile {

namespace {

bool storableShape(const Shape::Shape& shape) {
    if (const auto* t = std::get_if<Shape::Text>(&shape.kind))
        return Common::isStorableText(t->shapeText);
    if (const auto* t = std::get_if<Shape::TextInEllipse>(&shape.kind))
        return Common::isStorableText(t->shapeText);
    if (const auto* c = std::get_if<Shape::Composite>(&shape.kind))
        return std::all_of(c->shapeSegments.begin(), c->shapeSegments.end(), storableShape);
    // The remaining kinds pass unchecked, so a new kind that carries text needs its own branch
    // above.
    return true;
}

bool storableSymbol(const Palette::Symbol& s) {
    const auto& ports = s.description.ports;
    return Common::isStorableText(s.name) && storableShape(s.description.shape) &&
           std::all_of(ports.begin(), ports.end(),
                       [](const Ports::Port& p) { return Common::isStorableText(p.name); });
}

}  // namespace

bool isStorable(const Palette::Palette& palette) {
    const auto& symbols = Palette::shapes(palette);
    return std::all_of(symbols.begin(), symbols.end(), storableSymbol);
}

Palette::Palette fromFileText(const std::string& path, std::string_view text) {
    TextForm::Result<Palette::Palette> read = Palette::fromText(Common::withoutByteOrderMark(text));
    // This test has to come first, since the ones below dereference read.value.
    if (!read.ok())
        throw Common::UserError("Cannot parse shape palette file: " + path + "\n\t" + read.message);
    if (Palette::shapes(*read.value).empty())
        throw Common::UserError("Shape palette file holds no symbol: " + path);
    if (!isStorable(*read.value))
        throw Common::UserError("Shape palette file holds a name or text that cannot be stored: " +
                                path);
    return *read.value;
}

bool keepsNames(const Palette::Palette& oldPalette, const Palette::Palette& newPalette) {
    const auto names = Palette::shapesNames(newPalette);
    // The set ignores order and repeats: old names a, a, b count as kept by new names b, a, c. An
    // old palette without symbols passes as well.
    const std::set<std::string> present(names.begin(), names.end());
    const auto old = Palette::shapesNames(oldPalette);
    return std::all_of(old.begin(), old.end(),
                       [&](const std::string& n) { return present.count(n) > 0; });
}

}  // namespace PaletteFile
