/*
 * Bounds, in whole pixels, what the nodes, edges and texts of a net can paint, and finds which of
 * these bounds meet a given area. CanvasItems resolves nodes to their symbols, turns centimetres
 * into generous pixel rectangles, and carries measured text sizes from one pass to the next in
 * ItemTexts. Edge texts are walked in ascending edge number, and endEdges then stores what the
 * walk collected. ReachGrid sorts a list of reaches into square cells; its queries return indices
 * into that list, so they need the same list again.
 */
#include "CanvasReach.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "Common.h"
#include "Constants.h"
#include "NetworkView.h"
#include "Ports.h"

namespace NetworkView {

namespace {

using Math::DoublePoint;

// Room for antialiased edges around what a primitive covers.
constexpr long long kAntialias = 4;
// How far a converted coordinate can stray from the exact product, counting both conversions
// that a shifted reach adds up.
constexpr long long kSlack = 3;
// A quarter of the range leaves room to widen a far reach or to subtract two opposite ones: kFar -
// (-kFar) is still only half of LLONG_MAX.
constexpr long long kFar = LLONG_MAX / 4;

// The answer when no bound can be given: it meets whatever is not empty.
const PixelReach kEverything{-kFar, -kFar, kFar, kFar};

}  // namespace

// Right and bottom are the last pixels covered: left 10 and width 5 give right 14, and width 0
// gives right 9, which counts as empty. The sum is made in long long, so an extreme left cannot
// overflow int.
PixelReach reachOf(const Shape::PixelRect& r) {
    return {r.left, r.top, static_cast<long long>(r.left) + r.width - 1,
            static_cast<long long>(r.top) + r.height - 1};
}

// An empty reach meets nothing, not even one that surrounds it. The edges are inclusive, so
// sharing a single pixel is enough.
bool meets(const PixelReach& a, const PixelReach& b) {
    return a.left <= a.right && a.top <= a.bottom && b.left <= b.right && b.top <= b.bottom &&
           a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// An empty reach is the neutral element; its coordinates must not enter the minimum and maximum,
// or they would stretch the result.
PixelReach unite(const PixelReach& a, const PixelReach& b) {
    if (a.right < a.left) return b;
    if (b.right < b.left) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Empty stays empty: widening right = left - 1 by 4 pixels would otherwise make a real rectangle
// out of nothing.
PixelReach widen(const PixelReach& r, long long by) {
    if (r.right < r.left) return r;
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The margin is the step's own pen width, or basePen where the step sets none, taken whole on each
// side, plus the antialiasing room.
PixelReach stepReach(const Shape::DrawStep& step, const Shape::MeasureText& measure, int basePen) {
    Shape::PixelRect bounds = primitiveBounds(step.primitive, measure);
    long long margin = Shape::resolveOptions(step.options).penWidth.value_or(basePen);
    margin = std::max(margin, 0LL) + kAntialias;
    // A text gets one more text height on each side, beyond its measured bounds.
    if (const auto* text = std::get_if<Shape::DrawText>(&step.primitive))
        margin += std::max(measure(text->text).h, 0);
    // A rectangle of no width or height still strokes its outline.
    PixelReach r =
        reachOf({bounds.left, bounds.top, std::max(bounds.width, 1), std::max(bounds.height, 1)});
    return widen(r, margin);
}

// The reference returned for a short list is to scratch_ and lasts only until the next short one;
// one for a long list may go when the entries are cleared or its entry is replaced. Copy the text
// to keep it longer.
const std::string& ShownInfos::shown(const InfoKind::InfoKind& kind,
                                     const InfoKind::IntList& info) {
    if (info.size() < kLong) return scratch_ = kind.show(info);
    auto it = entries_.find(&info);
    // The key is only the list's address, where another list may live by now, so kind and contents
    // are compared before the text is reused.
    if (it != entries_.end() && it->second.kind == &kind && it->second.info == info)
        return it->second.text;
    // A full table is emptied at once instead of choosing an entry to drop. Replacing the text
    // under a known address adds no entry and needs no room.
    if (it == entries_.end() && entries_.size() >= kMaxEntries) entries_.clear();
    Entry& entry = entries_[&info];
    entry = {&kind, info, kind.show(info)};
    return entry.text;
}

// Sizes are valid only under the key they were measured with; another key drops them all, and they
// are measured again on demand.
void ItemTexts::useKey(const std::string& key) {
    if (key == key_) return;
    key_ = key;
    nodes.clear();
    edges.clear();
}

namespace {

// The entry measures again what the node's texts no longer match.
void refresh(ItemTexts::NodeTexts& entry, const Network::Node& node) {
    // Name and info are checked apart, so a changed info leaves the name's size in place, and a
    // node that only moved keeps both.
    if (entry.name != node.nodeName) {
        entry.name = node.nodeName;
        entry.nameSize.reset();
    }
    if (entry.info != node.nodeInfo) {
        entry.info = node.nodeInfo;
        entry.infoSize.reset();
    }
}

// The label's size is not reset here, since the label is made from the edge's number and not from
// its contents.
void refresh(ItemTexts::EdgeTexts& entry, const Network::Edge& edge) {
    if (entry.info != edge.edgeInfo) {
        entry.info = edge.edgeInfo;
        entry.infoSize.reset();
    }
}

}  // namespace

// Without kept texts the object's own local_ takes their place, and the sizes last no longer than
// the object.
CanvasItems::CanvasItems(Settings settings, ItemTexts* keptTexts, bool allNodes)
    : s_(std::move(settings)), kept_(keptTexts ? keptTexts : &local_), allNodes_(allNodes) {
    CommonIO::Size ppi = CommonIO::effectivePPI(s_.ppi);
    kx_ = ppi.w / 2.54;
    ky_ = ppi.h / 2.54;
    // The conversions clamp extreme coordinates; below the limit they are plain products.
    auto plainAt = [&](double px) {
        auto close = [&](int converted) { return std::abs(std::abs(converted) - px) <= 1.0; };
        return close(CommonIO::logicalToScreenX(s_.ppi, px / kx_)) &&
               close(CommonIO::logicalToScreenX(s_.ppi, -px / kx_)) &&
               close(CommonIO::logicalToScreenY(s_.ppi, px / ky_)) &&
               close(CommonIO::logicalToScreenY(s_.ppi, -px / ky_));
    };
    // Halves the limit until both axes and both signs convert to within one pixel. If conversions
    // were clamped at 3e7, then 1e8 and 5e7 would fail and 2.5e7 would be taken.
    for (limit_ = 1e8; limit_ > 1.0 && !plainAt(limit_);) limit_ /= 2;
    // In this mode slots_ stays empty: find looks nodes up one by one, and nodeReach, which
    // indexes slots_, must not be used.
    if (!allNodes_) return;
    auto records = s_.net.nodes();
    slots_.reserve(records.size());
    const std::string* lastName = nullptr;
    const Palette::SymbolDescription* lastSymbol = nullptr;
    for (auto it = records.begin(); it != records.end(); ++it) {
        const Network::Node& node = it.record();
        // Neighbouring nodes often share a shape, so the palette is searched only when the name
        // differs from the previous node's.
        if (!lastName || node.nodeShape != *lastName) {
            lastName = &node.nodeShape;
            lastSymbol = s_.palette.find(node.nodeShape);
        }
        slots_.push_back({it.number(), &node, lastSymbol});
    }
    // A direct table pays off only while the numbers are not too sparse: 100 nodes get one up to
    // number 1224. Gaps hold -1. Otherwise dense_ stays empty and find searches slots_ by
    // bisection.
    if (!slots_.empty() && slots_.front().number >= 0 &&
        static_cast<std::size_t>(slots_.back().number) <= 2 * slots_.size() + 1024) {
        dense_.assign(static_cast<std::size_t>(slots_.back().number) + 1, -1);
        for (std::size_t i = 0; i < slots_.size(); ++i)
            dense_[static_cast<std::size_t>(slots_[i].number)] = static_cast<int>(i);
    }
    if (!s_.nodeLabels && !s_.nodeInfos) return;
    // The kept texts follow the net: an entry stays while its texts are the node's. While the
    // numbers are those kept, in place; from the first other number on, into a new list.
    auto& kept = kept_->nodes;
    std::size_t i = 0;
    for (; i < slots_.size() && i < kept.size() && kept[i].number == slots_[i].number; ++i)
        refresh(kept[i], *slots_[i].node);
    // Every node matched in place; entries beyond the last node belong to nodes no longer there
    // and are cut off.
    if (i == slots_.size()) {
        kept.resize(i);
        return;
    }
    // Merges two ascending lists. With 1, 2, 3, 5 kept and nodes 1, 2, 4, 5, the first two move
    // over as they are, 3 is passed by, 4 starts without sizes, and 5 brings its own along.
    std::vector<ItemTexts::NodeTexts> texts;
    texts.reserve(slots_.size());
    std::move(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
              std::back_inserter(texts));
    auto old = kept.begin() + static_cast<std::ptrdiff_t>(i);
    for (; i < slots_.size(); ++i) {
        const NodeSlot& slot = slots_[i];
        while (old != kept.end() && old->number < slot.number) ++old;
        ItemTexts::NodeTexts entry;
        if (old != kept.end() && old->number == slot.number) entry = std::move(*old);
        entry.number = slot.number;
        refresh(entry, *slot.node);
        texts.push_back(std::move(entry));
    }
    // From here on kept_->nodes runs parallel to slots_, which nodeReach relies on when it uses
    // one index for both.
    kept = std::move(texts);
}

// Null means that the net has no such node. A slot that is found may still have a null symbol,
// when the palette lacks the node's shape.
const CanvasItems::NodeSlot* CanvasItems::find(int node) const {
    if (!allNodes_) {
        auto [it, added] = looked_.try_emplace(node);
        // A missing node is remembered too, with a null record, so asking again costs no second
        // look-up in the net.
        if (added) {
            const Network::Node* record = s_.net.lookupNode(node);
            it->second = {node, record, record ? s_.palette.find(record->nodeShape) : nullptr};
        }
        return it->second.node ? &it->second : nullptr;
    }
    if (!dense_.empty()) {
        if (node < 0 || static_cast<std::size_t>(node) >= dense_.size()) return nullptr;
        int i = dense_[static_cast<std::size_t>(node)];
        return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
    }
    // Bisection needs slots_ in ascending number, the order in which the net lists its nodes.
    auto it = std::lower_bound(slots_.begin(), slots_.end(), node,
                               [](const NodeSlot& s, int n) { return s.number < n; });
    return it != slots_.end() && it->number == node ? &*it : nullptr;
}

DoublePoint CanvasItems::portCentre(int node, const std::string& port) const {
    const NodeSlot* slot = find(node);
    // The net's own look-up says what is missing, in its own words.
    if (!slot) Network::getPort(s_.palette, s_.net, {node, port});
    if (slot && slot->symbol)
        for (const Ports::Port& p : slot->symbol->ports)
            if (p.name == port) return Math::translate(slot->node->nodePosition, p.offset);
    throw Common::RuntimeError("Inexistent port");
}

// The principal port is the first in the symbol's list. Unlike portCentre, an unknown node or
// symbol answers false here and does not throw.
bool CanvasItems::isPrincipal(int node, const std::string& port) const {
    const NodeSlot* slot = find(node);
    return slot && slot->symbol && !slot->symbol->ports.empty() &&
           slot->symbol->ports.front().name == port;
}

// The pixels of the rectangle between the corners (centimetres), widened by by. Where a corner
// lies beyond the range in which conversions are plain products, a clamp may have moved what
// is drawn there: then anything may be reached.
PixelReach CanvasItems::pixels(double x0, double y0, double x1, double y1, long long by) const {
    // The corners must come in order, since the first is rounded down and the second up. At 40
    // pixels per centimetre, x from 1.01 to 2.01 is 40.4 to 80.4, so 40 to 81, and with by = 3 the
    // reach is 36 to 85.
    double a = x0 * kx_, b = x1 * kx_, c = y0 * ky_, d = y1 * ky_;
    // Written as a negated "all below" so that a NaN, which fails every comparison, also ends in
    // kEverything and never reaches the casts to integer.
    if (!(std::abs(a) < limit_ && std::abs(b) < limit_ && std::abs(c) < limit_ &&
          std::abs(d) < limit_))
        return kEverything;
    // A conversion truncates: one pixel either way.
    by += 1;
    return {static_cast<long long>(std::floor(a)) - by, static_cast<long long>(std::floor(c)) - by,
            static_cast<long long>(std::ceil(b)) + by, static_cast<long long>(std::ceil(d)) + by};
}

PixelReach CanvasItems::textReach(double left, double right, double top, double bottom,
                                  const CommonIO::Size& size) const {
    // Only a block without width and height is dropped; blank lines that have a height still
    // count.
    if (size.w <= 0 && size.h <= 0) return {};
    return pixels(left, top, right, bottom, kSlack + std::max(s_.basePen, 0) + kAntialias + size.h);
}

// Lines are stacked: 30 by 12 over 50 by 12 gives 50 by 24.
CommonIO::Size CanvasItems::blockSize(const std::string& text) const {
    CommonIO::Size block;
    for (const std::string& line : textLines(text)) {
        CommonIO::Size e = s_.measure(line);
        block.w = std::max(block.w, e.w);
        block.h += e.h;
    }
    return block;
}

// The reach of the symbol drawn at the origin, worked out once per symbol and shifted by
// nodeReachWith for each node. The cache goes by address, so the symbols must stay where they are
// while this object is in use; lastSymbol_ spares even the look-up in a run of equal symbols.
PixelReach CanvasItems::symbolReach(const Palette::SymbolDescription& symbol) {
    if (&symbol == lastSymbol_) return lastReach_;
    auto [it, added] = symbols_.try_emplace(&symbol);
    lastSymbol_ = &symbol;
    if (!added) return lastReach_ = it->second;
    PixelReach r;
    for (const auto& step : Shape::drawSteps(s_.ppi, Math::origin, symbol.shape, {}, s_.measure))
        r = unite(r, stepReach(step, s_.measure, s_.basePen));
    for (const auto& step : Ports::portSteps(s_.ppi, Math::origin, symbol.ports, {}))
        r = unite(r, stepReach(step, s_.measure, s_.basePen));
    return lastReach_ = it->second = r;
}

// Takes an index into slots_, not a node number. With neither labels nor infos shown, the
// constructor has not aligned the kept texts, so none are passed.
PixelReach CanvasItems::nodeReach(std::size_t slot) {
    return nodeReachWith(slots_[slot],
                         s_.nodeLabels || s_.nodeInfos ? &kept_->nodes[slot] : nullptr);
}

// Measures the node's texts anew and leaves the kept ones alone, so it also suits a slot from find
// when not all nodes were loaded.
PixelReach CanvasItems::freshNodeReach(const NodeSlot& slot) {
    return nodeReachWith(slot, nullptr);
}

// The slot's symbol must not be null; callers check that beforehand.
PixelReach CanvasItems::nodeReachWith(const NodeSlot& s, ItemTexts::NodeTexts* kept) {
    const Network::Node& node = *s.node;
    const DoublePoint& p = node.nodePosition;
    const double kx = kx_, ky = ky_;
    PixelReach reach;
    PixelReach shape = symbolReach(*s.symbol);
    if (shape.right >= shape.left) {
        // The symbol's pixels go back to centimetres, are added to the position and are converted
        // again, so rounding happens twice; kSlack covers both.
        double x0 = p.x + shape.left / kx, x1 = p.x + shape.right / kx;
        double y0 = p.y + shape.top / ky, y1 = p.y + shape.bottom / ky;
        reach = pixels(x0, y0, x1, y1, kSlack);
    }
    const double r = Constants::kNODE_RADIUS;
    auto block = [&](const CommonIO::Size& size, bool below) {
        double w = size.w / kx, h = size.h / ky;
        // A block is centred on the node and lies just outside its radius. Since y grows
        // downwards, the upper one starts a full block height higher.
        double top = below ? p.y + r : p.y - r - h;
        reach = unite(reach, textReach(p.x - w / 2, p.x + w / 2, top, top + h, size));
    };
    if (s_.nodeLabels || s_.nodeInfos) {
        ItemTexts::NodeTexts fresh;
        ItemTexts::NodeTexts& texts = kept ? *kept : fresh;
        // Name and info take opposite sides of the node, so one flag places both.
        bool above = node.nodeNameAbove;
        if (s_.nodeLabels) {
            // Measured on first need and left in the entry, so a kept entry spares the next pass
            // the measuring.
            if (!texts.nameSize) texts.nameSize = blockSize(node.nodeName);
            block(*texts.nameSize, !above);
        }
        if (s_.nodeInfos) {
            if (!texts.infoSize) texts.infoSize = blockSize(s_.nodeKind.show(node.nodeInfo));
            block(*texts.infoSize, above);
        }
    }
    // The node's place in the mapping, counted from 1, is drawn as its text: with mapping 7, 3
    // node 3 shows "2". These steps are made at the node's real position and need no shift.
    auto mapped = std::find(s_.mapping.begin(), s_.mapping.end(), s.number);
    if (mapped != s_.mapping.end()) {
        std::string k = std::to_string(mapped - s_.mapping.begin() + 1);
        Justify j{Horizontal::CentreJ, node.nodeNameAbove ? Vertical::BottomJ : Vertical::TopJ};
        for (const auto& step : annotationSteps(s_.ppi, s_.measure, 0.15, true, k, p, j, {}))
            reach = unite(reach, widen(stepReach(step, s_.measure, s_.basePen), kSlack));
    }
    return reach;
}

PixelReach CanvasItems::edgeLineReach(const DoublePoint& from, const std::vector<DoublePoint>& vias,
                                      const DoublePoint& to) const {
    // One box around both ends and the vias: a diagonal gets its whole square, which is more than
    // it paints but never less.
    double x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
    double y0 = std::min(from.y, to.y), y1 = std::max(from.y, to.y);
    for (const DoublePoint& v : vias) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // The line stops at the ports' rims; an arrowhead's tip lies up to the rim and one arrow
    // length beyond an end point, its arms one more arrow length away.
    const double d = Constants::kPortRadius + 2 * Constants::kARROW_SIZE;
    return pixels(x0 - d, y0 - d, x1 + d, y1 + d, kSlack + std::max(s_.basePen, 0) + kAntialias);
}

// Like the node texts: in place while the numbers are those kept, else into a new list.
ItemTexts::EdgeTexts& CanvasItems::carryEdge(int number, const Network::Edge& edge) {
    // Must be called once per edge in ascending number, as both cursors only move forward. The
    // reference holds only until the next call, which may make the list grow.
    auto& kept = kept_->edges;
    carried_ = true;
    if (!diverged_) {
        if (metEdges_ < kept.size() && kept[metEdges_].number == number) {
            refresh(kept[metEdges_], edge);
            return kept[metEdges_++];
        }
        // The first number that differs ends the walk in place. With 1, 2, 4 kept and edges 1, 3,
        // 4 met, 1 moves to the new list, 2 is passed by, 3 starts empty and 4 keeps its sizes.
        diverged_ = true;
        oldEdge_ = metEdges_;
        edgeTexts_.reserve(kept.size() + 16);
        std::move(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(metEdges_),
                  std::back_inserter(edgeTexts_));
    }
    while (oldEdge_ < kept.size() && kept[oldEdge_].number < number) ++oldEdge_;
    ItemTexts::EdgeTexts entry;
    if (oldEdge_ < kept.size() && kept[oldEdge_].number == number)
        entry = std::move(kept[oldEdge_]);
    entry.number = number;
    refresh(entry, edge);
    edgeTexts_.push_back(std::move(entry));
    return edgeTexts_.back();
}

// Each call advances the walk through the kept texts; endEdges must follow the last edge.
PixelReach CanvasItems::edgeTextsReach(int number, const Network::Edge& edge,
                                       const DoublePoint& from, const DoublePoint& to) {
    if (!s_.edgeLabels && !s_.edgeInfos) return {};
    return edgeTextsReachWith(number, edge, from, to, &carryEdge(number, edge));
}

// Takes no part in that walk, so it can be asked for a single edge in any order.
PixelReach CanvasItems::freshEdgeTextsReach(int number, const Network::Edge& edge,
                                            const DoublePoint& from, const DoublePoint& to) {
    if (!s_.edgeLabels && !s_.edgeInfos) return {};
    ItemTexts::EdgeTexts fresh;
    return edgeTextsReachWith(number, edge, from, to, &fresh);
}

PixelReach CanvasItems::edgeTextsReachWith(int number, const Network::Edge& edge,
                                           const DoublePoint& from, const DoublePoint& to,
                                           ItemTexts::EdgeTexts* kept) {
    // The texts' anchor lies within the port centres' and vias' box, widened by a port's radius.
    double x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
    double y0 = std::min(from.y, to.y), y1 = std::max(from.y, to.y);
    for (const DoublePoint& v : edge.edgeVia) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    const double d = Constants::kPortRadius;
    x0 -= d, y0 -= d, x1 += d, y1 += d;
    const double kx = kx_, ky = ky_;
    PixelReach reach;
    if (s_.edgeLabels) {
        if (!kept->labelSize) kept->labelSize = blockSize(Common::int2name(number));
        double w = kept->labelSize->w / kx, h = kept->labelSize->h / ky;
        // The label is centred on an anchor shifted by 0.2 to the right and starts 0.1 below it.
        // The anchor may be anywhere in the box, so the box grows by half the text's width on each
        // side.
        reach = unite(reach, textReach(x0 + 0.2 - w / 2, x1 + 0.2 + w / 2, y0 + 0.1, y1 + 0.1 + h,
                                       *kept->labelSize));
    }
    if (s_.edgeInfos) {
        if (!kept->infoSize) kept->infoSize = blockSize(s_.edgeKind.show(edge.edgeInfo));
        double w = kept->infoSize->w / kx, h = kept->infoSize->h / ky;
        // The info stands above its anchor, so the box grows upwards by the text's height.
        reach = unite(reach, textReach(x0 - w / 2, x1 + w / 2, y0 - h, y1, *kept->infoSize));
    }
    return reach;
}

void CanvasItems::endEdges() {
    // A walk that met no edge leaves the kept texts as they are. Otherwise entries of edges not
    // met are dropped, by taking the new list or by cutting the tail.
    if (carried_) {
        if (diverged_)
            kept_->edges = std::move(edgeTexts_);
        else
            kept_->edges.resize(metEdges_);
    }
    edgeTexts_.clear();
    diverged_ = carried_ = false;
    metEdges_ = oldEdge_ = 0;
}

void ReachGrid::build(const std::vector<PixelReach>& reaches) {
    constexpr long long kMaxCells = 1 << 18, kMaxSpan = 64;
    starts_.clear();
    items_.clear();
    wide_.clear();
    long long left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (const PixelReach& r : reaches) {
        // Empty and practically unbounded reaches do not shape the grid; a single kEverything
        // would stretch it beyond use.
        if (r.right < r.left || r.left <= -kFar / 2 || r.right >= kFar / 2 || r.top <= -kFar / 2 ||
            r.bottom >= kFar / 2)
            continue;
        left = std::min(left, r.left), top = std::min(top, r.top);
        right = std::max(right, r.right), bottom = std::max(bottom, r.bottom);
    }
    // Cells start at 256 pixels and double until at most 262144 remain. An extent of 300000 each
    // way needs 1172, then 586, then 293 cells a side, so the cell ends up at 1024.
    cell_ = 256;
    if (right < left) {
        cols_ = rows_ = 0;
    } else {
        while (((right - left) / cell_ + 1) * ((bottom - top) / cell_ + 1) > kMaxCells) cell_ *= 2;
        cols_ = (right - left) / cell_ + 1;
        rows_ = (bottom - top) / cell_ + 1;
    }
    left_ = left, top_ = top;
    auto cells = [&](const PixelReach& r, auto&& each) {
        long long c0 = (r.left - left_) / cell_, c1 = (r.right - left_) / cell_;
        long long r0 = (r.top - top_) / cell_, r1 = (r.bottom - top_) / cell_;
        for (long long y = r0; y <= r1; ++y)
            for (long long x = c0; x <= c1; ++x) each(y * cols_ + x);
    };
    // A reach outside the grid's bounds, or 64 cells or more long, is not entered cell by cell; it
    // goes to wide_, which each query checks in full.
    auto placed = [&](const PixelReach& r) {
        return r.right >= r.left && r.left >= left_ && r.right <= right && r.top >= top_ &&
               r.bottom <= bottom && (r.right - r.left) / cell_ < kMaxSpan &&
               (r.bottom - r.top) / cell_ < kMaxSpan;
    };
    // Counts are stored one place late so that their running sum gives each cell's start: cells
    // holding 2, 0 and 1 items give 0, 2, 0, 1 and then 0, 2, 2, 3.
    std::vector<int> counts(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
    for (std::size_t i = 0; i < reaches.size(); ++i) {
        if (!placed(reaches[i])) {
            if (reaches[i].right >= reaches[i].left) wide_.push_back(static_cast<int>(i));
            continue;
        }
        cells(reaches[i], [&](long long c) { ++counts[static_cast<std::size_t>(c) + 1]; });
    }
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    // Copied before the second pass, which uses counts as write positions and moves them on.
    starts_ = counts;
    items_.resize(static_cast<std::size_t>(counts.back()));
    for (std::size_t i = 0; i < reaches.size(); ++i)
        if (placed(reaches[i]))
            cells(reaches[i], [&](long long c) {
                items_[static_cast<std::size_t>(counts[static_cast<std::size_t>(c)]++)] =
                    static_cast<int>(i);
            });
}

// The reaches must be those given to build, in the same order. The result is in ascending index,
// without repeats.
std::vector<int> ReachGrid::meeting(const PixelReach& area,
                                    const std::vector<PixelReach>& reaches) const {
    std::vector<int> found;
    for (int i : wide_)
        if (meets(reaches[static_cast<std::size_t>(i)], area)) found.push_back(i);
    if (cols_ > 0 && area.right >= area.left) {
        long long c0 = std::max(0LL, (area.left - left_) / cell_);
        long long c1 = std::min(cols_ - 1, (area.right - left_) / cell_);
        long long r0 = std::max(0LL, (area.top - top_) / cell_);
        long long r1 = std::min(rows_ - 1, (area.bottom - top_) / cell_);
        // Division truncates towards zero, so an area ending 100 pixels left of the grid would
        // seem to touch column 0; this test excludes it. An area past the far side gives an empty
        // range by itself.
        if (area.right >= left_ && area.bottom >= top_)
            for (long long y = r0; y <= r1; ++y)
                for (long long x = c0; x <= c1; ++x) {
                    auto c = static_cast<std::size_t>(y * cols_ + x);
                    for (int k = starts_[c]; k < starts_[c + 1]; ++k) {
                        int i = items_[static_cast<std::size_t>(k)];
                        // Sharing a cell does not mean overlapping, so the rectangles themselves
                        // are compared.
                        if (meets(reaches[static_cast<std::size_t>(i)], area)) found.push_back(i);
                    }
                }
    }
    // A reach that spans several cells is found once in each; sorting brings the copies together
    // for unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace NetworkView
