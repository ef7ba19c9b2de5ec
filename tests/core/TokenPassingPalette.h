// The palette of the term compiler's template documents: the interface and management agents,
// the evaluation token, the values and the application agent the translation places, and the
// continuations that wait for the value of a function, an argument or a constructor's field.
#pragma once

#include <string>
#include <vector>

#include "Colors.h"
#include "Functional/Language.h"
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
inline Ports::Port upLeft(const char* name) {
    return {name, {-0.3, -0.3}};
}
inline Ports::Port upRight(const char* name) {
    return {name, {0.3, -0.3}};
}

// Continuations have their principal port below, facing the token that evaluates what they wait
// for; values and code have theirs above.
inline Palette::Palette palette(
    Functional::Language::CallBy strategy = Functional::Language::CallBy::Name) {
    using Colors::RGB;
    const Colors::Colour value = RGB(200, 255, 200);
    const Colors::Colour code = RGB(200, 220, 255);
    std::vector<Palette::Symbol> symbols{
        SpecialSymbols::interfaceSymbol(),
        symbol("evaluation", "eval", Colors::orange, {down("arg"), up("res")}),
        symbol("lambda", "lam", value, {up("res"), downLeft("var"), downRight("body")}),
        symbol("beforeApplication", "@", code, {up("res"), downLeft("func"), downRight("arg")}),
        symbol("True", "T", value, {up("res")}),
        symbol("False", "F", value, {up("res")}),
        symbol("Zero", "0", value, {up("res")}),
        symbol("Succ", "S", value, {up("res"), down("arg")}),
        symbol("Nil", "[]", value, {up("res")}),
        symbol("Cons", ":", value, {up("res"), downLeft("head"), downRight("tail")}),
        SpecialSymbols::copySymbol(),
        SpecialSymbols::eraseSymbol(),
        symbol("afterApplication", "@'", Colors::orange,
               {down("func"), up("res"), downRight("arg")}),
    };
    if (strategy == Functional::Language::CallBy::Value)
        symbols.push_back(symbol("afterFunction", "@''", Colors::orange,
                                 {down("arg"), up("res"), upLeft("var"), upRight("body")}));
    symbols.push_back(symbol("waitSucc", "S'", Colors::orange, {down("wait"), up("res")}));
    symbols.push_back(
        symbol("waitHead", ":'", Colors::orange, {down("wait"), up("res"), downRight("tail")}));
    symbols.push_back(
        symbol("waitTail", ":''", Colors::orange, {down("wait"), up("res"), downLeft("head")}));
    symbols.push_back(SpecialSymbols::duplicatorSymbol());
    return Palette::Palette(std::move(symbols));
}

}  // namespace tokenPassing
