// Which items a paint can leave out, by the pixels they can reach: every step an item draws lies
// within the item's reach, the grid finds exactly the reaches that meet an area, and the kept text
// extents follow edits.
#include <gtest/gtest.h>

#include <random>

#include "CanvasReach.h"
#include "Common.h"
#include "Constants.h"
#include "NetworkView.h"

namespace {

using Math::DoublePoint;
using NetworkView::PixelReach;
using Net = Network::Network;
using What = DisplayOptions::What;

const CommonIO::Size k96{96, 96};

// Makes extents independent of fonts: 7 wide for each byte and always 14 high. A text of 5 bytes
// measures 35 by 14.
CommonIO::Size fakeExtent(const std::string& text) {
    return {7 * static_cast<int>(text.size()), 14};
}

// Keeps every step with the node or edge it belongs to, as paintCanvas draws them.
struct Recorder : NetworkView::Target {
    // Grows over all draw calls. The tests use a fresh recorder for each node or edge, so the
    // steps in it belong to that item alone.
    std::vector<Shape::DrawStep> steps;
    void draw(const std::vector<Shape::DrawStep>& more) override {
        steps.insert(steps.end(), more.begin(), more.end());
    }
    CommonIO::Size measure(const std::string& text) override { return fakeExtent(text); }
};

// The symbols are chosen to reach beyond a plain outline: a text wider than its ellipse may be, a
// thick stroke on a large circle, and ports away from the centre.
Palette::Palette palette() {
    using namespace Shape;
    ShapeStyle thick{5, Colors::RGB(0, 0, 0), Colors::RGB(0, 0, 255)};
    return Palette::Palette({{"t",
                              {Shape::Shape{TextInEllipse{defaultShapeStyle(), "a longer text"}},
                               {{"p", {0.0, -0.7}}, {"q", {0.9, 0.4}}},
                               {}}},
                             {"c", {Shape::Shape{Circle{thick, 1.3}}, {{"p", {0.0, -1.3}}}, {}}}});
}

// Covers the different forms of edge: one bent at a via point and carrying infos, one straight,
// and one that leads from node 3 back to itself. The nodes vary in name length, line count,
// fractional and negative positions, and infos.
Net sample() {
    Net net;
    net = net.withNode(1, Network::constructNode("one\ntwo lines", {2.0, 2.0}, true, "t", {1, 2}));
    net = net.withNode(
        2, Network::constructNode("a very long name indeed", {-3.5, 6.0}, false, "c", {}));
    net = net.withNode(3, Network::constructNode("x", {7.25, -1.0}, false, "t", {33333}));
    net = net.withEdge(1, Network::constructEdge(1, "p", 2, "p", {{0.0, -2.0}}, {4, 5, 6}));
    net = net.withEdge(2, Network::constructEdge(1, "q", 3, "p", {}, {}));
    net = net.withEdge(3, Network::constructEdge(3, "q", 3, "p", {{9.0, -3.0}}, {}));
    return net;
}

PixelReach unionOf(const std::vector<Shape::DrawStep>& steps) {
    // Starts from the default reach, which is empty and so adds nothing to the first union.
    PixelReach r;
    for (const auto& s : steps) r = NetworkView::unite(r, NetworkView::stepReach(s, fakeExtent, 1));
    return r;
}

bool within(const PixelReach& inner, const PixelReach& outer) {
    // A reach with right below left is empty and lies within anything. Otherwise all four sides
    // are compared, and touching the border counts as inside.
    return inner.right < inner.left || (outer.left <= inner.left && inner.right <= outer.right &&
                                        outer.top <= inner.top && inner.bottom <= outer.bottom);
}

}  // namespace

TEST(PixelReach, EveryStepOfAnItemLiesWithinItsReach) {
    const Net net = sample();
    const Palette::Palette symbols = palette();
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    const std::vector<int> mapping = {3, 1};
    // The middle resolution differs between the two axes, which would expose a mix-up of width and
    // height that equal values hide.
    for (const CommonIO::Size& ppi : {k96, CommonIO::Size{72, 144}, CommonIO::Size{300, 300}}) {
        NetworkView::CanvasItems items(
            {ppi, net, symbols, kind, kind, true, true, true, true, mapping, fakeExtent, 1},
            nullptr);
        // All four kinds of text are switched on for painting. The items above were likewise built
        // with all four flags true, and the two have to agree, or a drawn text could lie outside a
        // reach that never counted it.
        DisplayOptions::DP options{
            {What::NodeLabel, What::NodeInfo, What::EdgeLabel, What::EdgeInfo}};
        Document::Selection none = Document::NoSelection{};
        NetworkView::Scene scene{kind, kind, net, symbols, none, mapping, options};
        for (std::size_t i = 0; i < items.nodes().size(); ++i) {
            Recorder r;
            NetworkView::paintNode(ppi, scene, r, items.nodes()[i].number, {});
            EXPECT_TRUE(within(unionOf(r.steps), items.nodeReach(i)))
                << "node " << items.nodes()[i].number << " at " << ppi.w;
        }
        for (const auto& [number, edge] : net.edges()) {
            Recorder r;
            NetworkView::paintEdge(ppi, scene, r, number, edge, {});
            DoublePoint from = items.portCentre(edge.edgeFrom, edge.portFrom);
            DoublePoint to = items.portCentre(edge.edgeTo, edge.portTo);
            // An edge's line and its texts have separate reaches, but painting draws both into one
            // recorder, so the union is the fair comparison.
            PixelReach reach = NetworkView::unite(items.edgeLineReach(from, edge.edgeVia, to),
                                                  items.edgeTextsReach(number, edge, from, to));
            EXPECT_TRUE(within(unionOf(r.steps), reach)) << "edge " << number << " at " << ppi.w;
        }
        items.endEdges();
    }
}

TEST(PixelReach, EdgeEndsFailAsTheNetDoes) {
    // The edge is broken at both ends: node 1 has no port "nope", and there is no node 4.
    const Net net = sample().withEdge(9, Network::constructEdge(1, "nope", 4, "p", {}, {}));
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    const Palette::Palette symbols = palette();
    NetworkView::CanvasItems items(
        {k96, net, symbols, kind, kind, false, false, false, false, {}, fakeExtent, 1}, nullptr);
    EXPECT_THROW(items.portCentre(1, "nope"), Common::RuntimeError);
    // A missing node fails with the net's own message.
    std::string missing, own;
    try {
        items.portCentre(4, "p");
    } catch (const std::exception& e) {
        missing = e.what();
    }
    try {
        Network::getPort(symbols, net, {4, "p"});
    } catch (const std::exception& e) {
        own = e.what();
    }
    // If neither call threw, both strings would be empty and the comparison after this would pass
    // for nothing.
    EXPECT_FALSE(missing.empty());
    EXPECT_EQ(missing, own);
    // The first port in the symbol's list is the principal one: "p" comes before "q" in symbol
    // "t".
    EXPECT_TRUE(items.isPrincipal(1, "p"));
    EXPECT_FALSE(items.isPrincipal(1, "q"));
}

TEST(PixelReach, TheGridFindsExactlyTheReachesThatMeetAnArea) {
    // The fixed seed makes each run test the same rectangles.
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> at(-3000, 40000), size(0, 900);
    std::vector<PixelReach> reaches;
    for (int i = 0; i < 3000; ++i) {
        long long x = at(random), y = at(random);
        reaches.push_back({x, y, x + size(random), y + size(random)});
    }
    // Three special reaches follow the random ones, so their indices are 3000 to 3002.
    reaches.push_back({});                                // empty: never met
    reaches.push_back({-(1LL << 60), 0, 1LL << 60, 10});  // too wide for cells
    reaches.push_back({5, 5, 5 + 200000, 5 + 200000});    // many cells
    NetworkView::ReachGrid grid;
    grid.build(reaches);
    // The areas are one at the origin, one in the middle of the field, one far outside where
    // nothing lies, one hanging over the far edge, and an empty one.
    for (const PixelReach& area : std::vector<PixelReach>{{0, 0, 1199, 799},
                                                          {20000, 15000, 21200, 15800},
                                                          {-90000, -90000, -80000, -80000},
                                                          {39000, 39000, 60000, 60000},
                                                          {0, 0, -1, -1}}) {
        std::vector<int> expected;
        // Tests every reach directly and collects the indices in rising order. The grid has to
        // return the same list, so it must be sorted and name a reach once even if that reach
        // covers many cells.
        for (std::size_t i = 0; i < reaches.size(); ++i)
            if (NetworkView::meets(reaches[i], area)) expected.push_back(static_cast<int>(i));
        EXPECT_EQ(grid.meeting(area, reaches), expected);
    }
}

TEST(PixelReach, KeptTextExtentsFollowTheNet) {
    const InfoKind::InfoKind kind = InfoKind::intListKind();
    const Palette::Palette symbols = palette();
    int measured = 0;
    // The symbol's own text is measured at every paint (the canvas keeps that extent by text).
    auto counting = [&](const std::string& text) {
        // Leaves out the text of symbol "t", so the counter sees only the texts that belong to
        // nodes.
        if (text != "a longer text") ++measured;
        return fakeExtent(text);
    };
    // Outlives the items, which look builds anew for each net. It is the only thing that carries
    // extents from one look to the next.
    NetworkView::ItemTexts kept;
    auto look = [&](const Net& net) {
        NetworkView::CanvasItems items(
            {k96, net, symbols, kind, kind, true, true, false, false, {}, counting, 1}, &kept);
        std::vector<PixelReach> reaches;
        for (std::size_t i = 0; i < items.nodes().size(); ++i)
            reaches.push_back(items.nodeReach(i));
        return reaches;
    };
    Net net = sample();
    auto first = look(net);
    // The count after the first look is the base line: the same net again must add nothing, and
    // the edit below is measured against it.
    int once = measured;
    EXPECT_EQ(look(net), first);
    EXPECT_EQ(measured, once) << "nothing measured again";
    // A new name, a new node in between and a removed one: only their texts are measured.
    Net edited = Network::setNodeName(1, "short", net)
                     .withNode(2, Network::constructNode("new", {1.0, 1.0}, true, "c", {}))
                     .withoutNode(3);
    auto after = look(edited);
    // Computes the same reaches without kept extents, as the reference. It uses fakeExtent
    // directly, so it does not disturb the counter.
    NetworkView::CanvasItems fresh(
        {k96, edited, symbols, kind, kind, true, true, false, false, {}, fakeExtent, 1}, nullptr);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], fresh.nodeReach(i));
    // The entry of the removed node 3 must go too, or the kept texts would grow with every
    // deletion.
    EXPECT_EQ(kept.nodes.size(), 2u);
    // Two nodes changed, each with at most a name and an info to measure, hence no more than 2 * 2
    // = 4.
    EXPECT_LE(measured - once, 4);
}
