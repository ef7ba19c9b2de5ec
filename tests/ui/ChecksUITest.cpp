// The checks interface in the main window: single checks and their reports in the log pane, the
// check before saving and closing (a broken check must not lock the user in), the Choose Checks
// dialog with the combined report, and the report window over many document files.
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "Common.h"
#include "CommonIO.h"
#include "DocumentFile.h"
#include "Editor.h"
#include "INChecksUI.h"
#include "SafetyNetUI.h"

namespace fs = std::filesystem;
using INChecks::Check;

namespace {

// RAVELLES_TEST_DATA has to be defined by the build as a string. An empty name gives the folder
// itself with a trailing slash, which SaveToFileReplacesAndRemembersTheFolder relies on.
std::string dataFile(const std::string& name) {
    return std::string(RAVELLES_TEST_DATA) + "/checks/" + name;
}

// A gtest ASSERT cannot be used in a function that returns a value, so a file that fails to parse
// records a failure here and the test goes on with an empty document. Read this failure first when
// later comparisons fail as well.
Document::Document readDocument(const std::string& name) {
    DocumentFile::Read read = DocumentFile::fromString(CommonIO::strictReadFile(dataFile(name)));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.document.value_or(Document::empty());
}

InfoKind::Infos infos() {
    return InfoKind::programInfos();
}

// The editor with a document of the test data, not modified.
struct Checked : uitest::Editor {
    // The Editor base is complete before this body runs, so store() can already be used to put the
    // document in.
    explicit Checked(const std::string& name) {
        PersistentDocument::resetDocument(std::nullopt, readDocument(name), store());
    }
};

// The log pane's text ends with the message and a line feed.
void expectLogged(const std::string& log, const std::string& message) {
    // The sizes are unsigned: without this guard a log shorter than the message would wrap the
    // subtraction below and make substr throw. The ASSERT leaves this helper, not the calling
    // test.
    ASSERT_GE(log.size(), message.size() + 1) << log;
    // Text before the message is allowed. With the log "earlier\nab\n" of 11 characters and the
    // message "ab", the tail starts at 11 - 2 - 1 = 8 and is "ab\n".
    EXPECT_EQ(log.substr(log.size() - message.size() - 1), message + "\n");
}

// Reads the file afresh and runs the check outside the editor, so the expected report does not
// depend on the state the test has built up.
INChecks::ErrorMap resultOf(const Check& check, const std::string& name) {
    return check.checkFunction(readDocument(name));
}

// A message box with this caption, text and icon, answered with code.
uitest::ExpectDialog<wxMessageDialog> box(int code, const std::string& caption,
                                          const std::string& text, long icon) {
    // The captures are copies, because the returned expectation outlives this call and its
    // reference parameters. Inside, EXPECT is used throughout since the lambda has to return the
    // answer.
    return uitest::ExpectDialog<wxMessageDialog>([=](wxMessageDialog* d) {
        EXPECT_EQ(d->GetCaption().utf8_string(), caption);
        EXPECT_EQ(d->GetMessage().utf8_string(), text);
        // The style is a mask that also holds the button flags, so the icon is tested as a bit and
        // not by equality.
        EXPECT_TRUE(d->GetMessageDialogStyle() & icon) << caption;
        return code;
    });
}

// The result runs parallel to checksList(): entry i is the box whose label is exactly the name of
// check i, or null when the dialog has none. Callers therefore address boxes by the position of
// the check.
std::vector<wxCheckBox*> boxesOf(wxWindow* dialog) {
    std::vector<wxCheckBox*> boxes;
    for (const Check& check : INChecks::checksList())
        boxes.push_back(uitest::findWindow<wxCheckBox>(
            dialog, [&](wxCheckBox* b) { return b->GetLabel().utf8_string() == check.checkName; }));
    return boxes;
}

// Ticks the boxes of the given positions and presses "Check".
uitest::ExpectDialog<wxDialog> tick(std::vector<int> ticked) {
    // A position outside the list makes at() throw. The return code is read after the click, so
    // the answer is what the dialog's own button handling has set, not a constant chosen here.
    return uitest::ExpectDialog<wxDialog>([ticked](wxDialog* d) {
        EXPECT_EQ(d->GetTitle().utf8_string(), "Choose Checks");
        std::vector<wxCheckBox*> boxes = boxesOf(d);
        for (int i : ticked) boxes.at(static_cast<std::size_t>(i))->SetValue(true);
        uitest::click(uitest::findButton(d, "Check"));
        return d->GetReturnCode();
    });
}

// wxID_CANCEL is the code wxWidgets gives when a dialog is closed without a choice. Nothing about
// the dialog is checked, so it fits wherever a wxDialog is expected.
uitest::ExpectDialog<wxDialog> closeBox() {
    return uitest::ExpectDialog<wxDialog>([](wxDialog*) { return wxID_CANCEL; });
}

// Turns a list of checks into one string so that two lists can be compared by number, order and
// name: names a and b give "a;b;", an empty list gives "".
std::string checkNames(const std::vector<Check>& checks) {
    std::string names;
    for (const Check& c : checks) names += c.checkName + ";";
    return names;
}

}  // namespace

TEST(SingleCheck, PassedShowsOnlyTheInformation) {
    Checked editor("good.Ravelles");
    for (const Check& check : INChecks::checksList()) {
        // The box expects exactly the check's own passed text. That nothing went to the log is
        // tested once after the loop, over the whole list.
        wxTEST_DIALOG(
            INChecksUI::singleCheckOverIN(infos(), check, editor.state),
            box(wxID_OK, check.checkName + ": Passed", check.checkPassed, wxICON_INFORMATION));
    }
    EXPECT_EQ(editor.log(), "");
}

TEST(SingleCheck, FailedLogsTheReportAndShowsTheError) {
    Checked editor("bad-ports.Ravelles");
    // Text put in beforehand shows that the report is appended: it has to be still at the start of
    // the log afterwards.
    editor.logPane()->AppendText("earlier\n");
    const Check& badPorts = INChecks::checksList()[0];
    wxTEST_DIALOG(INChecksUI::singleCheckOverIN(infos(), badPorts, editor.state),
                  box(wxID_OK, "Check bad ports: Failed",
                      badPorts.checkFailed + ".\nSee report in the bottom area.", wxICON_ERROR));
    const std::string report = INChecksUI::checkReport(resultOf(badPorts, "bad-ports.Ravelles"));
    // rfind with position 0 can match at the very start alone, so the result 0 means "begins
    // with". The rest of the report is left open, as it depends on the test document.
    EXPECT_EQ(report.rfind("\tNET\n\t\tDisconnected or with multiple connections ports found\n"
                           "\t\t\tv1 # A",
                           0),
              0u)
        << report;
    const std::string log = editor.log();
    EXPECT_EQ(log.rfind("earlier\n", 0), 0u);
    expectLogged(log, badPorts.checkFailed + ": \n" + report);
    // A second run follows the first.
    wxTEST_DIALOG(INChecksUI::singleCheckOverIN(infos(), badPorts, editor.state),
                  uitest::ExpectMessage(wxID_OK, "Check bad ports: Failed"));
    // The first and the last occurrence differ when the report is there at least twice. With a
    // single report both positions are equal, and with none both are npos, so either case fails.
    EXPECT_NE(editor.log().find(report), editor.log().rfind(report));
}

TEST(CheckBeforeSaving, ValidRunsTheActionWithoutAQuestion) {
    Checked editor("good.Ravelles");
    int runs = 0;
    {
        // The guard lives in its own block, so it covers the call and is gone before the results
        // are looked at.
        uitest::NoDialogExpected none;
        INChecksUI::checkValidINOnSave(infos(), editor.state, [&] { ++runs; });
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(editor.log(), "");
}

TEST(CheckBeforeSaving, InvalidAsksWhetherToProceed) {
    const std::string question =
        "Invalid IN system.\nSee report in the bottom area.\n\nDo you really want to proceed?";
    // Both answers start from a fresh editor. OK has to run the action once, Cancel not at all,
    // and the report has to be in the log in both cases, since it is there to help with the
    // decision.
    for (int answer : {wxID_OK, wxID_CANCEL}) {
        Checked editor("bad-ports.Ravelles");
        int runs = 0;
        wxTEST_DIALOG(INChecksUI::checkValidINOnSave(infos(), editor.state, [&] { ++runs; }),
                      box(answer, "Valid IN system: Failed", question, wxICON_WARNING));
        EXPECT_EQ(runs, answer == wxID_OK ? 1 : 0);
        expectLogged(editor.log(),
                     "Invalid IN system: \n" + INChecksUI::checkReport(resultOf(
                                                   INChecks::iNCheck(), "bad-ports.Ravelles")));
    }
}

TEST(CheckBeforeSaving, ABrokenCheckIsReportedAndTheActionRuns) {
    Checked editor("good.Ravelles");
    // A copy with its function replaced, so name and texts stay those of the real check. The
    // lambda needs its written return type: its body has no return statement, and void would be
    // deduced.
    Check broken = INChecks::iNCheck();
    broken.checkFunction = [](const Document::Document&) -> INChecks::ErrorMap {
        Common::internalError("INChecks", "broken", "no result");
    };
    int runs = 0;
    // The failure inside the check is shown as an exception message, and after that is answered
    // the action still has to run exactly once.
    wxTEST_DIALOG(INChecksUI::checkOnSave(broken, editor.state, [&] { ++runs; }),
                  uitest::ExpectMessage(wxID_OK, "Exception"));
    EXPECT_EQ(runs, 1);
    // The action's own failure is no failure of the check: it passes on.
    EXPECT_THROW(INChecksUI::checkOnSave(INChecks::iNCheck(), editor.state,
                                         [] { throw Common::IOError("disk full"); }),
                 Common::IOError);
}

TEST(CheckBeforeSaving, ClosingAnInvalidDocumentStaysOnCancel) {
    Checked editor("bad-ports.Ravelles");
    wxTEST_DIALOG(editor.frame->Close(),
                  uitest::ExpectMessage(wxID_CANCEL, "Valid IN system: Failed"));
    // wxWidgets deletes a closed frame later, while handling events, and not within Close().
    // Without this pump a frame already on its way out could still look alive to the two checks
    // below.
    uitest::pump();
    EXPECT_TRUE(editor.frame->IsShown());
    EXPECT_FALSE(editor.frame->IsBeingDeleted());
}

TEST(ChooseChecks, TheDialog) {
    uitest::Editor editor;
    wxTEST_DIALOG(INChecksUI::chooseChecksDialog(editor.frame),
                  uitest::ExpectDialog<wxDialog>([&](wxDialog* d) {
                      EXPECT_EQ(d->GetParent(), editor.frame);
                      EXPECT_EQ(d->GetTitle().utf8_string(), "Choose Checks");
                      EXPECT_NE(uitest::findWindow<wxStaticText>(d,
                                                                 [](wxStaticText* t) {
                                                                     return t->GetLabel() ==
                                                                            "Apply the following "
                                                                            "checks:";
                                                                 }),
                                nullptr);
                      std::vector<wxCheckBox*> boxes = boxesOf(d);
                      // An ASSERT is not possible in a lambda that returns a value, so a missing
                      // box is recorded and then skipped by hand before it would be dereferenced.
                      for (std::size_t i = 0; i < boxes.size(); ++i) {
                          const Check& check = INChecks::checksList()[i];
                          EXPECT_NE(boxes[i], nullptr) << check.checkName;
                          if (!boxes[i]) continue;
                          EXPECT_FALSE(boxes[i]->GetValue());
                          EXPECT_EQ(boxes[i]->GetToolTipText().utf8_string(),
                                    check.checkDescription);
                          // The y positions have to grow strictly from box to box, which puts the
                          // boxes below one another in the order of the list. The first box has no
                          // predecessor to compare with.
                          if (i > 0 && boxes[i - 1]) {
                              EXPECT_GT(boxes[i]->GetPosition().y, boxes[i - 1]->GetPosition().y);
                          }
                      }
                      wxButton* check = uitest::findButton(d, "Check");
                      EXPECT_NE(check, nullptr);
                      if (check && boxes.back()) {
                          EXPECT_GT(check->GetPosition().y, boxes.back()->GetPosition().y);
                      }
                      return wxID_CANCEL;
                  }));
}

TEST(ChooseChecks, Answers) {
    uitest::Editor editor;
    const auto& all = INChecks::checksList();
    struct Case {
        std::vector<int> ticked;
        std::vector<Check> chosen;
    };
    // The first case ticks position 2 before 0 and still expects check 0 first: the answer follows
    // the list, not the order of ticking. The second case expects an empty list, which is distinct
    // from a closed dialog.
    for (const Case& c : {Case{{2, 0}, {all[0], all[2]}}, Case{{}, {}}, Case{{1}, {all[1]}}}) {
        std::optional<std::vector<Check>> chosen;
        wxTEST_DIALOG(chosen = INChecksUI::chooseChecksDialog(editor.frame), tick(c.ticked));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(checkNames(*chosen), checkNames(c.chosen));
    }
    // Starts out holding an empty list, so the nullopt expected below can come from the call
    // alone.
    std::optional<std::vector<Check>> closed = std::vector<Check>{};
    wxTEST_DIALOG(closed = INChecksUI::chooseChecksDialog(editor.frame), closeBox());
    EXPECT_EQ(closed, std::nullopt);
}

TEST(MultipleChecks, ClosedOrNothingTicked) {
    Checked editor("bad-ports.Ravelles");
    // The close box: nothing follows.
    wxTEST_DIALOG(INChecksUI::multipleChecksOverIN_UI(infos(), editor.frame, editor.state),
                  closeBox());
    // Pressing "Check" with nothing ticked is an answer, unlike the close box above, and so brings
    // one more message. Neither way may write to the log.
    wxTEST_DIALOG(
        INChecksUI::multipleChecksOverIN_UI(infos(), editor.frame, editor.state), tick({}),
        box(wxID_OK, "Zero checks", "Zero checks chosen, so nothing to do", wxICON_INFORMATION));
    EXPECT_EQ(editor.log(), "");
}

TEST(MultipleChecks, AllPassed) {
    Checked editor("good.Ravelles");
    const auto& all = INChecks::checksList();
    // Each passed check gives its name with ": Passed" and then an indented line with its text.
    // Check 1 is not ticked below, so it must not appear.
    const std::string lines = all[0].checkName + ": Passed\n\t" + all[0].checkPassed + "\n" +
                              all[2].checkName + ": Passed\n\t" + all[2].checkPassed + "\n";
    wxTEST_DIALOG(INChecksUI::multipleChecksOverIN_UI(infos(), editor.frame, editor.state),
                  tick({0, 2}), box(wxID_OK, "All checks passed", lines, wxICON_INFORMATION));
    EXPECT_EQ(editor.log(), "");
}

TEST(MultipleChecks, FailedLogsTheCombinedReport) {
    Checked editor("bad-ports.Ravelles");
    const auto& all = INChecks::checksList();
    // Run directly over the same file, this yields the passed lines and the report that the window
    // version further down has to show and log.
    const auto outcome =
        INChecksUI::runChecks(readDocument("bad-ports.Ravelles"), {all[0], all[1], all[2]});
    // The report is reached through this optional below, so the test has to stop here if no
    // failure came back.
    ASSERT_TRUE(outcome.failure);
    // Both failing checks report the bad ports at NET, under one location, by name.
    EXPECT_EQ(outcome.failure->report.rfind("\tNET\n\t\tCheck bad ports :\n\t\t\tDisconnected", 0),
              0u);
    EXPECT_NE(outcome.failure->report.find("\n\t\tValid IN system :\n"), std::string::npos);
    EXPECT_EQ(outcome.passedLines,
              "Check management agents: Passed\n\tManagement agents definitions match.\n");
    // The message box carries the passed lines followed by a short entry per failed check, while
    // the log gets the passed lines followed by the full report.
    wxTEST_DIALOG(
        INChecksUI::multipleChecksOverIN_UI(infos(), editor.frame, editor.state), tick({0, 1, 2}),
        box(wxID_OK, "Checks Failed",
            outcome.passedLines + "Check bad ports: Failed\n\t" + all[0].checkFailed + "\n" +
                "Valid IN system: Failed\n\tInvalid IN system\n" + "See report in the bottom area.",
            wxICON_ERROR));
    expectLogged(editor.log(), outcome.passedLines + outcome.failure->report);
}

namespace {

const std::string kSeparator = "\n####################\n\n";

// Returns the first frame with the report title, or null. Frames that are being deleted are passed
// over, because wxWidgets keeps a destroyed frame in the list for a while. Tests that open several
// windows in turn destroy each one before the next.
wxFrame* reportWindow() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxFrame*>(w);
            f && !f->IsBeingDeleted() && f->GetTitle() == INChecksUI::kReportTitle)
            return f;
    return nullptr;
}

wxTextCtrl* reportOf(wxFrame* window) {
    return uitest::findWindow<wxTextCtrl>(window);
}

std::string textOf(wxTextCtrl* report) {
    return report->GetValue().utf8_string();
}

// Answers the open dialog with one file, or cancels it.
uitest::ExpectDialog<wxFileDialog> openFile(const std::optional<std::string>& path) {
    // The path is copied into the lambda, as the dialog appears after this function has returned.
    // The check of the parent means that the report window already exists when the files are asked
    // for.
    return uitest::ExpectDialog<wxFileDialog>([path](wxFileDialog* d) {
        EXPECT_EQ(d->GetMessage().utf8_string(), "Open Ravelles files");
        EXPECT_EQ(d->GetWildcard().utf8_string(), "Ravelles files (.Ravelles)|*.Ravelles");
        EXPECT_TRUE(d->HasFlag(wxFD_OPEN));
        EXPECT_TRUE(d->HasFlag(wxFD_MULTIPLE));
        // Without this flag, choosing a file leaves the working directory of the test process
        // alone.
        EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
        EXPECT_EQ(d->GetParent(), reportWindow());
        if (!path) return wxID_CANCEL;
        d->SetPath(wxString::FromUTF8(*path));
        return wxID_OK;
    });
}

// Answers the save dialog with a file, or cancels it; gives the directory it started in.
uitest::ExpectDialog<wxFileDialog> saveTo(const std::optional<std::string>& path,
                                          std::string* startedIn = nullptr) {
    return uitest::ExpectDialog<wxFileDialog>([=](wxFileDialog* d) {
        EXPECT_EQ(d->GetMessage().utf8_string(), "File to save report to:");
        EXPECT_EQ(d->GetWildcard().utf8_string(), "Any file|*;*.txt;*.log");
        EXPECT_EQ(d->GetFilename().utf8_string(), "");
        EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
        // The dialog itself does not ask before an existing file is replaced, so no further
        // question is to be expected when the target exists.
        EXPECT_FALSE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
        // The directory has to be read before SetPath, which replaces it with that of the new
        // path. The pointer is kept by the lambda, so its target must live until the dialog has
        // been answered.
        if (startedIn) *startedIn = d->GetDirectory().utf8_string();
        if (!path) return wxID_CANCEL;
        d->SetPath(wxString::FromUTF8(*path));
        return wxID_OK;
    });
}

std::string contentOf(const std::string& path) {
    return CommonIO::strictReadFile(path);
}

fs::path tempFolder(const std::string& name) {
    // The process id keeps test processes running at the same time apart, as in
    // "ravelles-checks-save-4711". Ids are reused, so a folder left by an earlier run is removed
    // before a new one is made.
    fs::path folder =
        fs::temp_directory_path() / ("ravelles-checks-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The text colour at a position of the report.
wxColour colourAt(wxTextCtrl* report, long position) {
    wxTextAttr attr;
    EXPECT_TRUE(report->GetStyle(position, attr));
    return attr.GetTextColour();
}

// Where the spans start in the report text, given the text before them.
std::vector<long> starts(const std::string& before, const std::vector<INChecksUI::Span>& spans) {
    std::vector<long> result;
    // Lengths are taken from wxString and not from the UTF-8 bytes, because the control counts its
    // positions that way and paths may hold other than ASCII characters. After "Checking ...\n"
    // the first span starts at 13; if it is 5 long, the next starts at 18.
    long at = static_cast<long>(wxString::FromUTF8(before).length());
    for (const auto& span : spans) {
        result.push_back(at);
        at += static_cast<long>(wxString::FromUTF8(span.text).length());
    }
    return result;
}

}  // namespace

TEST(ChecksOverFiles, TheWindowOverOneGoodFile) {
    Checked editor("bad-ports.Ravelles");
    const std::string path = dataFile("good.Ravelles");
    // The expectations are met in this order: first the files are chosen, then the checks.
    wxTEST_DIALOG(INChecksUI::multipleChecksOverINs_UI(infos(), editor.state), openFile(path),
                  tick({0, 1, 2}));
    wxFrame* window = reportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetParent(), editor.frame);
    EXPECT_EQ(window->GetSize(), wxSize(900, 600));
    wxTextCtrl* report = reportOf(window);
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->IsEditable());
    EXPECT_EQ(textOf(report), "Checking ...\n" + path + "\nAll checks passed" + kSeparator);
    // Position of the first character after the path line, where "All checks passed" begins.
    const long green =
        static_cast<long>(wxString::FromUTF8("Checking ...\n" + path + "\n").length());
    EXPECT_EQ(colourAt(report, green + 1), *wxGREEN);
    // The main window's document is neither read into nor changed, and nothing is logged there.
    EXPECT_EQ(editor.document(), readDocument("bad-ports.Ravelles"));
    EXPECT_EQ(editor.log(), "");

    wxButton* save = uitest::findButton(window, "Save to file");
    wxButton* exit = uitest::findButton(window, "Exit");
    ASSERT_TRUE(save && exit);
    // Below the report, at the right, "Save to file" before "Exit".
    EXPECT_GT(save->GetPosition().y, report->GetPosition().y + report->GetSize().y - 1);
    EXPECT_LT(save->GetPosition().x, exit->GetPosition().x);
    // GetRight is the last column inside a rectangle, hence the 1 added on both sides. Screen
    // coordinates are used so that the parents of the two windows do not matter.
    EXPECT_EQ(exit->GetScreenRect().GetRight() + 1, report->GetScreenRect().GetRight() + 1);
    uitest::click(exit);
    uitest::pump();
    EXPECT_EQ(reportWindow(), nullptr);
}

TEST(ChecksOverFiles, NothingToDo) {
    Checked editor("good.Ravelles");
    const std::string path = dataFile("good.Ravelles");
    struct Case {
        std::optional<std::string> file;
        bool closed;
        std::vector<int> ticked;
    };
    // The three ways to end up with nothing: no file although a check is ticked, a file but the
    // checks dialog closed, and a file with nothing ticked. In the first case the checks dialog is
    // still expected after the cancelled file dialog.
    for (const Case& c :
         {Case{std::nullopt, false, {0}}, Case{path, true, {}}, Case{path, false, {}}}) {
        if (c.closed) {
            wxTEST_DIALOG(INChecksUI::multipleChecksOverINs_UI(infos(), editor.state),
                          openFile(c.file), closeBox());
        } else {
            wxTEST_DIALOG(INChecksUI::multipleChecksOverINs_UI(infos(), editor.state),
                          openFile(c.file), tick(c.ticked));
        }
        wxFrame* window = reportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(textOf(reportOf(window)), "No files and/or no checks chosen, so nothing to do");
        // The window has to be gone before the next round, or reportWindow() could find this one
        // again.
        window->Destroy();
        uitest::pump();
    }
}

TEST(ChecksOverFiles, BlocksPerFileInColourAndAnUnreadableFileEndsTheRun) {
    uitest::Editor editor;
    // A frame and control made by the test allow checkFiles to be called directly, without the two
    // dialogs. wxTE_RICH2 is needed on Windows, where a plain text control cannot colour single
    // ranges.
    auto* frame = new wxFrame(editor.frame, wxID_ANY, "report");
    auto* report = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_RICH2 | wxTE_READONLY);
    const auto& all = INChecks::checksList();
    const std::vector<Check> checks{all[0], all[2]};
    const std::vector<std::string> files{dataFile("good.Ravelles"), dataFile("bad-ports.Ravelles"),
                                         dataFile("not-a-document.Ravelles")};
    // The first three files can be read and each has to get a block, also the one that is no
    // document. The missing file then has to end the run, and the good file behind it would show
    // up in the text if it did not.
    std::vector<std::string> paths = files;
    paths.push_back(dataFile("missing.Ravelles"));
    paths.push_back(dataFile("good.Ravelles"));
    wxTEST_DIALOG(
        SafetyNet::safetyNet(frame, [&] { INChecksUI::checkFiles(report, paths, checks); }),
        uitest::ExpectMessage(wxID_OK, "Exception"));

    std::string expected = "Checking ...\n";
    for (const std::string& file : files) {
        const auto spans = INChecksUI::fileBlock(file, CommonIO::strictReadFile(file), checks);
        // This has to come before the next line extends the expected text, as the spans are placed
        // after what was there before them.
        const std::vector<long> at = starts(expected, spans);
        for (const auto& span : spans) expected += span.text;
        ASSERT_EQ(textOf(report).substr(0, expected.size()), expected);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            // An empty span has no character whose colour could be asked for.
            if (spans[i].text.empty()) continue;
            const std::map<INChecksUI::Tint, wxColour> colours{
                {INChecksUI::Tint::Red, wxColour(255, 0, 0)},
                {INChecksUI::Tint::Green, wxColour(0, 255, 0)},
                {INChecksUI::Tint::Orange, wxColour(255, 165, 0)}};
            // Spans with a tint outside the map are compared by text alone.
            if (auto found = colours.find(spans[i].tint); found != colours.end()) {
                EXPECT_EQ(colourAt(report, at[i] + 1), found->second) << file << " span " << i;
            }
        }
    }
    // The missing file's path is not written, and the files after it are not checked.
    EXPECT_EQ(textOf(report), expected);
    frame->Destroy();
}

TEST(ChecksOverFiles, SaveToFileReplacesAndRemembersTheFolder) {
    Checked editor("good.Ravelles");
    wxTEST_DIALOG(INChecksUI::multipleChecksOverINs_UI(infos(), editor.state),
                  openFile(dataFile("bad-ports.Ravelles")), tick({0, 1, 2}));
    wxFrame* window = reportWindow();
    ASSERT_NE(window, nullptr);
    const std::string text = textOf(reportOf(window));
    wxButton* save = uitest::findButton(window, "Save to file");

    // The open dialog chose in the test data's folder: the save dialog starts there.
    const fs::path folder = tempFolder("save");
    // The target is filled with 10000 characters before saving. A shorter report written over it
    // without truncation would leave a tail of them, and the comparison with the window's text
    // would fail.
    const std::string target = (folder / "report.txt").string();
    { std::ofstream(target) << std::string(10000, 'x'); }
    std::string startedIn;
    wxTEST_DIALOG(uitest::click(save), saveTo(target, &startedIn));
    // The name is empty, so the path ends in a slash, and parent_path merely takes that slash
    // away.
    EXPECT_EQ(fs::path(startedIn), fs::path(dataFile("")).parent_path());
    EXPECT_EQ(contentOf(target), text);
    EXPECT_NE(text.find("\tNET\n\t\tCheck bad ports :\n"), std::string::npos);

    // Then where the report was saved.
    wxTEST_DIALOG(
        uitest::click(save), saveTo(std::nullopt, &startedIn),
        box(wxID_OK, "No File", "No file to write to.\n Report not saved.", wxICON_ERROR));
    EXPECT_EQ(fs::path(startedIn), folder);
    EXPECT_EQ(contentOf(target), text);

    // A folder where the file should go: the failure is reported, the window stays.
    wxTEST_DIALOG(uitest::click(save), saveTo(folder.string()),
                  uitest::ExpectMessage(wxID_OK, "Exception"));
    EXPECT_EQ(reportWindow(), window);
    fs::remove_all(folder);
}

TEST(ChecksOverFiles, TheWindowClosesWithTheMainFrame) {
    // Held by pointer so that the main frame can be destroyed in the middle of the test.
    auto editor = std::make_unique<Checked>("good.Ravelles");
    wxTEST_DIALOG(INChecksUI::multipleChecksOverINs_UI(infos(), editor->state),
                  openFile(std::nullopt), closeBox());
    // Although both dialogs were cancelled, the window is open. Without this check the null
    // expected at the end would prove nothing.
    ASSERT_NE(reportWindow(), nullptr);
    editor.reset();
    EXPECT_EQ(reportWindow(), nullptr);
}

// The insertion point is moved to the front and then into the first word, and the pieces still
// have to land at the end in their own colours. "plain " takes positions 0 to 5, "red" 6 to 8,
// "green" 9 to 13 and "orange" 14 to 19, so 7, 10 and 15 are each the second character of a piece.
TEST(ColouredText, AppendedRangeOnlyWhateverTheInsertionPoint) {
    uitest::Editor editor;
    auto* frame = new wxFrame(editor.frame, wxID_ANY, "text");
    auto* text = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_RICH2);
    text->AppendText("plain ");
    text->SetInsertionPoint(0);
    CommonUI::addError2TextCtrl(text, "red");
    text->SetInsertionPoint(2);
    CommonUI::addGood2TextCtrl(text, "green");
    // Appending an empty text has to leave both the text and the colours next to it as they were.
    CommonUI::addTxtOfColor2TextCtrl(Colors::orange, text, "");
    CommonUI::addTxtOfColor2TextCtrl(Colors::orange, text, "orange");
    EXPECT_EQ(text->GetValue(), "plain redgreenorange");
    EXPECT_NE(colourAt(text, 1), wxColour(255, 0, 0));
    EXPECT_EQ(colourAt(text, 7), wxColour(255, 0, 0));
    EXPECT_EQ(colourAt(text, 10), wxColour(0, 255, 0));
    EXPECT_EQ(colourAt(text, 15), wxColour(255, 165, 0));
    frame->Destroy();
}
