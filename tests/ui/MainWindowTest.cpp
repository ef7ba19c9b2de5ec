// The main window as the program starts it: its window tree, splitters, sizes, title, menus,
// the document store's first state, the palette, the first rule and the log pane.
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "CommonIOUI.h"
#include "Editor.h"
#include "InEventLoop.h"
#include "SpecialSymbols.h"

namespace {

using uitest::text;

// Gives null for any window that is not a splitter, so callers can pass a child straight from the
// window tree and have its type checked on the result.
wxSplitterWindow* asSplitter(wxWindow* w) {
    return dynamic_cast<wxSplitterWindow*>(w);
}

// The splitter's orientation, sash position and first pane's size along the split.
void expectSplit(wxSplitterWindow* s, wxSplitMode mode, int position) {
    // The remaining lines use the pointer, so a missing splitter has to end the function here.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsSplit());
    EXPECT_EQ(s->GetSplitMode(), mode);
    EXPECT_EQ(s->GetSashPosition(), position);
    EXPECT_EQ(s->GetMinimumPaneSize(), 20);
    EXPECT_EQ(s->GetSashSize(), 5);  // the toolkit's own width, which it no longer lets one set
    wxSize first = s->GetWindow1()->GetSize();
    // A horizontal split puts one pane above the other, so its sash position is a height; a
    // vertical split puts them side by side and the position is a width. Mode horizontal with 500
    // thus compares first.y, and mode vertical with 200 compares first.x.
    EXPECT_EQ(mode == wxSPLIT_HORIZONTAL ? first.y : first.x, position);
}

}  // namespace

TEST(MainWindow, WindowTreeSplittersAndPanes) {
    uitest::Editor editor;
    wxFrame* frame = editor.frame;
    EXPECT_EQ(frame->GetClientSize(), wxSize(900, 600));
    EXPECT_EQ(frame->GetPosition(), wxPoint(200, 20));

    // Relies on the main panel being the frame's first child. Creating another child before it,
    // such as the status bar, would make the cast give null and stop the test.
    auto* mainPanel = dynamic_cast<wxPanel*>(frame->GetChildren().GetFirst()->GetData());
    ASSERT_NE(mainPanel, nullptr);
    wxSplitterWindow* logSplitter = asSplitter(mainPanel->GetChildren().GetFirst()->GetData());
    expectSplit(logSplitter, wxSPLIT_HORIZONTAL, 500);
    EXPECT_EQ(logSplitter->GetPosition(), wxPoint(5, 5));
    // A margin of 5 pixels on each side: the splitter starts at (5, 5) and is 10 pixels smaller
    // than the panel in both directions.
    EXPECT_EQ(logSplitter->GetSize(), mainPanel->GetClientSize() - wxSize(10, 10));

    // The splitters are nested. The log splitter has the editor over the log pane, the editor
    // splitter has the side column left of the work area, the side column has the palette over the
    // rules, and the work area has the rule splitter, with left-hand side beside right-hand side,
    // over the net.
    wxSplitterWindow* editorSplitter = asSplitter(logSplitter->GetWindow1());
    expectSplit(editorSplitter, wxSPLIT_VERTICAL, 200);
    auto* logPane = dynamic_cast<wxTextCtrl*>(logSplitter->GetWindow2());
    ASSERT_NE(logPane, nullptr);

    wxSplitterWindow* sideSplitter = asSplitter(editorSplitter->GetWindow1());
    wxSplitterWindow* workSplitter = asSplitter(editorSplitter->GetWindow2());
    expectSplit(sideSplitter, wxSPLIT_HORIZONTAL, 200);
    expectSplit(workSplitter, wxSPLIT_HORIZONTAL, 250);
    wxSplitterWindow* ruleSplitter = asSplitter(workSplitter->GetWindow1());
    expectSplit(ruleSplitter, wxSPLIT_VERTICAL, 300);

    const State::State& st = editor.state;
    wxWindow* paletteArea = sideSplitter->GetWindow1();
    wxWindow* rulesPanel = sideSplitter->GetWindow2();
    wxWindow* lhsPanel = ruleSplitter->GetWindow1();
    wxWindow* rhsPanel = ruleSplitter->GetWindow2();
    wxWindow* netPanel = workSplitter->GetWindow2();
    // Parents are compared, not just found, because the sizers and the relative positions checked
    // further down hold only between windows of the same parent.
    EXPECT_EQ(State::getPalettePanel(st)->GetParent(), paletteArea);
    EXPECT_EQ(uitest::findButton(paletteArea, "Create new symbol")->GetParent(), paletteArea);
    EXPECT_EQ(State::getTree(st)->GetParent(), rulesPanel);
    EXPECT_EQ(uitest::findButton(rulesPanel, "Add new rule")->GetParent(), rulesPanel);
    EXPECT_EQ(uitest::findButton(rulesPanel, "Rule creation wizard")->GetParent(), rulesPanel);
    EXPECT_EQ(State::getLHSCanvas(st)->GetParent(), lhsPanel);
    EXPECT_EQ(State::getRHSCanvas(st)->GetParent(), rhsPanel);
    EXPECT_EQ(State::getCanvas(st)->GetParent(), netPanel);
    EXPECT_EQ(State::getReduceButton(st)->GetParent(), netPanel);
    EXPECT_NE(State::getPageSetupDialog(st), nullptr);

    wxButton* copyNet = uitest::findButton(rhsPanel, "==>");
    wxButton* copyInterface = uitest::findButton(rhsPanel, "=->");
    ASSERT_NE(copyNet, nullptr);
    ASSERT_NE(copyInterface, nullptr);
    EXPECT_EQ(text(copyNet->GetToolTipText()), "Copy the LHS network to the RHS.");
    EXPECT_EQ(text(copyInterface->GetToolTipText()), "Copy the LHS interface to the RHS.");
    // The copy buttons stand one above the other, left of the RHS canvas.
    EXPECT_LT(copyNet->GetPosition().y, copyInterface->GetPosition().y);
    // GetRight() is the last column that belongs to the button, so a strict "less than" means the
    // two do not overlap. Both windows lie in the same panel and their coordinates can be compared
    // directly.
    EXPECT_LT(copyNet->GetRect().GetRight(), State::getRHSCanvas(st)->GetPosition().x);

    wxButton* reduce = State::getReduceButton(st);
    wxButton* stop = uitest::findButton(netPanel, "Stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(reduce->IsEnabled());
    EXPECT_FALSE(stop->IsEnabled());
    EXPECT_LT(reduce->GetPosition().y, stop->GetPosition().y);
    // The panel holds two radio boxes, so they are told apart by their labels.
    auto* strategy = uitest::findWindow<wxRadioBox>(
        netPanel, [](wxRadioBox* r) { return r->GetLabel() == "Strategy"; });
    auto* steps = uitest::findWindow<wxRadioBox>(
        netPanel, [](wxRadioBox* r) { return r->GetLabel() == "Steps"; });
    ASSERT_NE(strategy, nullptr);
    ASSERT_NE(steps, nullptr);
    // Selections count from 0: the strategy box starts on its second entry and the steps box on
    // its first.
    EXPECT_EQ(strategy->GetSelection(), 1);
    EXPECT_EQ(steps->GetSelection(), 0);
    EXPECT_LT(strategy->GetPosition().x, steps->GetPosition().x);
    EXPECT_LT(steps->GetRect().GetRight(), reduce->GetPosition().x);
    // The main canvas fills the panel above the reduction box.
    EXPECT_LT(State::getCanvas(st)->GetRect().GetBottom(), reduce->GetPosition().y);

    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(text(frame->GetStatusBar()->GetStatusText()), "");
}

// The client size is the frame's minimum only until the frame has painted at it; then the user
// can shrink the frame down to what the layout needs.
TEST(MainWindow, OnceShownTheFrameShrinksToItsLayoutsMinimum) {
    uitest::Editor editor;
    EXPECT_EQ(editor.frame->GetMinClientSize(), wxSize(900, 600));
    // Lets the frame paint, which is what lifts the first minimum. Reading the minimum before this
    // would still give 900 by 600.
    uitest::settle();
    const wxSize minimum = editor.frame->GetMinClientSize();
    EXPECT_LT(minimum.x, 900);
    EXPECT_LT(minimum.y, 600);
    // The lower bounds matter as well: an unset or zero minimum would pass the two checks above,
    // although the layout is meant to set a real one.
    EXPECT_GT(minimum.x, 100);
    EXPECT_GT(minimum.y, 100);
    // Lowering the minimum must not resize the frame itself.
    EXPECT_EQ(editor.frame->GetClientSize(), wxSize(900, 600));
}

// A splitter squeezed for a while gets its sash back at its first place once it has room; a sash
// the user has dragged stays where the user put it.
TEST(MainWindow, ASashGoesBackToItsPlaceUntilTheUserDragsIt) {
    uitest::Editor editor;
    auto* mainPanel = dynamic_cast<wxPanel*>(editor.frame->GetChildren().GetFirst()->GetData());
    ASSERT_NE(mainPanel, nullptr);
    wxSplitterWindow* logSplitter = asSplitter(mainPanel->GetChildren().GetFirst()->GetData());
    ASSERT_NE(logSplitter, nullptr);
    const wxSize size = logSplitter->GetSize();
    // At a height of 200 the sash cannot stay at 500, so the splitter has to move it up. Back at
    // full height it must return to 500 and not stay where the squeeze left it.
    logSplitter->SetSize(size.x, 200);
    EXPECT_LT(logSplitter->GetSashPosition(), 200);
    logSplitter->SetSize(size);
    EXPECT_EQ(logSplitter->GetSashPosition(), 500);

    // The simulator sends real mouse input, which goes to whatever window lies on top at that
    // point of the screen.
    editor.frame->Raise();
    uitest::settle();
    // The sash starts at 500 and is 5 pixels thick, so it covers 500 to 504 and 502 is its middle.
    // The simulator works in screen coordinates, hence the conversion.
    const wxPoint sash = logSplitter->ClientToScreen(wxPoint(size.x / 2, 502));
    wxUIActionSimulator sim;
    // Each action runs in its own timer tick, so the window handles the press before the moves
    // arrive. The call returns only after the last step, and the captured locals stay alive until
    // then.
    uitest::inEventLoop({[&] { sim.MouseMove(sash); }, [&] { sim.MouseDown(); },
                         [&] { sim.MouseMove(sash + wxPoint(0, -50)); },
                         [&] { sim.MouseMove(sash + wxPoint(0, -100)); }, [&] { sim.MouseUp(); }});
    // The pointer went up by 100 from a sash at 500, which puts it near 400. The bound of 450
    // leaves room for a few pixels of difference between platforms.
    const int dragged = logSplitter->GetSashPosition();
    EXPECT_LT(dragged, 450);
    // Changing the size is what put the sash back earlier. Now that the user has dragged it, the
    // same kind of change must leave it alone.
    logSplitter->SetSize(size.x, size.y + 100);
    EXPECT_EQ(logSplitter->GetSashPosition(), dragged);
}

TEST(MainWindow, CanvasesStartWithTheirSizes) {
    uitest::Editor editor;
    // The expected sizes depend on the resolution of the screen the test runs on, so they are
    // worked out from it and not written down as pixels.
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    struct Case {
        wxScrolledWindow* canvas;
        double w, h;
    };
    for (const Case& c : {Case{State::getCanvas(editor.state), 15.0, 9.0},
                          Case{State::getLHSCanvas(editor.state), 100.0, 100.0},
                          Case{State::getRHSCanvas(editor.state), 100.0, 100.0}}) {
        // Smaller than its virtual size, a window reports that size alone.
        c.canvas->SetSize(50, 50);
        // The sizes in the cases are logical units: 15 by 9 for the net, 100 by 100 for each side
        // of a rule. Both go through the conversion to pixels before the comparison.
        EXPECT_EQ(c.canvas->GetVirtualSize(), wxSize(CommonIO::logicalToScreenX(ppi, c.w),
                                                     CommonIO::logicalToScreenY(ppi, c.h)));
        int x = 0, y = 0;
        c.canvas->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(wxSize(x, y), wxSize(10, 10));
        EXPECT_EQ(c.canvas->GetBackgroundColour(), *wxWHITE);
        EXPECT_FALSE(c.canvas->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    }
    // The loop takes its expected sizes from the conversion functions and so cannot notice a
    // mistake in them. At 96 pixels per inch the results are known as plain numbers: 15 gives 566,
    // 9 gives 340 and 100 gives 3779.
    if (ppi == CommonIO::Size{96, 96}) {
        State::getCanvas(editor.state)->SetSize(50, 50);
        State::getLHSCanvas(editor.state)->SetSize(50, 50);
        EXPECT_EQ(State::getCanvas(editor.state)->GetVirtualSize(), wxSize(566, 340));
        EXPECT_EQ(State::getLHSCanvas(editor.state)->GetVirtualSize(), wxSize(3779, 3779));
    }
}

TEST(MainWindow, TitleMenusAndTheUntouchedStore) {
    uitest::Editor editor;
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled");
    wxMenuBar* bar = editor.frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string> titles = {"&File",    "&Edit",   "&View", "&Operations",
                                             "&Symbols", "&Checks", "&Help"};
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(text(bar->GetMenuLabel(i)), titles[i]);

    // Index 1 is the Edit menu, as the list of titles just compared confirms.
    wxMenu* edit = bar->GetMenu(1);
    ASSERT_GE(edit->GetMenuItemCount(), 2u);
    wxMenuItem* undo = edit->FindItemByPosition(0);
    wxMenuItem* redo = edit->FindItemByPosition(1);
    EXPECT_EQ(text(undo->GetItemLabel()), "Undo \tCtrl+Z");
    EXPECT_EQ(text(redo->GetItemLabel()), "Redo \tCtrl+Y");
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    // The search ignores mnemonics and shortcuts but compares the whole text, so "Save" finds
    // "Save\tCtrl+S" and not "Save as...". It returns an identifier, or wxNOT_FOUND, which must
    // not be passed on to the menu bar.
    int save = bar->GetMenu(0)->FindItem("Save");
    ASSERT_NE(save, wxNOT_FOUND);
    EXPECT_FALSE(bar->IsEnabled(save));

    // Filling in the first document and its first rule must not count as an edit. Otherwise the
    // program would start with something to undo and ask about saving when closed.
    const auto& record = PersistentDocument::getRecord(editor.store());
    EXPECT_TRUE(record.history.empty());
    EXPECT_TRUE(record.future.empty());
    EXPECT_FALSE(record.dirty);
    EXPECT_EQ(record.fileName, std::nullopt);
    EXPECT_EQ(record.limit, std::nullopt);
}

TEST(MainWindow, StartsWithTheInterfacePaletteAndRuleOne) {
    uitest::Editor editor;
    const Document::Document doc = editor.document();
    EXPECT_EQ(doc.docPalette, Palette::Palette({SpecialSymbols::interfaceSymbol()}));
    EXPECT_EQ(State::getCurrentShape(editor.state), "interface");
    EXPECT_EQ(INRules::rulesNames(doc.docRules), std::vector<std::string>{"Rule 1"});
    const INRule::INRule& rule = doc.docRules.list().front();
    EXPECT_TRUE(Network::isEmpty(rule.ruleLHS));
    EXPECT_TRUE(Network::isEmpty(rule.ruleRHS));
    EXPECT_TRUE(rule.ruleMaps.empty());
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    // The active rule and the active canvas are separate: Rule 1 is active for the rule panels
    // while editing starts on the net.
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});
    EXPECT_TRUE(Network::isEmpty(doc.docNetwork));

    wxTreeCtrl* tree = State::getTree(editor.state);
    wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(text(tree->GetItemText(root)), "Rules");
    // The second argument limits the count to direct children, so this is the number of rules.
    EXPECT_EQ(tree->GetChildrenCount(root, false), 1u);
    EXPECT_TRUE(tree->IsExpanded(root));
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree->GetFirstChild(root, cookie);
    EXPECT_EQ(text(tree->GetItemText(child)), "Rule 1");
    EXPECT_EQ(tree->GetSelection(), child);
    EXPECT_TRUE(tree->HasFlag(wxTR_EDIT_LABELS));
    EXPECT_TRUE(tree->HasFlag(wxTR_HAS_BUTTONS));
}

TEST(MainWindow, TheLogPaneIsReadOnlyAndTakesMessagesAsData) {
    uitest::Editor editor;
    // The log is the multi-line text control in the frame, which sets it apart from any
    // single-line field.
    auto* log = uitest::findWindow<wxTextCtrl>(editor.frame,
                                               [](wxTextCtrl* t) { return t->IsMultiLine(); });
    ASSERT_NE(log, nullptr);
    // Read-only but enabled: a disabled control would also refuse input, but the user could then
    // neither select nor copy the messages.
    EXPECT_TRUE(log->IsEnabled());
    EXPECT_FALSE(log->IsEditable());
    EXPECT_TRUE(log->HasFlag(wxTE_RICH2));
    EXPECT_TRUE(log->HasFlag(wxHSCROLL));
    EXPECT_EQ(text(log->GetValue()), "");
    // The message goes in as an argument, so its own "%s" is still there after formatting. If the
    // pane used the finished text as a format again, that part would be lost or read an argument
    // that does not exist.
    wxLogMessage("%s", "rule 100%s applied");
    uitest::pump();
    // Looks for the message inside the text and does not compare the whole, since a log line can
    // carry a time stamp in front.
    EXPECT_NE(text(log->GetValue()).find("rule 100%s applied"), std::string::npos);
}

TEST(MainWindow, CopyButtonsCopyTheActiveRulesLeftSide) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // A left-hand side of one interface agent and one other agent.
    auto lhs = Network::empty()
                   .withNode(1, Network::constructNode("i", {1, 1}, true, "interface", {}))
                   .withNode(2, Network::constructNode("x", {3, 1}, true, "interface2", {}));
    // The name "interface2" begins with "interface" on purpose. A copy that compared only the
    // beginning of the name would take this agent along too.
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& d) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) {
                    // Only the left-hand side of Rule 1 is set, without an undo step, so the step
                    // named further down can come only from the button.
                    return INRules::updateRule(
                        "Rule 1", [&](const INRule::INRule& r) { return INRule::setLHS(lhs, r); },
                        rules);
                },
                d);
        },
        editor.store());
    uitest::click(uitest::findButton(editor.frame, "=->"));
    const INRule::INRule rule = editor.document().docRules.list().front();
    // Just the interface agent arrives on the right, under its old number, and the mapping pairs
    // node 1 on the left with node 1 on the right.
    EXPECT_EQ(Network::getNodeNrs(rule.ruleRHS), std::vector<int>{1});
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{1, 1}}));
    EXPECT_EQ(State::getActiveCanvas(editor.state),
              Document::ActiveCanvas{Document::RHS{"Rule 1"}});
    wxMenuItem* undo = editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0);
    EXPECT_EQ(text(undo->GetItemLabel()),
              "Undo copy of LHS interface to RHS on rule Rule 1\tCtrl+Z");
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled (modified)");
}

TEST(MainWindow, CopyingOverANonEmptyRightSideAsksFirst) {
    uitest::Editor editor;
    uitest::click(uitest::findButton(editor.frame, "==>"));  // empty over empty: no question
    // A copy makes the right-hand side active. Going back to the net here lets the check after the
    // cancelled copy show that it did not move the active canvas.
    State::setActiveCanvas(Document::Net{}, editor.state);
    // The right-hand side still holds nothing; give it a node.
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) {
            return Document::updateSelNetwork(
                [](const Network::Network& n) {
                    return n.withNode(1,
                                      Network::constructNode("a", {1, 1}, true, "interface", {}));
                },
                Document::RHS{"Rule 1"}, d);
        },
        editor.store());
    auto withNode = editor.document();
    const std::string question =
        "The RHS side of the rule is not empty.\nCopying the LHS will make you loosing it.\n"
        "Do you want to proceed ?";
    wxTEST_DIALOG(uitest::click(uitest::findButton(editor.frame, "==>")),
                  uitest::ExpectMessage(wxID_CANCEL, "Non empty RHS", question));
    // Cancel leaves everything as it was. The single undo step in the history is from the first
    // copy, since the node was added without one.
    EXPECT_EQ(editor.document(), withNode);
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 1u);
    wxTEST_DIALOG(uitest::click(uitest::findButton(editor.frame, "==>")),
                  uitest::ExpectMessage(wxID_OK, "Non empty RHS", question));
    // The left-hand side is empty, so copying it over the right-hand side removes the node there.
    // This makes the second undo step.
    EXPECT_TRUE(Network::isEmpty(editor.document().docRules.list().front().ruleRHS));
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 2u);
}

TEST(MainWindow, CanvasEventsMakeTheirNetActive) {
    uitest::Editor editor;
    // Hands the event straight to the window's handlers and returns when they are done, so neither
    // real input nor a running event loop is needed. The event object is set because a hand-made
    // event has none.
    auto send = [](wxWindow* w, wxEvent& e) {
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    };
    wxMouseEvent motion(wxEVT_MOTION);
    send(State::getRHSCanvas(editor.state), motion);
    // Moving the mouse over a canvas is enough to make it active; no click is needed.
    EXPECT_EQ(State::getActiveCanvas(editor.state),
              Document::ActiveCanvas{Document::RHS{"Rule 1"}});
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    send(State::getLHSCanvas(editor.state), click);
    EXPECT_EQ(State::getActiveCanvas(editor.state),
              Document::ActiveCanvas{Document::LHS{"Rule 1"}});
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'x';
    send(State::getCanvas(editor.state), key);
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});
    // None of the three events may reach the history: changing the active canvas is not an edit of
    // the document.
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 0u);
}

TEST(MainWindow, ClosingAnUnmodifiedDocumentClosesTheWindow) {
    // On the heap, since the window closes during the test and the editor has to be deleted after
    // it.
    auto* editor = new uitest::Editor;
    wxFrame* frame = editor->frame;
    // The first rule is still empty: the validity check asks first.
    bool closed = false;
    wxTEST_DIALOG(closed = frame->Close(),
                  uitest::ExpectMessage(wxID_OK, "Valid IN system: Failed"));
    EXPECT_TRUE(closed);
    // This has to come before pump(), which carries out the deletion. Afterwards the frame pointer
    // is dead, which is also why the editor's copy of it is cleared before the delete.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    uitest::pump();
    editor->frame = nullptr;
    delete editor;
}

TEST(MainWindow, ClosingAModifiedDocumentAsksAndCancelKeepsTheWindow) {
    uitest::Editor editor;
    // Copying an empty left-hand side over an empty right-hand side changes no net, yet it marks
    // the document as modified, which is all this test needs.
    uitest::click(uitest::findButton(editor.frame, "==>"));
    // The order counts: the validity check reports first, and only after its OK does the question
    // about the modified document appear. Cancel there has to veto the close, so the frame is not
    // scheduled for destruction and the document stays modified.
    wxTEST_DIALOG(editor.frame->Close(), uitest::ExpectMessage(wxID_OK, "Valid IN system: Failed"),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(d->GetTitle().utf8_string(), "Ravelles");
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(editor.frame));
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
}
