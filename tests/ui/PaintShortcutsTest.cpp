// A paint that leaves out what cannot be seen and keeps what it measured and laid out gives the
// same pixels as drawing every item afresh: for a table of nets, scroll positions, user scales,
// labels and selections; after edits with a kept cache; and the texts shown through kept layouts
// are the toolkit's own.
#include <wx/dcmemory.h>

#include "ColorsUI.h"
#include "CommonIOUI.h"
#include "NetworkViewUI.h"
#include "ShapeUI.h"
#include "UiHarness.h"

namespace {

using Math::DoublePoint;
using Net = Network::Network;
using What = DisplayOptions::What;

// Built once and returned by reference, so the paints share one kind and the reference stays valid
// for the whole run.
const InfoKind::InfoKind& kind() {
    static const InfoKind::InfoKind value = InfoKind::intListKind();
    return value;
}

// "e": a text in an ellipse with a principal port above and two below; "c": a thick circle with
// one port; "i": the interface agent's single square port; "box": a composite of a rectangle and
// a rounded one with lines.
Palette::Palette palette() {
    using namespace Shape;
    ShapeStyle thick{4, Colors::RGB(200, 0, 0), Colors::RGB(255, 255, 0)};
    // Lengths are offsets from the agent's centre with y growing downwards: the line runs from the
    // rectangle's lower left corner {-0.6, 0.4} to its upper right {0.6, -0.4}.
    Shape::Shape box{
        Composite{{Shape::Shape{Rectangle{defaultShapeStyle(), {-0.6, -0.4}, {0.6, 0.4}}},
                   Shape::Shape{RoundRec{thick, 3.0, {-0.3, -0.2}, {0.3, 0.2}}},
                   Shape::Shape{Lines{defaultShapeStyle(), {{-0.6, 0.4}, {0.6, -0.4}}}}}}};
    // The symbol and port names are a contract with gridNet, which writes the same names into
    // nodes and edges. Renaming a port here alone leaves edges without an end, and paintsWhole
    // then answers false.
    return Palette::Palette({{"e",
                              {Shape::Shape{TextInEllipse{defaultShapeStyle(), "plus"}},
                               {{"p", {0.0, -0.5}}, {"l", {-0.5, 0.4}}, {"r", {0.5, 0.4}}},
                               {}}},
                             {"c", {Shape::Shape{Circle{thick, 0.5}}, {{"p", {0.0, -0.5}}}, {}}},
                             {"i", {Shape::circle(), {{"interface", {0.0, 0.0}}}, {}}},
                             {"box", {box, {{"p", {0.6, 0.0}}, {"q", {-0.6, 0.0}}}, {}}}});
}

// A grid of agents 2.5 cm apart, each row a chain of edges (every third one through a control
// point), principal ports of vertical neighbours joined; names alternate above and below, some
// long and of two lines, some infos long. Spread wider than any picture, so that scrolling and
// scales show different parts.
Net gridNet(int rows, int cols) {
    // The node number modulo 5 picks the entry: 5 gives "e", 6 "c", 7 "box", 8 "e", 9 "i".
    const std::vector<std::string> symbols = {"e", "c", "box", "e", "i"};
    Net net = Network::setCanvasSize({cols * 2.5 + 2, rows * 2.5 + 2}, Net{});
    // Numbers run row by row from 1, and the tests name nodes by them. With 9 columns, row 1 and
    // column 1 (both from 0) give 1 * 9 + 1 + 1 = 11, placed at {3.5, 3.5}. Another numbering or
    // column count would make the fixed numbers in the tests mean other nodes.
    auto number = [&](int r, int c) { return r * cols + c + 1; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int n = number(r, c);
            // Divisibility by 7 is asked first, so 77, a multiple of both, gets the long name and
            // not the two lines.
            std::string name = n % 7 == 0
                                   ? "a rather long name that reaches far " + std::to_string(n)
                               : n % 11 == 0 ? "two\nlines " + std::to_string(n)
                                             : "N" + std::to_string(n);
            // Multiples of 5 are also the nodes that take the first symbol, so within the grid the
            // five-number infos sit on "e" nodes.
            Network::NodeInfo info =
                n % 5 == 0 ? Network::NodeInfo{1, 22, 333, 4444, 55555} : Network::NodeInfo{n};
            net = std::move(net).withNode(
                n, Network::constructNode(name, {1.0 + c * 2.5, 1.0 + r * 2.5}, n % 3 != 0,
                                          symbols[static_cast<std::size_t>(n) % symbols.size()],
                                          info));
        }
    // Looks the node up in net as it stands at the call and dereferences the result unchecked, so
    // nodes have to be added before the edges that ask for their ports.
    auto firstPort = [&](int n) -> std::string {
        const std::string& s = net.lookupNode(n)->nodeShape;
        return s == "i" ? "interface" : "p";
    };
    // Gives "e" and "box" a port other than the one firstPort names, so a chain enters and leaves
    // them at different places. "c" and "i" have a single port, where both edges of the chain
    // meet.
    auto secondPort = [&](int n) -> std::string {
        const std::string& s = net.lookupNode(n)->nodeShape;
        return s == "e" ? "r" : s == "box" ? "q" : firstPort(n);
    };
    // Edge numbers also start at 1 and fill a row before the next, one fewer per row than columns.
    // With 9 columns, edges 1 to 8 are row 0 and edge 9 joins nodes 10 and 11. The tests rely on
    // these numbers too.
    int e = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            int a = number(r, c), b = number(r, c + 1);
            std::vector<DoublePoint> via;
            // The point lies about halfway between the columns and 1.1 below the row, so the edge
            // leaves the straight line between its ends. Edge 3 in row 0 gets {7.2, 2.1}. Tests
            // that select a control point must name a multiple of 3.
            if (e % 3 == 0) via = {{1.0 + c * 2.5 + 1.2, 1.0 + r * 2.5 + 1.1}};
            // The ports are looked up in net while the arguments are evaluated; std::move is
            // merely a cast and takes nothing from net before withEdge itself runs.
            net = std::move(net).withEdge(
                e,
                Network::constructEdge(a, secondPort(a), b, firstPort(b), via,
                                       e % 4 == 0 ? Network::EdgeInfo{e, e} : Network::EdgeInfo{}));
            ++e;
        }
    // Rows are joined in pairs (0 with 1, 2 with 3) at every second column, so a node gets at most
    // one of these edges. The numbering goes on from the chains: 6 rows of 9 have 48 chain edges,
    // and 15 more here make 63.
    for (int r = 0; r + 1 < rows; r += 2)
        for (int c = 0; c < cols; c += 2) {
            net = std::move(net).withEdge(
                e, Network::constructEdge(number(r, c), firstPort(number(r, c)), number(r + 1, c),
                                          firstPort(number(r + 1, c)), {}, {}));
            ++e;
        }
    return net;
}

// Every node has its symbol and every edge end its port: the paint draws the whole net.
bool paintsWhole(const Net& net) {
    // Guards the comparisons: two paints that both stopped early could match without having shown
    // the net.
    const Palette::Palette symbols = palette();
    for (const auto& [number, node] : net.nodes())
        if (!symbols.find(node.nodeShape)) return false;
    // Both end nodes are tested before their ports, so getPort is not asked about a node the net
    // lacks.
    for (const auto& [number, edge] : net.edges())
        if (!net.lookupNode(edge.edgeFrom) || !net.lookupNode(edge.edgeTo) ||
            !Network::getPort(symbols, net, {edge.edgeFrom, edge.portFrom}) ||
            !Network::getPort(symbols, net, {edge.edgeTo, edge.portTo}))
            return false;
    return true;
}

// Scrolling is in device pixels and does not grow with the scale.
struct View {
    wxPoint scrolled;  // the device origin is minus this
    double scale;
};

// Holds the net by reference, so the net must outlive the Painting; the other members are copies.
struct Painting {
    const Net& net;
    Document::Selection selection = Document::NoSelection{};
    std::vector<int> mapping = {};
    std::vector<What> shown = {};
};

// Starts from a new picture and a newly built palette at each call, so the cache is all that can
// carry over from one paint to the next. With no cache given, the paint stands alone and serves as
// the reference.
wxImage paint(const Painting& p, const View& view, const NetworkView::PaintShortcuts& shortcuts,
              NetworkView::PaintCache* cache = nullptr, const wxSize& size = {300, 200}) {
    uitest::Picture picture(size.x, size.y);
    // With scroll 60 and scale 0.5, logical x 120 lands on pixel 0.5 * 120 - 60 = 0.
    picture.dc.SetDeviceOrigin(-view.scrolled.x, -view.scrolled.y);
    picture.dc.SetUserScale(view.scale, view.scale);
    DisplayOptions::DP options{p.shown};
    NetworkView::drawCanvas(kind(), kind(), p.net, palette(), p.selection, p.mapping, picture.dc,
                            options, cache, shortcuts);
    return picture.image();
}

// The first pixel where the pictures differ, or nothing.
std::optional<wxPoint> firstDifference(const wxImage& a, const wxImage& b) {
    // Sizes that differ give (-1, -1), which is no pixel and so reads apart from a real
    // difference. It also keeps the loops, bounded by a, from reading outside b.
    if (a.GetSize() != b.GetSize()) return wxPoint(-1, -1);
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return wxPoint(x, y);
    return std::nullopt;
}

// Counts pixels that are not pure white, so that a test can refuse two pictures that agree because
// both are blank.
int inked(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                image.GetBlue(x, y) != 255)
                ++count;
    return count;
}

std::string describe(const wxPoint& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// A negative scroll leaves a margin left of and above the origin. The scales change how much fits:
// 300 pixels span about 2300 logical units at 0.13 and about 133 at 2.25.
const std::vector<View> kViews = {
    {{0, 0}, 1.0},   {{170, 95}, 1.0},   {{1037, 413}, 1.0}, {{-40, -30}, 1.0},
    {{60, 40}, 0.5}, {{400, 250}, 2.25}, {{0, 0}, 0.13},     {{15, 7}, 0.37},
};

// Labels reach beyond the shapes they belong to, so an item whose shape is outside the picture may
// still show its text in it.
const std::vector<std::vector<What>> kLabels = {
    {},
    {What::NodeLabel, What::EdgeLabel},
    {What::NodeLabel, What::NodeInfo, What::EdgeLabel, What::EdgeInfo},
};

}  // namespace

TEST(PaintShortcuts, LeavingOutWhatCannotBeSeenChangesNoPixel) {
    const Net net = gridNet(9, 14);
    ASSERT_TRUE(paintsWhole(net));
    // The numbers fit the grid of 14 columns: node 16 is a "c" and has a port "p", and edges 3, 6
    // and 9 are multiples of 3 and so have a control point 0.
    const std::vector<Document::Selection> selections = {
        Document::NoSelection{},
        Document::NodeSelection{Document::Net{}, 16, "p"},
        Document::EdgeSelection{Document::Net{}, 3},
        Document::ViaSelection{Document::Net{}, 6, 0},
        Document::MultipleSelection{
            Document::Net{}, {{{3.0, 2.0}, {9.5, 7.5}}}, {2, 17, 30}, {{3, 0}, {9, 0}}},
    };
    int compared = 0;
    for (const View& view : kViews)
        for (const auto& shown : kLabels)
            for (std::size_t s = 0; s < selections.size(); ++s)
                for (bool paths : {false, true}) {
                    Painting p{net, selections[s], {}, shown};
                    // The two paints differ in the first flag alone. The second is the same on
                    // both sides, so a difference can come only from leaving items out. The tables
                    // give 8 * 3 * 5 * 2 = 240 such pairs.
                    wxImage all = paint(p, view, {false, paths});
                    wxImage visible = paint(p, view, {true, paths});
                    auto at = firstDifference(all, visible);
                    EXPECT_FALSE(at)
                        << "view " << describe(view.scrolled) << " x" << view.scale << ", "
                        << shown.size() << " kinds of label, selection " << s << ", paths " << paths
                        << ": first difference at " << describe(at.value_or(wxPoint()));
                    EXPECT_GT(inked(all), 100) << "the case shows something";
                    ++compared;
                }
    EXPECT_EQ(compared, static_cast<int>(kViews.size() * kLabels.size() * selections.size() * 2));
}

TEST(PaintShortcuts, RuleSidesWithMappingNumbersAndFailuresChangeNoPixel) {
    const Net net = gridNet(6, 9);
    // The mapped numbers all lie within the 54 nodes of this grid.
    Painting mapped{net, Document::NoSelection{}, {8, 3, 21, 40, 44}, {What::NodeLabel}};
    // A node whose symbol is missing fails the paint at the edges that reach it, wherever it is.
    Net lost = net.withNode(30, Network::constructNode("lost", {50.0, 50.0}, true, "none", {}));
    // Node 30 keeps its three edges, to 29, 31 and 21, while its new place lies outside the canvas
    // of 24.5 by 17. Leaving out unseen items must not hide the failure, or the two pictures would
    // differ.
    Painting failing{lost};
    for (const View& view : kViews)
        for (const Painting* p : {&mapped, &failing}) {
            auto at =
                firstDifference(paint(*p, view, {false, true}), paint(*p, view, {true, true}));
            EXPECT_FALSE(at) << "view " << describe(view.scrolled) << " x" << view.scale
                             << ": first difference at " << describe(at.value_or(wxPoint()));
        }
}

// What a canvas keeps from paint to paint follows the edits: each picture equals a fresh one.
TEST(PaintShortcuts, AKeptCacheFollowsEditsOfTheNet) {
    Net net = gridNet(6, 9);
    const View view{{120, 60}, 1.0};
    const std::vector<What> all = {What::NodeLabel, What::NodeInfo, What::EdgeLabel,
                                   What::EdgeInfo};
    struct Edit {
        std::string what;
        std::function<Net(const Net&)> edit;
        bool fails = false;  // the edited net has an edge at a port its node lacks
    };
    // The edits build on one another, so their order matters: edge 3000 needs nodes 1000 and 2000,
    // node 20 can come back only after it went, and each repair follows its break. Move or remove
    // one only with those that depend on it.
    const std::vector<Edit> edits = {
        {"a node moves into view",
         [](const Net& n) {
             // Node 50 starts in the last row at {11.0, 13.5}.
             return Network::setNodePosition(50, {6.0, 4.0}, n);
         }},
        {"a far node's name grows into view",
         [](const Net& n) {
             // The node stays at {21.0, 13.5}; only its text grows. A check of the node's place
             // alone would miss it.
             return Network::setNodeName(
                 54, "a name so long that it reaches all the way over into the visible part", n);
         }},
        {"an edge's info grows",
         [](const Net& n) {
             return Network::updateEdge(
                 4,
                 [](Network::Edge e) {
                     return Network::setEdgeInfo({1, 2, 3, 4, 5, 6, 7, 8, 9}, e);
                 },
                 n);
         }},
        {"a node goes", [](const Net& n) { return Net(n).withoutNodeAndEdges(20); }},
        {"a node comes between",
         [](const Net& n) {
             return n.withNode(1000, Network::constructNode("new", {7.0, 3.0}, false, "c", {}));
         }},
        {"edges go", [](const Net& n) { return n.withoutEdge(5).withoutEdge(6); }},
        {"names change back", [](const Net& n) { return Network::setNodeName(54, "N54", n); }},
        {"a node in view moves out of it",
         [](const Net& n) {
             return Network::setNodePosition(9, {60.0, 40.0}, n);
         }},
        {"a node in view gets another symbol",
         [](const Net& n) {
             // The old symbol "c" and the new "e" both have a port "p", so the edges that end at
             // node 11 keep their port.
             return n.withNode(11, Network::constructNode("sq", {3.5, 3.5}, true, "e", {7}));
         }},
        {"a node comes after all others",
         [](const Net& n) {
             return n.withNode(2000, Network::constructNode("last", {4.0, 4.5}, true, "e", {1}));
         }},
        {"an edge comes to it",
         [](const Net& n) {
             return n.withEdge(3000,
                               Network::constructEdge(2000, "l", 1000, "p", {{5.0, 6.0}}, {3, 4}));
         }},
        {"a control point moves into view",
         [](const Net& n) {
             // Edge 7 had no control point, and its ends stay at {16.0, 1.0} and {18.5, 1.0}. The
             // bend alone brings it near the other items.
             return Network::updateEdge(
                 7,
                 [](Network::Edge e) {
                     return Network::setEdgeVia({{6.5, 3.5}}, e);
                 },
                 n);
         }},
        {"a node and its edges go", [](const Net& n) { return Net(n).withoutNodeAndEdges(12); }},
        {"a node that went comes back",
         [](const Net& n) {
             // The node returns without the edges it had, since they were removed with it.
             return n.withNode(20, Network::constructNode("back", {5.5, 1.5}, false, "c", {20}));
         }},
        {"an info and a name side change",
         [](const Net& n) {
             // Two changes reach the cache as one step: the inner call sets the info, the outer
             // one the side of the name.
             return Network::setNodeNameAbove(
                 11, false, Network::setNodeInfo(11, {9, 99, 999, 9999, 99999, 999999}, n));
         }},
        {"a node in view gets a long info",
         [](const Net& n) {
             // The numbers are 0, 7, 14 and so on up to 3493, a text far longer than the other
             // infos.
             Network::NodeInfo info(500);
             for (std::size_t k = 0; k < info.size(); ++k) info[k] = static_cast<int>(k * 7);
             return Network::setNodeInfo(22, info, n);
         }},
        {"one number of it changes",
         [](const Net& n) {
             Network::NodeInfo info = n.lookupNode(22)->nodeInfo;
             // The count and the first number stay, and the second goes from 7 to 123456. Telling
             // infos apart by length or beginning would keep the old text.
             info[1] = 123456;
             return Network::setNodeInfo(22, info, n);
         }},
        {"an edge in view gets a long info",
         [](const Net& n) {
             return Network::updateEdge(
                 17,
                 [](Network::Edge e) {
                     return Network::setEdgeInfo(Network::EdgeInfo(300, -4), e);
                 },
                 n);
         }},
        {"a node's symbol goes missing",
         [](const Net& n) {
             return n.withNode(13, Network::constructNode("x", {4.0, 2.0}, true, "none", {}));
         },
         true},
        {"the symbol comes back",
         [](const Net& n) {
             // The symbol must be "e" again, because the chain edge to node 14 starts at port "r".
             return n.withNode(13, Network::constructNode("x", {4.0, 2.0}, true, "e", {}));
         }},
        {"a node goes, its edges stay", [](const Net& n) { return n.withoutNode(14); }, true},
        {"the node comes back",
         [](const Net& n) {
             // The edges left behind end at port "interface", so the node has to return as an "i"
             // to give them their ends back.
             return n.withNode(14, Network::constructNode("14", {8.0, 3.5}, true, "i", {}));
         }},
        {"many edits at once",
         [](const Net& n) {
             Net m = n;
             // Moves 20 nodes to places of their own: the remainders by 9 and by 5 together repeat
             // only after 45 numbers. Node 30 goes to {3.1, 1.0}.
             for (int k = 30; k < 50; ++k)
                 m = Network::setNodePosition(k, {1.0 + (k % 9) * 0.7, 1.0 + (k % 5) * 0.9}, m);
             return m;
         }},
    };
    for (bool paths : {false, true}) {
        // One cache lives through all three rounds. Between rounds it meets a change of labels and
        // a jump from the fully edited net back to the unedited one.
        NetworkView::PaintCache cache;
        const NetworkView::PaintShortcuts all_{false, paths}, kept{true, paths};
        for (const auto& shown : {all, std::vector<What>{}, all}) {
            Net current = net;
            // The picture is dropped; this paint fills the cache, so that the first edit already
            // meets kept items.
            paint({current, Document::NoSelection{}, {}, shown}, view, kept, &cache);
            for (const auto& [what, edit, fails] : edits) {
                current = edit(current);
                // Checks the table itself: an edit that breaks the net unannounced, or no longer
                // breaks it, is reported here and not hidden by equal pictures.
                EXPECT_EQ(paintsWhole(current), !fails) << what;
                Painting p{current, Document::NoSelection{}, {}, shown};
                // The reference paint gets no cache. The order in which the two arguments are
                // evaluated does not matter, as one of them alone touches the cache.
                auto at = firstDifference(paint(p, view, all_), paint(p, view, kept, &cache));
                EXPECT_FALSE(at) << what << ", " << shown.size()
                                 << " kinds of label: first difference at "
                                 << describe(at.value_or(wxPoint()));
                // The same net again, scrolled elsewhere and with a selection: found through what
                // the last paint kept.
                for (const View& scrolled : {View{{300, 200}, 1.0}, View{{-20, 130}, 1.0}, view}) {
                    // Node 11 survives all the edits and keeps a port "p", so the selection stays
                    // valid throughout. The last of the three views is the starting one, so the
                    // next edit is met from there.
                    Painting again{
                        current, Document::NodeSelection{Document::Net{}, 11, "p"}, {}, shown};
                    auto at2 = firstDifference(paint(again, scrolled, all_),
                                               paint(again, scrolled, kept, &cache));
                    EXPECT_FALSE(at2)
                        << what << ", scrolled to " << describe(scrolled.scrolled)
                        << ": first difference at " << describe(at2.value_or(wxPoint()));
                }
            }
        }
    }
    // A rule side with mapping numbers follows its edits too.
    NetworkView::PaintCache cache;
    Net side = net;
    const std::vector<int> mapping = {8, 3, 21, 40, 44};
    for (const auto& [what, edit, fails] : edits) {
        side = edit(side);
        // None of the edits removes a mapped node, so the mapping holds for the whole sequence.
        Painting p{side, Document::NoSelection{}, mapping, {What::NodeLabel}};
        // {false} sets the first flag and leaves the rest at the defaults, while {} takes the
        // defaults throughout.
        auto at = firstDifference(paint(p, view, {false}), paint(p, view, {}, &cache));
        EXPECT_FALSE(at) << "rule side, " << what << ": first difference at "
                         << describe(at.value_or(wxPoint()));
    }
    // Equal pictures alone would not show this: a cache that threw everything away at each edit
    // would pass the comparisons too.
    EXPECT_FALSE(cache.index.held.empty()) << "the edits were followed, not looked at afresh";
    // Another scale and another font start afresh.
    Painting p{net, Document::NoSelection{}, {}, all};
    for (const View& other : {View{{10, 10}, 0.5}, View{{0, 0}, 1.5}}) {
        NetworkView::PaintCache cache;
        // Fills this loop's own cache at scale 1.0, so that the next paint finds entries measured
        // at a scale that is not its own.
        paint(p, View{{0, 0}, 1.0}, {}, &cache);
        auto at = firstDifference(paint(p, other, {false}), paint(p, other, {}, &cache));
        EXPECT_FALSE(at) << "x" << other.scale;
    }
}

// Texts shown through kept layouts are the pixels the toolkit's own text drawing gives, in any
// colour and at any scale, also when one set of layouts serves contexts of several scales.
TEST(PaintShortcuts, KeptLayoutsShowTextsAsTheToolkitDoes) {
    // Besides plain words there are letters outside ASCII, outer and double spaces, an empty text
    // and bytes that are not valid UTF-8. The space before "broken" ends the escape, as b would
    // otherwise count as a hex digit.
    const std::vector<std::string> texts = {
        "plus",      "Node 10000", "[1,22,333]",    "ab",
        "Ünïcødé ✓", "",           " spaced  out ", "\xff\xfe broken"};
    // Declared outside the loops so that one set serves all the scales. 1.0 comes again at the
    // end, after layouts were used at 0.37 and 2.5.
    Shape::TextLayouts layouts;
    for (double scale : {1.0, 0.37, 2.5, 1.0})
        for (const auto& colour : {Colors::RGB(0, 0, 0), Colors::RGB(255, 69, 0)}) {
            uitest::Picture own(240, 120), kept(240, 120);
            // Both contexts get the same scale, font and colour, so the way of drawing is the one
            // difference left.
            for (uitest::Picture* p : {&own, &kept}) {
                p->dc.SetUserScale(scale, scale);
                p->dc.SetFont(
                    wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
                p->dc.SetTextForeground(Colors::wxcolor(colour));
            }
            // Positions are logical: the eighth text starts at 3 + 7 * 14 = 101, inside the 120
            // rows at scale 1.0. At 2.5 just the first four start inside the picture, the fourth
            // at 45 * 2.5 = 112.5.
            int y = 3;
            for (const std::string& text : texts) {
                own.dc.DrawText(wxString::FromUTF8(text), 5, y);
                // The empty and the broken text must be accepted too, although measure gives no
                // size for them below.
                EXPECT_TRUE(layouts.draw(kept.dc, text, {5, y}));
                y += 14;
            }
            auto at = firstDifference(own.image(), kept.image());
            EXPECT_FALSE(at) << "x" << scale << ": first difference at "
                             << describe(at.value_or(wxPoint()));
            EXPECT_GT(inked(own.image()), 100);
        }
    // Their extents are the toolkit's.
    for (double scale : {1.0, 0.37, 2.5, 0.0705, 6.25}) {
        uitest::Picture p(50, 50);
        p.dc.SetUserScale(scale, scale);
        p.dc.SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        for (const std::string& text : texts) {
            // The toolkit overwrites the -1, which no real extent equals.
            wxCoord w = -1, h = -1;
            p.dc.GetTextExtent(wxString::FromUTF8(text), &w, &h);
            auto size = layouts.measure(p.dc, text);
            if (size) {
                EXPECT_EQ(size->w, w) << text << " x" << scale;
                EXPECT_EQ(size->h, h) << text << " x" << scale;
            }
            // Requires a size for the other texts, so the condition above cannot quietly skip
            // their comparison. The test for empty comes first, before the first byte is read.
            EXPECT_EQ(size.has_value(), !text.empty() && text[0] != '\xff') << text;
        }
    }
    // A text of several lines is left to the toolkit.
    uitest::Picture p(100, 60);
    // The false answer tells the caller to draw the text itself.
    EXPECT_FALSE(layouts.draw(p.dc, "two\nlines", {0, 0}));
}
