/*
 * Finds what lies under a point on a canvas, works out which net, mapping and selection a canvas
 * shows and how far it reaches, and turns texts and edges into draw steps or outlines. Positions
 * stay in centimetres until a step is built; there CommonIO converts them to pixels with ppi, and
 * the bounds helpers at the end work in pixels alone. Hit tests and views read the document
 * without changing it. The one state carried between calls is the caller's KeptReach, which lets
 * canvasReach follow small edits instead of walking the whole net.
 */
#include "NetworkView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// Strict, so a point exactly at the radius misses; the node, port and via tests all go through it.
bool near(const DoublePoint& a, const DoublePoint& b, double radius) {
    return Math::distancePointPoint(a, b) < radius;
}

// The node selected on this canvas, when the net still holds it.
std::optional<int> selectedNodeOn(const Document::Document& doc,
                                  const Document::ActiveCanvas& canvas, const Net& net) {
    // The pointer is null for other kinds of selection, so a multiple selection gives no node
    // precedence in hitNode.
    const auto* s = std::get_if<Document::NodeSelection>(&doc.docSelection);
    if (!s || !(s->canvas == canvas) || !net.lookupNode(s->node)) return std::nullopt;
    return s->node;
}

// The first candidate nearer than kNODE_RADIUS: the selected node, then all by descending
// number. O(n)
std::optional<int> hitNode(const DoublePoint& p, const Document::Document& doc,
                           const Document::ActiveCanvas& canvas, const Net& net) {
    // Where discs overlap, the selected node wins even over one with a higher number. If the point
    // misses it, the search below runs as usual and may test it again without harm.
    if (auto selected = selectedNodeOn(doc, canvas, net))
        if (near(net.lookupNode(*selected)->nodePosition, p, Constants::kNODE_RADIUS))
            return selected;
    // The nodes are gathered first because the search runs backwards, from the highest number
    // down. The stored pointers refer to records of net, so net must stay alive and unchanged
    // until the loop ends.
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
    // A hit node without ports in the palette gives no hit at all, whereas clickedNode still
    // reports it.
    if (!ports) return std::nullopt;
    // Port offsets are relative to the node's centre, so each is moved there before it is compared
    // with the point. hitNode found the node in this same net, so the lookup cannot be null.
    DoublePoint centre = net.lookupNode(*n)->nodePosition;
    for (const Ports::Port& port : *ports)
        if (near(Math::translate(centre, port.offset), p, Constants::kPortSelectionRadius))
            return NodeHit{*n, port.name};
    // The point is on the node but near none of its ports.
    return NodeHit{*n, std::nullopt};
}

std::optional<int> clickedNode(const DoublePoint& p, const Document::Document& doc,
                               const Document::ActiveCanvas& canvas) {
    Net net = Document::selectNetwork(doc, canvas);
    return hitNode(p, doc, canvas, net);
}

// The pair is the edge number and the index into its edgeVia, the form that viaExists checks.
std::optional<std::pair<int, int>> clickedVia(const DoublePoint& p, const Net& net) {
    for (const auto& [number, edge] : net.edges())
        for (std::size_t i = 0; i < edge.edgeVia.size(); ++i)
            if (near(edge.edgeVia[i], p, Constants::kEDGE_CLICK_RANGE))
                return std::make_pair(number, static_cast<int>(i));
    return std::nullopt;
}

// With n vias there are n + 1 segments. For two vias, 0 runs from the from-node to via 0, 1 from
// via 0 to via 1, and 2 from via 1 to the to-node. A via inserted at the returned index of edgeVia
// would therefore split the segment that was hit.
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

// The edge is looked up first, so a vanished edge answers false before its vias are read.
bool viaExists(const Net& net, int edge, int via) {
    const Network::Edge* e = net.lookupEdge(edge);
    return e && via >= 0 && static_cast<std::size_t>(via) < e->edgeVia.size();
}

// One missing item makes the whole answer false. Nodes and edges are checked by number and vias by
// index, so an item that merely moved still counts as live.
bool namesOnlyLiveItems(const Document::Selection& selection, const Net& net) {
    // There is one lambda for each kind of selection and no catch-all, so a kind added later has
    // to be given its own answer here.
    return std::visit(
        Overloaded{
            [](const Document::NoSelection&) { return true; },
            [&](const Document::NodeSelection& s) { return net.lookupNode(s.node) != nullptr; },
            [&](const Document::EdgeSelection& s) { return net.lookupEdge(s.edge) != nullptr; },
            [&](const Document::ViaSelection& s) { return viaExists(net, s.edge, s.via); },
            [&](const Document::MultipleSelection& s) {
                // Empty lists pass, so a multiple selection that names nothing counts as live.
                return std::all_of(s.nodes.begin(), s.nodes.end(),
                                   [&](int n) { return net.lookupNode(n) != nullptr; }) &&
                       std::all_of(s.vias.begin(), s.vias.end(), [&](const auto& v) {
                           return viaExists(net, v.first, v.second);
                       });
            }},
        selection);
}

}  // namespace

// All or nothing: a multiple selection with one vanished node is dropped whole, not trimmed to the
// items that remain.
Document::Selection liveSelection(const Document::Selection& selection,
                                  const Document::ActiveCanvas& canvas, const Net& net) {
    auto on = Document::selectionCanvas(selection);
    if (!on || !(*on == canvas) || !namesOnlyLiveItems(selection, net))
        return Document::NoSelection{};
    return selection;
}

CanvasView canvasView(const Document::Document& doc, const Document::ActiveCanvas& canvas) {
    // Starts as the view of the main net; a canvas that is neither LHS nor RHS keeps it, with an
    // empty mapping.
    CanvasView view{doc.docNetwork, {}, Document::NoSelection{}};
    auto side = [&](const std::string& name, bool left) {
        const INRule::INRule* rule = doc.docRules.find(name);
        view.net = rule ? (left ? rule->ruleLHS : rule->ruleRHS) : Network::empty();
        // Each mapping entry pairs a left node with a right one. Entries (1, 4) and (2, 7) give 1,
        // 2 on the left-hand side and 4, 7 on the right-hand side.
        if (rule)
            for (const auto& [l, r] : rule->ruleMaps) view.mapping.push_back(left ? l : r);
    };
    if (const auto* lhs = std::get_if<Document::LHS>(&canvas)) side(lhs->rule, true);
    if (const auto* rhs = std::get_if<Document::RHS>(&canvas)) side(rhs->rule, false);
    // Has to come after side, because the selection is checked against the net finally shown. For
    // a vanished rule that net is empty, so a selection naming an item in it becomes NoSelection.
    view.selection = liveSelection(doc.docSelection, canvas, view.net);
    return view;
}

namespace {

// Grows the reach to kNODE_RADIUS around the point, when it is finite.
void cover(std::optional<Reach>& reach, const DoublePoint& p) {
    // An infinite coordinate would stretch the reach without end, and a NaN in the first point
    // would stay there, since comparisons with NaN are false.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const double r = Constants::kNODE_RADIUS;
    // The first point sets the box instead of growing one from the origin, so the reach covers the
    // points alone; withCanvas adds the origin and the canvas size later.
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
    // cover skipped such a point, so it cannot be holding a side.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const double r = Constants::kNODE_RADIUS;
    // These are the same sums as in cover, so a point that holds a side compares equal to it;
    // hence <= and >=. Without a reach the answer is true, which leads to a full look at the net.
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

// Joins the two boxes. A 20 by 15 canvas with points reaching from (-1, 2) to (18, 17) gives (-1,
// 0) to (20, 17).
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
    // Limits the work spent on comparing the nets; when changeFrom gives no change, the caller
    // walks the whole net instead.
    constexpr std::size_t kBudget = 4096;
    auto change = net.changeFrom(kept.net, kBudget);
    if (!change) return std::nullopt;
    std::optional<Reach> reach = kept.points;
    // Old positions are tested first, against the kept reach and not the growing one. An old point
    // strictly inside holds no side, so it can move or vanish without shrinking the box. A new
    // node has no old record and can only grow it.
    for (const auto& [n, record] : change->nodes)
        if (const Network::Node* old = kept.net.lookupNode(n))
            if (onRim(kept.points, old->nodePosition)) return std::nullopt;
    for (const auto& [n, record] : change->edges)
        if (const Network::Edge* old = kept.net.lookupEdge(n))
            for (const DoublePoint& via : old->edgeVia)
                if (onRim(kept.points, via)) return std::nullopt;
    // Now the new positions are added. A removed record is empty here and adds nothing.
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

// The size is not part of what is kept, so a change of canvas size alone needs no new look at the
// net.
Reach canvasReach(const Network::Network& net, const Network::CanvasSize& size, KeptReach& kept) {
    if (!kept.valid || !kept.net.sameValueAs(net)) {
        // Two levels of nothing: the outer one means the change could not be followed, the inner
        // one that the net has no finite point. Only the outer one calls for pointsReach.
        std::optional<std::optional<Reach>> followed;
        if (kept.valid) followed = followChange(net, kept);
        // kept is overwritten only after followChange has read its old net and points. Points and
        // net must change together, since the next call starts from both.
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
    // A line break ends a line, so "a\n\nb\n" gives "a", "" and "b", and "\n" alone gives one
    // empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a break; start then passes the end of the text and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Pixels are added up first and converted once at the end. Lines of 40 by 12 and 60 by 12 pixels
// make a block of 60 by 24 pixels.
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

// y grows downwards. For a block 2 high anchored at y = 10, the top is 10 for TopJ, 9 for MiddleJ
// and 8 for BottomJ.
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
    // The whole block is measured before any line is placed, because the first top and each line's
    // left depend on its full size.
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
    // The box goes first so that the text is drawn over it. Its top is the text's own top, so both
    // vertical margins end up below. A text 2 by 0.5 at (5, 3) with MiddleJ gets a box at (3.8,
    // 2.75) of 2.4 by 0.52.
    if (box) {
        Extent e = measureText(ppi, measure, text);
        steps.push_back(logicalRectStep(
            ppi, at.x - e.w / 2 - kMarginX, blockTop(at.y, e.h, justify.vertical),
            e.w + 2 * kMarginX, e.h + 2 * kMarginY, solidFill(Colors::labelBackgroundColor)));
    }
    // The caller's options reach the text alone; the box has its own fill.
    auto text_ = textBlockSteps(ppi, measure, at, text, justify, options);
    steps.insert(steps.end(), text_.begin(), text_.end());
    return steps;
}

DrawStep logicalRectStep(const CommonIO::Size& ppi, double x, double y, double w, double h,
                         const DrawOptions& options) {
    // Corner and size are converted separately, so the far edge may lie a pixel away from where x
    // + w itself would convert.
    Shape::PixelRect r{CommonIO::logicalToScreenX(ppi, x), CommonIO::logicalToScreenY(ppi, y),
                       CommonIO::logicalToScreenX(ppi, w), CommonIO::logicalToScreenY(ppi, h)};
    // Turns a negative width round: left 10 with width -4 becomes left 6 with width 4. The new
    // rectangle is complete before it is assigned, so the old left and width are the ones read.
    if (r.width < 0) r = {r.left + r.width, r.top, -r.width, r.height};
    if (r.height < 0) r = {r.left, r.top + r.height, r.width, -r.height};
    return {Shape::DrawRectangle{r}, options};
}

// Sets the brush only; the outline keeps whatever pen is in force.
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
    // The direction at each end comes from the neighbouring point, so a bent edge leaves and
    // enters its ports along its own first and last segments. Without vias both are the straight
    // line between the ports.
    const DoublePoint& afterFrom = vias.empty() ? to : vias.front();
    const DoublePoint& beforeTo = vias.empty() ? from : vias.back();
    double aStart = Math::vectorAngle(Math::subtractDoublePointVector(afterFrom, from));
    double aEnd = Math::vectorAngle(Math::subtractDoublePointVector(to, beforeTo));
    double lEnd = Math::vectorLength(Math::subtractDoublePointVector(to, beforeTo));

    EdgeShape shape;
    DoublePoint start = translatePolar(aStart, kPortRadius, from);
    // Measured from the point before the end, so it stops kPortRadius short of to. For a straight
    // edge from (0, 0) to (10, 0) and radius r, the line runs from (r, 0) to (10 - r, 0).
    DoublePoint end = translatePolar(aEnd, lEnd - kPortRadius, beforeTo);
    shape.line.reserve(vias.size() + 2);
    shape.line.push_back(start);
    shape.line.insert(shape.line.end(), vias.begin(), vias.end());
    shape.line.push_back(end);

    // The tip lies kARROW_SIZE beyond the rim, and the arms run back towards the port, 30 degrees
    // to either side of the line. With s for kARROW_SIZE, each arm ends s/2 off the line and about
    // 0.87 s behind the tip.
    DoublePoint a = translatePolar(aStart, kPortRadius + kARROW_SIZE, from);
    shape.fromArrow = {translatePolar(aStart + pi + sixth, kARROW_SIZE, a), a,
                       translatePolar(aStart + pi - sixth, kARROW_SIZE, a)};
    // The mirror image at the other end: the tip faces away from the to-port and the arms run
    // forward to it, hence no half turn in the angles.
    DoublePoint b = translatePolar(aEnd, lEnd - kPortRadius - kARROW_SIZE, beforeTo);
    shape.toArrow = {translatePolar(aEnd + sixth, kARROW_SIZE, b), b,
                     translatePolar(aEnd - sixth, kARROW_SIZE, b)};

    // Takes the trimmed ends, so without vias the anchor is the middle of what is drawn.
    shape.anchor = edgeLabelAnchor(start, vias, end);
    return shape;
}

DoublePoint edgeLabelAnchor(const DoublePoint& start, const std::vector<DoublePoint>& vias,
                            const DoublePoint& end) {
    if (vias.empty()) return {(start.x + end.x) / 2, (start.y + end.y) / 2};
    // Indices for 1, 2, 3 and 4 vias are 0, 0, 1 and 1. The empty case must have returned already,
    // because size() - 1 would wrap round.
    return vias[(vias.size() - 1) / 2];
}

// ---------------------------------------------------------------------------------------------
// Bounds

namespace {

// Both rims count: radius 3 around x = 10 covers 7 to 13, which is 7 pixels. A negative radius is
// taken by its size.
Shape::PixelRect around(const Math::IntPoint& c, int r) {
    r = std::abs(r);
    return {c.x - r, c.y - r, 2 * r + 1, 2 * r + 1};
}

// The far edge counts as covered, so left 2 with width 5 spans 2 to 7, 6 pixels. The turning round
// comes first, since adding 1 to a negative width would shrink the span.
Shape::PixelRect upright(Shape::PixelRect r) {
    if (r.width < 0) r = {r.left + r.width, r.top, -r.width, r.height};
    if (r.height < 0) r = {r.left, r.top + r.height, r.width, -r.height};
    return {r.left, r.top, r.width + 1, r.height + 1};
}

// Both extremes are included, so a single point covers one pixel.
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

// A wider pen paints beyond these bounds, so a caller testing visibility has to allow for its
// width. An elliptic arc is bounded by its whole rectangle, not just by the part drawn.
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
                                     // Texts are the one kind that needs measuring; the other
                                     // bounds come from the primitive's own numbers.
                                     CommonIO::Size e = measure(c.text);
                                     return PixelRect{c.topLeft.x, c.topLeft.y, e.w + 1, e.h + 1};
                                 }},
                      primitive);
}

bool intersects(const Shape::PixelRect& a, const Shape::PixelRect& b) {
    // Adds in long long, because a start near the int limit plus a size could overflow. Ends are
    // exclusive: a rectangle from 0 with width 5 and one from 5 share no pixel.
    auto end = [](int start, int size) { return static_cast<long long>(start) + size; };
    // A rectangle without positive width and height covers nothing, so it meets no other; negative
    // sizes must be turned round beforehand.
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           a.left < end(b.left, b.width) && b.left < end(a.left, a.width) &&
           a.top < end(b.top, b.height) && b.top < end(a.top, a.height);
}

}  // namespace NetworkView
