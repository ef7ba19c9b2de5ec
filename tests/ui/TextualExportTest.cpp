// The "Generate textual description" operation in the main window: the dialog and its four
// choices, the description saved to a ".net" file or printed to the log pane and standard
// output, and its failures (a rule without the shape of one, a write that cannot be done).
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "CommonIO.h"
#include "Editor.h"
#include "INTextualUI.h"
#include "Operations.h"
#include "SafetyNetUI.h"
#include "TextualExample.h"

namespace fs = std::filesystem;
using INTextual::Representation;
using INTextualUI::Choices;
using INTextualUI::What;

namespace {

// The base editor is built first, so its store exists when the constructor body puts the document
// into it. Without arguments the fixture holds the example with no file name, which affects the
// path the file dialog proposes.
struct Exporting : uitest::Editor {
    explicit Exporting(const Document::Document& doc = textual::example(),
                       std::optional<std::string> fileName = std::nullopt) {
        PersistentDocument::resetDocument(fileName, doc, store());
    }
    // Calls the operation directly, with no safetyNet() around it, so a box that appears in tests
    // using run() was raised by the operation itself.
    void run() { INTextualUI::genTextual(document(), state); }
};

// The label must match exactly. A missing box records a failure and gives null, which a caller can
// test for if it wants to go on with the other boxes.
wxRadioBox* radio(wxWindow* dialog, const std::string& label) {
    wxRadioBox* box = uitest::findWindow<wxRadioBox>(
        dialog, [&](wxRadioBox* b) { return b->GetLabel().utf8_string() == label; });
    EXPECT_NE(box, nullptr) << label;
    return box;
}

// Sets the four choices and presses Ok.
uitest::ExpectDialog<wxDialog> choose(const Choices& c) {
    // The choices are captured by value because this lambda runs later, when the dialog opens, and
    // must not depend on the caller's object.
    return uitest::ExpectDialog<wxDialog>([c](wxDialog* d) {
        EXPECT_EQ(d->GetTitle().utf8_string(), "Generate Textual Description");
        // The casts tie the enumerators to the order of the radio items: What::Everything must be
        // item 0, What::JustRules item 1 and What::JustNet item 2. Reordering either side alone
        // would select the wrong choice.
        radio(d, "Of :")->SetSelection(static_cast<int>(c.what));
        // In both two-way boxes the first item stands for true, hence true gives 0 and false gives
        // 1.
        radio(d, "Version :")->SetSelection(c.simplified ? 0 : 1);
        radio(d, "To :")->SetSelection(c.saveToFile ? 0 : 1);
        radio(d, "Output Tool :")->SetSelection(static_cast<int>(c.tool));
        uitest::click(uitest::findButton(d, "Ok"));
        // Hands on the code that the Ok handler set, instead of assuming one.
        return d->GetReturnCode();
    });
}

// Answers the file dialog with the path (cancels it without one); checks what it proposes.
uitest::ExpectDialog<wxFileDialog> saveAs(const std::optional<std::string>& path,
                                          const std::string& proposed) {
    // Both arguments are copied into the lambda, since temporaries passed to saveAs() may be gone
    // by the time the dialog appears.
    return uitest::ExpectDialog<wxFileDialog>([=](wxFileDialog* d) {
        EXPECT_EQ(d->GetMessage().utf8_string(), "Save net equations");
        EXPECT_EQ(d->GetWildcard().utf8_string(), "Net Files|*.net");
        EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
        EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
        const std::string folder = d->GetDirectory().utf8_string();
        const std::string file = d->GetFilename().utf8_string();
        // Folder and name are joined before comparing, except when the folder is empty. So
        // "/nowhere" with "sys-TORM.net" is checked as "/nowhere/sys-TORM.net", while a document
        // without a file name can propose the bare "-TORM.net".
        EXPECT_EQ(folder.empty() ? file : (fs::path(folder) / file).string(), proposed)
            << folder << " | " << file;
        if (!path) return wxID_CANCEL;
        d->SetPath(wxString::FromUTF8(*path));
        return wxID_OK;
    });
}

// The caption must match in full but the message need only contain the part, which lets a test
// look for a path inside a longer text.
uitest::ExpectDialog<wxMessageDialog> box(const std::string& caption, const std::string& part) {
    return uitest::ExpectDialog<wxMessageDialog>([=](wxMessageDialog* d) {
        EXPECT_EQ(d->GetCaption().utf8_string(), caption);
        EXPECT_NE(d->GetMessage().utf8_string().find(part), std::string::npos)
            << d->GetMessage().utf8_string();
        return wxID_OK;
    });
}

fs::path tempFolder(const std::string& name) {
    // The process id keeps runs that happen at the same time apart. The folder is removed before
    // it is made, so files left by an earlier run with the same id cannot affect the test;
    // removing a missing folder is no error.
    fs::path folder =
        fs::temp_directory_path() / ("ravelles-textual-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void writeFile(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before the test goes on. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
}

// The rule R with a right-hand side that holds an active pair.
Document::Document badDocument() {
    // Nodes are numbered from 1 in list order: 1 and 2 are the interface nodes, wired to each
    // other, and 3 and 4 are two E agents joined by their e ports. That second wire is the active
    // pair which makes the right-hand side unacceptable.
    INRule::INRule bad =
        INRule::setRHS(textual::net({"interface", "interface", "E", "E"},
                                    {{1, "interface", 2, "interface"}, {3, "e", 4, "e"}}),
                       textual::ruleR());
    return textual::document(textual::Graph(), {bad});
}

const std::string kBadRule = "Rule R probably has active pair(s) in its rhs.";

}  // namespace

TEST(TextualDialog, OffersFourChoicesEachStartingWithTheFirst) {
    Exporting editor;
    // The outer optional tells whether the call assigned anything, the inner one whether the
    // dialog gave choices; both are asserted before the double dereference below.
    std::optional<std::optional<Choices>> answer;
    wxTEST_DIALOG(
        answer = INTextualUI::textualDialog(editor.frame),
        uitest::ExpectDialog<wxDialog>([&](wxDialog* d) {
            EXPECT_EQ(d->GetParent(), editor.frame);
            EXPECT_NE(uitest::findWindow<wxStaticText>(d,
                                                       [](wxStaticText* t) {
                                                           return t->GetLabel() ==
                                                                  "Generate textual description";
                                                       }),
                      nullptr);
            const std::vector<std::pair<std::string, std::vector<std::string>>> boxes{
                {"Of :",
                 {"interaction system and net", "interaction system only", "interaction net only"}},
                {"Version :", {"simplified", "not simplified"}},
                {"To :", {"save to file", "print to screen"}},
                {"Output Tool :", {"TORM", "ZAN"}}};
            for (const auto& [label, items] : boxes) {
                wxRadioBox* b = radio(d, label);
                if (!b) continue;
                EXPECT_EQ(b->GetCount(), items.size());
                for (unsigned i = 0; i < b->GetCount(); ++i)
                    EXPECT_EQ(b->GetString(i).utf8_string(), items[i]);
                EXPECT_EQ(b->GetSelection(), 0) << label;
            }
            EXPECT_NE(uitest::findButton(d, "Ok"), nullptr);
            uitest::click(uitest::findButton(d, "Ok"));
            return d->GetReturnCode();
        }));
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, Choices{});
    // The check above ties the dialog's opening state to a default Choices; this one spells out
    // its values, so changing the defaults on both sides together is still noticed.
    EXPECT_EQ(**answer, (Choices{What::Everything, true, true, Representation::TORM}));
}

TEST(TextualDialog, ClosingDoesNothing) {
    Exporting editor;
    // The log is compared with its own earlier content, because it need not be empty when the
    // editor opens.
    const std::string before = editor.log();
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(editor.run(),
                  uitest::ExpectDialog<wxDialog>([](wxDialog*) { return wxID_CANCEL; }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(editor.log(), before);
}

TEST(TextualDialog, DefaultsSaveTheWholeSimplifiedTormDescription) {
    fs::path dir = tempFolder("defaults");
    const std::string doc = (dir / "net1.Ravelles").string();
    // The proposal is the document's path with its extension replaced by the tool's suffix:
    // net1.Ravelles becomes net1-TORM.net in the same folder.
    const std::string proposed = (dir / "net1-TORM.net").string();
    Exporting editor(textual::example(), doc);
    wxTEST_DIALOG(editor.run(), choose(Choices{}), saveAs(proposed, proposed));
    EXPECT_EQ(CommonIO::strictReadFile(proposed), textual::kTormSimplified);
    // Exporting must not mark the document as changed.
    EXPECT_FALSE(PersistentDocument::getRecord(editor.store()).dirty);
    fs::remove_all(dir);
}

TEST(TextualDialog, EveryChoiceSavedToAFile) {
    fs::path dir = tempFolder("choices");
    const std::string out = (dir / "out.net").string();
    writeFile(out, "old content that is replaced");
    Exporting editor;
    // Only the first of the twelve rounds has no remembered folder. It expects plain "-TORM.net";
    // the second already expects "-ZAN.net" inside dir, where the first was saved.
    bool first = true;
    for (What what : {What::Everything, What::JustRules, What::JustNet})
        for (bool simplified : {true, false})
            for (Representation tool : {Representation::TORM, Representation::ZAN}) {
                const Choices c{what, simplified, true, tool};
                const std::string name = "-" + INTextual::representationName(tool) + ".net";
                // After the first save the dialog starts in the folder chosen then.
                const std::string proposed = first ? name : (dir / name).string();
                first = false;
                wxTEST_DIALOG(editor.run(), choose(c), saveAs(out, proposed));
                // This shows that the file holds exactly what description() gives for the same
                // choices, with nothing left of the old content. Whether that text is right is
                // settled for one case by the fixed ZAN text after the loop, and for TORM by the
                // test of the defaults.
                EXPECT_EQ(CommonIO::strictReadFile(out),
                          INTextualUI::description(editor.document(), c));
            }
    const Choices zan{What::Everything, true, true, Representation::ZAN};
    EXPECT_EQ(INTextualUI::description(editor.document(), zan), textual::kZanSimplified);
    fs::remove_all(dir);
}

// The dialog remembers its folder between uses without changing the working directory; a
// document with a file name proposes the file's own folder.
TEST(TextualDialog, TheFileDialogStartsInTheFolderItLastChose) {
    const fs::path workingDirectory = fs::current_path();
    const fs::path chosen = tempFolder("remembered");
    Exporting editor;
    wxTEST_DIALOG(editor.run(), choose(Choices{}),
                  saveAs((chosen / "first.net").string(), "-TORM.net"));
    EXPECT_EQ(CommonIO::strictReadFile((chosen / "first.net").string()), textual::kTormSimplified);
    EXPECT_EQ(fs::current_path(), workingDirectory);
    const Choices zan{What::Everything, true, true, Representation::ZAN};
    // Passing no path cancels the dialog, so this second use checks just the proposal: the
    // remembered folder with the new tool's suffix.
    wxTEST_DIALOG(editor.run(), choose(zan), saveAs(std::nullopt, (chosen / "-ZAN.net").string()));

    const fs::path own = tempFolder("own-folder");
    // The same document now gets a file name. Its own folder must win over the remembered one,
    // which still exists at this point.
    PersistentDocument::resetDocument((own / "sys.Ravelles").string(), editor.document(),
                                      editor.store());
    wxTEST_DIALOG(editor.run(), choose(Choices{}),
                  saveAs(std::nullopt, (own / "sys-TORM.net").string()));
    EXPECT_EQ(fs::current_path(), workingDirectory);
    fs::remove_all(chosen);
    fs::remove_all(own);
}

TEST(TextualDialog, CancellingTheFileDialogWritesNothing) {
    // The proposal is formed from the file name alone, so the folder need not exist. A write
    // attempted there would fail and raise a box that is not among the expected dialogs.
    Exporting editor(textual::example(), "/nowhere/sys.Ravelles");
    uitest::NoDialogExpected none;
    wxTEST_DIALOG(editor.run(), choose(Choices{}), saveAs(std::nullopt, "/nowhere/sys-TORM.net"));
    EXPECT_FALSE(fs::exists("/nowhere/sys-TORM.net"));
}

TEST(TextualDialog, PrintsToTheLogPaneAndStandardOutput) {
    Exporting editor;
    // Planted so that the last check can tell appending to the log pane from clearing it.
    editor.logPane()->AppendText("earlier\n");
    for (Representation tool : {Representation::TORM, Representation::ZAN}) {
        const Choices c{What::Everything, true, false, tool};
        testing::internal::CaptureStdout();
        // No file dialog is listed, so one that opened here would fail the test.
        wxTEST_DIALOG(editor.run(), choose(c));
        const std::string text = INTextualUI::description(editor.document(), c);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), text);
        const std::string log = editor.log();
        // Searching from the end finds the heading of the current round. The description is then
        // looked for after it, so the output of the first tool cannot satisfy the check for the
        // second.
        const std::size_t printing = log.rfind("printing Net\n");
        ASSERT_NE(printing, std::string::npos) << log;
        EXPECT_NE(log.find(text, printing), std::string::npos) << log;
    }
    // Asking rfind() to start at position 0 makes it a test for a prefix: the log must still begin
    // with the planted line.
    EXPECT_EQ(editor.log().rfind("earlier\n", 0), 0u);
}

TEST(TextualDialog, ARuleWithoutTheShapeOfOneWhenPrinting) {
    Exporting editor(badDocument());
    Operations::GraphOps ops = Operations::registeredOps({});
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(
        SafetyNet::safetyNet(
            editor.frame,
            [&] { Operations::callIOGraphOp("Generate textual description", ops, editor.state); }),
        choose(Choices{What::Everything, false, false, Representation::ZAN}),
        box("Exception", kBadRule));
    // Standard output holds the exception line and nothing else, so no part of a description may
    // be printed before the bad rule is found. The log, by contrast, already has its "printing
    // Net" heading by then.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SafetyNet exception: " + kBadRule + "\n");
    EXPECT_NE(editor.log().find("printing Net"), std::string::npos);
    EXPECT_EQ(editor.document(), badDocument());
}

TEST(TextualDialog, ARuleWithoutTheShapeOfOneLeavesTheChosenFile) {
    fs::path dir = tempFolder("bad-rule");
    const std::string out = (dir / "keep.net").string();
    writeFile(out, "kept");
    Exporting editor(badDocument());
    testing::internal::CaptureStdout();
    // The file dialog is answered before the bad rule is reported. The chosen file must therefore
    // stay untouched until the description has been made, or "kept" would be lost.
    wxTEST_DIALOG(editor.run(), choose(Choices{}), saveAs(out, "-TORM.net"),
                  box("Exception", kBadRule));
    // The text is dropped on purpose, but the call is needed to end the capture, since a second
    // one cannot start while it is active.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(CommonIO::strictReadFile(out), "kept");
    fs::remove_all(dir);
}

TEST(TextualDialog, AFailedWriteKeepsTheOldFileAndSaysSo) {
    fs::path dir = tempFolder("failed-write");
    const std::string out = (dir / "keep.net").string();
    writeFile(out, "kept");
    // The temporary file of the safe write cannot be made.
    fs::create_directories(out + ".tmp");
    Exporting editor;
    wxTEST_DIALOG(editor.run(), choose(Choices{}), saveAs(out, "-TORM.net"),
                  box(std::string(CommonIO::kSaveFailedTitle), out));
    EXPECT_EQ(CommonIO::strictReadFile(out), "kept");
    fs::remove_all(dir);
}
