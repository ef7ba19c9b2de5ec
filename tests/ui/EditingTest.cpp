// Editing through the canvases' own mouse and key handlers, on each of the three canvases:
// joining two ports, selecting, dragging as one undo step, the rubber band, Control-clicks and
// deleting each kind of selection with the keys.
#include "CanvasInput.h"

namespace {

using namespace editnets;
using Document::MultipleSelection;
using Document::NodeSelection;
using Document::Selection;
using uitest::Mods;

const Mods kShift{true};
const Mods kControl{false, true};

// Agents 1 at (2, 2), 2 at (5, 2) and 3 at (8, 5); edge 1 from b of 1 to a of 2 through the
// control point (3.5, 4).
Net threeAgents() {
    return net({{1, {2, 2}}, {2, {5, 2}}, {3, {8, 5}}}, {{1, 1, "b", 2, "a", {{3.5, 4}}}});
}

// The two port points lie 0.5 above the centres of their nodes. Edge 1 uses b and a, which leaves
// both p ports free to be joined.
const DoublePoint kNode1{2, 2}, kNode2{5, 2}, kNode3{8, 5}, kPortP1{2, 1.5}, kPortP2{5, 1.5};
// kOnEdge is the middle of edge 1's first segment: (2, 2) and (3.5, 4) give (2.75, 3), clear of
// both the node and the control point.
const DoublePoint kVia{3.5, 4}, kOnEdge{2.75, 3}, kEmpty{10, 8};

std::size_t undoDepth(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

}  // namespace

TEST(Editing, AShiftClickBetweenTwoPortsAddsAnEdgeOnEachCanvas) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        // Loading again for each canvas starts it with an empty history and an unmodified title,
        // so the counts below do not depend on the canvases before.
        uitest::loadEverywhere(editor, threeAgents());
        uitest::click(c.window, kPortP1);
        EXPECT_EQ(State::getActiveCanvas(editor.state), c.canvas);
        EXPECT_EQ(editor.document().docSelection, Selection(NodeSelection{c.canvas, 1, "p"}));
        // Selecting is no edit: the title has no mark and the undo label names no action.
        EXPECT_EQ(uitest::title(editor), "Ravelles - untitled");
        EXPECT_EQ(uitest::undoLabel(editor), "Undo \tCtrl+Z");

        uitest::press(c.window, kPortP2, kShift);
        uitest::release(c.window, kPortP2, kShift);
        Net n = uitest::netOn(editor, c.canvas);
        ASSERT_TRUE(Network::findEdge(1, "p", 2, "p", n));
        EXPECT_EQ(uitest::undoLabel(editor), "Undo add edge\tCtrl+Z");
        EXPECT_EQ(uitest::title(editor), "Ravelles - untitled (modified)");
        // The selection stays on the first port. The next Shift press therefore starts from p of
        // node 1 again.
        EXPECT_EQ(editor.document().docSelection, Selection(NodeSelection{c.canvas, 1, "p"}));
        // The other canvases' nets are untouched.
        for (const auto& other : uitest::canvases(editor, uitest::kRule))
            if (!(other.canvas == c.canvas)) {
                EXPECT_EQ(uitest::netOn(editor, other.canvas), threeAgents());
            }

        // The from port has its edge now: a refused edge is still a step.
        uitest::press(c.window, {8, 4.5}, Mods{true, true, true, true});
        // (8, 4.5) is p of node 3. The press alone makes the step, without a release, and the net
        // is unchanged because p of node 1 is taken; the other modifiers held with Shift make no
        // difference.
        EXPECT_EQ(undoDepth(editor), 2u);
        EXPECT_EQ(uitest::netOn(editor, c.canvas), n);
    }
}

TEST(Editing, AShiftClickOnAnotherCanvasOrANodeBodyOnlySelects) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::loadEverywhere(editor, threeAgents());
    // The order is the main net, the left side and the right side of the rule, which the indices
    // below rely on.
    auto all = uitest::canvases(editor, uitest::kRule);
    uitest::click(all[1].window, kPortP1);
    // The selected port is on the left side, so no edge can start from it here: the press selects
    // p of node 2 on the main net instead.
    uitest::press(all[0].window, kPortP2, kShift);
    EXPECT_EQ(editor.document().docSelection, Selection(NodeSelection{Document::Net{}, 2, "p"}));
    uitest::press(all[0].window, kNode3, kShift);
    EXPECT_EQ(editor.document().docSelection,
              Selection(NodeSelection{Document::Net{}, 3, std::nullopt}));
    // With Shift a press on a control point selects its edge; without it, as in the drag test, the
    // control point itself.
    uitest::press(all[0].window, kVia, kShift);
    EXPECT_EQ(editor.document().docSelection,
              Selection(Document::EdgeSelection{Document::Net{}, 1}));
    EXPECT_EQ(undoDepth(editor), 0u);
    // On empty canvas a node of the current symbol; its label names the canvas.
    uitest::press(all[2].window, kEmpty, kShift);
    EXPECT_EQ(uitest::undoLabel(editor), "Undo add node on rule Rule 1's RHS\tCtrl+Z");
    const Network::Node node = Network::getNode(4, uitest::netOn(editor, all[2].canvas));
    EXPECT_EQ(node.nodeShape, "agent");
    EXPECT_NEAR(node.nodePosition.x, kEmpty.x, 0.03);
    EXPECT_NEAR(node.nodePosition.y, kEmpty.y, 0.03);
}

TEST(Editing, AMappingPairFromTheLeftInterfaceToTheRightOne) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    Net side = net({{1, {2, 2}, "interface"}, {2, {5, 5}}});
    uitest::loadEverywhere(editor, side);
    auto all = uitest::canvases(editor, uitest::kRule);
    uitest::click(all[1].window, {2, 2.25});
    // (2, 2.25) is the interface's port, 0.25 below the centre. Interface nodes are joined across
    // the two sides by a mapping pair, not by an edge; both are number 1, so the pair is {1, 1},
    // and the selection stays on the left.
    uitest::press(all[2].window, {2, 2.25}, kShift);
    EXPECT_EQ(uitest::undoLabel(editor), "Undo add mapping to rule Rule 1\tCtrl+Z");
    EXPECT_EQ(editor.document().docRules.find(uitest::kRule)->ruleMaps, (INRule::Mapping{{1, 1}}));
    EXPECT_EQ(editor.document().docSelection,
              Selection(NodeSelection{Document::LHS{uitest::kRule}, 1, "interface"}));
}

TEST(Editing, ADragIsOneUndoStepOnEachCanvas) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, threeAgents());
        const DoublePoint start = Network::getNodePosition(threeAgents(), 3);
        // The press is 0.1 off the centre on both axes and that distance is kept: the pointer ends
        // at (10.1, 6.1) and the node at (10, 6), a shift of (2, 1).
        uitest::press(c.window, {8.1, 5.1});
        for (double d : {0.5, 1.0, 1.5, 2.0}) uitest::dragTo(c.window, {8.1 + d, 5.1 + d / 2});
        uitest::release(c.window, {10.1, 6.1});
        EXPECT_EQ(undoDepth(editor), 1u);
        EXPECT_EQ(uitest::undoLabel(editor), "Undo move node\tCtrl+Z");
        EXPECT_FALSE(State::getDragging(editor.state));
        DoublePoint end = Network::getNodePosition(uitest::netOn(editor, c.canvas), 3);
        EXPECT_NEAR(end.x, start.x + 2.0, 0.03);
        EXPECT_NEAR(end.y, start.y + 1.0, 0.03);
        PersistentDocument::undo(editor.store());
        EXPECT_EQ(uitest::netOn(editor, c.canvas), threeAgents());
        EXPECT_EQ(editor.document().docSelection,
                  Selection(NodeSelection{c.canvas, 3, std::nullopt}));
        PersistentDocument::redo(editor.store());
        // Redo brings back the recorded net, so the position is equal and needs no tolerance for
        // pixels.
        EXPECT_EQ(Network::getNodePosition(uitest::netOn(editor, c.canvas), 3), end);

        // A press and release in place moves nothing and records nothing.
        uitest::load(editor, editor.document());
        // The reload before this emptied the history, so the counts start at 0 again; node 3 stays
        // where the redo put it and the control point has not moved.
        uitest::press(c.window, kVia);
        uitest::release(c.window, kVia);
        EXPECT_EQ(undoDepth(editor), 0u);
        EXPECT_EQ(uitest::title(editor), "Ravelles - untitled");
        EXPECT_EQ(editor.document().docSelection,
                  Selection(Document::ViaSelection{c.canvas, 1, 0}));
        // A control point's drag.
        uitest::press(c.window, kVia);
        uitest::dragTo(c.window, {3.5, 6});
        uitest::dragTo(c.window, {3.5, 7});
        uitest::release(c.window, {3.5, 7});
        EXPECT_EQ(undoDepth(editor), 1u);
        EXPECT_EQ(uitest::undoLabel(editor), "Undo move control point\tCtrl+Z");
        EXPECT_NEAR(Network::getEdge(1, uitest::netOn(editor, c.canvas)).edgeVia[0].y, 7, 0.03);
    }
}

TEST(Editing, AMultipleSelectionMovesAsAWholeUnderTheControlPointLabel) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::loadEverywhere(editor, threeAgents());
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    uitest::click(canvas, kNode1, kControl);
    uitest::click(canvas, kNode2, kControl);
    EXPECT_EQ(editor.document().docSelection,
              Selection(MultipleSelection{Document::Net{}, std::nullopt, {1, 2}, {}}));
    // A plain press on a node inside the selection keeps the whole selection and picks it up.
    // Moving the pointer from (5, 2) to (5, 4) takes both nodes from y 2 to 4.
    uitest::press(canvas, kNode2);
    uitest::dragTo(canvas, {5, 3});
    uitest::dragTo(canvas, {5, 4});
    uitest::release(canvas, {5, 4});
    EXPECT_EQ(undoDepth(editor), 1u);
    EXPECT_EQ(uitest::undoLabel(editor), "Undo move control point\tCtrl+Z");
    Net n = uitest::netOn(editor, Document::Net{});
    EXPECT_NEAR(Network::getNodePosition(n, 1).y, 4, 0.03);
    EXPECT_NEAR(Network::getNodePosition(n, 2).y, 4, 0.03);
    EXPECT_EQ(Network::getNodePosition(n, 3), kNode3);
    // The control point of the edge between the two moved nodes stays: it is not selected.
    EXPECT_EQ(Network::getEdge(1, n).edgeVia, std::vector<DoublePoint>{kVia});
    // A press on a node outside the selection takes that node alone.
    uitest::click(canvas, kNode3);
    EXPECT_EQ(editor.document().docSelection,
              Selection(NodeSelection{Document::Net{}, 3, std::nullopt}));
}

TEST(Editing, TheRubberBandSelectsWithoutAnUndoStepOnEachCanvas) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, threeAgents());
        // The second pair draws the same box from the opposite corner and must select the same.
        // Nodes 1 and 2 and the control point lie between (1, 1) and (6, 4.5); node 3 at (8, 5)
        // lies outside.
        for (auto [from, to] : {std::pair{DoublePoint{1, 1}, DoublePoint{6, 4.5}},
                                std::pair{DoublePoint{6, 4.5}, DoublePoint{1, 1}}}) {
            uitest::press(c.window, from);
            // From either start this box also covers node 3. The band then shrinks, and a
            // selection that kept what it had once covered would fail the comparison after the
            // release.
            uitest::dragTo(c.window, {9, 9});
            // A named copy, because the pointer from get_if points into it and document() returns
            // a temporary.
            Selection during = editor.document().docSelection;
            auto* growing = std::get_if<MultipleSelection>(&during);
            ASSERT_NE(growing, nullptr);
            EXPECT_TRUE(growing->rubberBand);
            uitest::dragTo(c.window, to);
            uitest::release(c.window, to);
            // The release clears rubberBand and leaves what the last box held; {1, 0} is the first
            // control point of edge 1.
            EXPECT_EQ(editor.document().docSelection,
                      Selection(MultipleSelection{c.canvas, std::nullopt, {1, 2}, {{1, 0}}}));
            EXPECT_FALSE(State::getDragging(editor.state));
        }
        // A press and release on empty canvas leaves nothing selected.
        uitest::click(c.window, kEmpty);
        EXPECT_EQ(editor.document().docSelection, Selection(Document::NoSelection{}));
        EXPECT_EQ(undoDepth(editor), 0u);
        EXPECT_EQ(uitest::title(editor), "Ravelles - untitled");
    }
}

TEST(Editing, AReleaseAlwaysEndsTheDrag) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::loadEverywhere(editor, threeAgents());
    auto all = uitest::canvases(editor, uitest::kRule);
    uitest::press(all[0].window, kNode3);
    // Released over another canvas: nothing is dropped there, and the drag ends all the same.
    uitest::release(all[1].window, kNode3);
    EXPECT_FALSE(State::getDragging(editor.state));
    EXPECT_EQ(editor.document().docSelection, Selection(Document::NoSelection{}));
    // A Control-click selects without picking up, so the motion after it moves nothing. A single
    // node taken this way is a plain node selection, as the last check shows.
    uitest::click(all[0].window, kNode3, kControl);
    uitest::dragTo(all[0].window, {1, 8});
    EXPECT_EQ(uitest::netOn(editor, Document::Net{}), threeAgents());
    EXPECT_EQ(undoDepth(editor), 0u);
    // Motion and a release without a drag, and a double click, do nothing.
    uitest::sendMouse(all[0].window, wxEVT_MOTION, kNode1);
    uitest::sendMouse(all[0].window, wxEVT_LEFT_DCLICK, kNode1);
    uitest::release(all[0].window, kNode1);
    EXPECT_EQ(editor.document().docSelection,
              Selection(NodeSelection{Document::Net{}, 3, std::nullopt}));
}

TEST(Editing, AnEdgeIsSelectedNotPickedUpAndAnActivePairEnablesReduce) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    Net n = net({{1, {2, 2}}, {2, {5, 2}}}, {{1, 1, "p", 2, "p"}});
    uitest::loadEverywhere(editor, n);
    wxButton* reduce = State::getReduceButton(editor.state);
    auto all = uitest::canvases(editor, uitest::kRule);
    // Disabled by hand first, so that a later enabled state must come from the press.
    reduce->Disable();
    // An edge between two p ports on a rule's side is selected but leaves the button off; the same
    // press on the main net turns it on.
    uitest::press(all[1].window, {3.5, 2});
    EXPECT_FALSE(reduce->IsEnabled());
    EXPECT_EQ(editor.document().docSelection, Selection(Document::EdgeSelection{all[1].canvas, 1}));
    uitest::press(all[0].window, {3.5, 2});
    EXPECT_TRUE(reduce->IsEnabled());
    EXPECT_FALSE(State::getDragging(editor.state));
}

TEST(Editing, TheKeysDeleteEachKindOfSelection) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // label is the undo label without its first word, and viasLeft is looked at only if an edge is
    // left.
    struct Case {
        const char* what;
        std::function<void(wxScrolledWindow*)> select;
        int key;
        Mods mods;
        const char* label;
        std::vector<int> nodesLeft;
        std::size_t edgesLeft, viasLeft;
    };
    // Deleting node 1 takes edge 1 with it, while deleting the control point keeps the edge and
    // straightens it. The multiple case uses a band from (1, 1) to (2.5, 2.5) that holds node 1
    // alone, so its result equals the node case under another label.
    const std::vector<Case> cases = {
        {"node",
         [](auto* w) { uitest::click(w, kNode1); },
         WXK_DELETE,
         {},
         "delete node",
         {2, 3},
         0,
         0},
        {"edge",
         [](auto* w) { uitest::click(w, kOnEdge); },
         WXK_BACK,
         {},
         "delete edge",
         {1, 2, 3},
         0,
         0},
        {"control point",
         [](auto* w) { uitest::click(w, kVia); },
         WXK_NUMPAD_DELETE,
         {},
         "delete control point",
         {1, 2, 3},
         1,
         0},
        {"multiple",
         [](auto* w) {
             uitest::press(w, {1, 1});
             uitest::release(w, {2.5, 2.5});
         },
         WXK_DELETE,
         kControl,
         "delete multiple selection",
         {2, 3},
         0,
         0},
    };
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + k.what);
            uitest::loadEverywhere(editor, threeAgents());
            k.select(c.window);
            EXPECT_TRUE(uitest::key(c.window, k.key, k.mods));
            EXPECT_EQ(uitest::undoLabel(editor), std::string("Undo ") + k.label + "\tCtrl+Z");
            Net n = uitest::netOn(editor, c.canvas);
            EXPECT_EQ(Network::getNodeNrs(n), k.nodesLeft);
            EXPECT_EQ(n.edges().size(), k.edgesLeft);
            if (k.edgesLeft) {
                EXPECT_EQ(Network::getEdge(1, n).edgeVia.size(), k.viasLeft);
            }
            EXPECT_EQ(editor.document().docSelection, Selection(Document::NoSelection{}));
            PersistentDocument::undo(editor.store());
            EXPECT_EQ(uitest::netOn(editor, c.canvas), threeAgents());
        }
    }
    // Nothing selected: the key does nothing and records nothing.
    uitest::loadEverywhere(editor, threeAgents());
    // The key still counts as handled, though it finds nothing to delete.
    EXPECT_TRUE(uitest::key(State::getCanvas(editor.state), WXK_DELETE));
    EXPECT_EQ(undoDepth(editor), 0u);
}

TEST(Editing, LabelKeysAndKeysThatGoBackToTheToolkit) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::loadEverywhere(editor, threeAgents());
    wxScrolledWindow* canvas = State::getRHSCanvas(editor.state);
    const Document::ActiveCanvas right = Document::RHS{uitest::kRule};
    uitest::click(canvas, kNode2);
    EXPECT_TRUE(uitest::key(canvas, WXK_DOWN));
    EXPECT_FALSE(Network::getNodeNameAbove(uitest::netOn(editor, right), 2));
    EXPECT_EQ(uitest::undoLabel(editor), "Undo move label\tCtrl+Z");
    EXPECT_TRUE(uitest::key(canvas, WXK_UP));
    EXPECT_TRUE(uitest::key(canvas, WXK_UP));
    EXPECT_TRUE(Network::getNodeNameAbove(uitest::netOn(editor, right), 2));
    // One step down and two up: the second Up finds the name above already and is recorded all the
    // same.
    EXPECT_EQ(undoDepth(editor), 3u);
    // Upper-case letters, Ctrl+R (a control character) and other keys go back to the toolkit.
    for (int code : {int('R'), int('I'), 18, int('x'), int(WXK_F3)})
        EXPECT_FALSE(uitest::key(canvas, code)) << code;
    EXPECT_EQ(undoDepth(editor), 3u);
    // A key on the main canvas makes it the active canvas.
    EXPECT_TRUE(uitest::key(State::getCanvas(editor.state), WXK_UP));
    // Node 2 was selected on the right side, so the Up on the main canvas finds no label to move
    // there: it changes the active canvas and the history stays at 3.
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas(Document::Net{}));
    EXPECT_EQ(undoDepth(editor), 3u);
}
