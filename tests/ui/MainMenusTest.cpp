// The seven menus of the main window: their items, identifiers and kinds, and what each item
// does: graph operations, palettes, undo and redo with the side panels in step, the label
// switches, the checks over a cleared log, the help window and the About box.
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

#include "CommonUIHelp.h"
#include "CommonUIPalette.h"
#include "CommonUIText.h"
#include "EditNets.h"
#include "Functional/TermDialog.h"
#include "Menus.h"

using uitest::choose;
using uitest::itemOf;
using uitest::paletteButtons;
using uitest::text;
using uitest::treeLabels;

namespace {

// One menu item as the user sees it: its text ("-" for a separator), identifier and kind.
struct Row {
    std::string label;
    int id = 0;
    wxItemKind kind = wxITEM_NORMAL;
    // The defaulted comparison takes in all three fields, so comparing two vectors of rows fails
    // on a different text, identifier or kind, and also on a different order or count of the
    // items.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this through the namespace of Row and uses it when a comparison fails. Without
// it a row would be printed as raw bytes. The kind comes out as the number of its enumerator.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.label << " " << r.id << " " << static_cast<int>(r.kind);
}

// Reads the menu in position order and also expects an empty help text on each item. That check is
// an EXPECT, so a failing item is reported and the rows are still returned for the comparison.
std::vector<Row> rows(wxMenu* menu) {
    std::vector<Row> result;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // A separator's own identifier is left out: its row gets 0, which matches the expected
        // lists whatever the toolkit assigned. The identifiers of the other items are compared
        // exactly.
        if (item->IsSeparator())
            result.push_back({"-", 0, wxITEM_SEPARATOR});
        else
            result.push_back({text(item->GetItemLabel()), item->GetId(), item->GetKind()});
        EXPECT_EQ(text(item->GetHelp()), "");
    }
    return result;
}

// Two I/O operations that do nothing, and no pure ones. This is enough where only the menu is
// looked at, since the labels alone decide what the Operations menu shows.
Operations::GraphOps startUpOps() {
    auto none = [](const Document::Document&, const State::State&) {};
    return {{},
            {{"Generate textual description", none}, {"Compile through external compiler", none}}};
}

// Unlike rows(), this keeps only the texts, for cases where the identifiers vary with the number
// of operations. Separators become "-" so that their places are compared too.
std::vector<std::string> labelsOf(wxMenu* menu) {
    std::vector<std::string> labels;
    for (wxMenuItem* item : menu->GetMenuItems())
        labels.push_back(item->IsSeparator() ? "-" : text(item->GetItemLabel()));
    return labels;
}

// Counts the steps that can be undone. The record keeps undone steps in a separate list, future,
// which is not part of this number.
std::size_t undoSteps(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

// Gives an empty string when the tree has no selection, since an invalid item has no text to ask
// for. A comparison with a rule name then fails in the ordinary way.
std::string selectedRule(const State::State& state) {
    wxTreeCtrl* tree = State::getTree(state);
    wxTreeItemId selected = tree->GetSelection();
    return selected.IsOk() ? text(tree->GetItemText(selected)) : "";
}

}  // namespace

// The identifiers run on without a gap from 6000, through one menu into the next: File ends at
// 6007 and Edit starts at 6008. Separators take no number, so "Save as..." has 6003 and "Page
// setup..." 6004. Inserting an item therefore shifts the number of each item after it.
TEST(MainMenus, ItemsIdentifiersAndKindsInCreationOrder) {
    uitest::Editor editor(startUpOps());
    const wxItemKind check = wxITEM_CHECK;
    const std::vector<std::pair<std::string, std::vector<Row>>> expected = {
        {"&File",
         {{"New\tCtrl+N", 6000},
          {"Open...\tCtrl+O", 6001},
          {"Save\tCtrl+S", 6002},
          {"Save as...", 6003},
          {"-", 0, wxITEM_SEPARATOR},
          {"Page setup...", 6004},
          {"Print...", 6005},
          {"Print preview", 6006},
          {"-", 0, wxITEM_SEPARATOR},
          {"E&xit", 6007}}},
        {"&Edit", {{"Undo \tCtrl+Z", 6008}, {"Redo \tCtrl+Y", 6009}}},
        {"&View", {{"Node Label", 6010, check}, {"Edge Label", 6011, check}}},
        {"&Operations",
         {{"Generate textual description", 6012},
          {"Compile through external compiler", 6013},
          {"-", 0, wxITEM_SEPARATOR},
          {"Functional term to IN system", 6014}}},
        {"&Symbols", {{"Save palette as ...", 6015}, {"Change shape palette...", 6016}}},
        {"&Checks",
         {{"Check bad ports", 6017},
          {"Valid IN system", 6018},
          {"Check management agents", 6019},
          {"-", 0, wxITEM_SEPARATOR},
          {"Multiple checks at once", 6020},
          {"Checks over multiple files", 6021}}},
        {"&Help", {{"How to use?", 6022}, {"About", 6023}}}};
    wxMenuBar* bar = editor.frame->GetMenuBar();
    // This has to stop the test on a mismatch, because the loop uses one index for both the menu
    // bar and the expected list.
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(text(bar->GetMenuLabel(i)), expected[i].first);
        EXPECT_EQ(rows(bar->GetMenu(i)), expected[i].second) << expected[i].first;
        EXPECT_TRUE(bar->GetMenu(i)->GetStyle() & wxMENU_TEAROFF);
    }
    // Right after start-up: nothing to save, undo or redo; both labels off.
    EXPECT_FALSE(itemOf(editor.frame, "&File", "Save\tCtrl+S")->IsEnabled());
    EXPECT_TRUE(itemOf(editor.frame, "&File", "Save as...")->IsEnabled());
    // With no step to name, the label keeps the space between "Undo" and the tab. Once there is a
    // step its name stands there, as in "Undo Twice\tCtrl+Z", so looking the item up by this text
    // works only while the history is empty.
    EXPECT_FALSE(itemOf(editor.frame, "&Edit", "Undo \tCtrl+Z")->IsEnabled());
    EXPECT_FALSE(itemOf(editor.frame, "&Edit", "Redo \tCtrl+Y")->IsEnabled());
    EXPECT_FALSE(itemOf(editor.frame, "&View", "Node Label")->IsChecked());
    EXPECT_FALSE(itemOf(editor.frame, "&View", "Edge Label")->IsChecked());
}

// The menu shows the pure operations, then the I/O operations, then the term item. A separator
// follows each list that has entries: two empty lists give the term item alone, one filled list
// gives one separator and two give two. Equal labels are kept, as the last case shows with "p"
// three times.
TEST(MainMenus, OperationsMenuFollowsTheListsOfOperations) {
    auto pure = [](const Document::Document& d) { return d; };
    auto io = [](const Document::Document&, const State::State&) {};
    struct Case {
        Operations::GraphOps ops;
        std::vector<std::string> labels;
    };
    const std::string term = "Functional term to IN system";
    const std::vector<Case> cases = {
        {{}, {term}},
        {{{{"p1", pure}, {"p2", pure}}, {}}, {"p1", "p2", "-", term}},
        {{{}, {{"i1", io}}}, {"i1", "-", term}},
        {{{{"p", pure}}, {{"p", io}, {"p", io}}}, {"p", "-", "p", "p", "-", term}}};
    for (const Case& c : cases) {
        // The operations go in when the editor is constructed, so each case needs an editor of its
        // own.
        uitest::Editor editor(c.ops);
        EXPECT_EQ(labelsOf(uitest::menuOf(editor.frame, "&Operations")), c.labels);
        // The menus after it still count on.
        EXPECT_EQ(itemOf(editor.frame, "&Help", "About")->GetId(),
                  6021 + static_cast<int>(c.ops.pureOps.size() + c.ops.ioOps.size()));
    }
}

TEST(MainMenus, PureOperationsAreOneUndoStepUnderTheirName) {
    // The operations hold references to these counters, so they are declared before the editor and
    // outlive it.
    int firstRuns = 0, secondRuns = 0;
    Operations::GraphOps ops;
    ops.pureOps = {{"Twice",
                    [&](const Document::Document& d) {
                        // Both operations hand the document back unchanged. The expectations below
                        // thus also show that a pure operation adds an undo step and marks the
                        // document as modified even when its result equals its input.
                        ++firstRuns;
                        return d;
                    }},
                   {"Twice", [&](const Document::Document& d) {
                        ++secondRuns;
                        return d;
                    }}};
    int ioRuns = 0;
    ops.ioOps = {{"Twice", [&](const Document::Document&, const State::State&) { ++ioRuns; }}};
    uitest::Editor editor(ops);
    uitest::NoDialogExpected noDialog;
    wxMenu* menu = uitest::menuOf(editor.frame, "&Operations");
    // Both pure items run the first entry of that name; the I/O item of the same name its own.
    for (std::size_t position : {0u, 1u}) {
        // The event is sent by identifier because three items carry the label "Twice", and a
        // lookup by label could not tell them apart.
        wxCommandEvent event(wxEVT_MENU, menu->FindItemByPosition(position)->GetId());
        editor.frame->ProcessWindowEvent(event);
    }
    // The second item has its own identifier but looks its operation up by name, which yields the
    // first entry again. Hence two runs of the first function and none of the second.
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(ioRuns, 0);
    EXPECT_EQ(undoSteps(editor), 2u);
    EXPECT_EQ(text(uitest::menuOf(editor.frame, "&Edit")->FindItemByPosition(0)->GetItemLabel()),
              "Undo Twice\tCtrl+Z");
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
    EXPECT_TRUE(itemOf(editor.frame, "&File", "Save\tCtrl+S")->IsEnabled());
    // Position 3 is the I/O item: the two pure items stand at 0 and 1 and the separator at 2.
    wxCommandEvent io(wxEVT_MENU, menu->FindItemByPosition(3)->GetId());
    editor.frame->ProcessWindowEvent(io);
    EXPECT_EQ(ioRuns, 1);
    // An I/O operation returns no document, so running it leaves the history at the two steps of
    // the pure operations.
    EXPECT_EQ(undoSteps(editor), 2u);
}

// The exception must end in a message box and not leave the event handler. If it came out of
// choose(), the test would fail before it reached the last expectation.
TEST(MainMenus, AFailingOperationIsReportedAndTheProgramGoesOn) {
    Operations::GraphOps ops;
    ops.ioOps = {{"Broken", [](const Document::Document&, const State::State&) {
                      throw std::runtime_error("broken operation");
                  }}};
    uitest::Editor editor(ops);
    wxTEST_DIALOG(choose(editor.frame, "&Operations", "Broken"),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "Exception");
                      EXPECT_NE(text(d->GetMessage()).find("broken operation"), std::string::npos);
                      return wxID_OK;
                  }));
    EXPECT_EQ(undoSteps(editor), 0u);
}

TEST(MainMenus, TheTermCompilerItemOpensTheTermDialog) {
    uitest::Editor editor;
    bool shown = false;
    // The type of the dialog is what is tested. The hook answers in place of the user, so the
    // dialog returns Cancel without waiting for input, and the flag proves that the handler really
    // ran.
    wxTEST_DIALOG(choose(editor.frame, "&Operations", "Functional term to IN system"),
                  uitest::ExpectDialog<Functional::UI::TermDialog>([&](auto*) {
                      shown = true;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(shown);
}

TEST(MainMenus, ChangingThePaletteAsksFirst) {
    uitest::Editor editor;
    const std::string question =
        "Changing the palette can lead to severe errors.\nUnless you know what you are doing, "
        "don't proceed.\nDo you really want to proceed ?";
    // Taken by value before any dialog appears, to be compared after all three menu choices. Each
    // of them ends in No or Cancel, so none may have touched the document.
    const auto before = editor.document();
    wxTEST_DIALOG(choose(editor.frame, "&Symbols", "Change shape palette..."),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "Dangerous operation!!");
                      EXPECT_EQ(text(d->GetMessage()), question);
                      // With this style No is the default button, so pressing Enter on the warning
                      // does not go on to the change.
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxNO_DEFAULT);
                      // After No, nothing more may open. Only one dialog is announced to
                      // wxTEST_DIALOG here, and a second modal dialog would be reported as a
                      // failure.
                      return wxID_NO;
                  }));
    // Yes goes on to the palette file dialog.
    wxTEST_DIALOG(choose(editor.frame, "&Symbols", "Change shape palette..."),
                  uitest::ExpectMessage(wxID_YES, "Dangerous operation!!"),
                  uitest::ExpectDialog<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(text(d->GetMessage()), "Open File");
                      return wxID_CANCEL;
                  }));
    wxTEST_DIALOG(choose(editor.frame, "&Symbols", "Save palette as ..."),
                  uitest::ExpectDialog<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(text(d->GetMessage()), "Save file");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(editor.document(), before);
}

// The items are toggles. Choosing Node Label, Edge Label and Node Label again leaves just
// EdgeLabel in the list, so the second choice of an item has to take its entry out and not add
// another.
TEST(MainMenus, LabelSwitchesChangeOnlyTheDisplayOptions) {
    uitest::Editor editor;
    using DisplayOptions::What;
    choose(editor.frame, "&View", "Node Label");
    EXPECT_TRUE(DisplayOptions::isShown(What::NodeLabel, State::getDisplayOptions(editor.state)));
    EXPECT_TRUE(itemOf(editor.frame, "&View", "Node Label")->IsChecked());
    choose(editor.frame, "&View", "Edge Label");
    choose(editor.frame, "&View", "Node Label");
    EXPECT_EQ(State::getDisplayOptions(editor.state).dpShowInfo,
              std::vector<What>{What::EdgeLabel});
    EXPECT_FALSE(itemOf(editor.frame, "&View", "Node Label")->IsChecked());
    // The switches live in the state and not in the document. That is why there is no undo step,
    // and why the title lacks the "(modified)" that a changed document gets.
    EXPECT_EQ(undoSteps(editor), 0u);
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled");
    // The options outlive a new document.
    choose(editor.frame, "&File", "New\tCtrl+N");
    EXPECT_EQ(State::getDisplayOptions(editor.state).dpShowInfo,
              std::vector<What>{What::EdgeLabel});
}

TEST(MainMenus, UndoAndRedoBringTheRulesTreeAndActiveRuleInStep) {
    uitest::Editor editor;
    uitest::click(uitest::findButton(editor.frame, "Add new rule"));
    ASSERT_EQ(treeLabels(editor.state), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 2");
    // Puts the active canvas on a side of the rule that the undo is about to remove. The undo then
    // has to move it away, or it would name a rule that no longer exists.
    State::setActiveCanvas(Document::RHS{"Rule 2"}, editor.state);

    uitest::undo(editor.frame);
    EXPECT_EQ(treeLabels(editor.state), std::vector<std::string>{"Rule 1"});
    // With Rule 2 gone the active rule falls back to the one that is left, the tree's selection
    // follows, and the active canvas returns to the net.
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    EXPECT_EQ(selectedRule(editor.state), "Rule 1");
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});
    EXPECT_EQ(text(uitest::menuOf(editor.frame, "&Edit")->FindItemByPosition(1)->GetItemLabel()),
              "Redo add rule <<Rule 2>>\tCtrl+Y");

    // Redo brings the rule back; the active rule, which still exists, stays.
    uitest::redo(editor.frame);
    EXPECT_EQ(treeLabels(editor.state), (std::vector<std::string>{"Rule 1", "Rule 2"}));
    EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
    EXPECT_EQ(selectedRule(editor.state), "Rule 1");
    // The only undone step has been redone, so the item shows its bare label again and is
    // disabled.
    EXPECT_FALSE(itemOf(editor.frame, "&Edit", "Redo \tCtrl+Y")->IsEnabled());
}

TEST(MainMenus, UndoDropsASelectionOnAVanishedRuleAndRebuildsThePalette) {
    uitest::Editor editor;
    // The second net, with node 1, is the left-hand side of rule "R". The selection made further
    // down points at that node.
    const Document::Document start = editnets::document(
        editnets::net({}), editnets::net({{1, {2, 2}}}), editnets::net({}), {}, "R");
    // Replacing the document this way leaves no undo step, so "strip" is the one step in the
    // history and a single undo leads back to this document.
    PersistentDocument::resetDocument(std::nullopt, start, editor.store());
    // One step renames nothing but removes the rule and the palette symbol "agent".
    PersistentDocument::updateDocument(
        "strip",
        [](const Document::Document& d) {
            // The new palette goes in first and the rules are then set on that result. Both
            // changes thus belong to one step, and one undo or redo has to bring the palette
            // buttons and the rules tree along together.
            auto next =
                Document::setPalette(Palette::Palette({SpecialSymbols::interfaceSymbol()}), d);
            return Document::setRules(
                INRules::INRules({INRule::construct("S", Network::empty(), Network::empty(), {})}),
                next);
        },
        editor.store());
    uitest::undo(editor.frame);
    // The symbol "agent" is back in the document's palette, and its button must be back as well:
    // the buttons are rebuilt on undo, not only when a symbol is added or removed by hand.
    EXPECT_EQ(paletteButtons(editor.state), (std::vector<std::string>{"agent", "interface"}));
    EXPECT_EQ(treeLabels(editor.state), std::vector<std::string>{"R"});
    EXPECT_EQ(State::getActiveRule(editor.state), "R");
    // The node on R's left-hand side selected, then undone away.
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& d) {
            // The selection is part of the document and names both a rule and a node that the redo
            // removes. It is set without an undo step, so "strip" stays available for the redo.
            return Document::setSelection(
                Document::NodeSelection{Document::LHS{"R"}, 1, std::nullopt}, d);
        },
        editor.store());
    uitest::redo(editor.frame);
    EXPECT_EQ(paletteButtons(editor.state), std::vector<std::string>{"interface"});
    // The previously active "R" is missing from the redone document, so the active rule becomes
    // "S". In the test above the active rule still existed after the redo and therefore stayed.
    EXPECT_EQ(State::getActiveRule(editor.state), "S");
    EXPECT_EQ(Document::getSelection(editor.document()),
              Document::Selection{Document::NoSelection{}});
}

TEST(MainMenus, ChecksEmptyTheLogFirst) {
    uitest::Editor editor;
    // The check has to pass here: a passed check writes no report of its own, so an empty log
    // afterwards shows that the old text was removed.
    PersistentDocument::resetDocument(std::nullopt, uitest::goodDocument(), editor.store());
    wxTextCtrl* log = editor.logPane();
    log->AppendText("old report\n");
    wxTEST_DIALOG(choose(editor.frame, "&Checks", "Valid IN system"),
                  uitest::ExpectMessage(wxID_OK, "Valid IN system: Passed", "Valid IN system"));
    EXPECT_EQ(text(log->GetValue()), "");

    log->AppendText("old report\n");
    wxTEST_DIALOG(choose(editor.frame, "&Checks", "Multiple checks at once"),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(text(d->GetTitle()), "Choose Checks");
                      return wxID_CANCEL;
                  }));
    // The log is empty although the dialog was cancelled, so it is cleared before the dialog and
    // not only when checks really run.
    EXPECT_EQ(text(log->GetValue()), "");

    log->AppendText("old report\n");
    wxTEST_DIALOG(choose(editor.frame, "&Checks", "Checks over multiple files"),
                  uitest::ExpectDialog<wxFileDialog>([](wxFileDialog*) { return wxID_CANCEL; }),
                  uitest::ExpectDialog<wxDialog>([](wxDialog*) { return wxID_CANCEL; }));
    // Two dialogs are expected in this order, the file dialog and then another one, and cancelling
    // both still leaves the log cleared and the report frame created.
    EXPECT_EQ(text(log->GetValue()), "");
    auto* report = uitest::findWindow<wxFrame>(editor.frame, [](wxFrame* f) {
        return f->GetTitle() == "Multiple Checks Over Multiple INs";
    });
    EXPECT_NE(report, nullptr);
}

TEST(MainMenus, EachHowToUseOpensAHelpWindowOnThePage) {
    // Allocated on the heap because the test destroys the main window itself and deletes the
    // editor only afterwards, at a moment of its own choosing.
    auto* editor = new uitest::Editor;
    // Destroy() only schedules a frame, which stays in the list of top-level windows until pending
    // deletions are handled. Such frames are left out here, and so are dialogs and frames with
    // another title.
    auto helpWindows = [&] {
        std::vector<wxFrame*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<wxFrame*>(w);
                f && text(f->GetTitle()) == "Interaction Nets editor help" &&
                !wxTheApp->IsScheduledForDestruction(f))
                found.push_back(f);
        return found;
    };
    choose(editor->frame, "&Help", "How to use?");
    choose(editor->frame, "&Help", "How to use?");
    uitest::pump();
    std::vector<wxFrame*> windows = helpWindows();
    // Two choices must give two windows, so an open help window is not reused. The expectations in
    // the loop then hold for both of them.
    ASSERT_EQ(windows.size(), 2u);
    for (wxFrame* help : windows) {
        EXPECT_EQ(help->GetPosition(), wxPoint(200, 20));
        EXPECT_TRUE(help->IsShown());
        auto* html = uitest::findWindow<wxHtmlWindow>(help);
        ASSERT_NE(html, nullptr);
        EXPECT_EQ(text(html->GetName()), "theWindow");
        EXPECT_EQ(html->GetId(), 1);
        EXPECT_EQ(text(html->GetOpenedPageTitle()), "How to use Ravelles");
        const std::string page = text(html->ToText());
        for (const char* topic : {"Mouse and keys", "Rules", "Reduction", "Checks", "Files"})
            EXPECT_NE(page.find(topic), std::string::npos) << topic;
        // The page fills the frame.
        EXPECT_EQ(html->GetSize(), help->GetClientSize());
    }
    // They go with the main window, so the program can end.
    editor->frame->Destroy();
    // The frame is deleted while pending events are handled, so the editor's pointer is cleared
    // first and nothing reaches a dead window through it when the editor is deleted.
    editor->frame = nullptr;
    uitest::pump();
    EXPECT_TRUE(helpWindows().empty());
    delete editor;
}

TEST(MainMenus, TheHelpWindowOpensWithoutItsPage) {
    uitest::Editor editor;
    // The working directory belongs to the whole process. It is remembered here and put back
    // straight after the call, before any expectation, so that later tests find their files again.
    const std::string here = wxGetCwd().utf8_string();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(uitest::tempPath(""))));
    wxFrame* help = CommonUI::createHelpWindow(editor.frame);
    wxSetWorkingDirectory(wxString::FromUTF8(here));
    // The window still opens with its usual title. Finding no page to show must not keep
    // createHelpWindow() from returning a visible frame.
    EXPECT_TRUE(help->IsShown());
    EXPECT_EQ(text(help->GetTitle()), "Interaction Nets editor help");
    help->Destroy();
}

TEST(MainMenus, AboutNamesTheToolAndItsDevelopers) {
    uitest::Editor editor;
    // The first literal is made a std::string so that the following pieces can be joined with +.
    // Two plain literals cannot be added. The developer's details come from macros, so the test
    // follows them when they change.
    const std::string message = std::string("Ravelles is an Interaction Nets Editor.\n") +
                                "The project is mainly developed by\n" + RAVELLES_DEVELOPER_NAME +
                                " < " + RAVELLES_DEVELOPER_EMAIL + " >\n" +
                                "See the project webpage at\n" + RAVELLES_DEVELOPER_WEB;
    wxTEST_DIALOG(choose(editor.frame, "&Help", "About"),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "About Ravelles");
                      EXPECT_EQ(text(d->GetMessage()), message);
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxICON_INFORMATION);
                      return wxID_OK;
                  }));
}

TEST(ColouredText, InPlaceWritesAtTheCaret) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "text");
    // On Windows wxTE_RICH2 selects the rich edit control, which can colour parts of its text. A
    // plain control has one colour for everything, and the style checks below would mean nothing.
    auto* control = new wxTextCtrl(frame, wxID_ANY, "ab", wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_RICH2);
    control->SetInsertionPoint(1);
    // With the caret at 1, between "a" and "b", the text goes in there and gives "aXYb". The error
    // function below ignores the caret and appends.
    CommonUI::addTxtInPlace2TextCtrl(control, "XY");
    EXPECT_EQ(text(control->GetValue()), "aXYb");
    // The caret stands inside the text: the colour still goes to what is appended.
    control->SetInsertionPoint(1);
    CommonUI::addError2TextCtrl(control, "red");
    EXPECT_EQ(text(control->GetValue()), "aXYbred");
    wxTextAttr style;
    // In "aXYbred" the appended word takes up positions 4 to 6, so 5 is the "e" inside it and must
    // be red. Position 1 is the "X" written earlier, which must keep its colour.
    ASSERT_TRUE(control->GetStyle(5, style));
    EXPECT_EQ(style.GetTextColour(), wxColour(255, 0, 0));
    ASSERT_TRUE(control->GetStyle(1, style));
    EXPECT_NE(style.GetTextColour(), wxColour(255, 0, 0));
    frame->Destroy();
    uitest::pump();
}
