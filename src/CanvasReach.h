// Which items of a canvas can change a pixel of the visible area, found without drawing them: the
// pixels that a draw step, a node or an edge can reach, from positions, symbols and the extents
// of texts. The extents of the items' texts are kept by the canvas from one paint to the next
// (ItemTexts) and checked against the texts they were measured for.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CommonIO.h"
#include "DisplayOptions.h"
#include "InfoKind.h"
#include "Math.h"
#include "Network.h"
#include "Palette.h"
#include "Shape.h"

namespace NetworkView {

// A rectangle of pixels by its edges, wide enough for coordinates that a conversion clamped.
struct PixelReach {
    long long left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool operator==(const PixelReach&) const = default;
};
PixelReach reachOf(const Shape::PixelRect& r);
bool meets(const PixelReach& a, const PixelReach& b);
PixelReach unite(const PixelReach& a, const PixelReach& b);
PixelReach widen(const PixelReach& r, long long by);

// The pixels that the step can change: its primitive's bounds, widened by its pen (basePen when
// the step sets none), by room for antialiased edges and, for a text, by one line height for
// glyphs that reach past the text's extent.
PixelReach stepReach(const Shape::DrawStep& step, const Shape::MeasureText& measure, int basePen);

// The extents of the texts of every node and edge, measured in one font at one resolution and
// kept between paints. An entry holds the texts it was measured for, so an edit that changes
// them measures again. O(n + e) per paint to bring up to date.
class ItemTexts {
  public:
    // A text block's size in pixels: its widest line and the sum of its lines' heights.
    struct NodeTexts {
        int number = 0;
        std::string name;
        Network::NodeInfo info;
        std::optional<CommonIO::Size> nameSize, infoSize;
    };
    struct EdgeTexts {
        int number = 0;
        Network::EdgeInfo info;
        std::optional<CommonIO::Size> labelSize, infoSize;
    };
    // Forgets everything when the key (font, scale, resolution, info kinds) is another one.
    void useKey(const std::string& key);
    const std::string& key() const { return key_; }

    std::vector<NodeTexts> nodes;  // ascending numbers
    std::vector<EdgeTexts> edges;  // ascending numbers

  private:
    std::string key_;
};

// The printed infos of items, kept between paints: a long list of integers costs far more to
// print than the few characters shown of it. An entry holds the list it was printed from, so a
// record that changed, or another at the same place, is printed again.
class ShownInfos {
  public:
    // The info as the kind shows it; valid until the next call.
    const std::string& shown(const InfoKind::InfoKind& kind, const InfoKind::IntList& info);

  private:
    static constexpr std::size_t kLong = 32, kMaxEntries = 20000;
    struct Entry {
        const InfoKind::InfoKind* kind;
        InfoKind::IntList info;
        std::string text;
    };
    std::unordered_map<const InfoKind::IntList*, Entry> entries_;
    std::string scratch_;
};

// One paint's view of the items of a net: the nodes in ascending order with their symbols, the
// ports of edge ends, and the pixels that each node and edge can reach, with the text extents
// from the kept ItemTexts (brought up to date for this net) or measured anew.
class CanvasItems {
  public:
    struct NodeSlot {
        int number;
        const Network::Node* node;
        const Palette::SymbolDescription* symbol;  // null when the palette lacks it
    };
    struct Settings {
        CommonIO::Size ppi;
        const Network::Network& net;
        const Palette::Palette& palette;
        const InfoKind::InfoKind& nodeKind;
        const InfoKind::InfoKind& edgeKind;
        bool nodeLabels, nodeInfos, edgeLabels, edgeInfos;
        std::vector<int> mapping;  // a few numbers: held, not referred to
        Shape::MeasureText measure;
        int basePen;
    };
    // O(n) for the n nodes; kept is brought up to date with the net when given. With allNodes
    // false, O(1): the nodes are looked up as they are asked for, nodes() stays empty and only
    // the reaches measured afresh can be asked for.
    CanvasItems(Settings settings, ItemTexts* kept, bool allNodes = true);

    const std::vector<NodeSlot>& nodes() const { return slots_; }
    // The node's slot, null when the net lacks it. O(1) for densely numbered nets, else O(log n).
    const NodeSlot* find(int node) const;

    // The centre of the port at the edge end and whether it is its symbol's first port; raises
    // what Network::getPort raises for a missing node, and "Inexistent port".
    Math::DoublePoint portCentre(int node, const std::string& port) const;
    bool isPrincipal(int node, const std::string& port) const;

    // The pixels that the slot's node drawn without options can reach, texts included; its
    // symbol must be in the palette.
    PixelReach nodeReach(std::size_t slot);
    // The same for any node's slot, its texts measured afresh (through the measure's own cache).
    PixelReach freshNodeReach(const NodeSlot& slot);
    // The pixels that an edge from port centre F through its vias to port centre T, drawn
    // without options, can reach without its texts.
    PixelReach edgeLineReach(const Math::DoublePoint& from,
                             const std::vector<Math::DoublePoint>& vias,
                             const Math::DoublePoint& to) const;
    // The pixels that the texts of an edge can reach; none while no edge texts are shown.
    // Called for every edge in ascending number, so the kept extents follow the net; endEdges
    // keeps them.
    PixelReach edgeTextsReach(int number, const Network::Edge& edge, const Math::DoublePoint& from,
                              const Math::DoublePoint& to);
    void endEdges();
    // The same for one edge in any order, its texts measured afresh.
    PixelReach freshEdgeTextsReach(int number, const Network::Edge& edge,
                                   const Math::DoublePoint& from, const Math::DoublePoint& to);

  private:
    PixelReach nodeReachWith(const NodeSlot& slot, ItemTexts::NodeTexts* texts);
    PixelReach edgeTextsReachWith(int number, const Network::Edge& edge,
                                  const Math::DoublePoint& from, const Math::DoublePoint& to,
                                  ItemTexts::EdgeTexts* texts);
    PixelReach symbolReach(const Palette::SymbolDescription& symbol);
    PixelReach textReach(double left, double right, double top, double bottom,
                         const CommonIO::Size& size) const;
    CommonIO::Size blockSize(const std::string& text) const;
    ItemTexts::EdgeTexts& carryEdge(int number, const Network::Edge& edge);
    PixelReach pixels(double x0, double y0, double x1, double y1, long long by) const;

    Settings s_;
    ItemTexts* kept_;
    ItemTexts local_;
    std::vector<NodeSlot> slots_;
    std::vector<int> dense_;  // slot by number, when the numbers are dense
    bool allNodes_ = true;
    mutable std::unordered_map<int, NodeSlot> looked_;  // without all nodes: those asked for
    double kx_ = 1.0, ky_ = 1.0;                        // pixels per centimetre
    double limit_ = 0.0;  // pixels below which conversions are plain products
    std::unordered_map<const Palette::SymbolDescription*, PixelReach> symbols_;
    const Palette::SymbolDescription* lastSymbol_ = nullptr;
    PixelReach lastReach_;
    // The edges met so far; once their numbers left the kept ones, the new list and the next
    // kept entry to look at.
    std::size_t metEdges_ = 0;
    bool carried_ = false, diverged_ = false;
    std::vector<ItemTexts::EdgeTexts> edgeTexts_;
    std::size_t oldEdge_ = 0;
};

// Reaches by the cells of a grid, to find those that can meet an area without looking at all.
class ReachGrid {
  public:
    // O(k) for k reaches; the cells fit their extent.
    void build(const std::vector<PixelReach>& reaches);
    // The positions in the built list of the reaches that meet the area, ascending. O(m log m)
    // for the m reaches in the cells the area touches.
    std::vector<int> meeting(const PixelReach& area, const std::vector<PixelReach>& reaches) const;
    // The reach at that position changed (or came after the build): it is looked at always.
    void lookAlways(int position) { wide_.push_back(position); }
    std::size_t lookedAlways() const { return wide_.size(); }

  private:
    long long left_ = 0, top_ = 0, cell_ = 1;
    long long cols_ = 0, rows_ = 0;
    std::vector<int> starts_;  // of each cell's run in items_, one more than cells
    std::vector<int> items_;
    std::vector<int> wide_;  // reaches of too many cells, looked at always
};

// What the last whole look at a net found: the reach of every node and edge with what drawing
// it needs, kept with the net, palette and settings it holds for. A repaint of the same net
// (equal in O(1) while it shares its maps) then draws what it can see in O(visible items); a
// repaint of a net made from it by a few edits first mends the entries of what changed.
// Entries after the first baseNodes (baseEdges) came with such edits, in any order; an item
// that went keeps its entry, with a null record and empty reaches.
struct ItemIndex {
    struct Settings {
        Palette::Palette palette;
        std::vector<DisplayOptions::What> shown;
        std::vector<int> mapping;
        int basePen = 1;
        bool paths = false;
        bool operator==(const Settings&) const = default;
    };
    struct Edge {
        int number;
        const Network::Edge* edge;
        Math::DoublePoint from, to;  // the port centres
    };
    bool valid = false;
    Network::Network net;                // the net the entries hold for
    std::vector<Network::Network> held;  // earlier nets whose records entries still point at
    std::size_t baseNodes = 0, baseEdges = 0;
    std::unordered_map<int, std::size_t> laterNodes, laterEdges;  // entries by number
    Settings settings;
    std::vector<CanvasItems::NodeSlot> nodes;
    std::vector<PixelReach> nodeReaches;  // by nodes
    std::vector<Edge> edges;
    // By edges: the line's reach, the reach that tells whether the line is drawn (its path's on
    // a target with paths), the texts' reach, and where any of them can be seen.
    std::vector<PixelReach> lineReaches, lineTests, textReaches, edgeReaches;
    bool gridsBuilt = false;
    ReachGrid nodeGrid, edgeGrid;
};

}  // namespace NetworkView
