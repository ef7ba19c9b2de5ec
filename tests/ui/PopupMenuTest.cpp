// The four popup menus of a right click: what each offers (texts, order, checks, the greyed
// reduction item), what the right click selects first, and what each item does on each canvas.
#include <wx/log.h>
#include <wx/textctrl.h>

#include "CanvasInput.h"

namespace {

using namespace editnets;
using Document::NodeSelection;
using Document::Selection;
using uitest::MenuEntry;

// Agents 1 at (2, 2) with its name above and 2 at (5, 2) with its name below; edge 1 from b of
// 1 to a of 2 through (3.5, 4); edge 2 joins their principal ports.
Net agents() {
    // Node 1 keeps its name above and node 2 is switched to below, so one net gives both states of
    // the two label items. Edge 2 is an active pair because it joins p to p, while edge 1, from b
    // to a, is not.
    Net n = net({{1, {2, 2}}, {2, {5, 2}}}, {{1, 1, "b", 2, "a", {{3.5, 4}}}, {2, 1, "p", 2, "p"}});
    return Network::setNodeNameAbove(2, false, n);
}

// The tests click kVia and also compare it with the stored control point, so it has to stay equal
// to the (3.5, 4) in agents(). If the nodes there move, these points have to move along.
const DoublePoint kNode1{2, 2}, kNode2{5, 2}, kPortA1{1.5, 2.5}, kVia{3.5, 4};
// (2.75, 3) is halfway from the centre of agent 1 at (2, 2) to the control point at (3.5, 4), so
// it hits edge 1 before its control point. (3.5, 2) is halfway between the two agents on edge 2,
// and (9, 7) lies beyond the whole net.
const DoublePoint kOnEdge1{2.75, 3}, kOnEdge2{3.5, 2}, kEmpty{9, 7};

// The two label items get opposite checks from one flag, so a menu with both or neither checked
// fails the comparison. The empty entry before Delete counts too, because the tests compare the
// vectors whole.
std::vector<MenuEntry> nodeMenu(bool above) {
    return {{"Label above (up arrow)", true, true, above},
            {"Label below (down arrow)", true, true, !above},
            {"Rename (r)"},
            {},
            {"Delete (Del)"}};
}

std::vector<MenuEntry> edgeMenu(bool reducible) {
    return {{"Add control point"}, {"Delete edge (Del)"}, {"Reduce active pair", reducible}};
}

std::size_t undoDepth(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

}  // namespace

TEST(PopupMenu, TheNodeMenuShowsTheLabelSideAndSelectsFirst) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, agents());
        uitest::rightClick(c.window, kNode1, uitest::Mods{true, true});
        uitest::rightClick(c.window, kNode2);
        ASSERT_EQ(answer.offered.size(), 2u);
        EXPECT_EQ(answer.offered[0], nodeMenu(true));
        EXPECT_EQ(answer.offered[1], nodeMenu(false));
        // Dismissed: only the selection of the right click remains.
        EXPECT_EQ(editor.document().docSelection,
                  Selection(NodeSelection{c.canvas, 2, std::nullopt}));
        EXPECT_EQ(undoDepth(editor), 0u);

        // Node 2 starts with its name below and node 1 with its name above, so either pick is a
        // real change of side and not a choice of the item already checked.
        answer.always("Label above (up arrow)");
        uitest::rightClick(c.window, kNode2);
        EXPECT_TRUE(Network::getNodeNameAbove(uitest::netOn(editor, c.canvas), 2));
        EXPECT_EQ(uitest::undoLabel(editor), "Undo move label\tCtrl+Z");
        answer.always("Label below (down arrow)");
        uitest::rightClick(c.window, kNode1);
        EXPECT_FALSE(Network::getNodeNameAbove(uitest::netOn(editor, c.canvas), 1));

        // A right click on a port selects the node with the port; Delete then takes the node.
        answer.always("");
        uitest::rightClick(c.window, kPortA1);
        EXPECT_EQ(editor.document().docSelection, Selection(NodeSelection{c.canvas, 1, "a"}));
        answer.always("Delete (Del)");
        uitest::rightClick(c.window, kPortA1);
        EXPECT_EQ(Network::getNodeNrs(uitest::netOn(editor, c.canvas)), std::vector<int>{2});
        EXPECT_EQ(uitest::undoLabel(editor), "Undo delete node\tCtrl+Z");
        // The answer and the recorded menus outlive the round. Without this reset the first clicks
        // on the next canvas would pick Delete, and the count of two offered menus would fail.
        answer.always("");
        answer.offered.clear();
    }
}

TEST(PopupMenu, RenameFromTheNodeMenu) {
    uitest::Editor editor;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    uitest::loadEverywhere(editor, agents());
    answer.always("Rename (r)");
    // wxTEST_DIALOG runs the right click and hands the modal dialog it opens to the lambda in
    // place of a user; the test fails if no dialog comes. The checks after it see the net once the
    // dialog has been answered.
    wxTEST_DIALOG(uitest::rightClick(State::getLHSCanvas(editor.state), kNode2),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(d->GetTitle().utf8_string(), "Rename node");
                      wxTextCtrl* field = uitest::findWindow<wxTextCtrl>(d);
                      EXPECT_EQ(field->GetValue().utf8_string(), "Node 2");
                      field->SetValue("Second");
                      // The click runs the button's own handler; the returned wxID_OK is what the
                      // code that opened the dialog gets as its modal result.
                      uitest::click(uitest::findButton(d, "Ok"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(Network::getNodeName(uitest::netOn(editor, Document::LHS{uitest::kRule}), 2),
              "Second");
    EXPECT_EQ(uitest::undoLabel(editor), "Undo rename node\tCtrl+Z");
}

TEST(PopupMenu, TheControlPointMenuDeletesThePoint) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, agents());
        answer.offered.clear();
        answer.always("Delete control point (Del)");
        uitest::rightClick(c.window, kVia);
        ASSERT_EQ(answer.offered.size(), 1u);
        EXPECT_EQ(answer.offered[0], std::vector<MenuEntry>{{"Delete control point (Del)"}});
        EXPECT_TRUE(Network::getEdge(1, uitest::netOn(editor, c.canvas)).edgeVia.empty());
        EXPECT_EQ(uitest::undoLabel(editor), "Undo delete control point\tCtrl+Z");
        EXPECT_EQ(editor.document().docSelection, Selection(Document::NoSelection{}));
    }
}

TEST(PopupMenu, TheEdgeMenuGreysTheReductionOutsideActivePairsOfTheMainNet) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    uitest::loadEverywhere(editor, agents());
    // Index 0 is the main net, 1 and 2 are the rule's left- and right-hand side. No item is picked
    // yet, so the four right clicks just collect menus, and edge 2, which joins principal ports on
    // each canvas, is reducible on the first one alone.
    auto all = uitest::canvases(editor, uitest::kRule);
    uitest::rightClick(all[0].window, kOnEdge2);
    uitest::rightClick(all[0].window, kOnEdge1);
    uitest::rightClick(all[1].window, kOnEdge2);
    uitest::rightClick(all[2].window, kOnEdge2);
    ASSERT_EQ(answer.offered.size(), 4u);
    EXPECT_EQ(answer.offered[0], edgeMenu(true));
    EXPECT_EQ(answer.offered[1], edgeMenu(false));
    EXPECT_EQ(answer.offered[2], edgeMenu(false));
    EXPECT_EQ(answer.offered[3], edgeMenu(false));
    EXPECT_EQ(editor.document().docSelection, Selection(Document::EdgeSelection{all[2].canvas, 2}));

    // The greyed item cannot run; the enabled one reduces the pair, which the rule's
    // left-hand side (the agents joined at other ports) does not match.
    const Net lhs = Network::removeEdge(2, agents());
    uitest::load(editor, editnets::document(agents(), lhs, lhs, {}, uitest::kRule));
    auto* log = uitest::findWindow<wxTextCtrl>(editor.frame,
                                               [](wxTextCtrl* t) { return t->IsMultiLine(); });
    ASSERT_NE(log, nullptr);
    log->Clear();
    answer.always("Reduce active pair");
    uitest::rightClick(all[1].window, kOnEdge2);
    wxLog::FlushActive();
    EXPECT_EQ(log->GetValue(), "");
    const Net before = uitest::netOn(editor, Document::Net{});
    wxTEST_DIALOG(uitest::rightClick(all[0].window, kOnEdge2),
                  uitest::ExpectMessage(wxID_OK, "No matching rule"));
    wxLog::FlushActive();
    EXPECT_NE(log->GetValue().utf8_string().find("STRATEGY: Manual selection"), std::string::npos);
    EXPECT_EQ(uitest::netOn(editor, Document::Net{}), before);
    EXPECT_EQ(editor.document().docSelection, Selection(Document::EdgeSelection{all[0].canvas, 2}));
    EXPECT_EQ(undoDepth(editor), 0u);
}

TEST(PopupMenu, TheEdgeMenuAddsAControlPointAtTheRightClickAndDeletes) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, agents());
        answer.always("Add control point");
        uitest::rightClick(c.window, kOnEdge1);
        auto vias = Network::getEdge(1, uitest::netOn(editor, c.canvas)).edgeVia;
        ASSERT_EQ(vias.size(), 2u);
        // The click lands on a whole pixel, so the new point is compared with a tolerance; the old
        // control point was not moved and must be exactly equal.
        EXPECT_NEAR(vias[0].x, kOnEdge1.x, 0.03);
        EXPECT_NEAR(vias[0].y, kOnEdge1.y, 0.03);
        EXPECT_EQ(vias[1], kVia);
        // The new point precedes kVia because the click hit the part of edge 1 before it, hence
        // index 0 in the selection.
        EXPECT_EQ(editor.document().docSelection,
                  Selection(Document::ViaSelection{c.canvas, 1, 0}));
        EXPECT_EQ(uitest::undoLabel(editor), "Undo add control point to edge\tCtrl+Z");
        answer.always("Delete edge (Del)");
        uitest::rightClick(c.window, kOnEdge2);
        EXPECT_FALSE(uitest::netOn(editor, c.canvas).lookupEdge(2));
        EXPECT_EQ(uitest::undoLabel(editor), "Undo delete edge\tCtrl+Z");
    }
}

TEST(PopupMenu, TheCanvasMenuAddsANodeWhereTheRightClickWas) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    uitest::PopupAnswer answer;
    answer.install(editor.state);
    // In the order of the canvases, main net, left-hand side, right-hand side, because the loop
    // indexes both with i.
    const std::vector<std::string> labels = {"Undo add node on net\tCtrl+Z",
                                             "Undo add node on rule Rule 1's LHS\tCtrl+Z",
                                             "Undo add node on rule Rule 1's RHS\tCtrl+Z"};
    auto all = uitest::canvases(editor, uitest::kRule);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& c = all[i];
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, agents());
        // Node 1 is selected first so that the check after the dismissed menu can tell: a right
        // click on empty canvas keeps the selection instead of clearing it.
        uitest::click(c.window, kNode1);
        answer.offered.clear();
        answer.always("");
        uitest::rightClick(c.window, kEmpty, uitest::Mods{false, true});
        ASSERT_EQ(answer.offered.size(), 1u);
        EXPECT_EQ(answer.offered[0], std::vector<MenuEntry>{{"Add node (shift-click)"}});
        EXPECT_EQ(editor.document().docSelection,
                  Selection(NodeSelection{c.canvas, 1, std::nullopt}));
        answer.always("Add node (shift-click)");
        uitest::rightClick(c.window, kEmpty);
        // The agents are numbered 1 and 2, so the added node is looked up as 3.
        const Network::Node node = Network::getNode(3, uitest::netOn(editor, c.canvas));
        EXPECT_NEAR(node.nodePosition.x, kEmpty.x, 0.03);
        EXPECT_NEAR(node.nodePosition.y, kEmpty.y, 0.03);
        EXPECT_EQ(node.nodeShape, "agent");
        EXPECT_EQ(uitest::undoLabel(editor), labels[i]);
        EXPECT_EQ(editor.document().docSelection,
                  Selection(NodeSelection{c.canvas, 3, std::nullopt}));
    }
}
