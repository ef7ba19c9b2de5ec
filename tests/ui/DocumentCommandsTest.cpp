// The document commands of the File menu: Save and Save as with their file dialog, failed and
// refused saves, Open with its failures, New, and Exit, each with every answer of the question
// whether to save the changes.
#include <wx/filedlg.h>

#include "CanvasArea.h"
#include "CommonIOUI.h"
#include "CommonUIDocument.h"
#include "Menus.h"
#include "PDDefaults.h"
#include "SpecialSymbols.h"

namespace fs = std::filesystem;
using uitest::choose;
using uitest::paletteButtons;
using uitest::text;
using uitest::treeLabels;

namespace {

// Texts expected in the box that reports the check of the document. The tests pick one by the
// state of the document at the moment of the check.
const std::string kCheckFailed = "Valid IN system: Failed";
const std::string kCheckPassed = "Valid IN system: Passed";

// The file dialog of Save as, answered with the path (or cancelled when it is empty).
uitest::ExpectDialog<wxFileDialog> saveAs(const std::string& path) {
    // The path is copied into the lambda because the lambda runs after this function has returned.
    return uitest::ExpectDialog<wxFileDialog>([path](wxFileDialog* d) {
        EXPECT_EQ(text(d->GetMessage()), "Save file");
        EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
        // The dialog itself asks before an existing file is replaced.
        EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
        // With this flag the choice of a file would change the working directory of the whole
        // process.
        EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
        if (path.empty()) return wxID_CANCEL;
        d->SetPath(wxString::FromUTF8(path));
        return wxID_OK;
    });
}

uitest::ExpectDialog<wxFileDialog> openFile(const std::string& path) {
    // As in saveAs, an empty path cancels. The title, the flags and the file filter tell this
    // dialog apart from the one for saving, so a command that opens the wrong dialog fails here.
    return uitest::ExpectDialog<wxFileDialog>([path](wxFileDialog* d) {
        EXPECT_EQ(text(d->GetMessage()), "Open File");
        EXPECT_EQ(text(d->GetWildcard()), "Ravelles files (.Ravelles)|*.Ravelles");
        EXPECT_TRUE(d->HasFlag(wxFD_OPEN));
        EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
        if (path.empty()) return wxID_CANCEL;
        d->SetPath(wxString::FromUTF8(path));
        return wxID_OK;
    });
}

// The question whether to save the changes, answered.
uitest::ExpectDialog<wxDialog> saveQuestion(int answer) {
    // Returns the given answer as the dialog's result without pressing a button. The title and the
    // question text are checked first, so another dialog in this place is noticed.
    return uitest::ExpectDialog<wxDialog>([answer](wxDialog* d) {
        EXPECT_EQ(text(d->GetTitle()), "Ravelles");
        EXPECT_NE(uitest::findWindow<wxStaticText>(d,
                                                   [](wxStaticText* t) {
                                                       return t->GetLabel() ==
                                                              "Do you want to save the changes?";
                                                   }),
                  nullptr);
        return answer;
    });
}

// With the default empty text the search succeeds at position 0, so any message is accepted as
// long as the caption fits.
uitest::ExpectDialog<wxMessageDialog> saveFailed(const std::string& contains = {}) {
    return uitest::ExpectDialog<wxMessageDialog>([contains](wxMessageDialog* d) {
        EXPECT_EQ(text(d->GetCaption()), "Save failed");
        EXPECT_NE(text(d->GetMessage()).find(contains), std::string::npos) << text(d->GetMessage());
        return wxID_OK;
    });
}

// The editor with the valid document of the test data, changed once.
struct Edited : uitest::Editor {
    // The reset comes first because it leaves an unmodified, untitled document with an empty
    // history. The edit after it then makes the document dirty with exactly one history entry.
    Edited() {
        PersistentDocument::resetDocument(std::nullopt, uitest::goodDocument(), store());
        edit();
    }
    // Applies a function that returns the document unchanged. The update still counts as a change:
    // it sets the dirty flag and adds to the history, while the content stays equal to the good
    // document.
    void edit() {
        PersistentDocument::updateDocument(
            "move", [](const Document::Document& d) { return d; }, store());
    }
    const PersistentDocument::PD& record() const { return PersistentDocument::getRecord(store()); }
    // Looks the menu item up again at each call. The label must match the menu's text, including
    // the tab and the shortcut.
    bool saveEnabled() const { return uitest::itemOf(frame, "&File", "Save\tCtrl+S")->IsEnabled(); }
};

// Converts a document to the text a save should write. A document that cannot be converted gives
// an empty string, so a comparison with a file is meaningful for valid documents.
std::string fileText(const Document::Document& doc) {
    return DocumentFile::toString(doc).text.value_or("");
}

// wxWidgets does not report a virtual size smaller than the client area. Shrinking the canvas to
// 50 by 50 first makes the result the scroll area itself and not the window's size.
wxSize canvasSize(const State::State& state) {
    wxScrolledWindow* canvas = State::getCanvas(state);
    canvas->SetSize(50, 50);
    return canvas->GetVirtualSize();
}

// Converts a size in centimetres with the screen's own resolution, so the expected pixel counts
// hold on any display.
wxSize pixels(const Network::CanvasSize& size) {
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    return {CommonIO::logicalToScreenX(ppi, size.first),
            CommonIO::logicalToScreenY(ppi, size.second)};
}

// A document file of the good document whose main net is 30 by 20 cm.
std::string largeDocumentFile(const std::string& name) {
    Document::Document doc = uitest::goodDocument();
    // The network carries the canvas size, so a changed copy of the network is put back into the
    // document before it is written.
    doc = Document::unsafeSetNetwork(Network::setCanvasSize({30.0, 20.0}, doc.docNetwork), doc);
    const std::string path = uitest::tempPath(name);
    uitest::writeText(path, fileText(doc));
    return path;
}

}  // namespace

TEST(SaveCommands, SaveOnAnUntitledDocumentAsksForANameThenWritesThere) {
    Edited editor;
    // The document is already dirty here, and Save is enabled only for that reason; after the save
    // the same item must be disabled.
    EXPECT_TRUE(editor.saveEnabled());
    const std::string path = uitest::tempPath("saved.Ravelles");
    // Removes the file of an earlier run, so the text read below must come from this save.
    fs::remove(path);
    // The document is valid, so no box about the check is expected between the command and the
    // file dialog.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save\tCtrl+S"), saveAs(path));
    EXPECT_EQ(uitest::readText(path), fileText(editor.document()));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_FALSE(editor.record().dirty);
    EXPECT_EQ(editor.record().fileName, path);
    EXPECT_FALSE(editor.saveEnabled());
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - " + path);

    // With a name, Save asks nothing.
    uitest::NoDialogExpected noDialog;
    // Different content is put in the file first. Otherwise a Save that did nothing would pass,
    // because the edit leaves the document's text the same.
    uitest::writeText(path, "old");
    editor.edit();
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - " + path + " (modified)");
    choose(editor.frame, "&File", "Save\tCtrl+S");
    EXPECT_EQ(uitest::readText(path), fileText(editor.document()));
    EXPECT_FALSE(editor.record().dirty);
}

TEST(SaveCommands, SaveAsAlwaysAsksAndCancelSavesNothing) {
    Edited editor;
    const std::string first = uitest::tempPath("first.Ravelles");
    const std::string second = uitest::tempPath("second.Ravelles");
    // Only the second target is removed, so that the comparison at the end reads a file written by
    // this test.
    fs::remove(second);
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save as..."), saveAs(first));
    EXPECT_EQ(editor.record().fileName, first);
    // The document has a name by now and is unmodified, yet the dialog must still appear. An empty
    // path cancels it, and the name stays as it was.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save as..."), saveAs(""));
    EXPECT_EQ(editor.record().fileName, first);
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save as..."), saveAs(second));
    EXPECT_EQ(editor.record().fileName, second);
    // The document did not change between the two saves, so both files must hold the same text.
    EXPECT_EQ(uitest::readText(second), uitest::readText(first));
}

TEST(SaveCommands, AnInvalidSystemIsSavedOnlyWhenTheUserProceeds) {
    uitest::Editor editor;  // "Rule 1" is empty: not a valid system
    // The update changes no content but marks the document as modified, which enables Save.
    PersistentDocument::updateDocument(
        "move", [](const Document::Document& d) { return d; }, editor.store());
    const std::string path = uitest::tempPath("invalid.Ravelles");
    fs::remove(path);
    // Cancel in the report ends the command. No file dialog is listed, so one that opened would be
    // an unexpected dialog and fail the test.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save\tCtrl+S"),
                  uitest::ExpectMessage(wxID_CANCEL, kCheckFailed));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
    // The order of the expectations is the order of the dialogs: first the check's report, then
    // the question for a file name.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save\tCtrl+S"),
                  uitest::ExpectMessage(wxID_OK, kCheckFailed), saveAs(path));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(PersistentDocument::getRecord(editor.store()).dirty);
}

// A target in a missing folder, or a folder where the file should go: the dialog says so and
// nothing is lost.
TEST(SaveCommands, AFailedSaveKeepsTheDocumentModifiedAndUntitled) {
    // The folder holds a file, so a rename cannot replace it.
    const std::string folder = uitest::tempPath("a-folder.Ravelles");
    fs::create_directories(folder);
    uitest::writeText(folder + "/inside", "kept");
    // The two targets fail at different steps. In the missing folder the temporary file cannot be
    // created, while beside the existing folder it can be written and the rename fails.
    const std::vector<std::string> targets = {uitest::tempPath("missing/doc.Ravelles"), folder};
    for (const std::string& target : targets) {
        // A new editor for each target, so the second save also starts from a modified and
        // untitled document.
        Edited editor;
        const auto before = editor.document();
        wxTEST_DIALOG(choose(editor.frame, "&File", "Save\tCtrl+S"), saveAs(target),
                      saveFailed(target));
        EXPECT_TRUE(editor.record().dirty) << target;
        // The chosen name is taken over only when the write succeeds. If it were kept after a
        // failure, the next Save would go there without asking.
        EXPECT_EQ(editor.record().fileName, std::nullopt);
        EXPECT_EQ(editor.document(), before);
        EXPECT_TRUE(editor.saveEnabled());
        EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled (modified)");
    }
    // A failed save must not create the folder that was missing.
    EXPECT_FALSE(fs::exists(uitest::tempPath("missing")));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(uitest::readText(folder + "/inside"), "kept");
}

TEST(SaveCommands, ADocumentTheFileCannotHoldIsRefusedAndTheOldFileStays) {
    Edited editor;
    const std::string path = uitest::tempPath("refused.Ravelles");
    uitest::writeText(path, "old content");
    // With a name set, Save goes to this file without a file dialog, so the list of expected
    // dialogs below has no saveAs.
    PersistentDocument::setFileName(editor.store(), path);
    PersistentDocument::updateDocument(
        "change palette",
        [](const Document::Document& d) {
            // The empty list in the middle is the symbol's ports. The document can be held in
            // memory with such a symbol but cannot be converted to text.
            Palette::Symbol bare{"S", {Shape::circle(), {}, std::nullopt}};
            std::vector<Palette::Symbol> symbols = d.docPalette.symbols();
            symbols.push_back(bare);
            return Document::setPalette(Palette::Palette(symbols), d);
        },
        editor.store());
    // The user proceeds past the check's report; the writer refuses.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Save\tCtrl+S"),
                  uitest::ExpectMessage(wxID_OK, kCheckFailed),
                  saveFailed("The document cannot be saved: the symbol \"S\" has no ports."));
    // The refusal comes before anything is written: the old file is untouched and no temporary
    // file appears.
    EXPECT_EQ(uitest::readText(path), "old content");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(editor.record().dirty);
}

TEST(OpenCommand, CancellingTheFileDialogStillRunsTheCheck) {
    uitest::Editor editor;
    const auto before = editor.document();
    // The editor's own first document is not valid and cancelling leaves it in place, so the
    // report says Failed.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(""),
                  uitest::ExpectMessage(wxID_OK, kCheckFailed));
    EXPECT_EQ(editor.document(), before);
}

TEST(OpenCommand, OpeningAFileMakesItTheDocumentWithItsPanels) {
    uitest::Editor editor;
    // Adding a rule makes the document dirty, which is why the question about saving appears after
    // the file is chosen.
    uitest::click(uitest::findButton(editor.frame, "Add new rule"));
    const std::string path = largeDocumentFile("large.Ravelles");
    // The expected document is read back from the file and not taken from memory, so the
    // comparison covers exactly what the file holds.
    const Document::Document expected =
        DocumentFile::fromString(uitest::readText(path)).document.value();
    wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(path),
                  saveQuestion(PDDefaults::kDontSaveAnswer),
                  uitest::ExpectMessage(wxID_OK, kCheckPassed));
    EXPECT_EQ(editor.document(), expected);
    const auto& record = PersistentDocument::getRecord(editor.store());
    EXPECT_EQ(record.fileName, path);
    EXPECT_FALSE(record.dirty);
    // The old document cannot be reached by Undo after the opening, as the history starts empty.
    EXPECT_TRUE(record.history.empty());
    EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - " + path);
    EXPECT_FALSE(uitest::itemOf(editor.frame, "&File", "Save\tCtrl+S")->IsEnabled());
    // The scroll area must follow the opened network's 30 by 20 cm, converted to pixels.
    EXPECT_EQ(canvasSize(editor.state), pixels({30.0, 20.0}));
    EXPECT_EQ(treeLabels(editor.state), INRules::rulesNames(expected.docRules));
    std::vector<std::string> symbols;
    for (const auto& s : expected.docPalette.symbols()) symbols.push_back(s.name);
    std::vector<std::string> buttons = paletteButtons(editor.state);
    // Both lists are sorted because the test is about which symbols have a button and not about
    // their order in the palette.
    std::sort(symbols.begin(), symbols.end());
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, symbols);
    // The file's last rule is the active one.
    EXPECT_EQ(State::getActiveRule(editor.state), INRules::rulesNames(expected.docRules).back());
}

TEST(OpenCommand, TheSaveQuestionComesAfterTheFileAndCancelReadsNothing) {
    Edited editor;
    const auto before = editor.document();
    const std::string path = largeDocumentFile("not-read.Ravelles");
    // The dialogs come as file, question, check. After Cancel the old document stays, and as it is
    // the valid one the report says Passed.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(path),
                  saveQuestion(wxID_CANCEL), uitest::ExpectMessage(wxID_OK, kCheckPassed));
    EXPECT_EQ(editor.document(), before);
    EXPECT_TRUE(editor.record().dirty);
    EXPECT_EQ(editor.record().fileName, std::nullopt);
}

TEST(OpenCommand, SaveBeforeOpeningWritesTheOldDocumentFirst) {
    Edited editor;
    // A copy taken before the command, since the editor holds the opened document afterwards.
    const auto old = editor.document();
    const std::string saved = uitest::tempPath("before-open.Ravelles");
    const std::string path = largeDocumentFile("opened-after-save.Ravelles");
    // The old document is untitled, so answering with Save brings up a second file dialog, this
    // time for saving. The opening goes on after that save succeeds.
    wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(path),
                  saveQuestion(PDDefaults::kSaveAnswer), saveAs(saved),
                  uitest::ExpectMessage(wxID_OK, kCheckPassed));
    // The saved file must hold the old document; saving after the new one was read would write the
    // wrong text here.
    EXPECT_EQ(uitest::readText(saved), fileText(old));
    EXPECT_EQ(editor.record().fileName, path);
}

TEST(OpenCommand, UnreadableFilesShowWhyAndChangeNothing) {
    const std::string good =
        uitest::readText(std::string(RAVELLES_TEST_DATA) + "/checks/good.Ravelles");
    // Two ports inside the first Principals.
    const std::size_t open = good.find("<Principals");
    const std::size_t port = good.find("<Port", open);
    const std::size_t close = good.find("</Principals", open);
    std::string twoPrincipals = good;
    // Copies the text from "<Port" up to "</Principals" and inserts it before that closing tag. A
    // content of one port P becomes P followed by P, and the rest of the file stays valid.
    twoPrincipals.insert(close, good.substr(port, close - port));
    const std::string doubled = uitest::tempPath("two-principals.Ravelles");
    uitest::writeText(doubled, twoPrincipals);
    const std::string missing = uitest::tempPath("no-such-file.Ravelles");

    struct Case {
        std::string path;
        std::string reason;
    };
    // The first file fails when it is opened and the second when its content is read. Both must
    // end in the same message, with their own reason.
    for (const Case& c :
         {Case{missing, missing + ": open: does not exist (No such file or directory)"},
          Case{doubled, "user error (Principals must hold exactly one Port"}}) {
        Edited editor;
        const auto before = editor.document();
        wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(c.path),
                      saveQuestion(PDDefaults::kDontSaveAnswer),
                      uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                          EXPECT_EQ(text(d->GetCaption()), "Open network");
                          const std::string message = text(d->GetMessage());
                          const std::string start =
                              "Error while opening '" + c.path + "'. \n\nReason: ";
                          // The fixed start of the message is compared exactly. The reason is
                          // searched for in the whole text, so more words may follow it.
                          EXPECT_EQ(message.substr(0, start.size()), start);
                          EXPECT_NE(message.find(c.reason), std::string::npos) << message;
                          return wxID_OK;
                      }),
                      uitest::ExpectMessage(wxID_OK, kCheckPassed));
        EXPECT_EQ(editor.document(), before);
        EXPECT_TRUE(editor.record().dirty);
        // The one entry is the edit made by Edited. A failed opening must neither add to the
        // history nor clear it.
        EXPECT_EQ(editor.record().history.size(), 1u);
        EXPECT_EQ(editor.record().fileName, std::nullopt);
    }
}

TEST(OpenCommand, WithoutAParentAFailureShowsNothing) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    const auto before = editor.document();
    // The last argument is the parent window. With null the failure is not shown in a dialog, and
    // the document must still be left alone.
    CommonUI::openNetworkFile({}, uitest::tempPath("absent.Ravelles"), editor.state, nullptr);
    EXPECT_EQ(editor.document(), before);
}

TEST(NewCommand, EachAnswerOfTheSaveQuestion) {
    struct Case {
        int answer;
        bool replaced;
    };
    // The three answers are to cancel, to drop the changes and to save them. The last two replace
    // the document.
    for (const Case& c : {Case{wxID_CANCEL, false}, Case{PDDefaults::kDontSaveAnswer, true},
                          Case{PDDefaults::kSaveAnswer, true}}) {
        Edited editor;
        // The scroll area of a document opened before.
        CommonUI::setScrollBase({40.0, 30.0}, editor.state);
        const State::ScrollArea area = State::getScrollArea(editor.state);
        const auto before = editor.document();
        // The answer's number is part of the name, so the cases do not share a file and the check
        // for its existence concerns one case.
        const std::string path = uitest::tempPath("new-" + std::to_string(c.answer) + ".Ravelles");
        fs::remove(path);
        // The expected dialogs are macro arguments, so the case with the second dialog needs a
        // call of its own.
        if (c.answer == PDDefaults::kSaveAnswer) {
            wxTEST_DIALOG(choose(editor.frame, "&File", "New\tCtrl+N"), saveQuestion(c.answer),
                          saveAs(path));
        } else {
            wxTEST_DIALOG(choose(editor.frame, "&File", "New\tCtrl+N"), saveQuestion(c.answer));
        }
        // The file must appear only for the answer Save; the other two answers write nothing.
        EXPECT_EQ(fs::exists(path), c.answer == PDDefaults::kSaveAnswer);
        if (!c.replaced) {
            EXPECT_EQ(editor.document(), before);
            EXPECT_TRUE(editor.record().dirty);
            // After Cancel the old document is still there, so the checks of a new document below
            // do not apply.
            continue;
        }
        const Document::Document doc = editor.document();
        // A new document starts with one symbol in its palette, the interface symbol, one rule
        // named "Rule 1" and an empty net.
        EXPECT_EQ(doc.docPalette, Palette::Palette({SpecialSymbols::interfaceSymbol()}));
        EXPECT_EQ(INRules::rulesNames(doc.docRules), std::vector<std::string>{"Rule 1"});
        EXPECT_TRUE(Network::isEmpty(doc.docNetwork));
        EXPECT_FALSE(editor.record().dirty);
        EXPECT_TRUE(editor.record().history.empty());
        EXPECT_EQ(editor.record().fileName, std::nullopt);
        EXPECT_EQ(text(editor.frame->GetTitle()), "Ravelles - untitled");
        EXPECT_FALSE(editor.saveEnabled());
        EXPECT_FALSE(uitest::itemOf(editor.frame, "&Edit", "Undo \tCtrl+Z")->IsEnabled());
        EXPECT_EQ(State::getActiveRule(editor.state), "Rule 1");
        EXPECT_EQ(State::getCurrentShape(editor.state), "interface");
        EXPECT_EQ(treeLabels(editor.state), std::vector<std::string>{"Rule 1"});
        EXPECT_EQ(paletteButtons(editor.state), std::vector<std::string>{"interface"});
        // New keeps the main canvas's scroll area.
        EXPECT_EQ(State::getScrollArea(editor.state), area);
        // Shrunk below the scroll area, so that GetVirtualSize gives the area and not the window's
        // size.
        State::getCanvas(editor.state)->SetSize(50, 50);
        EXPECT_EQ(State::getCanvas(editor.state)->GetVirtualSize(),
                  wxSize(area.size.x, area.size.y));
    }
}

TEST(NewCommand, AnUnmodifiedDocumentIsReplacedWithoutAQuestion) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // A reset document is not dirty, so New has nothing to ask about. The good document's content
    // makes the replacement visible in the rule names.
    PersistentDocument::resetDocument(std::nullopt, uitest::goodDocument(), editor.store());
    choose(editor.frame, "&File", "New\tCtrl+N");
    EXPECT_EQ(INRules::rulesNames(editor.document().docRules), std::vector<std::string>{"Rule 1"});
}

TEST(ExitCommand, EachAnswerOfTheSaveQuestion) {
    struct Case {
        int answer;
        std::string target;  // of the save, when the answer is Save
        bool closes;
    };
    const std::string good = uitest::tempPath("exit.Ravelles");
    const std::string bad = uitest::tempPath("missing-folder/exit.Ravelles");
    // Save appears twice, since the frame closes only when the write succeeds. With the target in
    // a missing folder the error is shown and the editor stays open.
    for (const Case& c :
         {Case{wxID_CANCEL, "", false}, Case{PDDefaults::kDontSaveAnswer, "", true},
          Case{PDDefaults::kSaveAnswer, good, true}, Case{PDDefaults::kSaveAnswer, bad, false}}) {
        // Created with new so that the test decides when the editor goes away, after the frame's
        // own destruction has been handled.
        auto* editor = new Edited;
        wxFrame* frame = editor->frame;
        if (c.answer != PDDefaults::kSaveAnswer) {
            wxTEST_DIALOG(choose(frame, "&File", "E&xit"), saveQuestion(c.answer));
        } else if (c.closes) {
            wxTEST_DIALOG(choose(frame, "&File", "E&xit"), saveQuestion(c.answer),
                          saveAs(c.target));
        } else {
            wxTEST_DIALOG(choose(frame, "&File", "E&xit"), saveQuestion(c.answer), saveAs(c.target),
                          saveFailed());
        }
        // Closing a frame only schedules its destruction, so the pointer is still valid here and
        // can be asked about.
        EXPECT_EQ(wxTheApp->IsScheduledForDestruction(frame), c.closes) << c.answer;
        if (c.closes) {
            // The event loop deletes the frame in this call. The editor's pointer is then cleared
            // so that it does not dangle when the editor is deleted.
            uitest::pump();
            editor->frame = nullptr;
        } else {
            // Neither a cancelled exit nor one with a failed save may clear the dirty flag, or the
            // next exit would not ask.
            EXPECT_TRUE(editor->record().dirty);
        }
        delete editor;
    }
    EXPECT_TRUE(fs::exists(good));
}

TEST(ExitCommand, AnUnmodifiedValidDocumentClosesWithoutAQuestion) {
    auto* editor = new uitest::Editor;
    PersistentDocument::resetDocument(std::nullopt, uitest::goodDocument(), editor->store());
    {
        // The inner block ends the ban on dialogs as soon as the command has run.
        uitest::NoDialogExpected noDialog;
        choose(editor->frame, "&File", "E&xit");
    }
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(editor->frame));
    // The same order as in the test before: the loop deletes the frame, the pointer is cleared,
    // then the editor is deleted.
    uitest::pump();
    editor->frame = nullptr;
    delete editor;
}

// The opened file's last rule becomes active and is selected in the tree, even when the file
// has a rule of the name that was active; a rule canvas of a rule that is gone gives way to the
// main net.
TEST(OpenCommand, TheFilesLastRuleBecomesActive) {
    // Writes the good document with its rules replaced by rules of the given names. Both sides of
    // these rules are empty nets, so the check fails after such a file is opened.
    auto fileWith = [](const std::vector<std::string>& names, const std::string& file) {
        Document::Document doc = uitest::goodDocument();
        std::vector<INRule::INRule> rules;
        for (const std::string& name : names)
            rules.push_back(INRule::construct(name, Network::empty(), Network::empty(), {}));
        const std::string path = uitest::tempPath(file);
        uitest::writeText(path, fileText(Document::setRules(INRules::INRules(rules), doc)));
        return path;
    };
    uitest::Editor editor;
    wxTreeCtrl* tree = State::getTree(editor.state);
    // No question about saving is expected, because the editor starts unmodified and is unmodified
    // again after an opening.
    auto open = [&](const std::string& path) {
        wxTEST_DIALOG(choose(editor.frame, "&File", "Open...\tCtrl+O"), openFile(path),
                      uitest::ExpectMessage(wxID_OK, kCheckFailed));
    };
    // Shows the left side of "Rule 1" before the opening. The first file has a rule of that name
    // and the second does not.
    State::setActiveCanvas(Document::LHS{"Rule 1"}, editor.state);
    open(fileWith({"X", "Rule 1", "Y"}, "last.Ravelles"));
    EXPECT_EQ(treeLabels(editor.state), (std::vector<std::string>{"X", "Rule 1", "Y"}));
    // "Rule 1" is in the file too, but the last rule "Y" becomes active. The canvas is handled
    // separately and stays on "Rule 1".
    EXPECT_EQ(State::getActiveRule(editor.state), "Y");
    EXPECT_EQ(tree->GetSelection(), tree->GetLastChild(tree->GetRootItem()));
    EXPECT_EQ(State::getActiveCanvas(editor.state),
              Document::ActiveCanvas{Document::LHS{"Rule 1"}});

    open(fileWith({"P", "Q"}, "moves.Ravelles"));
    EXPECT_EQ(State::getActiveRule(editor.state), "Q");
    // Neither "P" nor "Q" is the rule on the canvas, so there is nothing left to show but the main
    // net.
    EXPECT_EQ(State::getActiveCanvas(editor.state), Document::ActiveCanvas{Document::Net{}});

    // Of two rules of one name, the last item is the selected one.
    open(fileWith({"D", "E", "D"}, "twice.Ravelles"));
    EXPECT_EQ(State::getActiveRule(editor.state), "D");
    // "D" is the first and the third item, so the name alone does not tell which is meant. The
    // tree's selection must be the third.
    EXPECT_EQ(tree->GetSelection(), tree->GetLastChild(tree->GetRootItem()));
}
