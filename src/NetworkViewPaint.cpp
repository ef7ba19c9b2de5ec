// The paint of a whole canvas: edges, the selected edge or control points, nodes, the selected
// nodes and port, the rubber band, with their texts and mapping numbers; only what can meet the
// visible area where the target tells it, found through the index that the target keeps and
// mends after edits.
#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "CanvasReach.h"
#include "Colors.h"
#include "Common.h"
#include "Constants.h"
#include "NetworkView.h"
#include "Ports.h"

namespace NetworkView {

using Common::Overloaded;
using Math::DoublePoint;
using Shape::DrawOptions;
using Shape::DrawStep;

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

}  // namespace NetworkView
