// Editing as the user does it: one request through the real mouse and keyboard of the display,
// and long sessions of random clicks, drags, keys, popup choices and dialog answers on the
// three canvases, after which no exception has been reported and every edge joins ports that
// exist.
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <random>

#include "CanvasInput.h"
#include "StateUtil.h"

namespace {

using namespace editnets;
using Document::NodeSelection;
using Document::Selection;

using uitest::settle;

Net sessionNet() {
    return net({{1, {2, 2}}, {2, {5, 2}}, {3, {3, 5}}, {4, {7, 6}, "interface"}},
               {{1, 1, "b", 3, "p", {{2.5, 3.5}}},
                {2, 2, "p", 1, "p"},
                {3, 3, "b", 4, "interface", {{5, 5}, {6, 5.5}}}});
}

// Every edge of the net joins two ports that the palette gives the two nodes.
void expectSoundEdges(const Net& n, const Palette::Palette& palette, const std::string& where) {
    for (const auto& [number, edge] : n.edges()) {
        for (const Network::FullPort& end :
             {Network::getFullPortFrom(edge), Network::getFullPortTo(edge)}) {
            // A missing node ends this function at once, before getPort is asked about it, so the
            // later edges of that net go unchecked; expectSound still goes on to the next net. A
            // missing port is noted and the loop continues.
            ASSERT_TRUE(n.lookupNode(end.first))
                << where << ": edge " << number << " names node " << end.first;
            EXPECT_TRUE(Network::getPort(palette, n, end))
                << where << ": edge " << number << " names port " << end.second;
        }
    }
}

void expectSound(const Document::Document& doc) {
    expectSoundEdges(doc.docNetwork, doc.docPalette, "main net");
    const INRule::INRule* rule = doc.docRules.find(uitest::kRule);
    ASSERT_NE(rule, nullptr);
    expectSoundEdges(rule->ruleLHS, doc.docPalette, "LHS");
    expectSoundEdges(rule->ruleRHS, doc.docPalette, "RHS");
}

// Answers every dialog of a session: a text dialog with one of the given texts and Ok, or with
// Cancel; a message box with Ok. An "Exception" box fails the test.
class AnswerEveryDialog : public wxModalDialogHook {
  public:
    // The hook works from here until its destruction. It draws from the session's own generator,
    // so the answers belong to the sequence that the seed fixes, and the generator must outlive
    // it.
    explicit AnswerEveryDialog(std::mt19937& random) : random_(random) { Register(); }
    int texts = 0;
    int messages = 0;

  protected:
    // A result other than wxID_NONE makes ShowModal return it without showing the dialog. Every
    // path here gives such a result, so no dialog can block the session, not even an unexpected
    // one.
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            EXPECT_NE(box->GetCaption().utf8_string(), "Exception")
                << box->GetMessage().utf8_string();
            ++messages;
            return wxID_OK;
        }
        auto* field = uitest::findWindow<wxTextCtrl>(dialog);
        if (!field) {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle().utf8_string();
            return wxID_CANCEL;
        }
        ++texts;
        static const std::vector<std::string> answers = {
            "", "Alpha", " spaced ", "bad\xEF\xBF\xBE", "[1,2]", "[3] tail", "[", "nonsense"};
        // The eight answers take 0 to 7 and the value 8 stands for Cancel, so one text dialog in
        // nine is cancelled on average.
        std::size_t pick = random_() % (answers.size() + 1);
        if (pick == answers.size()) {
            uitest::click(uitest::findButton(dialog, "Cancel"));
            return wxID_CANCEL;
        }
        field->SetValue(wxString::FromUTF8(answers[pick]));
        uitest::click(uitest::findButton(dialog, "Ok"));
        return wxID_OK;
    }

  private:
    std::mt19937& random_;
};

// A point near something of the net most of the time: a node, a port, a control point, the
// middle of an edge's first segment, or anywhere.
DoublePoint aim(const Net& n, const Palette::Palette& palette, std::mt19937& random) {
    std::uniform_real_distribution<double> jitter(-0.08, 0.08), anywhere(0.0, 11.0);
    auto nodes = Network::getNodeAssocs(n);
    auto edges = Network::getEdgeAssocs(n);
    // Values 0 and 5 both become 0, so a node is the target in two draws of six and each other
    // kind in one. Kind 4 has no branch and goes to the random point at the end, as does a kind of
    // which the net has nothing.
    const int kind = static_cast<int>(random() % 6) % 5;
    if (kind == 0 && !nodes.empty()) {
        DoublePoint p = nodes[random() % nodes.size()].second.nodePosition;
        return {p.x + jitter(random), p.y + jitter(random)};
    }
    if (kind == 1 && !nodes.empty()) {
        const auto& [number, node] = nodes[random() % nodes.size()];
        auto ports = Network::getPorts(palette, n, number);
        if (ports && !ports->empty())
            return Math::translate(node.nodePosition, (*ports)[random() % ports->size()].offset);
    }
    if (kind == 2 && !edges.empty()) {
        const auto& vias = edges[random() % edges.size()].second.edgeVia;
        if (!vias.empty()) return vias[random() % vias.size()];
    }
    if (kind == 3 && !edges.empty()) {
        const Network::Edge& e = edges[random() % edges.size()].second;
        // Soundness is checked only at every tenth event, so an edge with a missing end can get
        // this far; it is passed over here and left for expectSoundEdges to report.
        if (n.lookupNode(e.edgeFrom) && n.lookupNode(e.edgeTo)) {
            DoublePoint a = Network::getNodePosition(n, e.edgeFrom);
            // For edge 1 of sessionNet, from (2, 2) to the control point (2.5, 3.5), the result is
            // (2.25, 2.75); edge 2 has no control point, so (5, 2) and (2, 2) give (3.5, 2).
            DoublePoint b =
                e.edgeVia.empty() ? Network::getNodePosition(n, e.edgeTo) : e.edgeVia[0];
            return {(a.x + b.x) / 2, (a.y + b.y) / 2};
        }
    }
    // x runs up to 11 and y up to 8.8. The braces fix the order of the two draws, x before y;
    // plain function arguments could be drawn in either order, and a seed would then replay
    // differently.
    return {anywhere(random), anywhere(random) * 0.8};
}

DoublePoint aimAtPort(const Net& n, const Palette::Palette& palette, std::mt19937& random) {
    auto nodes = Network::getNodeAssocs(n);
    if (!nodes.empty()) {
        const auto& [number, node] = nodes[random() % nodes.size()];
        auto ports = Network::getPorts(palette, n, number);
        if (ports && !ports->empty())
            return Math::translate(node.nodePosition, (*ports)[random() % ports->size()].offset);
    }
    return aim(n, palette, random);
}

void runSession(unsigned seed, int events) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // One generator feeds the events, the popup choices and the dialog answers, so a seed brings
    // the same session back. It is declared first because the hook and the popup lambda keep
    // references to it.
    std::mt19937 random(seed);
    uitest::Editor editor;
    AnswerEveryDialog dialogs(random);
    uitest::PopupAnswer popups;
    popups.choose = [&](const std::vector<uitest::MenuEntry>& entries) {
        // Entries without text and disabled ones cannot be chosen. The extra value in the draw
        // gives the empty string, which is no entry's text here; with nothing enabled it is the
        // sole outcome.
        std::vector<std::string> enabled;
        for (const auto& e : entries)
            if (!e.text.empty() && e.enabled) enabled.push_back(e.text);
        std::size_t pick = random() % (enabled.size() + 1);
        return pick == enabled.size() ? std::string() : enabled[pick];
    };
    popups.install(editor.state);
    Net side = net({{1, {2, 2}, "interface"}, {2, {6, 2}, "interface"}, {3, {3, 5}}, {4, {5, 5}}},
                   {{1, 3, "p", 4, "p"}, {2, 1, "interface", 3, "a"}});
    uitest::load(editor, document(sessionNet(), side, side, {}, uitest::kRule));
    auto all = uitest::canvases(editor, uitest::kRule);
    const std::vector<int> keys = {
        WXK_F2, 'r', 'i', WXK_UP, WXK_DOWN, WXK_BACK, WXK_DELETE, WXK_NUMPAD_DELETE, 'R', 'x', 18};
    const std::vector<std::string> shapes = {"agent", "agent",     "agent",     "agent",
                                             "agent", "interface", "interface", "missing"};

    std::size_t on = 0;
    int joined = 0;
    for (int step = 0; step < events; ++step) {
        // Mostly on the canvas of the last event, so that a selection meets its next click.
        if (random() % 5 == 0) on = random() % all.size();
        const auto& c = all[on];
        // The state before the event. doc is a copy that must live through the step, since palette
        // refers into it, and n is what the edge count is compared with when two ports are joined.
        const Document::Document doc = editor.document();
        const Palette::Palette& palette = doc.docPalette;
        const Net n = uitest::netOn(editor, c.canvas);
        const DoublePoint p = aim(n, palette, random);
        const uitest::Mods mods{random() % 4 == 0, random() % 4 == 0, random() % 8 == 0,
                                random() % 8 == 0};
        // The weights in sixteenths: 2 clicks, 2 drags, 3 Shift-clicks, 1 Control-click, 2 right
        // clicks, 2 keys, and 1 each for undo or redo, a new current shape, a pair of ports, and
        // the middle button or wheel. The drag case ends with a release, so no press is carried
        // into the next step.
        switch (random() % 16) {
            case 0:
            case 1:
                uitest::click(c.window, p, mods);
                break;
            case 2:
            case 3: {
                uitest::press(c.window, p, mods);
                DoublePoint q = p;
                // Zero to four moves; with zero it is a press and release in place. Each move goes
                // -0.4 to 0.4 on either axis in steps of 0.1 from the last point, so q can end up
                // to 1.6 from p on an axis.
                for (unsigned k = random() % 5; k > 0; --k) {
                    q = {q.x + static_cast<int>(random() % 9) * 0.1 - 0.4,
                         q.y + static_cast<int>(random() % 9) * 0.1 - 0.4};
                    uitest::dragTo(c.window, q, mods);
                }
                // Now and then the button comes up over another canvas.
                uitest::release(random() % 10 == 0 ? all[random() % 3].window : c.window, q, mods);
                break;
            }
            case 4:
            case 5:
            case 6:
                uitest::click(c.window, p, uitest::Mods{true});
                break;
            case 7:
                uitest::click(c.window, p, uitest::Mods{false, true});
                break;
            case 8:
            case 9:
                uitest::rightClick(c.window, p, mods);
                break;
            case 10:
            case 11:
                uitest::key(c.window, keys[random() % keys.size()], mods);
                break;
            case 12:
                // One draw in three undoes, two in nine redo and the other four in nine only
                // repaint. These calls go to the store and not through a menu, so the repaint is
                // asked for here.
                if (random() % 3 == 0)
                    PersistentDocument::undo(editor.store());
                else if (random() % 3 == 0)
                    PersistentDocument::redo(editor.store());
                StateUtil::repaintAll(editor.state);
                break;
            case 13:
                State::setCurrentShape(shapes[random() % shapes.size()], editor.state);
                uitest::sendMouse(c.window, wxEVT_MOTION, p);
                break;
            case 14: {
                // One port, then Shift on another: most often a new edge or mapping pair.
                uitest::click(c.window, aimAtPort(n, palette, random));
                uitest::click(c.window, aimAtPort(n, palette, random), uitest::Mods{true});
                // Only a growth in the number of edges counts: a mapping pair is kept in the
                // rule's mapping and not as an edge, and a refused edge adds nothing.
                joined += uitest::netOn(editor, c.canvas).edges().size() > n.edges().size();
                break;
            }
            default:
                uitest::sendMouse(c.window, random() % 2 ? wxEVT_MIDDLE_DOWN : wxEVT_MOUSEWHEEL, p);
        }
        if (step % 50 == 0) settle();
        if (step % 10 == 0) {
            SCOPED_TRACE("after event " + std::to_string(step));
            expectSound(editor.document());
        }
    }
    settle();
    const Document::Document end = editor.document();
    expectSound(end);
    // The session reached the dialogs and the menus, and edited.
    EXPECT_GT(dialogs.texts, 0);
    EXPECT_GT(joined, 0);
    EXPECT_GT(popups.offered.size(), 0u);
    EXPECT_GT(PersistentDocument::getRecord(editor.store()).history.size(), 0u);
}

}  // namespace

TEST(EditingSession, RandomClicksDragsAndKeysLeaveASoundDocument) {
    for (unsigned seed : {1u, 2u, 3u}) runSession(seed, 400);
}

TEST(EditingSession, TheRoadOfOneRequestThroughTheDisplaysMouseAndKeyboard) {
    uitest::Editor editor;
    // All within the main canvas's visible part at the start-up size.
    uitest::loadEverywhere(editor, net({{1, {1.5, 1.5}}, {2, {4.5, 1.5}}, {3, {8, 1.5}}}));
    uitest::PopupAnswer popups;
    popups.install(editor.state);
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    editor.frame->Raise();
    settle();
    auto screen = [&](const DoublePoint& cm) {
        return canvas->ClientToScreen(uitest::windowPixels(canvas, cm));
    };
    wxUIActionSimulator sim;
    sim.MouseMove(screen({1.5, 1}));
    settle();
    sim.MouseClick();
    settle();
    EXPECT_EQ(editor.document().docSelection, Selection(NodeSelection{Document::Net{}, 1, "p"}));

    // MouseClick has no argument for modifiers, so Shift is held as a real key around it. It must
    // come up again, or the drag and the typed keys below would be shifted.
    sim.KeyDown(WXK_SHIFT);
    sim.MouseMove(screen({4.5, 1}));
    settle();
    sim.MouseClick();
    settle();
    sim.KeyUp(WXK_SHIFT);
    settle();
    EXPECT_TRUE(Network::findEdge(1, "p", 2, "p", editor.document().docNetwork));
    EXPECT_EQ(uitest::undoLabel(editor), "Undo add edge\tCtrl+Z");
    EXPECT_EQ(uitest::title(editor), "Ravelles - untitled (modified)");

    // A drag in several moves is one step.
    sim.MouseMove(screen({8, 1.5}));
    settle();
    sim.MouseDown();
    settle();
    // The offsets count from the start, so the last move alone fixes the result: (8, 1.5) plus 1.0
    // on both axes is (9, 2.5).
    for (double d : {0.3, 0.6, 1.0}) {
        sim.MouseMove(screen({8 + d, 1.5 + d}));
        settle();
    }
    sim.MouseUp();
    settle();
    EXPECT_EQ(uitest::undoLabel(editor), "Undo move node\tCtrl+Z");
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 2u);
    DoublePoint moved = Network::getNodePosition(editor.document().docNetwork, 3);
    EXPECT_NEAR(moved.x, 9, 0.03);
    EXPECT_NEAR(moved.y, 2.5, 0.03);

    // The press gave the canvas the keyboard: a typed r reaches its key dispatch.
    std::string asked;
    // settle runs inside the tested statement because the typed key may still be on its way when
    // Char returns: the dialog has to open while the expectation is in force.
    wxTEST_DIALOG(
        {
            sim.Char('r');
            settle();
        },
        uitest::ExpectDialog<wxDialog>([&](wxDialog* d) {
            asked = d->GetTitle().utf8_string();
            uitest::click(uitest::findButton(d, "Cancel"));
            return static_cast<int>(wxID_CANCEL);
        }));
    EXPECT_EQ(asked, "Rename node");
    // The cancelled dialog left node 3 selected, so Down acts on it and puts its name below.
    sim.Char(WXK_DOWN);
    settle();
    EXPECT_FALSE(Network::getNodeNameAbove(editor.document().docNetwork, 3));

    // The right button opens the menu of what lies under the pointer.
    sim.MouseMove(screen({12, 3}));
    settle();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    settle();
    ASSERT_EQ(popups.offered.size(), 1u);
    EXPECT_EQ(popups.offered[0], std::vector<uitest::MenuEntry>{{"Add node (shift-click)"}});
}
