// The "Compile through external compiler" operation with a harmless compiler: a shell script in
// a temporary folder that records its arguments and copies a known document to its second one.
// Document names full of shell syntax must reach it as plain names; its failures (a non-zero
// exit, no output document) and the operation's own (a rule without the shape of one, a write
// that cannot be done, a cancelled command) end as their dialogs say.
#include <unistd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <filesystem>
#include <fstream>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "Editor.h"
#include "ExternalCompilerUI.h"
#include "INTextual.h"
#include "Menus.h"
#include "Operations.h"
#include "SafetyNetUI.h"
#include "TextualExample.h"

namespace fs = std::filesystem;

namespace {

const std::string kKnown = std::string(RAVELLES_TEST_DATA) + "/checks/good.Ravelles";

// A folder with the compiler script: it writes each argument and a line feed to "args" in the
// folder, copies the known document to its second argument and exits with $EXIT (0 when
// unset).
struct Compiler {
    fs::path dir;
    explicit Compiler(const std::string& name) {
        // The process id keeps parallel runs apart; the removal clears what a run with the same id
        // may have left behind.
        dir = fs::temp_directory_path() /
              ("ravelles-compiler-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The quoted "$@" keeps a name with spaces as one argument, so it fills one line of args.
        // The copy comes before the exit, which means that a failing compiler still leaves a good
        // output document. The paths stand in single quotes and must not hold one.
        uitest::writeText((dir / "zanc").string(),
                          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                              (dir / "args").string() + "'\ncp '" + kKnown +
                              "' \"$2\"\nexit ${EXIT:-0}\n");
    }
    ~Compiler() { fs::remove_all(dir); }
    // EXIT goes to the script through its environment. args is added as it is, so #i and #o in it
    // are left for the operation to replace.
    std::string command(const std::string& args, int exit = 0) const {
        return "EXIT=" + std::to_string(exit) + " sh '" + (dir / "zanc").string() + "' " + args;
    }
    std::string args() const { return CommonIO::strictReadFile((dir / "args").string()); }
};

struct Compiling : uitest::Editor {
    explicit Compiling(const std::optional<std::string>& fileName,
                       const Document::Document& doc = textual::example()) {
        // The Editor base is complete by now, so the store exists; the document replaces whatever
        // the editor started with, under the given name or none.
        PersistentDocument::resetDocument(fileName, doc, store());
    }
    void run() {
        ExternalCompilerUI::compileWithExternalCompiler(InfoKind::programInfos(), document(),
                                                        state);
    }
};

// The texts of the static labels at or below the window, each followed by a line feed.
std::string labels(wxWindow* w) {
    std::string text;
    if (auto* t = dynamic_cast<wxStaticText*>(w)) text += t->GetLabel().utf8_string() + "\n";
    for (wxWindow* child : w->GetChildren()) text += labels(child);
    return text;
}

// Answers the command dialog with the command (cancels it when empty); checks its texts.
uitest::ExpectDialog<wxTextEntryDialog> enter(const std::string& command) {
    // The command is captured by value, because the expectation is used after enter has returned.
    return uitest::ExpectDialog<wxTextEntryDialog>([command](wxTextEntryDialog* d) {
        EXPECT_EQ(d->GetTitle().utf8_string(), "Compiling through external compiler");
        EXPECT_EQ(d->GetValue().utf8_string(), "java zan.compiler.Main #i");
        const std::string shown = labels(d);
        for (const char* line :
             {"Command to invoque external compiler.",
              "This special tokens can be used:", "#i  for FILE.net", "#o for FILE.Ravelles"})
            EXPECT_NE(shown.find(std::string(line) + "\n"), std::string::npos) << shown;
        if (command.empty()) return wxID_CANCEL;
        d->SetValue(wxString::FromUTF8(command));
        return wxID_OK;
    });
}

// whole asks for the exact text; without it the text need only occur in the message, for messages
// that go on with more detail.
uitest::ExpectDialog<wxMessageDialog> box(const std::string& caption, const std::string& text,
                                          bool whole = true) {
    return uitest::ExpectDialog<wxMessageDialog>([=](wxMessageDialog* d) {
        EXPECT_EQ(d->GetCaption().utf8_string(), caption);
        const std::string shown = d->GetMessage().utf8_string();
        if (whole)
            EXPECT_EQ(shown, text);
        else
            EXPECT_NE(shown.find(text), std::string::npos) << shown;
        return wxID_OK;
    });
}

const std::string kZan = textual::kZanSimplified;

}  // namespace

TEST(CompileOperation, HostileFileNamesReachTheCompilerAsPlainNames) {
    Compiler compiler("hostile");
    // Run in the folder, so that a command smuggled in through the name would leave "pwned".
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process: it is put back before the checks and before
    // the destructor removes this folder.
    fs::current_path(compiler.dir);
    // A single quote would end a single-quoted word, and the rest would start commands,
    // substitutions, a pipe or a background job if the name reached the shell bare. There is no
    // slash in it, so it stays one file name.
    const std::string base =
        (compiler.dir / "it's a \"net\"; touch pwned; $(touch pwned) `touch pwned` ${x} | &")
            .string();
    Compiling editor(base + ".Ravelles");
    testing::internal::CaptureStdout();
    // The expectations are met in order: the command is asked for first, then the result of the
    // check is shown.
    wxTEST_DIALOG(editor.run(), enter(compiler.command("#i #o")),
                  uitest::ExpectMessage(wxID_OK, "Valid IN system: Passed"));
    const std::string out = testing::internal::GetCapturedStdout();
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(compiler.dir / "pwned"));
    EXPECT_EQ(compiler.args(), base + "-ZAN.net\n" + base + "-ZAN.Ravelles\n");
    EXPECT_EQ(CommonIO::strictReadFile(base + "-ZAN.net"), kZan);
    // The compiler's document is the current one, under its own name and not modified.
    EXPECT_EQ(editor.document(), uitest::goodDocument());
    EXPECT_EQ(PersistentDocument::getFileName(editor.store()), base + "-ZAN.Ravelles");
    EXPECT_FALSE(PersistentDocument::getRecord(editor.store()).dirty);
    // This is the start of the printed line, up to the quote that opens the first name.
    EXPECT_NE(out.find(compiler.command("'")), std::string::npos) << out;
    EXPECT_NE(editor.log().find("Compiling in ZAN"), std::string::npos);
}

TEST(CompileOperation, TheCommandLineIsPrintedWithTheQuotedNames) {
    Compiler compiler("printed");
    const std::string base = (compiler.dir / "sys").string();
    Compiling editor(base + ".Ravelles");
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(editor.run(), enter(compiler.command("#i #o x#I x#x x##i")),
                  box("Valid IN system: Passed", "Valid IN system"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              compiler.command("'" + base + "-ZAN.net' '" + base + "-ZAN.Ravelles' x#I x#x x#'" +
                               base + "-ZAN.net'") +
                  "\n");
    // The shell has taken the quotes off and joined x# with the name. A # inside a word starts no
    // comment, so these arguments arrive.
    EXPECT_EQ(compiler.args(),
              base + "-ZAN.net\n" + base + "-ZAN.Ravelles\nx#I\nx#x\nx#" + base + "-ZAN.net\n");
}

TEST(CompileOperation, AnUntitledDocumentWorksInTheCurrentFolder) {
    Compiler compiler("untitled");
    const fs::path before = fs::current_path();
    fs::current_path(compiler.dir);
    // Without a file name the base is empty, so the files are called -ZAN.net and -ZAN.Ravelles in
    // the current folder.
    Compiling editor(std::nullopt);
    // "-ZAN.net" must not read as options of the commands.
    wxTEST_DIALOG(editor.run(), enter("cat #i > copy.net && cp '" + kKnown + "' #o"),
                  box("Valid IN system: Passed", "Valid IN system"));
    fs::current_path(before);
    EXPECT_EQ(CommonIO::strictReadFile((compiler.dir / "copy.net").string()), kZan);
    EXPECT_TRUE(fs::exists(compiler.dir / "-ZAN.Ravelles"));
    EXPECT_EQ(editor.document(), uitest::goodDocument());
}

TEST(CompileOperation, ANonZeroExitIsShownAndNothingOpens) {
    Compiler compiler("exit");
    const std::string base = (compiler.dir / "sys").string();
    Compiling editor(base + ".Ravelles");
    for (int code : {2, 7}) {
        wxTEST_DIALOG(
            editor.run(), enter(compiler.command("#i #o", code)),
            box("Compiling through external compiler",
                "Error compiling through external compiler:\nExitFailure " + std::to_string(code)));
    }
    // The shell kills itself with signal 9; an end by signal is shown as the negated number in
    // brackets.
    wxTEST_DIALOG(editor.run(), enter("kill -9 $$"),
                  box("Compiling through external compiler",
                      "Error compiling through external compiler:\nExitFailure (-9)"));
    // The script had copied its document before it failed with 2 and 7, and still the editor keeps
    // its own.
    EXPECT_EQ(editor.document(), textual::example());
    EXPECT_EQ(PersistentDocument::getFileName(editor.store()), base + ".Ravelles");
}

TEST(CompileOperation, AMissingOutputIsShownAndTheCurrentDocumentChecked) {
    Compiler compiler("missing");
    const std::string base = (compiler.dir / "sys").string();
    Compiling editor(base + ".Ravelles");
    // The command true succeeds and writes nothing, so only the opening can fail. The operation
    // then checks the document still open, and the example does not pass.
    wxTEST_DIALOG(
        editor.run(), enter("true"),
        box("Open network", "Error while opening '" + base + "-ZAN.Ravelles'. \n\n", false),
        uitest::ExpectMessage(wxID_OK, "Valid IN system: Failed"));
    EXPECT_EQ(editor.document(), textual::example());
    EXPECT_EQ(CommonIO::strictReadFile(base + "-ZAN.net"), kZan);
}

TEST(CompileOperation, CancellingTheCommandKeepsTheDescriptionAndRunsNothing) {
    Compiler compiler("cancel");
    const std::string base = (compiler.dir / "sys").string();
    Compiling editor(base + ".Ravelles");
    testing::internal::CaptureStdout();
    // One expectation means one dialog: after the cancel there is no check. The description is
    // written before the command is asked for, so it is there although the script left no args.
    wxTEST_DIALOG(editor.run(), enter(""));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(CommonIO::strictReadFile(base + "-ZAN.net"), kZan);
    EXPECT_FALSE(fs::exists(compiler.dir / "args"));
}

TEST(CompileOperation, ARuleWithoutTheShapeOfOneWritesNothing) {
    Compiler compiler("bad-rule");
    const std::string base = (compiler.dir / "sys").string();
    uitest::writeText(base + "-ZAN.net", "kept");
    // The right side is a lone interface node without edges, so it counts as disconnected.
    INRule::INRule bad = INRule::setRHS(textual::net({"interface"}, {}), textual::ruleR());
    Compiling editor(base + ".Ravelles", textual::document(textual::Graph(), {bad}));
    Operations::GraphOps ops = Operations::registeredOps(InfoKind::programInfos());
    // safetyNet shows the exception as a dialog. It comes before the command is asked for and
    // before the file is written, which the old content proves.
    wxTEST_DIALOG(SafetyNet::safetyNet(editor.frame,
                                       [&] {
                                           Operations::callIOGraphOp(
                                               "Compile through external compiler", ops,
                                               editor.state);
                                       }),
                  box("Exception", "One interface agent in rhs of rule R is disconnected.", false));
    EXPECT_EQ(CommonIO::strictReadFile(base + "-ZAN.net"), "kept");
}

TEST(CompileOperation, AFailedWriteKeepsTheOldFileSaysSoAndRunsNothing) {
    Compiler compiler("failed-write");
    const std::string base = (compiler.dir / "sys").string();
    uitest::writeText(base + "-ZAN.net", "kept");
    // A folder under the name with .tmp stands in the way of the file written there first, so the
    // write fails whoever runs the test, and the old file is not reached.
    fs::create_directories(base + "-ZAN.net.tmp");
    Compiling editor(base + ".Ravelles");
    wxTEST_DIALOG(editor.run(), box("Save failed", base + "-ZAN.net", false));
    EXPECT_EQ(CommonIO::strictReadFile(base + "-ZAN.net"), "kept");
}

TEST(CompileOperation, CancellingTheSaveQuestionKeepsTheModifiedDocumentAndChecksIt) {
    Compiler compiler("modified");
    const std::string base = (compiler.dir / "sys").string();
    Compiling editor(base + ".Ravelles", uitest::goodDocument());
    // The example fails the check that the compiler's document passes.
    PersistentDocument::updateDocument(
        "edit", [](const Document::Document&) { return textual::example(); }, editor.store());
    const Document::Document modified = editor.document();
    // The save question comes after the compiler has run: its output stays on disk, but the cancel
    // keeps it from being opened, and the check falls on the modified example.
    wxTEST_DIALOG(editor.run(), enter(compiler.command("#i #o")),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(d->GetTitle().utf8_string(), "Ravelles");
                      return wxID_CANCEL;
                  }),
                  uitest::ExpectMessage(wxID_OK, "Valid IN system: Failed"));
    EXPECT_EQ(editor.document(), modified);
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
    EXPECT_EQ(PersistentDocument::getFileName(editor.store()), base + ".Ravelles");
    EXPECT_TRUE(fs::exists(base + "-ZAN.Ravelles"));
}
