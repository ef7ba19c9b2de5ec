/*
 * Builds four fixed palette symbols and two palettes made of them. Small helpers assemble the
 * arcs, composites and port lists, and each accessor keeps its result in a function-local static,
 * built on the first call and returned by reference afterwards. The palettes obtain their symbols
 * through the accessors, so no start-up order between statics matters.
 */
#include "SpecialSymbols.h"

namespace SpecialSymbols {

namespace {

using Math::DoublePoint;
using Ports::Port;

// Erase and duplicator are stroked in 250 0 0, which is none of the named colours.
constexpr Shape::ShapeStyle kManagementStyle{2, Colors::RGB(250, 0, 0), Colors::coconut};

// Radius 0.2 fits inside the circle of 0.5: centred 0.18 off the middle, an arc reaches at most
// 0.38.
Shape::Shape arc(double start, double end, DoublePoint centre) {
    return {Shape::Arc{kManagementStyle, 0.2, start, end, centre}};
}

// The circle goes first in the list, so that its fill does not cover the arcs.
Shape::Shape circledArcs(Shape::Shape upper, Shape::Shape lower) {
    return {Shape::Composite{
        {Shape::Shape{Shape::Circle{kManagementStyle, 0.5}}, std::move(upper), std::move(lower)}}};
}

Palette::Symbol symbol(std::string name, Shape::Shape shape, std::vector<Port> ports) {
    return {std::move(name), {std::move(shape), std::move(ports), std::nullopt}};
}

}  // namespace

const Palette::Symbol& interfaceSymbol() {
    static const Palette::Symbol s =
        symbol("interface", {Shape::Circle{{2, Colors::coconut, Colors::coconut}, 0.25}},
               {Port{"interface", {0.0, 0.25}}});
    // The port lies on the circle's edge, since 0.25 is also the radius.
    return s;
}

const Palette::Symbol& eraseSymbol() {
    static const Palette::Symbol s =
        symbol("Erase", circledArcs(arc(90.0, 270.0, {0.0, -0.18}), arc(90.0, 270.0, {0.0, 0.18})),
               {Port{"down", {0.0, 0.5}}});
    return s;
}

const Palette::Symbol& duplicatorSymbol() {
    static const Palette::Symbol s = symbol(
        "duplicator", circledArcs(arc(70.0, 270.0, {0.0, -0.18}), arc(150.0, 90.0, {0.0, 0.18})),
        {Port{"down", {0.0, 0.5}}, Port{"copy1", {-0.3, -0.3}}, Port{"copy2", {0.3, -0.3}}});
    return s;
}

const Palette::Symbol& copySymbol() {
    static const Palette::Symbol s =
        symbol("copy", {Shape::TextInEllipse{{1, Colors::licorice, Colors::silver}, "c"}},
               {Port{"src", {0.0, 0.3}}, Port{"fst_target", {-0.3, -0.3}},
                Port{"snd_target", {0.3, -0.3}}});
    return s;
}

const Palette::Palette& managementSymbols() {
    // The order matters: SymbolDefinition picks from this palette by index.
    static const Palette::Palette p({copySymbol(), duplicatorSymbol(), eraseSymbol()});
    return p;
}

const Palette::Palette& specialSymbols() {
    static const Palette::Palette p(
        {interfaceSymbol(), copySymbol(), duplicatorSymbol(), eraseSymbol()});
    return p;
}

}  // namespace SpecialSymbols
