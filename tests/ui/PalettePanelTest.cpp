// The palette panel: one button per symbol in rows of two, choosing the current symbol, the
// popup of a symbol, the removal of a symbol and what the buttons show.
#include <wx/evtloop.h>
#include <wx/statbox.h>
#include <wx/timer.h>

#include <filesystem>

#include "Common.h"
#include "CommonUIPalette.h"
#include "Editor.h"
#include "InEventLoop.h"
#include "KeyedPopupAnswer.h"
#include "SpecialSymbols.h"

namespace {

using uitest::text;

// The displayed text repeats the name, so a test that passes a special or very long name exercises
// both.
Palette::Symbol standard(const std::string& name) {
    return {name,
            {Shape::Shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), name}},
             {{"p", {0.0, -0.5}}, {"q", {0.0, 0.5}}},
             std::nullopt}};
}

// The document's palette replaced without an undo step, and the panel rebuilt.
void usePalette(uitest::Editor& editor, const std::vector<Palette::Symbol>& symbols) {
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& d) {
            return Document::setPalette(Palette::Palette(symbols), d);
        },
        editor.store());
    CommonUI::buildVisiblePalette(editor.state);
    // Handles the pending events, so that positions and sizes can be read afterwards. The buttons
    // are new after the rebuild; fetch them again rather than keep pointers from before this call.
    uitest::pump();
}

// Gives the buttons in the order of the panel's children, which the tests index as palette order.
// The pointers hold only until the panel is next rebuilt.
std::vector<wxButton*> symbolButtons(const State::State& state) {
    std::vector<wxButton*> buttons;
    for (wxWindow* child : State::getPalettePanel(state)->GetChildren())
        if (auto* b = dynamic_cast<wxButton*>(child)) buttons.push_back(b);
    return buttons;
}

// These are raw labels, in which an ampersand is escaped. For a name such as "a&b" compare
// GetLabelText instead.
std::vector<std::string> buttonLabels(const State::State& state) {
    std::vector<std::string> labels;
    for (wxButton* b : symbolButtons(state)) labels.push_back(text(b->GetLabel()));
    return labels;
}

// Reads the document and not the panel, so comparing this with buttonLabels shows whether the two
// are in step.
std::vector<std::string> paletteNames(const uitest::Editor& editor) {
    return Palette::shapesNames(editor.document().docPalette);
}

// Finds the item by position, the first entry of the second menu, because its text changes with
// each step. The label includes the tab and the shortcut after it.
std::string undoText(const uitest::Editor& editor) {
    return text(editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabel());
}

// Runs the handlers at once and returns when they are done, including any popup or dialog they
// open. The position is relative to the window, so a negative x lies outside it. No real pointer
// is involved.
void sendMouse(wxWindow* w, wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetEventObject(w);
    event.SetPosition(at);
    w->GetEventHandler()->ProcessEvent(event);
}

// A node of the symbol on the net the canvas names.
Document::Document withAgent(const Document::Document& doc, const Document::ActiveCanvas& canvas,
                             const std::string& symbol) {
    return Document::updateSelNetwork(
        [&](const Network::Network& n) {
            // The new node's number is the node count plus one: with two nodes it gets 3. That is
            // free only while the nodes are numbered from 1 without gaps, so do not use this on a
            // net from which nodes were removed.
            return n.withNode(static_cast<int>(Network::getNodeNrs(n).size()) + 1,
                              Network::constructNode("n", {1, 1}, true, symbol, {}));
        },
        canvas, doc);
}

// What the frame shows once the event loop has drawn it.
wxImage shownImage(wxFrame* frame, const std::string& path) {
    frame->Raise();
    // The window is drawn only while events are handled, so the function runs a loop of its own.
    // The timer's handler takes the picture and ends the loop. It refers to local variables, which
    // is fine because Run returns only after Exit.
    wxEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        EXPECT_TRUE(uitest::savePng(frame, path));
        loop.Exit();
    });
    // Fires once, leaving 700 milliseconds for the frame to be raised, laid out and painted before
    // the picture is taken.
    timer.StartOnce(700);
    loop.Run();
    return wxImage(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// Pixels inside the window's rectangle (in the frame's client area) near the colour.
int pixelsLike(const wxImage& image, wxFrame* frame, wxWindow* w, wxColour colour) {
    // The image starts at the corner of the frame's client area, so the window's screen position
    // is converted to that origin first.
    wxRect r(frame->ScreenToClient(w->GetScreenPosition()), w->GetSize());
    // Part of the window may lie beyond the image, and pixels may be read only inside it.
    r.Intersect(wxRect(image.GetSize()));
    int count = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x) {
            // The distance is the sum of the differences in the three channels. Against pure blue,
            // (15, 15, 240) gives 45 and counts, while (20, 20, 235) gives 60 and does not. The
            // margin lets slightly blended edge pixels count.
            int d = std::abs(image.GetRed(x, y) - colour.Red()) +
                    std::abs(image.GetGreen(x, y) - colour.Green()) +
                    std::abs(image.GetBlue(x, y) - colour.Blue());
            if (d < 60) ++count;
        }
    return count;
}

}  // namespace

TEST(PalettePanel, OneButtonPerSymbolInRowsOfTwo) {
    uitest::Editor editor;
    // An odd number of symbols leaves the last row half filled, which is the case the checks on
    // the fifth button need.
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    std::vector<Palette::Symbol> symbols;
    for (const auto& n : names) symbols.push_back(standard(n));
    usePalette(editor, symbols);
    EXPECT_EQ(buttonLabels(editor.state), names);
    std::vector<wxButton*> b = symbolButtons(editor.state);
    ASSERT_EQ(b.size(), 5u);
    for (wxButton* button : b) {
        // The tooltip repeats the label, so a name that does not fit on the button can still be
        // read.
        EXPECT_EQ(button->GetToolTipText(), button->GetLabel());
        EXPECT_TRUE(button->GetBitmap().IsOk());
    }
    // Rows a b / c d / e, left column first.
    EXPECT_EQ(b[0]->GetPosition().y, b[1]->GetPosition().y);
    EXPECT_LT(b[0]->GetPosition().x, b[1]->GetPosition().x);
    EXPECT_LT(b[1]->GetPosition().y, b[2]->GetPosition().y);
    EXPECT_EQ(b[2]->GetPosition().y, b[3]->GetPosition().y);
    EXPECT_LT(b[3]->GetPosition().y, b[4]->GetPosition().y);
    // The lone button of the last row keeps to the left column and is not centred.
    EXPECT_EQ(b[4]->GetPosition().x, b[0]->GetPosition().x);
    EXPECT_EQ(b[2]->GetPosition().x, b[0]->GetPosition().x);
    auto* box = uitest::findWindow<wxStaticBox>(State::getPalettePanel(editor.state));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text(box->GetLabel()), "Symbol palette");

    // An empty palette removes the buttons but keeps the titled box.
    usePalette(editor, {});
    EXPECT_TRUE(symbolButtons(editor.state).empty());
    EXPECT_NE(uitest::findWindow<wxStaticBox>(State::getPalettePanel(editor.state)), nullptr);
}

// The first argument is the row length. An empty list gives no rows rather than one empty row, and
// the last row takes what is left: five items in twos give rows of two, two and one. A list
// shorter than the row length gives a single short row.
TEST(PalettePanel, ListToTableCutsRowsInOrder) {
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(CommonUI::list2Table(2, std::vector<int>{}), Rows{});
    EXPECT_EQ(CommonUI::list2Table(2, std::vector<int>{1, 2, 3, 4, 5}),
              (Rows{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(CommonUI::list2Table(1, std::vector<int>{1, 2}), (Rows{{1}, {2}}));
    EXPECT_EQ(CommonUI::list2Table(3, std::vector<int>{1, 2}), (Rows{{1, 2}}));
}

TEST(PalettePanel, ClickingAButtonChoosesItsSymbol) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("a&b"), standard("c")});
    std::vector<wxButton*> b = symbolButtons(editor.state);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(text(b[1]->GetLabelText()), "a&b");  // no mnemonic
    uitest::click(b[1]);
    EXPECT_EQ(State::getCurrentShape(editor.state), "a&b");
    // A release of the left button chooses the symbol by itself, without a button command or a
    // press before it.
    sendMouse(b[2], wxEVT_LEFT_UP, wxPoint(2, 2));
    EXPECT_EQ(State::getCurrentShape(editor.state), "c");
    // Released outside the button: nothing.
    sendMouse(b[0], wxEVT_LEFT_UP, wxPoint(-5, 2));
    EXPECT_EQ(State::getCurrentShape(editor.state), "c");
    // Choosing a symbol is not an edit of the document and leaves nothing to undo.
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 0u);
}

// A symbol whose name (and text) runs to megabytes gets a button that shows a few thousand
// characters of it with an ellipsis, and a click chooses the whole name.
TEST(PalettePanel, AHugeNameIsShownCutAndChosenWhole) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    const std::string name(5'000'000, 'q');
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard(name)});
    std::vector<wxButton*> b = symbolButtons(editor.state);
    ASSERT_EQ(b.size(), 2u);
    const std::string shown = text(b[1]->GetLabelText());
    // The label and the tooltip are both cut by the same function, so neither hands the toolkit
    // the full five million characters.
    EXPECT_EQ(shown, Common::shownText(name));
    EXPECT_LT(shown.size(), 2 * Common::kShownLineLength);
    EXPECT_EQ(text(b[1]->GetToolTipText()), shown);
    uitest::click(b[1]);
    // The complete name comes back, so the choice cannot be taken from the button's label.
    EXPECT_EQ(State::getCurrentShape(editor.state), name);
}

TEST(PalettePanel, RealClicksReachTheButtonAndItsCommand) {
    uitest::Editor editor;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("x")});
    editor.frame->Raise();
    wxButton* x = symbolButtons(editor.state).at(1);
    int commands = 0;
    // Counts the commands that real clicks produce. Skip passes the event on; without it this
    // handler, bound last and so run first, would keep the event from the handlers bound before
    // it.
    x->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++commands;
        event.Skip();
    });
    // With no entry named, the popup is recorded and closed without a choice, so the symbol must
    // still be in the palette at the end.
    uitest::KeyedPopupAnswer answer(editor.frame, std::nullopt);
    wxUIActionSimulator sim;
    // The pointer moves onto the button, then clicks left and right. The left click accounts for
    // the choice and the single command; the right click opens the popup and must not add a
    // command.
    uitest::inEventLoop({[&] { sim.MouseMove(x->GetScreenRect().GetPosition() + wxPoint(5, 5)); },
                         [&] { sim.MouseClick(); }, [&] { sim.MouseClick(wxMOUSE_BTN_RIGHT); }});
    EXPECT_EQ(State::getCurrentShape(editor.state), "x");
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(answer.shown, std::vector<std::vector<std::string>>{{"Remove symbol"}});
    EXPECT_EQ(paletteNames(editor), (std::vector<std::string>{"interface", "x"}));
}

// Twenty symbols, as a compiled term brings, do not fit the pane: the panel scrolls, and the
// last button, scrolled into view, takes a real click.
TEST(PalettePanel, ButtonsThatDoNotFitAreScrolledTo) {
    uitest::Editor editor;
    std::vector<Palette::Symbol> symbols{SpecialSymbols::interfaceSymbol()};
    // Nineteen symbols join the interface symbol, making ten rows of two.
    for (int i = 1; i < 20; ++i) symbols.push_back(standard("s" + std::to_string(i)));
    usePalette(editor, symbols);
    editor.frame->Raise();
    uitest::settle();
    wxScrolledWindow* panel = State::getPalettePanel(editor.state);
    // Measured before scrolling, as the reference for where the last button lies.
    const wxRect pane = panel->GetScreenRect();
    // The panel keeps to its pane below "Create new symbol".
    EXPECT_LE(pane.GetBottom(), panel->GetParent()->GetScreenRect().GetBottom());
    // The content is higher than the visible part, which is what makes the panel scroll.
    EXPECT_GT(panel->GetVirtualSize().y, panel->GetClientSize().y);
    wxButton* last = symbolButtons(editor.state).back();
    EXPECT_FALSE(pane.Contains(last->GetScreenRect()));

    int stepX = 0, stepY = 0;
    panel->GetScrollPixelsPerUnit(&stepX, &stepY);
    // The step is a divisor below; zero would mean that the panel does not scroll vertically.
    ASSERT_GT(stepY, 0);
    // Scroll counts in steps, not pixels: a content height of 1000 with a step of 10 asks for
    // position 100. That lies past the last reachable position, and the panel stops at its end.
    panel->Scroll(0, panel->GetVirtualSize().y / stepY);
    uitest::settle();
    // Scrolling moves the button on the screen, so its rectangle has to be read after it. Only the
    // point that is clicked, five pixels in from the corner, needs to be visible.
    const wxRect shown = last->GetScreenRect();
    EXPECT_TRUE(panel->GetScreenRect().Contains(shown.GetTopLeft() + wxPoint(5, 5)));
    wxUIActionSimulator sim;
    uitest::inEventLoop({[&] { sim.MouseMove(shown.GetPosition() + wxPoint(5, 5)); },
                         [&] { sim.MouseClick(); }, [] {}});
    EXPECT_EQ(State::getCurrentShape(editor.state), "s19");
}

TEST(PalettePanel, PopupsOfTheSymbols) {
    uitest::Editor editor;
    EXPECT_TRUE(CommonUI::symbolPopupItems("interface", editor.state).empty());
    // The special name is compared with its exact case, so "Interface" is an ordinary symbol and
    // can be removed like "x".
    for (const char* name : {"Interface", "x"}) {
        auto items = CommonUI::symbolPopupItems(name, editor.state);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].label, "Remove symbol");
    }
    // The interface button's right click shows nothing.
    uitest::KeyedPopupAnswer answer(editor.frame, std::nullopt);
    uitest::NoDialogExpected noDialog;
    // A new document's first button is the interface symbol, so no palette is set up here.
    sendMouse(symbolButtons(editor.state).at(0), wxEVT_RIGHT_UP, wxPoint(2, 2));
    EXPECT_TRUE(answer.shown.empty());
}

TEST(PalettePanel, RemovalsThatAreRefused) {
    uitest::Editor editor;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("x"), standard("y")});
    // The interface symbol is refused by its name, before any question and although no agent was
    // added that uses it.
    wxTEST_DIALOG(
        CommonUI::removeSymbol("interface", editor.state),
        uitest::ExpectMessage(wxID_OK, "Deletion forbidden",
                              "Interface symbol is a special one that can't be deleted."));
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) {
            auto withRule = Document::updateRules(
                [](const INRules::INRules& r) {
                    return INRules::addNewEmptyRule("R", {}, {}, {}, r);
                },
                d);
            // The inner call adds an agent to the net and the outer one another to the right side
            // of the new rule. The message has to list both places, the net first.
            return withAgent(withAgent(withRule, Document::Net{}, "x"), Document::RHS{"R"}, "x");
        },
        editor.store());
    const auto before = editor.document();
    wxTEST_DIALOG(CommonUI::removeSymbol("x", editor.state),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetTitle()), "Deletion forbidden");
                      EXPECT_EQ(text(d->GetMessage()),
                                "Symbol \"x\" can't be deleted because there are the following "
                                "occurrences of it in the IN system:\nNET\nRULE \"R\" RHS\n");
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxICON_ERROR);
                      return wxID_OK;
                  }));
    // An agent whose symbol is missing already blocks every removal and is listed.
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) { return withAgent(d, Document::LHS{"Rule 1"}, "gone"); },
        editor.store());
    // Nothing uses "y", yet its removal is refused: the check looks for agents whose symbol would
    // be missing from the palette that remains. "gone" is such a symbol and is listed under "Rule
    // 1". The agents of "x" are not listed this time, because "x" would stay.
    wxTEST_DIALOG(CommonUI::removeSymbol("y", editor.state),
                  uitest::ExpectMessage(wxID_OK, "Deletion forbidden",
                                        "Symbol \"y\" can't be deleted because there are the "
                                        "following occurrences of it in the IN system:\nRULE "
                                        "\"Rule 1\" LHS\n"));
    // None of the three refusals may have touched the palette, the panel or the history.
    EXPECT_EQ(paletteNames(editor), (std::vector<std::string>{"interface", "x", "y"}));
    EXPECT_EQ(buttonLabels(editor.state), paletteNames(editor));
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 0u);
}

TEST(PalettePanel, RemovingAnUnusedSymbolAfterConfirmation) {
    uitest::Editor editor;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("x"), standard("y")});
    // The symbol to be removed is made current, to show below what becomes of the choice.
    State::setCurrentShape("x", editor.state);
    const std::string question =
        "Symbol \"x\" can be safely removed.\nAre you sure you want to "
        "delete it?";
    // Answering "No", the preselected button, must keep the symbol and record no undo step.
    wxTEST_DIALOG(CommonUI::removeSymbol("x", editor.state),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetTitle()), "Symbol deletion");
                      EXPECT_EQ(text(d->GetMessage()), question);
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxNO_DEFAULT);
                      return wxID_NO;
                  }));
    EXPECT_EQ(paletteNames(editor), (std::vector<std::string>{"interface", "x", "y"}));
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 0u);

    wxTEST_DIALOG(CommonUI::removeSymbol("x", editor.state),
                  uitest::ExpectMessage(wxID_YES, "Symbol deletion", question));
    EXPECT_EQ(paletteNames(editor), (std::vector<std::string>{"interface", "y"}));
    EXPECT_EQ(undoText(editor), "Undo Symbol x removed\tCtrl+Z");
    // Removal does not reset the choice: the removed name stays current.
    EXPECT_EQ(State::getCurrentShape(editor.state), "x");
    EXPECT_EQ(buttonLabels(editor.state).size(), 3u);  // rebuilt once the event is handled
    // The document changes at once, but the panel still has its three old buttons until the
    // pending events are handled. Code that reads the buttons right after a removal sees the old
    // ones.
    uitest::pump();
    EXPECT_EQ(buttonLabels(editor.state), paletteNames(editor));
}

// Of two symbols of one name the first goes; the name stays in the palette, so an agent of
// that name does not block the removal.
TEST(PalettePanel, OfTwoSymbolsOfOneNameTheFirstIsRemoved) {
    uitest::Editor editor;
    Palette::Symbol second = standard("x");
    // A different port list tells the two symbols apart, so the last comparison can show which of
    // them was removed.
    second.description.ports = {{"only", {0.0, 0.0}}};
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("x"), second});
    EXPECT_EQ(buttonLabels(editor.state), (std::vector<std::string>{"interface", "x", "x"}));
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) { return withAgent(d, Document::Net{}, "x"); },
        editor.store());
    // The confirmation comes up instead of the refusal, since the agent in the net still finds an
    // "x" in the palette that remains.
    wxTEST_DIALOG(CommonUI::removeSymbol("x", editor.state),
                  uitest::ExpectMessage(wxID_YES, "Symbol deletion"));
    EXPECT_EQ(editor.document().docPalette,
              Palette::Palette({SpecialSymbols::interfaceSymbol(), second}));
    uitest::pump();
    EXPECT_EQ(buttonLabels(editor.state), (std::vector<std::string>{"interface", "x"}));
}

TEST(PalettePanel, RemovalFromTheButtonsOwnPopupOutlivesItsHandler) {
    uitest::Editor editor;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), standard("x"), standard("y")});
    editor.frame->Raise();
    uitest::pump();
    wxButton* x = symbolButtons(editor.state).at(1);
    bool alive = false;
    // Handlers bound later run first: this one queues a call on the button, which runs only if
    // the button is still alive once the removal is over.
    x->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent& event) {
        // Lets the event go on to the panel's own handler, which opens the popup. Without this no
        // removal would start.
        event.Skip();
        x->CallAfter([&] { alive = true; });
    });
    {
        uitest::KeyedPopupAnswer answer(editor.frame, "Remove symbol");
        // Popup, question and removal all run inside this call, while the button is still handling
        // its event. Destroying the button there would leave its handler running on a dead object.
        wxTEST_DIALOG(sendMouse(x, wxEVT_RIGHT_UP, wxPoint(3, 3)),
                      uitest::ExpectMessage(wxID_YES, "Symbol deletion"));
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_EQ(answer.shown[0], std::vector<std::string>{"Remove symbol"});
        // The same button is still in the panel when its handler has returned.
        EXPECT_EQ(symbolButtons(editor.state).at(1), x);
    }
    // Now the queued call runs and the panel is rebuilt. The call must come while the button
    // lives, because pending calls are dropped with it.
    uitest::pump();
    EXPECT_TRUE(alive);
    EXPECT_EQ(paletteNames(editor), (std::vector<std::string>{"interface", "y"}));
    EXPECT_EQ(buttonLabels(editor.state), paletteNames(editor));
}

TEST(PalettePanel, TheInterfacePaletteTouchesNoUndoStep) {
    uitest::Editor editor;
    // Neither symbol is the interface, so both the palette and the buttons have to change.
    usePalette(editor, {standard("x"), standard("y")});
    // Creates one real undo step, whose menu text and count must be the same after the palette is
    // replaced.
    uitest::click(uitest::findButton(editor.frame, "Add new rule"));
    const std::string undo = undoText(editor);
    CommonUI::setInterfacePalette({}, editor.state);
    EXPECT_EQ(buttonLabels(editor.state), std::vector<std::string>{"interface"});
    EXPECT_EQ(paletteNames(editor), std::vector<std::string>{"interface"});
    // Unlike the removal of a symbol, this does reset the current symbol.
    EXPECT_EQ(State::getCurrentShape(editor.state), "interface");
    EXPECT_EQ(undoText(editor), undo);
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 1u);
}

TEST(PalettePanel, ButtonsShowTheirSymbols) {
    uitest::Editor editor;
    usePalette(editor, {SpecialSymbols::interfaceSymbol(), SpecialSymbols::copySymbol(),
                        SpecialSymbols::duplicatorSymbol(), SpecialSymbols::eraseSymbol(),
                        standard("lambda")});
    // The process id keeps runs at the same time from overwriting each other's picture.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("palette-panel-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    wxImage shot = shownImage(editor.frame, path);
    // Stops here if the picture could not be read, before its pixels are accessed.
    ASSERT_TRUE(shot.IsOk());
    std::vector<wxButton*> b = symbolButtons(editor.state);
    ASSERT_EQ(b.size(), 5u);
    // The interface's port is blue; the others' principal ports green; Erase is drawn in red.
    EXPECT_GT(pixelsLike(shot, editor.frame, b[0], wxColour(0, 0, 255)), 4);
    for (int i : {1, 2, 3, 4})
        EXPECT_GT(pixelsLike(shot, editor.frame, b[i], wxColour(0, 255, 0)), 4);
    EXPECT_GT(pixelsLike(shot, editor.frame, b[3], wxColour(255, 0, 0)), 4);
    // When the variable is set, the picture is also kept at the path it names, replacing a file
    // already there. The copy has to come before the temporary picture is removed.
    if (const char* keep = std::getenv("RAVELLES_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
}
