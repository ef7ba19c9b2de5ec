// The palette of the term compiler's template documents: the interface and management agents,
// the evaluation token, the constructors and the application agents of both strategies.
#pragma once

#include <string>
#include <vector>

#include "Colors.h"
#include "Palette.h"
#include "Shape.h"
#include "SpecialSymbols.h"

namespace tokenPassing {

inline Palette::Symbol symbol(const std::string& name, const std::string& text, Colors::Colour fill,
                              std::vector<Ports::Port> ports) {
    Shape::ShapeStyle style{1, Colors::licorice, fill};
    return {name,
            {Shape::Shape{Shape::TextInEllipse{style, text}}, std::move(ports), std::nullopt}};
}

inline Ports::Port up(const char* name) {
    return {name, {0.0, -0.3}};
}
inline Ports::Port down(const char* name) {
    return {name, {0.0, 0.3}};
}
inline Ports::Port downLeft(const char* name) {
    return {name, {-0.3, 0.3}};
}
inline Ports::Port downRight(const char* name) {
    return {name, {0.3, 0.3}};
}
inline Ports::Port upRight(const char* name) {
    return {name, {0.3, -0.3}};
}

inline Palette::Palette palette() {
    using Colors::RGB;
    const Colors::Colour value = RGB(200, 255, 200);
    const Colors::Colour code = RGB(200, 220, 255);
    return Palette::Palette({
        SpecialSymbols::interfaceSymbol(),
        SpecialSymbols::copySymbol(),
        SpecialSymbols::eraseSymbol(),
        symbol("evaluation", "eval", Colors::orange, {down("arg"), up("res")}),
        symbol("lambda", "lam", value, {up("res"), downLeft("var"), downRight("body")}),
        symbol("beforeApplication", "@", code, {up("res"), downLeft("func"), downRight("arg")}),
        symbol("afterApplication", "@'", Colors::orange,
               {down("func"), up("res"), downRight("arg")}),
        symbol("afterArgument", "@''", Colors::orange, {down("value"), up("res"), upRight("func")}),
        symbol("substitute", "sub", Colors::orange, {down("func"), up("res"), upRight("value")}),
        symbol("True", "T", value, {up("res")}),
        symbol("False", "F", value, {up("res")}),
        symbol("Zero", "0", value, {up("res")}),
        symbol("Succ", "S", value, {up("res"), down("arg")}),
        symbol("Nil", "[]", value, {up("res")}),
        symbol("Cons", ":", value, {up("res"), downLeft("head"), downRight("tail")}),
    });
}

}  // namespace tokenPassing
