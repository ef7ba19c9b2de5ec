/*
 * Turns an iterator skeleton into the palette symbols drawn for it. makeIteratorSymbol splits the
 * skeleton with skeletonBranches, which closes the step branch over its bound names, and
 * branchPorts then gives each variable still free a port. The branch letter starts the port name,
 * so a variable free in both branches gets two distinct ports.
 */
#include "Functional/IteratorSymbols.h"

#include "Colors.h"
#include "Functional/Analysis.h"
#include "Functional/NetBuilding.h"
#include "Shape.h"

namespace Functional::Compiler {

using Language::FuncLang;
using Language::Tag;

std::pair<Branch, Branch> skeletonBranches(const FuncLang& skeleton) {
    if (!Language::isSkeleton(skeleton)) internalError("unexpected case");
    switch (skeleton.tag()) {
        case Tag::IterBool:
            return {{'v', skeleton.term(0)}, {'f', skeleton.term(1)}};
        case Tag::IterNat:
            // Wrapping the step in Abst takes the bound name out of its free variables: with bound
            // x, the step (x y) gets a port s_y but no s_x.
            return {{'s', Language::Abst(skeleton.name(0), skeleton.term(0))},
                    {'z', skeleton.term(1)}};
        default:
            return {{'c', Language::Abst(skeleton.name(0),
                                         Language::Abst(skeleton.name(1), skeleton.term(0)))},
                    {'n', skeleton.term(1)}};
    }
}

namespace {

// Start at x = start and step 0.3 towards the centre, one port per free variable.
void branchPorts(double start, const Branch& branch, std::vector<Ports::Port>& ports) {
    // Three variables land at x = -1.0, -0.7 and -0.4 on the left, or at 1.0, 0.7 and 0.4 on the
    // right.
    double x = start;
    const double step = start < 0 ? 0.3 : -0.3;
    for (const std::string& v : Language::freeVars(branch.term)) {
        ports.push_back({std::string(1, branch.letter) + "_" + v, {x, 0.3}});
        x += step;
    }
}

}  // namespace

Palette::Symbol makeIteratorSymbol(AgentType type, const std::pair<FuncLang, std::string>& named) {
    const auto& [skeleton, name] = named;
    const auto [first, second] = skeletonBranches(skeleton);
    const Shape::ShapeStyle style{1, Colors::licorice, Colors::lightRed};
    const Ports::Port res{"res", {0.0, -1.0}};
    const Ports::Port arg{"arg", {0.0, 0.3}};
    const bool syntactical = type == AgentType::Syntactical;

    Shape::Shape shape;
    if (syntactical) {
        Shape::Shape triangle{Shape::Polygon{style, {{0.0, -1.0}, {-1.0, 0.3}, {1.0, 0.3}}}};
        Shape::Shape text{Shape::Text{Shape::defaultShapeStyle(), name}};
        shape = Shape::Shape{Shape::Composite{{triangle, text}}};
    } else {
        shape = Shape::Shape{Shape::TextInEllipse{style, name}};
    }
    // The first port is the principal one, so the order differs by type; the other of res and arg
    // goes between the two branches' ports.
    std::vector<Ports::Port> ports{syntactical ? res : arg};
    branchPorts(-1.0, first, ports);
    ports.push_back(syntactical ? arg : res);
    branchPorts(1.0, second, ports);
    return {syntactical ? name : "^" + name, {shape, ports, std::nullopt}};
}

}  // namespace Functional::Compiler
