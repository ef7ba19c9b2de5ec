// The symbol creation dialog, opened by its button on the main window and answered through the
// testing hook: one symbol of each kind, every refusal with its message, Cancel and the close
// box, the dialog's controls, and what its preview draws and logs.
#include <wx/dcmemory.h>
#include <wx/filedlg.h>

#include "CommonUISymbol.h"
#include "DocumentFile.h"
#include "Editor.h"
#include "Menus.h"
#include "SpecialSymbols.h"

namespace {

using CommonUI::SymbolDialog;
using SymbolDefinition::Refusal;
using Names = std::vector<std::string>;

using uitest::text;

using uitest::press;

// The click opens the dialog modally, so this call returns after the dialog has ended. What must
// happen inside the dialog therefore has to be arranged before the call, by the testing hook or by
// a queued action.
void clickCreate(uitest::Editor& editor) {
    uitest::click(uitest::findButton(editor.frame, "Create new symbol"));
}

// The struct holds pointers to the controls, so a const reference still lets the function change
// their contents. The texts go in as UTF-8, character for character, including trailing blanks and
// newlines that the port list reader may refuse.
void fill(const CommonUI::SymbolFields& f, const std::string& name, const std::string& displayed,
          const std::string& ports) {
    f.symbolName->SetValue(wxString::FromUTF8(name));
    f.displayedName->SetValue(wxString::FromUTF8(displayed));
    f.ports->SetValue(wxString::FromUTF8(ports));
}

// The item is found by its place, first in the second menu, because its label changes with the
// history: "Undo \tCtrl+Z" with nothing to undo, "Undo change palette\tCtrl+Z" after a symbol was
// added.
std::string undoLabel(uitest::Editor& editor) {
    return text(editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabel());
}

// A child of the palette panel that only a rebuild of the panel removes.
void markPalettePanel(uitest::Editor& editor) {
    // The panel owns its child windows, so the marker needs no delete here. It disappears when the
    // panel's children are destroyed.
    new wxPanel(State::getPalettePanel(editor.state), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTAB_TRAVERSAL, "rebuild marker");
}
// A missing marker counts as a rebuild, so markPalettePanel must have run first. Without it the
// answer is true although nothing was rebuilt.
bool palettePanelRebuilt(uitest::Editor& editor) {
    return !uitest::findWindow<wxWindow>(State::getPalettePanel(editor.state), [](wxWindow* w) {
        return w->GetName() == "rebuild marker";
    });
}

Names paletteNames(uitest::Editor& editor) {
    return Palette::shapesNames(Document::getPalette(editor.document()));
}

// Relies on new symbols being appended at the end of the palette. The palette must not be empty,
// which holds here because a new editor starts with "interface".
Palette::Symbol lastSymbol(uitest::Editor& editor) {
    return Palette::shapes(Document::getPalette(editor.document())).back();
}

// Nothing happened to the document, the current symbol or the palette panel.
void expectUntouched(uitest::Editor& editor) {
    // These values are those of a new editor, so the check suits an editor in which no edit has
    // succeeded yet.
    EXPECT_EQ(paletteNames(editor), Names{"interface"});
    EXPECT_EQ(State::getCurrentShape(editor.state), "interface");
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).history.empty());
    EXPECT_EQ(undoLabel(editor), "Undo \tCtrl+Z");
    // Needs markPalettePanel to have been called on this editor before the action under test;
    // otherwise this expectation fails even when nothing was rebuilt.
    EXPECT_FALSE(palettePanelRebuilt(editor));
}

using uitest::repaintNow;
using uitest::settle;

// What the window shows now.
wxImage shownOn(wxWindow* window) {
    // The pixels are copied from the window itself, so it has to be shown and its pending paints
    // done before the call. Callers use repaintNow or settle for that.
    wxSize size = window->GetClientSize();
    wxClientDC source(window);
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    // The bitmap must be released from the memory DC before it is read, since a bitmap still
    // selected into a DC may not be converted reliably.
    target.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

using uitest::inked;

bool samePicture(const wxImage& a, const wxImage& b) {
    // The size comparison comes first because std::equal takes just the start of the second buffer
    // and would read past its end if that image were smaller. A wxImage holds three bytes per
    // pixel, so a 300 by 50 picture compares 45000 bytes.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

wxTextCtrl* logPane(uitest::Editor& editor) {
    // The log is told from the frame's other text controls by its wxTE_RICH2 style. Giving that
    // style to another text control of the frame could make this find the wrong one.
    return uitest::findWindow<wxTextCtrl>(
        editor.frame, [](wxTextCtrl* t) { return t->GetWindowStyleFlag() & wxTE_RICH2; });
}

// Counts matches that do not overlap, as the search resumes behind the last match: "aa" occurs
// twice in "aaaa", at 0 and 2. The needle must not be empty, because the position would then stop
// advancing and the loop would not end.
int occurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++n;
    return n;
}

}  // namespace

TEST(SymbolDialog, StandardSymbolFromTheInitialFields) {
    uitest::Editor editor;
    markPalettePanel(editor);
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>(
                                           [](SymbolDialog* d) { return press(d->ok, wxID_OK); }));
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "Symbol name"}));
    // The dialog is accepted with the texts it opens with, so the port list "[ ("port_name",
    // DoublePoint 0.3 (-0.3))\n]" has to be read as one port named port_name at (0.3, -0.3), and
    // the displayed name ends up inside the ellipse.
    EXPECT_EQ(lastSymbol(editor),
              (Palette::Symbol{
                  "Symbol name",
                  {Shape::Shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), "Displayed name"}},
                   {{"port_name", {0.3, -0.3}}},
                   std::nullopt}}));
    EXPECT_EQ(State::getCurrentShape(editor.state), "Symbol name");
    EXPECT_TRUE(palettePanelRebuilt(editor));
    const PersistentDocument::PD& record = PersistentDocument::getRecord(editor.store());
    // An ASSERT, because front() on an empty history would be undefined behaviour.
    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history.front().message, "change palette");
    EXPECT_EQ(undoLabel(editor), "Undo change palette\tCtrl+Z");
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled (modified)");

    // The document file keeps the new symbol.
    DocumentFile::Written file = DocumentFile::toString(editor.document());
    // The text and, below, the document are optional results that are dereferenced next, so a
    // failure has to stop the test here and show its reason.
    ASSERT_TRUE(file.ok()) << file.refusal;
    DocumentFile::Read read = DocumentFile::fromString(*file.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(Document::getPalette(*read.document), Document::getPalette(editor.document()));

    // One undo step takes the symbol away, redo brings it back.
    PersistentDocument::undo(editor.store());
    EXPECT_EQ(paletteNames(editor), Names{"interface"});
    PersistentDocument::redo(editor.store());
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "Symbol name"}));
}

// The fields of the page shown count, not those of the other page.
TEST(SymbolDialog, SyntacticalSymbolWithoutPorts) {
    uitest::Editor editor;
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      // The list "[" cannot be read. If Ok looked at the standard page it would be
                      // refused with a message the hook does not expect, so the accepted symbol S
                      // proves that the hidden page was ignored.
                      fill(d->standard, "std", "std", "[");
                      d->notebook->SetSelection(1);
                      fill(d->syntactical, "S", "s", "[]");
                      return press(d->ok, wxID_OK);
                  }));
    EXPECT_EQ(lastSymbol(editor),
              (Palette::Symbol{"S", {SymbolDefinition::syntacticalSymbolShape("s"), {}, {}}}));
    EXPECT_EQ(State::getCurrentShape(editor.state), "S");
    EXPECT_EQ(undoLabel(editor), "Undo change palette\tCtrl+Z");
    // A symbol without ports has no form in the document file, whose writer names it.
    EXPECT_EQ(DocumentFile::toString(editor.document()).refusal,
              "The document cannot be saved: the symbol \"S\" has no ports.");
}

// Save refuses such a document in its dialog, which names the symbol; nothing is written.
TEST(SymbolDialog, SavingASymbolWithoutPortsIsRefusedByName) {
    uitest::Editor editor;
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      d->notebook->SetSelection(1);
                      fill(d->syntactical, "S", "s", "[]");
                      return press(d->ok, wxID_OK);
                  }));
    const std::string path = uitest::tempPath("portless.Ravelles");
    // Removes what an earlier run may have left, so that the check for the file after the save
    // speaks about this save alone.
    std::filesystem::remove(path);
    // The expectations are met in the order in which the dialogs appear: the message that the
    // system is not valid, the file chooser, then the refusal. The chooser is thus answered before
    // the writer refuses.
    wxTEST_DIALOG(
        uitest::choose(editor.frame, "&File", "Save\tCtrl+S"),
        uitest::ExpectMessage(wxID_OK, "Valid IN system: Failed"),
        uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
            // Under the hook nobody picks a file, so the path is set on the dialog for the caller
            // to read after wxID_OK.
            d->SetPath(wxString::FromUTF8(path));
            return wxID_OK;
        }),
        uitest::ExpectMessage(wxID_OK, "Save failed",
                              "The document cannot be saved: the symbol \"S\" has no ports."));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A refused save must leave the document marked as modified, or the user could close it
    // without being asked and lose the symbol.
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
}

TEST(SymbolDialog, ManagementSymbols) {
    uitest::Editor editor;
    // The initial choice, duplicator.
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      d->notebook->SetSelection(2);
                      return press(d->ok, wxID_OK);
                  }));
    EXPECT_EQ(lastSymbol(editor), SpecialSymbols::duplicatorSymbol());
    EXPECT_EQ(State::getCurrentShape(editor.state), "duplicator");
    // A second duplicator is refused and the dialog stays open; copy is then accepted.
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      d->notebook->SetSelection(2);
                      // A plain click instead of press, because the dialog has to survive this Ok.
                      // The refusal message opens during the click, nested in this dialog's
                      // answer, which is why its expectation stands second in the list although it
                      // is finished first.
                      uitest::click(d->ok);
                      EXPECT_FALSE(d->result());
                      d->management->SetSelection(0);
                      return press(d->ok, wxID_OK);
                  }),
                  uitest::ExpectMessage(wxID_OK, "Repeated symbol name",
                                        "Already exists one symbol with name \"duplicator\". "
                                        "Choose a different one."));
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "duplicator", "copy"}));
    EXPECT_EQ(lastSymbol(editor), SpecialSymbols::copySymbol());
    // Two steps for two accepted symbols; the refused duplicator in between left no step in the
    // history.
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 2u);
}

// Each rule's refusal in its error dialog; the symbol dialog stays open and nothing changes.
TEST(SymbolDialog, EveryRefusalWithItsMessage) {
    // The page index also selects which set of fields is filled: 0 for the standard page, 1 for
    // the syntactical one.
    struct Case {
        int page;
        std::string name, displayed, ports;
        Refusal refusal;
    };
    const std::string one = "[(\"p\",DoublePoint 0 0)]";
    // The rows also fix the order of the checks. "[]\n" is refused as unreadable for the name B,
    // yet with the name "interface" the repeated name is reported, so that check comes before the
    // port list. In the "copy" row the port name is written as backslash and zero, which is read
    // as a single NUL character. 1e999 is beyond the range of a double and counts as a parse
    // error, while two ports named p are readable but refused as a bad list.
    const std::vector<Case> cases = {
        {0, "interface", "", "[]\n", SymbolDefinition::repeatedSymbolName("interface")},
        {1, "duplicator", "", one, SymbolDefinition::reservedAgentName("duplicator")},
        {0, "copy", "", "[(\"\\0\",DoublePoint 0 0)]",
         SymbolDefinition::unstorableName("port name", std::string(1, '\0'))},
        {0, "B", "", "[]\n", SymbolDefinition::portsParseError()},
        {1, "B", "", "[(\"p\",DoublePoint 1e999 0)]", SymbolDefinition::portsParseError()},
        {0, "B", "", "[(\"p\",DoublePoint 0 0), (\"p\",DoublePoint 1 1)]",
         SymbolDefinition::badPorts()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.ports);
        // A new editor per row, since expectUntouched compares with the initial state and a symbol
        // wrongly added by one row would spoil the next.
        uitest::Editor editor;
        markPalettePanel(editor);
        wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([&](SymbolDialog* d) {
                          d->notebook->SetSelection(c.page);
                          fill(c.page == 0 ? d->standard : d->syntactical, c.name, c.displayed,
                               c.ports);
                          uitest::click(d->ok);
                          // Still open, with everything as entered.
                          EXPECT_FALSE(d->result());
                          // Compares the text exactly, so a trailing newline that caused the
                          // refusal must still be there for the user to correct.
                          EXPECT_EQ(d->entry().portText, c.ports);
                          EXPECT_EQ(d->notebook->GetSelection(), c.page);
                          return press(d->cancel, wxID_CANCEL);
                      }),
                      uitest::ExpectMessage(wxID_OK, c.refusal.title, c.refusal.text));
        expectUntouched(editor);
    }
}

TEST(SymbolDialog, ARefusedOkThenACorrectedOneAddsTheSymbolOnce) {
    uitest::Editor editor;
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      // The blank behind the brackets is enough for a refusal. The same list
                      // without it is accepted below as a symbol with no ports.
                      fill(d->standard, "A", "a", "[] ");
                      uitest::click(d->ok);
                      d->standard.ports->SetValue("[]");
                      return press(d->ok, wxID_OK);
                  }),
                  uitest::ExpectMessage(wxID_OK, "Parse error in list of Ports",
                                        "Parse error in list of Ports"));
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "A"}));
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 1u);
}

TEST(SymbolDialog, CancelAndTheCloseBoxChangeNothing) {
    uitest::Editor editor;
    markPalettePanel(editor);
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([](SymbolDialog* d) {
                      fill(d->standard, "A", "a", "[]");
                      return press(d->cancel, wxID_CANCEL);
                  }));
    // The marker is still in the panel after this check, so the second run below can be judged by
    // the same one.
    expectUntouched(editor);
    // The close box ends the run without any button.
    wxTEST_DIALOG(clickCreate(editor),
                  uitest::ExpectDialog<SymbolDialog>([](SymbolDialog*) { return wxID_CANCEL; }));
    expectUntouched(editor);
}

// Without the testing hook the dialog runs its own modal loop, which Ok and the close box end.
TEST(SymbolDialog, ARealModalRunEndsByOkOrByTheCloseBox) {
    uitest::Editor editor;
    // Acts on the dialog once its modal loop runs.
    auto inDialog = [](std::function<void(SymbolDialog*)> act) {
        // CallAfter queues the action, and the queue is next worked off inside the dialog's own
        // modal loop. For that reason inDialog is called before clickCreate, which blocks until
        // the dialog has closed.
        wxTheApp->CallAfter([act] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<SymbolDialog*>(w)) {
                    // Confirms that a real modal loop is running, unlike in the tests where the
                    // hook answers in its place.
                    EXPECT_TRUE(d->IsModal());
                    act(d);
                    return;
                }
            ADD_FAILURE() << "no symbol dialog";
        });
    };
    inDialog([](SymbolDialog* d) {
        d->notebook->SetSelection(2);
        // Entry 2 of the management list is Erase, which the palette must show afterwards.
        d->management->SetSelection(2);
        uitest::click(d->ok);
    });
    clickCreate(editor);
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "Erase"}));
    inDialog([](SymbolDialog* d) { d->Close(); });
    clickCreate(editor);
    EXPECT_EQ(paletteNames(editor), (Names{"interface", "Erase"}));
    // One step from the accepted Erase and none from the run that the close box ended.
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.size(), 1u);
}

// A function of its own because the ASSERT macros leave with a plain return, which does not
// compile in a dialog answer that returns an id.
void expectInitialControls(SymbolDialog* d, wxFrame* frame) {
    EXPECT_EQ(text(d->GetTitle()), "Create new symbol");
    EXPECT_EQ(d->GetParent(), frame);
    EXPECT_TRUE(d->GetWindowStyleFlag() & wxRESIZE_BORDER);
    EXPECT_TRUE(d->GetWindowStyleFlag() & wxMAXIMIZE_BOX);
    ASSERT_EQ(d->notebook->GetPageCount(), 3u);
    const Names pages = {"Standard", "Syntactical", "Management"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(text(d->notebook->GetPageText(i)), pages[i]);
    EXPECT_EQ(d->notebook->GetSelection(), 0);
    for (const CommonUI::SymbolFields* f : {&d->standard, &d->syntactical}) {
        EXPECT_EQ(text(f->symbolName->GetValue()), "Symbol name");
        EXPECT_EQ(text(f->displayedName->GetValue()), "Displayed name");
        EXPECT_EQ(text(f->ports->GetValue()), "[ (\"port_name\", DoublePoint 0.3 (-0.3))\n]");
        EXPECT_TRUE(f->ports->IsMultiLine());
        EXPECT_FALSE(f->symbolName->IsMultiLine());
    }
    // Both pages start with equal texts, so only comparing the pointers shows that they have
    // separate controls.
    EXPECT_NE(d->standard.ports, d->syntactical.ports);
    EXPECT_EQ(text(d->management->GetLabel()), "Management symbols:");
    ASSERT_EQ(d->management->GetCount(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(text(d->management->GetString(i)), (Names{"copy", "duplicator", "Erase"})[i]);
    EXPECT_EQ(d->management->GetSelection(), 1);
    for (wxButton* b : {d->test, d->ok, d->cancel}) {
        // wxDialog has its own handling for stock ids such as wxID_OK. Other ids keep closing in
        // the hands of the dialog's code, which has to stay open after a refused Ok.
        EXPECT_FALSE(wxIsStockID(b->GetId())) << text(b->GetLabel());
        // With none of the three as default item, Enter in a text field does not press one of them
        // by accident.
        EXPECT_NE(d->GetDefaultItem(), b);
    }
    EXPECT_EQ(text(d->test->GetLabel()), "Test");
    EXPECT_EQ(text(d->ok->GetLabel()), "Ok");
    EXPECT_EQ(text(d->cancel->GetLabel()), "Cancel");
    EXPECT_EQ(d->preview->GetBackgroundColour(), *wxWHITE);
    EXPECT_GE(d->preview->GetClientSize().x, 300);
    EXPECT_GE(d->preview->GetClientSize().y, 50);
    // The layout: the notebook above Test, the preview below it, Ok left of Cancel
    // at the bottom right.
    EXPECT_LT(d->notebook->GetRect().GetBottom(), d->test->GetPosition().y);
    EXPECT_LT(d->test->GetRect().GetBottom(), d->preview->GetPosition().y);
    EXPECT_LT(d->preview->GetRect().GetBottom(), d->ok->GetPosition().y);
    EXPECT_LT(d->ok->GetRect().GetRight(), d->cancel->GetPosition().x);
    EXPECT_EQ(d->test->GetSize().x, d->preview->GetSize().x);
}

TEST(SymbolDialog, ItsControlsWhenItOpens) {
    uitest::Editor editor;
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([&](SymbolDialog* d) {
                      expectInitialControls(d, editor.frame);
                      return wxID_CANCEL;
                  }));
}

// The preview draws the page shown when it paints: at opening, on Test and on a mouse event,
// not when the page or a field changes. An unreadable list or repeated port names leave it
// empty and write one log line per paint.
void expectPreview(SymbolDialog* d, uitest::Editor& editor) {
    // The hook answers in place of the modal run, so the dialog has to be shown explicitly before
    // its pixels can be read.
    d->Show();
    repaintNow(d);
    // RAVELLES_PICTURES names the directory for the saved picture; if it is unset, the picture
    // goes to "build" under the current directory.
    const char* dir = std::getenv("RAVELLES_PICTURES");
    uitest::savePng(d, std::string(dir ? dir : "build") + "/symbol-dialog.png");
    wxImage ellipse = shownOn(d->preview);
    EXPECT_GT(inked(ellipse), 200);
    // Typing changes nothing shown.
    d->standard.displayedName->SetValue("typed");
    // Lets pending events run first, so that a repaint wrongly caused by the typing would be
    // visible in the comparison.
    settle();
    EXPECT_TRUE(samePicture(shownOn(d->preview), ellipse));

    // The other page is drawn on Test. (Turning the page itself makes GTK redraw the whole
    // dialog, the preview included.)
    d->notebook->SetSelection(1);
    uitest::click(d->test);
    settle();
    wxImage triangle = shownOn(d->preview);
    EXPECT_GT(inked(triangle), 200);
    EXPECT_FALSE(samePicture(triangle, ellipse));

    wxTextCtrl* log = logPane(editor);
    // The log is dereferenced below, so a missing pane has to end the check here.
    ASSERT_NE(log, nullptr);
    d->syntactical.ports->SetValue("[]\n");
    uitest::click(d->test);
    settle();
    EXPECT_EQ(inked(shownOn(d->preview)), 0);
    EXPECT_EQ(occurrences(text(log->GetValue()), "bad parsing in ports"), 1);
    // The event goes straight to the preview's handler, without a real pointer. The list is still
    // unreadable, so the extra paint raises the count of log lines from 1 to 2.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(d->preview);
    d->preview->GetEventHandler()->ProcessEvent(motion);
    settle();
    EXPECT_EQ(occurrences(text(log->GetValue()), "bad parsing in ports"), 2);

    // This list can be read, but p appears twice. It therefore takes the other path, with its own
    // log line and again an empty preview.
    d->syntactical.ports->SetValue("[(\"p\",DoublePoint 0 0),(\"p\",DoublePoint 0.5 0)]");
    // A key event triggers a paint as the mouse event did, and exactly one, since the new message
    // is counted once.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'x';
    key.SetEventObject(d->preview);
    d->preview->GetEventHandler()->ProcessEvent(key);
    settle();
    EXPECT_EQ(inked(shownOn(d->preview)), 0);
    EXPECT_EQ(occurrences(text(log->GetValue()), "port names repeated"), 1);

    // The management page draws the chosen agent whatever the fields hold.
    d->notebook->SetSelection(2);
    // The syntactical fields still hold the repeated ports. The chosen agent is drawn all the
    // same, so the fields play no part on this page.
    d->management->SetSelection(2);
    uitest::click(d->test);
    settle();
    EXPECT_GT(inked(shownOn(d->preview)), 100);
    d->Hide();
}

TEST(SymbolDialog, PreviewDrawsAndLogs) {
    uitest::Editor editor;
    wxTEST_DIALOG(clickCreate(editor), uitest::ExpectDialog<SymbolDialog>([&](SymbolDialog* d) {
                      expectPreview(d, editor);
                      return press(d->cancel, wxID_CANCEL);
                  }));
    // Test and the repaints changed the preview alone; without Ok no symbol reaches the palette.
    EXPECT_EQ(paletteNames(editor), Names{"interface"});
}
