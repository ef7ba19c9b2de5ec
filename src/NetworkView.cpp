#include "NetworkView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>

#include "CanvasReach.h"
#include "Colors.h"
#include "Common.h"
#include "Constants.h"
#include "Ports.h"

namespace NetworkView {

using Math::DoublePoint;
using Net = Network::Network;
using Shape::DrawOptions;
using Shape::DrawStep;

namespace {

using Common::Overloaded;

bool near(const DoublePoint& a, const DoublePoint& b, double radius) {
    return Math::distancePointPoint(a, b) < radius;
}

// The node selected on this canvas, when the net still holds it.
std::optional<int> selectedNodeOn(const Document::Document& doc,
                                  const Document::ActiveCanvas& canvas, const Net& net) {
    const auto* s = std::get_if<Document::NodeSelection>(&doc.docSelection);
    if (!s || !(s->canvas == canvas) || !net.lookupNode(s->node)) return std::nullopt;
    return s->node;
}

// The first candidate nearer than kNODE_RADIUS: the selected node, then all by descending
// number. O(n)
std::optional<int> hitNode(const DoublePoint& p, const Document::Document& doc,
                           const Document::ActiveCanvas& canvas, const Net& net) {
    if (auto selected = selectedNodeOn(doc, canvas, net))
        if (near(net.lookupNode(*selected)->nodePosition, p, Constants::kNODE_RADIUS))
            return selected;
    auto nodes = net.nodes();
    std::vector<std::pair<int, const Network::Node*>> all;
    all.reserve(nodes.size());
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
        all.push_back({it.number(), &it.record()});
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (near(it->second->nodePosition, p, Constants::kNODE_RADIUS)) return it->first;
    return std::nullopt;
}

}  // namespace

std::optional<NodeHit> clickedNodePort(const DoublePoint& p, const Document::Document& doc,
                                       const Document::ActiveCanvas& canvas) {
    Net net = Document::selectNetwork(doc, canvas);
    std::optional<int> n = hitNode(p, doc, canvas, net);
    if (!n) return std::nullopt;
    auto ports = Network::getPorts(doc.docPalette, net, *n);
    if (!ports) return std::nullopt;
    DoublePoint centre = net.lookupNode(*n)->nodePosition;
    for (const Ports::Port& port : *ports)
        if (near(Math::translate(centre, port.offset), p, Constants::kPortSelectionRadius))
            return NodeHit{*n, port.name};
    return NodeHit{*n, std::nullopt};
}

std::optional<int> clickedNode(const DoublePoint& p, const Document::Document& doc,
                               const Document::ActiveCanvas& canvas) {
    Net net = Document::selectNetwork(doc, canvas);
    return hitNode(p, doc, canvas, net);
}

std::optional<std::pair<int, int>> clickedVia(const DoublePoint& p, const Net& net) {
    for (const auto& [number, edge] : net.edges())
        for (std::size_t i = 0; i < edge.edgeVia.size(); ++i)
            if (near(edge.edgeVia[i], p, Constants::kEDGE_CLICK_RANGE))
                return std::make_pair(number, static_cast<int>(i));
    return std::nullopt;
}

std::optional<int> edgeContains(const Network::Edge& edge, const DoublePoint& p, const Net& net) {
    DoublePoint from = Network::getNodePosition(net, edge.edgeFrom);
    std::size_t vias = edge.edgeVia.size();
    for (std::size_t k = 0; k <= vias; ++k) {
        // Each end is read only when its segment is measured.
        DoublePoint a = k == 0 ? from : edge.edgeVia[k - 1];
        DoublePoint b = k == vias ? Network::getNodePosition(net, edge.edgeTo) : edge.edgeVia[k];
        if (Math::distanceSegmentPoint(a, b, p) < Constants::kEDGE_CLICK_RANGE)
            return static_cast<int>(k);
    }
    return std::nullopt;
}

std::optional<int> clickedEdge(const DoublePoint& p, const Net& net) {
    for (const auto& [number, edge] : net.edges())
        if (edgeContains(edge, p, net)) return number;
    return std::nullopt;
}

namespace {

bool viaExists(const Net& net, int edge, int via) {
    const Network::Edge* e = net.lookupEdge(edge);
    return e && via >= 0 && static_cast<std::size_t>(via) < e->edgeVia.size();
}

bool namesOnlyLiveItems(const Document::Selection& selection, const Net& net) {
    return std::visit(
        Overloaded{
            [](const Document::NoSelection&) { return true; },
            [&](const Document::NodeSelection& s) { return net.lookupNode(s.node) != nullptr; },
            [&](const Document::EdgeSelection& s) { return net.lookupEdge(s.edge) != nullptr; },
            [&](const Document::ViaSelection& s) { return viaExists(net, s.edge, s.via); },
            [&](const Document::MultipleSelection& s) {
                return std::all_of(s.nodes.begin(), s.nodes.end(),
                                   [&](int n) { return net.lookupNode(n) != nullptr; }) &&
                       std::all_of(s.vias.begin(), s.vias.end(), [&](const auto& v) {
                           return viaExists(net, v.first, v.second);
                       });
            }},
        selection);
}

}  // namespace

Document::Selection liveSelection(const Document::Selection& selection,
                                  const Document::ActiveCanvas& canvas, const Net& net) {
    auto on = Document::selectionCanvas(selection);
    if (!on || !(*on == canvas) || !namesOnlyLiveItems(selection, net))
        return Document::NoSelection{};
    return selection;
}

CanvasView canvasView(const Document::Document& doc, const Document::ActiveCanvas& canvas) {
    CanvasView view{doc.docNetwork, {}, Document::NoSelection{}};
    auto side = [&](const std::string& name, bool left) {
        const INRule::INRule* rule = doc.docRules.find(name);
        view.net = rule ? (left ? rule->ruleLHS : rule->ruleRHS) : Network::empty();
        if (rule)
            for (const auto& [l, r] : rule->ruleMaps) view.mapping.push_back(left ? l : r);
    };
    if (const auto* lhs = std::get_if<Document::LHS>(&canvas)) side(lhs->rule, true);
    if (const auto* rhs = std::get_if<Document::RHS>(&canvas)) side(rhs->rule, false);
    view.selection = liveSelection(doc.docSelection, canvas, view.net);
    return view;
}

namespace {

// Grows the reach to kNODE_RADIUS around the point, when it is finite.
void cover(std::optional<Reach>& reach, const DoublePoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const double r = Constants::kNODE_RADIUS;
    if (!reach) {
        reach = Reach{{p.x - r, p.y - r}, {p.x + r, p.y + r}};
        return;
    }
    reach->topLeft.x = std::min(reach->topLeft.x, p.x - r);
    reach->topLeft.y = std::min(reach->topLeft.y, p.y - r);
    reach->bottomRight.x = std::max(reach->bottomRight.x, p.x + r);
    reach->bottomRight.y = std::max(reach->bottomRight.y, p.y + r);
}

// Whether the point may be what holds the reach where it is: taking it away may shrink it.
bool onRim(const std::optional<Reach>& reach, const DoublePoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const double r = Constants::kNODE_RADIUS;
    return !reach || p.x - r <= reach->topLeft.x || p.y - r <= reach->topLeft.y ||
           p.x + r >= reach->bottomRight.x || p.y + r >= reach->bottomRight.y;
}

std::optional<Reach> pointsReach(const Net& net) {
    std::optional<Reach> reach;
    for (const auto& [number, node] : net.nodes()) cover(reach, node.nodePosition);
    for (const auto& [number, edge] : net.edges())
        for (const DoublePoint& via : edge.edgeVia) cover(reach, via);
    return reach;
}

Reach withCanvas(const std::optional<Reach>& points, const Network::CanvasSize& size) {
    Reach reach{{0.0, 0.0}, {size.first, size.second}};
    if (!points) return reach;
    reach.topLeft.x = std::min(reach.topLeft.x, points->topLeft.x);
    reach.topLeft.y = std::min(reach.topLeft.y, points->topLeft.y);
    reach.bottomRight.x = std::max(reach.bottomRight.x, points->bottomRight.x);
    reach.bottomRight.y = std::max(reach.bottomRight.y, points->bottomRight.y);
    return reach;
}

// The kept reach brought to the net from the change, or nothing when a record that changed
// lay on its rim or the change is large.
std::optional<std::optional<Reach>> followChange(const Net& net, const KeptReach& kept) {
    constexpr std::size_t kBudget = 4096;
    auto change = net.changeFrom(kept.net, kBudget);
    if (!change) return std::nullopt;
    std::optional<Reach> reach = kept.points;
    for (const auto& [n, record] : change->nodes)
        if (const Network::Node* old = kept.net.lookupNode(n))
            if (onRim(kept.points, old->nodePosition)) return std::nullopt;
    for (const auto& [n, record] : change->edges)
        if (const Network::Edge* old = kept.net.lookupEdge(n))
            for (const DoublePoint& via : old->edgeVia)
                if (onRim(kept.points, via)) return std::nullopt;
    for (const auto& [n, record] : change->nodes)
        if (record) cover(reach, record.get().nodePosition);
    for (const auto& [n, record] : change->edges)
        if (record)
            for (const DoublePoint& via : record.get().edgeVia) cover(reach, via);
    return reach;
}

}  // namespace

Reach canvasReach(const Network::Network& net, const Network::CanvasSize& size) {
    return withCanvas(pointsReach(net), size);
}

Reach canvasReach(const Network::Network& net, const Network::CanvasSize& size, KeptReach& kept) {
    if (!kept.valid || !kept.net.sameValueAs(net)) {
        std::optional<std::optional<Reach>> followed;
        if (kept.valid) followed = followChange(net, kept);
        kept.points = followed ? *followed : pointsReach(net);
        kept.net = net;
        kept.valid = true;
    }
    return withCanvas(kept.points, size);
}

// ---------------------------------------------------------------------------------------------
// Text blocks

std::vector<std::string> textLines(const std::string& whole) {
    const std::string text = Common::shownText(whole);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

Extent measureText(const CommonIO::Size& ppi, const Shape::MeasureText& measure,
                   const std::string& text) {
    int width = 0, height = 0;
    for (const std::string& line : textLines(text)) {
        CommonIO::Size e = measure(line);
        width = std::max(width, e.w);
        height += e.h;
    }
    return {CommonIO::screenToLogicalX(ppi, width), CommonIO::screenToLogicalY(ppi, height)};
}

namespace {

double blockTop(double y, double height, Vertical v) {
    switch (v) {
        case Vertical::TopJ:
            return y;
        case Vertical::MiddleJ:
            return y - height / 2;
        case Vertical::BottomJ:
            return y - height;
    }
    return y;
}

double lineLeft(double x, double blockWidth, double lineWidth, Horizontal h) {
    switch (h) {
        case Horizontal::LeftJ:
            return x - blockWidth / 2;
        case Horizontal::CentreJ:
            return x - lineWidth / 2;
        case Horizontal::RightJ:
            return x + blockWidth / 2 - lineWidth;
    }
    return x;
}

}  // namespace

std::vector<DrawStep> textBlockSteps(const CommonIO::Size& ppi, const Shape::MeasureText& measure,
                                     const DoublePoint& anchor, const std::string& text,
                                     const Justify& justify, const DrawOptions& options) {
    Extent block = measureText(ppi, measure, text);
    double top = blockTop(anchor.y, block.h, justify.vertical);
    std::vector<DrawStep> steps;
    for (const std::string& line : textLines(text)) {
        Extent e = measureText(ppi, measure, line);
        double left = lineLeft(anchor.x, block.w, e.w, justify.horizontal);
        steps.push_back(
            {Shape::DrawText{line, CommonIO::logicalToScreenPoint(ppi, {left, top})}, options});
        top += e.h;
    }
    return steps;
}

std::vector<DrawStep> annotationSteps(const CommonIO::Size& ppi, const Shape::MeasureText& measure,
                                      double dy, bool box, const std::string& text,
                                      const DoublePoint& anchor, const Justify& justify,
                                      const DrawOptions& options) {
    constexpr double kMarginX = 0.2, kMarginY = 0.01;
    DoublePoint at{anchor.x, anchor.y + dy};
    std::vector<DrawStep> steps;
    if (box) {
        Extent e = measureText(ppi, measure, text);
        steps.push_back(logicalRectStep(
            ppi, at.x - e.w / 2 - kMarginX, blockTop(at.y, e.h, justify.vertical),
            e.w + 2 * kMarginX, e.h + 2 * kMarginY, solidFill(Colors::labelBackgroundColor)));
    }
    auto text_ = textBlockSteps(ppi, measure, at, text, justify, options);
    steps.insert(steps.end(), text_.begin(), text_.end());
    return steps;
}

DrawStep logicalRectStep(const CommonIO::Size& ppi, double x, double y, double w, double h,
                         const DrawOptions& options) {
    Shape::PixelRect r{CommonIO::logicalToScreenX(ppi, x), CommonIO::logicalToScreenY(ppi, y),
                       CommonIO::logicalToScreenX(ppi, w), CommonIO::logicalToScreenY(ppi, h)};
    if (r.width < 0) r = {r.left + r.width, r.top, -r.width, r.height};
    if (r.height < 0) r = {r.left, r.top + r.height, r.width, -r.height};
    return {Shape::DrawRectangle{r}, options};
}

DrawOptions solidFill(const Colors::Colour& colour) {
    return {Shape::BrushKind{Shape::BrushStyle::Solid}, Shape::BrushColour{colour}};
}

// ---------------------------------------------------------------------------------------------
// Edges

EdgeShape edgeShape(const DoublePoint& from, const std::vector<DoublePoint>& vias,
                    const DoublePoint& to) {
    using Constants::kARROW_SIZE;
    using Constants::kPortRadius;
    using Math::translatePolar;
    constexpr double pi = std::numbers::pi, sixth = std::numbers::pi / 6;
    const DoublePoint& afterFrom = vias.empty() ? to : vias.front();
    const DoublePoint& beforeTo = vias.empty() ? from : vias.back();
    double aStart = Math::vectorAngle(Math::subtractDoublePointVector(afterFrom, from));
    double aEnd = Math::vectorAngle(Math::subtractDoublePointVector(to, beforeTo));
    double lEnd = Math::vectorLength(Math::subtractDoublePointVector(to, beforeTo));

    EdgeShape shape;
    DoublePoint start = translatePolar(aStart, kPortRadius, from);
    DoublePoint end = translatePolar(aEnd, lEnd - kPortRadius, beforeTo);
    shape.line.reserve(vias.size() + 2);
    shape.line.push_back(start);
    shape.line.insert(shape.line.end(), vias.begin(), vias.end());
    shape.line.push_back(end);

    DoublePoint a = translatePolar(aStart, kPortRadius + kARROW_SIZE, from);
    shape.fromArrow = {translatePolar(aStart + pi + sixth, kARROW_SIZE, a), a,
                       translatePolar(aStart + pi - sixth, kARROW_SIZE, a)};
    DoublePoint b = translatePolar(aEnd, lEnd - kPortRadius - kARROW_SIZE, beforeTo);
    shape.toArrow = {translatePolar(aEnd + sixth, kARROW_SIZE, b), b,
                     translatePolar(aEnd - sixth, kARROW_SIZE, b)};

    shape.anchor = edgeLabelAnchor(start, vias, end);
    return shape;
}

DoublePoint edgeLabelAnchor(const DoublePoint& start, const std::vector<DoublePoint>& vias,
                            const DoublePoint& end) {
    if (vias.empty()) return {(start.x + end.x) / 2, (start.y + end.y) / 2};
    return vias[(vias.size() - 1) / 2];
}

// ---------------------------------------------------------------------------------------------
// Painting

namespace {

Shape::MeasureText measurerOf(Target& target) {
    return [&target](const std::string& text) { return target.measure(text); };
}

DrawOptions textColour(const Colors::Colour& colour) {
    return {Shape::TextColour{colour}};
}

DoublePoint portCentre(const Scene& scene, const Network::FullPort& end) {
    auto port = Network::getPort(scene.palette, scene.net, end);
    if (!port) throw Common::RuntimeError("Inexistent port");
    return Math::translate(Network::getNode(end.first, scene.net).nodePosition, port->offset);
}

bool hasArrow(const Scene& scene, const Network::FullPort& end) {
    return Constants::hasPrincipalPorts && !Ports::isInterfacePort(end.second) &&
           Network::isPrincipalPort(scene.palette, scene.net, end.first, end.second);
}

std::vector<DoublePoint> points(const std::array<DoublePoint, 3>& arrow) {
    return {arrow.begin(), arrow.end()};
}

// The position from 1 of the node's first occurrence in the mapping list.
std::optional<std::size_t> mappingNumber(const Scene& scene, int node) {
    auto it = std::find(scene.mapping.begin(), scene.mapping.end(), node);
    if (it == scene.mapping.end()) return std::nullopt;
    return static_cast<std::size_t>(it - scene.mapping.begin()) + 1;
}

// The info as the kind shows it, through what the target keeps; own holds it otherwise.
const std::string& infoText(Target& target, const InfoKind::InfoKind& kind,
                            const InfoKind::IntList& info, std::string& own) {
    if (ShownInfos* kept = target.keptInfos()) return kept->shown(kind, info);
    return own = kind.show(info);
}

void drawAnnotation(const CommonIO::Size& ppi, Target& target, double dy, bool box,
                    const std::string& text, const DoublePoint& anchor, const Justify& justify,
                    const Colors::Colour& colour) {
    target.draw(annotationSteps(ppi, measurerOf(target), dy, box, text, anchor, justify,
                                textColour(colour)));
}

}  // namespace

namespace {

// The line and the arrowheads of an edge, with the options.
std::vector<DrawStep> edgeLineSteps(const CommonIO::Size& ppi, const EdgeShape& shape,
                                    bool fromArrow, bool toArrow, const DrawOptions& options) {
    std::vector<DrawStep> steps = Shape::lineSegmentSteps(ppi, shape.line, options);
    auto add = [&](const std::array<DoublePoint, 3>& arrow) {
        auto more = Shape::lineSegmentSteps(ppi, points(arrow), options);
        steps.insert(steps.end(), more.begin(), more.end());
    };
    if (fromArrow) add(shape.fromArrow);
    if (toArrow) add(shape.toArrow);
    return steps;
}

void paintEdgeTexts(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
                    const Network::Edge& edge, const DoublePoint& anchor) {
    using DisplayOptions::What;
    if (DisplayOptions::isShown(What::EdgeLabel, scene.options))
        drawAnnotation(ppi, target, 0.0, false, Common::int2name(number),
                       Math::translate(anchor, {0.2, 0.1}), {Horizontal::LeftJ, Vertical::TopJ},
                       Constants::kEdgeLabelColour);
    if (DisplayOptions::isShown(What::EdgeInfo, scene.options)) {
        std::string own;
        drawAnnotation(ppi, target, 0.0, false,
                       infoText(target, scene.edgeKind, edge.edgeInfo, own), anchor,
                       {Horizontal::CentreJ, Vertical::BottomJ}, Constants::kEdgeInfoColour);
    }
}

bool showsEdgeTexts(const Scene& scene) {
    using DisplayOptions::What;
    return DisplayOptions::isShown(What::EdgeLabel, scene.options) ||
           DisplayOptions::isShown(What::EdgeInfo, scene.options);
}

void paintNodeRecord(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
                     const Network::Node& node, const Palette::SymbolDescription& symbol,
                     const DrawOptions& options) {
    using DisplayOptions::What;
    target.draw(
        Shape::drawSteps(ppi, node.nodePosition, symbol.shape, options, measurerOf(target)));
    target.draw(Ports::portSteps(ppi, node.nodePosition, symbol.ports, options));

    const double r = Constants::kNODE_RADIUS;
    bool above = node.nodeNameAbove;
    if (DisplayOptions::isShown(What::NodeLabel, scene.options))
        drawAnnotation(ppi, target, above ? -r : r, false, node.nodeName, node.nodePosition,
                       {Horizontal::CentreJ, above ? Vertical::BottomJ : Vertical::TopJ},
                       Constants::kNodeLabelColour);
    if (DisplayOptions::isShown(What::NodeInfo, scene.options)) {
        std::string own;
        drawAnnotation(ppi, target, above ? r : -r, false,
                       infoText(target, scene.nodeKind, node.nodeInfo, own), node.nodePosition,
                       {Horizontal::CentreJ, above ? Vertical::TopJ : Vertical::BottomJ},
                       Constants::kNodeInfoColour);
    }
    if (auto k = mappingNumber(scene, number))
        drawAnnotation(ppi, target, 0.15, true, std::to_string(*k), node.nodePosition,
                       {Horizontal::CentreJ, above ? Vertical::BottomJ : Vertical::TopJ},
                       Constants::kNodeMapColour);
}

}  // namespace

void paintEdge(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
               const Network::Edge& edge, const DrawOptions& options) {
    Network::FullPort fromEnd = Network::getFullPortFrom(edge),
                      toEnd = Network::getFullPortTo(edge);
    EdgeShape shape = edgeShape(portCentre(scene, fromEnd), edge.edgeVia, portCentre(scene, toEnd));
    target.draw(
        edgeLineSteps(ppi, shape, hasArrow(scene, fromEnd), hasArrow(scene, toEnd), options));
    paintEdgeTexts(ppi, scene, target, number, edge, shape.anchor);
}

void paintNode(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
               const DrawOptions& options) {
    Network::Node node = Network::getNode(number, scene.net);
    const Palette::SymbolDescription* symbol = scene.palette.find(node.nodeShape);
    if (!symbol) throw Common::RuntimeError("No symbol definition");
    paintNodeRecord(ppi, scene, target, number, node, *symbol, options);
}

DrawStep controlPointStep(const CommonIO::Size& ppi, const Network::Edge& edge, int via,
                          const DrawOptions& options) {
    const DoublePoint& p = Common::safeIndex("control point of the selection", edge.edgeVia, via);
    return {Shape::DrawCircle{CommonIO::logicalToScreenPoint(ppi, p),
                              CommonIO::logicalToScreenX(ppi, Constants::kEDGE_CLICK_RANGE)},
            options + solidFill(Colors::violet)};
}

namespace {

DrawOptions highlightOptions() {
    return Constants::kSELECTED_OPTIONS() +
           DrawOptions{Shape::PenColour{Colors::activeSelectionColor}};
}

// The violet disc of the hit range around one control point of the edge.
void drawControlPoint(const CommonIO::Size& ppi, const Scene& scene, Target& target, int edge,
                      int via, const DrawOptions& options) {
    target.draw({controlPointStep(ppi, Network::getEdge(edge, scene.net), via, options)});
}

void paintEdgeSelection(const CommonIO::Size& ppi, const Scene& scene, Target& target) {
    const auto& selected = Constants::kSELECTED_OPTIONS();
    std::visit(Overloaded{[&](const Document::EdgeSelection& s) {
                              paintEdge(ppi, scene, target, s.edge,
                                        Network::getEdge(s.edge, scene.net), selected);
                          },
                          [&](const Document::ViaSelection& s) {
                              drawControlPoint(ppi, scene, target, s.edge, s.via, selected);
                          },
                          [&](const Document::MultipleSelection& s) {
                              for (const auto& [e, i] : s.vias)
                                  drawControlPoint(ppi, scene, target, e, i, selected);
                          },
                          [](const auto&) {}},
               scene.selection);
}

void paintSelectedPort(const CommonIO::Size& ppi, const Scene& scene, Target& target, int node,
                       const std::string& name) {
    auto port = Network::getPort(scene.palette, scene.net, {node, name});
    if (!port) throw Common::RuntimeError("inexistent port");
    DrawOptions red{Shape::BrushKind{Shape::BrushStyle::Solid},
                    Shape::BrushColour{Constants::kPortSelectedColor}};
    target.draw(
        {Ports::portStep(ppi, Network::getNode(node, scene.net).nodePosition, red, port->offset)});
}

void paintNodeSelection(const CommonIO::Size& ppi, const Scene& scene, Target& target) {
    std::visit(Overloaded{[&](const Document::NodeSelection& s) {
                              paintNode(ppi, scene, target, s.node, highlightOptions());
                              if (s.port) paintSelectedPort(ppi, scene, target, s.node, *s.port);
                          },
                          [&](const Document::MultipleSelection& s) {
                              for (int n : s.nodes)
                                  paintNode(ppi, scene, target, n, highlightOptions());
                          },
                          [](const auto&) {}},
               scene.selection);
}

void paintRubberBand(const CommonIO::Size& ppi, const Scene& scene, Target& target) {
    const auto* s = std::get_if<Document::MultipleSelection>(&scene.selection);
    if (!s || !s->rubberBand) return;
    const auto& [p1, p2] = *s->rubberBand;
    target.draw({logicalRectStep(
        ppi, p1.x, p1.y, p2.x - p1.x, p2.y - p1.y,
        {Shape::PenColour{Colors::lightGrey}, Shape::BrushKind{Shape::BrushStyle::Transparent}})});
}

}  // namespace

namespace {

CanvasItems itemsOf(const CommonIO::Size& ppi, const Scene& scene, Target& target,
                    bool allNodes = true) {
    using DisplayOptions::What;
    auto shown = [&](What w) { return DisplayOptions::isShown(w, scene.options); };
    return CanvasItems(
        {ppi, scene.net, scene.palette, scene.nodeKind, scene.edgeKind, shown(What::NodeLabel),
         shown(What::NodeInfo), shown(What::EdgeLabel), shown(What::EdgeInfo), scene.mapping,
         measurerOf(target), target.basePenWidth()},
        target.keptTexts(), allNodes);
}

// The lines of edges whose pixels lie in the same span of tiles go out as one path. Which lines
// share a path depends only on where each line lies, not on what is visible, so a path that
// is drawn holds the same lines however much of the canvas can be seen.
class LinePaths {
  public:
    // Where the lines that share a path with a line of this reach can lie.
    static PixelReach spanOf(const PixelReach& reach) {
        Key k = keyOf(reach);
        return {k.left * kTile, k.top * kTile, (k.right + 1) * kTile - 1,
                (k.bottom + 1) * kTile - 1};
    }
    // The path of lines of this reach.
    std::vector<DrawStep>& pathOf(const PixelReach& reach) {
        auto [it, added] = index_.try_emplace(keyOf(reach), paths_.size());
        if (added) paths_.emplace_back();
        return paths_[it->second];
    }
    void draw(Target& target) {
        for (const auto& lines : paths_)
            if (!lines.empty()) target.drawPath(lines);
        paths_.clear();
        index_.clear();
    }

  private:
    static constexpr long long kTile = 512;  // pixels
    struct Key {
        long long left, top, right, bottom;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<long long>()(k.left);
            for (long long v : {k.top, k.right, k.bottom})
                h = h * 1000003u ^ std::hash<long long>()(v);
            return h;
        }
    };
    static Key keyOf(const PixelReach& r) {
        auto tile = [](long long v) { return v >= 0 ? v / kTile : -((-v + kTile - 1) / kTile); };
        return {tile(r.left), tile(r.top), tile(r.right), tile(r.bottom)};
    }
    std::vector<std::vector<DrawStep>> paths_;
    std::unordered_map<Key, std::size_t, Hash> index_;
};

// Draws the edges given to it in ascending number: on a target with paths their lines by the
// paths of their tiles and, after all lines, their texts; else each edge's line and texts.
class EdgePainter {
  public:
    EdgePainter(const CommonIO::Size& ppi, const Scene& scene, Target& target)
        : ppi_(ppi), scene_(scene), target_(target), together_(target.drawsPaths()) {}
    bool together() const { return together_; }
    // The reach that tells whether the edge's line is drawn: its tiles' with paths.
    PixelReach lineTest(const PixelReach& line) const {
        return together_ ? LinePaths::spanOf(line) : line;
    }

    template <class Principal>
    void add(int number, const Network::Edge& edge, const DoublePoint& from, const DoublePoint& to,
             const PixelReach& line, bool drawLine, bool drawTexts, Principal principal) {
        EdgeShape shape = edgeShape(from, edge.edgeVia, to);
        if (drawLine) {
            auto steps = edgeLineSteps(ppi_, shape, principal(edge.edgeFrom, edge.portFrom),
                                       principal(edge.edgeTo, edge.portTo), {});
            if (together_) {
                auto& path = paths_.pathOf(line);
                path.insert(path.end(), steps.begin(), steps.end());
            } else {
                target_.draw(steps);
            }
        }
        if (!drawTexts) return;
        if (together_)
            labelled_.emplace_back(number, &edge, shape.anchor);
        else
            paintEdgeTexts(ppi_, scene_, target_, number, edge, shape.anchor);
    }
    // What waits for the end: the paths, then the texts.
    void finish() {
        paths_.draw(target_);
        for (const auto& [number, edge, anchor] : labelled_)
            paintEdgeTexts(ppi_, scene_, target_, number, *edge, anchor);
        labelled_.clear();
    }

  private:
    const CommonIO::Size& ppi_;
    const Scene& scene_;
    Target& target_;
    bool together_;
    LinePaths paths_;
    std::vector<std::tuple<int, const Network::Edge*, DoublePoint>> labelled_;
};

bool principalPort(const Scene& scene, int node, const std::string& port) {
    return Constants::hasPrincipalPorts && !Ports::isInterfacePort(port) &&
           Network::isPrincipalPort(scene.palette, scene.net, node, port);
}

// Every edge that can meet the area, in ascending number; what each can reach goes to the index
// when one is given.
void paintEdges(const CommonIO::Size& ppi, const Scene& scene, Target& target, CanvasItems& items,
                const std::optional<PixelReach>& area, ItemIndex* index) {
    EdgePainter painter(ppi, scene, target);
    const bool texts = showsEdgeTexts(scene);
    auto principal = [&](int node, const std::string& port) {
        return Constants::hasPrincipalPorts && !Ports::isInterfacePort(port) &&
               items.isPrincipal(node, port);
    };
    auto finish = [&] {
        painter.finish();
        items.endEdges();
    };
    try {
        auto edges = scene.net.edges();
        for (auto it = edges.begin(); it != edges.end(); ++it) {
            const Network::Edge& edge = it.record();
            DoublePoint from = items.portCentre(edge.edgeFrom, edge.portFrom);
            DoublePoint to = items.portCentre(edge.edgeTo, edge.portTo);
            PixelReach line = items.edgeLineReach(from, edge.edgeVia, to);
            PixelReach lineTest = painter.lineTest(line);
            PixelReach textReach =
                texts && area ? items.edgeTextsReach(it.number(), edge, from, to) : PixelReach{};
            if (index) {
                index->edges.push_back({it.number(), &edge, from, to});
                index->lineReaches.push_back(line);
                index->lineTests.push_back(lineTest);
                index->textReaches.push_back(textReach);
                index->edgeReaches.push_back(unite(lineTest, textReach));
            }
            bool drawLine = !area || meets(lineTest, *area);
            bool drawTexts = texts && (!area || meets(line, *area) || meets(textReach, *area));
            if (drawLine || drawTexts)
                painter.add(it.number(), edge, from, to, line, drawLine, drawTexts, principal);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Every node that can meet the area, in ascending number; what each can reach goes to the index
// when one is given.
void paintNodes(const CommonIO::Size& ppi, const Scene& scene, Target& target, CanvasItems& items,
                const std::optional<PixelReach>& area, ItemIndex* index) {
    const auto& slots = items.nodes();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const CanvasItems::NodeSlot& slot = slots[i];
        if (!slot.symbol) throw Common::RuntimeError("No symbol definition");
        if (!area) {
            paintNodeRecord(ppi, scene, target, slot.number, *slot.node, *slot.symbol, {});
            continue;
        }
        PixelReach reach = items.nodeReach(i);
        if (index) index->nodeReaches.push_back(reach);
        if (meets(reach, *area))
            paintNodeRecord(ppi, scene, target, slot.number, *slot.node, *slot.symbol, {});
    }
}

// The edges and nodes that the index finds in the area, drawn as a whole look would draw them.
void paintIndexed(const CommonIO::Size& ppi, const Scene& scene, Target& target,
                  const ItemIndex& index, const PixelReach& area) {
    EdgePainter painter(ppi, scene, target);
    const bool texts = showsEdgeTexts(scene);
    auto principal = [&](int node, const std::string& port) {
        return principalPort(scene, node, port);
    };
    // Entries that came with edits lie out of order: the items are drawn by ascending number.
    auto inOrder = [](std::vector<int> found, auto numberAt, bool mended) {
        if (mended)
            std::sort(found.begin(), found.end(),
                      [&](int a, int b) { return numberAt(a) < numberAt(b); });
        return found;
    };
    auto edgeNumber = [&](int i) { return index.edges[static_cast<std::size_t>(i)].number; };
    for (int i : inOrder(index.edgeGrid.meeting(area, index.edgeReaches), edgeNumber,
                         !index.laterEdges.empty())) {
        auto k = static_cast<std::size_t>(i);
        const ItemIndex::Edge& e = index.edges[k];
        const PixelReach& line = index.lineReaches[k];
        bool drawLine = meets(index.lineTests[k], area);
        bool drawTexts = texts && (meets(line, area) || meets(index.textReaches[k], area));
        if (drawLine || drawTexts)
            painter.add(e.number, *e.edge, e.from, e.to, line, drawLine, drawTexts, principal);
    }
    painter.finish();
    paintEdgeSelection(ppi, scene, target);
    auto nodeNumber = [&](int i) { return index.nodes[static_cast<std::size_t>(i)].number; };
    for (int i : inOrder(index.nodeGrid.meeting(area, index.nodeReaches), nodeNumber,
                         !index.laterNodes.empty())) {
        const CanvasItems::NodeSlot& slot = index.nodes[static_cast<std::size_t>(i)];
        paintNodeRecord(ppi, scene, target, slot.number, *slot.node, *slot.symbol, {});
    }
}

// The entry of the item of that number among the first base entries (ascending) or those that
// came later; a new one at the end when there is none.
template <class Entry>
std::size_t entryOf(int number, std::vector<Entry>& entries, std::size_t base,
                    std::unordered_map<int, std::size_t>& later, const Entry& blank) {
    auto end = entries.begin() + static_cast<std::ptrdiff_t>(base);
    auto it = std::lower_bound(entries.begin(), end, number,
                               [](const Entry& e, int n) { return e.number < n; });
    if (it != end && it->number == number) return static_cast<std::size_t>(it - entries.begin());
    auto [at, added] = later.try_emplace(number, entries.size());
    if (added) entries.push_back(blank);
    return at->second;
}

// Mends the index of the last net into one of the scene's net from the change between the two:
// the entries of changed nodes and edges and of the edges at changed nodes. Whatever the mended
// entries cannot hold (a missing symbol or port, which a whole look reports) raises, and the
// caller then looks at the whole net.
void mendIndex(const CommonIO::Size& ppi, const Scene& scene, Target& target,
               const Network::NetChange& change, ItemIndex& index) {
    CanvasItems items = itemsOf(ppi, scene, target, false);
    const bool texts = showsEdgeTexts(scene);
    const bool paths = index.settings.paths;
    auto nodeEntry = [&](int n) {
        return entryOf(n, index.nodes, index.baseNodes, index.laterNodes,
                       CanvasItems::NodeSlot{n, nullptr, nullptr});
    };
    auto edgeEntry = [&](int n) {
        std::size_t k = entryOf(n, index.edges, index.baseEdges, index.laterEdges,
                                ItemIndex::Edge{n, nullptr, {}, {}});
        for (auto* reaches :
             {&index.lineReaches, &index.lineTests, &index.textReaches, &index.edgeReaches})
            reaches->resize(index.edges.size());
        return k;
    };
    std::vector<int> edges;
    for (const auto& [n, record] : change.nodes) {
        std::size_t k = nodeEntry(n);
        index.nodeReaches.resize(index.nodes.size());
        const Network::Node* node = scene.net.lookupNode(n);
        const Palette::SymbolDescription* symbol =
            node ? scene.palette.find(node->nodeShape) : nullptr;
        if (node && !symbol) throw Common::RuntimeError("No symbol definition");
        index.nodes[k] = {n, node, symbol};
        index.nodeReaches[k] = node ? items.freshNodeReach(index.nodes[k]) : PixelReach{};
        if (index.gridsBuilt) index.nodeGrid.lookAlways(static_cast<int>(k));
        for (int e : scene.net.edgesAtNode(n)) edges.push_back(e);
    }
    for (const auto& [n, record] : change.edges) edges.push_back(n);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (int n : edges) {
        std::size_t k = edgeEntry(n);
        const Network::Edge* edge = scene.net.lookupEdge(n);
        if (!edge) {
            index.edges[k] = {n, nullptr, {}, {}};
            index.lineReaches[k] = index.lineTests[k] = index.textReaches[k] =
                index.edgeReaches[k] = {};
            continue;
        }
        DoublePoint from = items.portCentre(edge->edgeFrom, edge->portFrom);
        DoublePoint to = items.portCentre(edge->edgeTo, edge->portTo);
        PixelReach line = items.edgeLineReach(from, edge->edgeVia, to);
        PixelReach lineTest = paths ? LinePaths::spanOf(line) : line;
        PixelReach textReach = texts ? items.freshEdgeTextsReach(n, *edge, from, to) : PixelReach{};
        index.edges[k] = {n, edge, from, to};
        index.lineReaches[k] = line;
        index.lineTests[k] = lineTest;
        index.textReaches[k] = textReach;
        index.edgeReaches[k] = unite(lineTest, textReach);
        if (index.gridsBuilt) index.edgeGrid.lookAlways(static_cast<int>(k));
    }
    index.held.push_back(index.net);
    index.net = scene.net;
}

// How much an index is mended before the whole net is looked at again: the tree nodes that the
// walk for the change may pass, the entries looked at always and the nets held.
constexpr std::size_t kMendBudget = 4096, kMaxLookedAlways = 8192, kMaxHeld = 512;

// The index brought to the scene's net, by mending it when it holds for a net that the scene's
// was made from by a few edits; false when the whole net must be looked at.
bool followEdits(const CommonIO::Size& ppi, const Scene& scene, Target& target, ItemIndex& index) {
    if (index.net.sameValueAs(scene.net)) return true;
    if (index.held.size() >= kMaxHeld) return false;
    auto change = scene.net.changeFrom(index.net, kMendBudget);
    if (!change) return false;
    try {
        mendIndex(ppi, scene, target, *change, index);
    } catch (...) {
        return false;
    }
    if (index.nodeGrid.lookedAlways() + index.edgeGrid.lookedAlways() > kMaxLookedAlways)
        index.gridsBuilt = false;
    return true;
}

}  // namespace

void paintCanvas(const CommonIO::Size& ppi, const Scene& scene, Target& target) {
    std::optional<PixelReach> area;
    if (auto visible = target.visibleArea()) area = reachOf(*visible);
    ItemIndex* index = area ? target.keptIndex() : nullptr;
    ItemIndex::Settings settings{scene.palette, scene.options.dpShowInfo, scene.mapping,
                                 target.basePenWidth(), target.drawsPaths()};
    if (index && index->valid && index->settings == settings &&
        followEdits(ppi, scene, target, *index)) {
        // Built at the first repaint of a net, not at every edit that makes a new one.
        if (!index->gridsBuilt) {
            index->nodeGrid.build(index->nodeReaches);
            index->edgeGrid.build(index->edgeReaches);
            index->gridsBuilt = true;
        }
        paintIndexed(ppi, scene, target, *index, *area);
    } else {
        if (index) *index = ItemIndex{};
        CanvasItems items = itemsOf(ppi, scene, target);
        paintEdges(ppi, scene, target, items, area, index);
        paintEdgeSelection(ppi, scene, target);
        paintNodes(ppi, scene, target, items, area, index);
        if (index) {
            index->net = scene.net;
            index->settings = settings;
            index->nodes = items.nodes();
            index->baseNodes = index->nodes.size();
            index->baseEdges = index->edges.size();
            index->valid = true;
        }
    }
    paintNodeSelection(ppi, scene, target);
    paintRubberBand(ppi, scene, target);
}

std::vector<DrawStep> failureSteps(const Shape::MeasureText& measure, const Math::IntPoint& topLeft,
                                   const std::string& failure) {
    std::vector<DrawStep> steps;
    int top = topLeft.y;
    for (const std::string& line : textLines("Exception while drawing: " + failure)) {
        steps.push_back({Shape::DrawText{line, {topLeft.x, top}}, {}});
        top += measure(line).h;
    }
    return steps;
}

// ---------------------------------------------------------------------------------------------
// Bounds

namespace {

Shape::PixelRect around(const Math::IntPoint& c, int r) {
    r = std::abs(r);
    return {c.x - r, c.y - r, 2 * r + 1, 2 * r + 1};
}

Shape::PixelRect upright(Shape::PixelRect r) {
    if (r.width < 0) r = {r.left + r.width, r.top, -r.width, r.height};
    if (r.height < 0) r = {r.left, r.top + r.height, r.width, -r.height};
    return {r.left, r.top, r.width + 1, r.height + 1};
}

Shape::PixelRect spanning(const std::vector<Math::IntPoint>& points) {
    if (points.empty()) return {};
    int x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

Shape::PixelRect primitiveBounds(const Shape::Primitive& primitive,
                                 const Shape::MeasureText& measure) {
    using namespace Shape;
    return std::visit(Overloaded{[](const DrawCircle& c) { return around(c.centre, c.radius); },
                                 [](const DrawPolygon& c) { return spanning(c.points); },
                                 [](const DrawLine& c) {
                                     return spanning({c.from, c.to});
                                 },
                                 [](const DrawPoint& c) { return spanning({c.at}); },
                                 [](const DrawRectangle& c) { return upright(c.rect); },
                                 [](const DrawEllipse& c) { return upright(c.rect); },
                                 [](const DrawEllipticArc& c) { return upright(c.rect); },
                                 [](const DrawRoundedRectangle& c) { return upright(c.rect); },
                                 [&](const DrawText& c) {
                                     CommonIO::Size e = measure(c.text);
                                     return PixelRect{c.topLeft.x, c.topLeft.y, e.w + 1, e.h + 1};
                                 }},
                      primitive);
}

bool intersects(const Shape::PixelRect& a, const Shape::PixelRect& b) {
    auto end = [](int start, int size) { return static_cast<long long>(start) + size; };
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           a.left < end(b.left, b.width) && b.left < end(a.left, a.width) &&
           a.top < end(b.top, b.height) && b.top < end(a.top, a.height);
}

}  // namespace NetworkView
