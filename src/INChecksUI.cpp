/*
 * Runs the checks on the open document or on chosen files and shows the outcome through dialogs,
 * the log and a report window. The commands on the open document take it from the state once, run
 * the checks under a busy cursor, then log the full report before a message box points to it. The
 * multi-file command instead opens its own window, asks for files and checks, and appends coloured
 * spans to a text control. Report texts and the pass or fail decision for several checks come from
 * the report functions; this code adds the dialogs, file access and order of steps.
 */
#include "INChecksUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Common.h"
#include "CommonIOUI.h"
#include "Constants.h"
#include "PDDefaults.h"
#include "SafetyNetUI.h"

namespace INChecksUI {

namespace {

using CommonIO::messageBox;
using CommonIO::utf8;
using CommonIO::wx;

// The text goes in as an argument of "%s", so a percent sign in a report is not read as a format
// directive.
void logText(const std::string& text) {
    wxLogMessage("%s", CommonIO::shownLines(text));
}

Document::Document currentDocument(const State::State& state) {
    return PersistentDocument::getDocument(State::getDocument(state));
}

// The busy cursor lasts until the return or an exception, so it is gone before a caller opens a
// message box on the result.
INChecks::ErrorMap runCheck(const INChecks::Check& check, const Document::Document& doc) {
    wxBusyCursor busy;
    return check.checkFunction(doc);
}

void layOutChooser(wxDialog& dialog, wxPanel* panel, wxStaticText* label,
                   const std::vector<wxCheckBox*>& boxes, wxButton* button) {
    auto* boxColumn = new wxBoxSizer(wxVERTICAL);
    // The gap goes before each box except the first, so the column has no stray space at its top.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0) boxColumn->AddSpacer(5);
        boxColumn->Add(boxes[i]);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(label);
    column->AddSpacer(5);
    column->Add(boxColumn, 0, wxALL, 10);
    column->AddSpacer(5);
    column->Add(button, 0, wxALIGN_CENTER_HORIZONTAL);
    CommonIO::layOutDialog(dialog, panel, column, 10);
}

// The file dialogs of the report window start where the last one chose a file, else in
// "examples" under the working directory, which they never change.
wxString startDirectory(const State::State& state) {
    if (auto remembered = State::getChecksDirectory(state)) return wx(*remembered);
    // With the error code argument a failing lookup yields an empty path instead of throwing, and
    // the dialog then gets an empty start directory.
    std::error_code ignored;
    return wx(std::filesystem::absolute("examples", ignored).string());
}

void rememberDirectory(const wxFileDialog& chooser, const State::State& state) {
    // An empty directory is not stored, so the one remembered earlier stays in use.
    if (!chooser.GetDirectory().empty())
        State::setChecksDirectory(utf8(chooser.GetDirectory()), state);
}

// The files a multiple-file dialog has chosen. A GTK chooser that never ran reports no paths but
// keeps the one it was given.
std::vector<std::string> chosenPaths(const wxFileDialog& chooser) {
    wxArrayString paths;
    chooser.GetPaths(paths);
    // The qualified name calls the base class version directly, past the platform's override,
    // which is what reads the path the dialog was given.
    if (paths.empty()) chooser.wxFileDialogBase::GetPaths(paths);
    std::vector<std::string> result;
    for (const wxString& path : paths)
        if (!path.empty()) result.push_back(utf8(path));
    return result;
}

std::vector<std::string> chooseFiles(wxWindow* frame, const State::State& state) {
    wxFileDialog chooser(frame, wx("Open " + std::string(Constants::toolName) + " files"),
                         startDirectory(state), wxEmptyString,
                         wx(PDDefaults::wildcard(Constants::extensions())),
                         wxFD_OPEN | wxFD_MULTIPLE);
    // A cancelled dialog and one without paths both give an empty list, so the caller needs only
    // one test.
    if (chooser.ShowModal() != wxID_OK) return {};
    std::vector<std::string> paths = chosenPaths(chooser);
    if (!paths.empty()) rememberDirectory(chooser, state);
    return paths;
}

// Replaces the file by the text; a failure raises Common::IOError.
void writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Written text may still sit in the stream's buffer. Closing flushes it and sets the fail
    // state if that goes wrong, so the last test also catches a disk that fills up at the end.
    if (out) out.close();
    if (!out) throw Common::IOError(CommonIO::describeFailure(path, "write", errno));
}

void saveReport(wxFrame* frame, wxTextCtrl* report, const State::State& state) {
    wxFileDialog chooser(frame, "File to save report to:", startDirectory(state), wxEmptyString,
                         "Any file|*;*.txt;*.log", wxFD_SAVE);
    // Cancelling is turned into an empty path, so it ends in the same "No File" message as a
    // dialog that yields no path.
    const std::string path = chooser.ShowModal() == wxID_OK ? CommonIO::chosenPath(chooser) : "";
    if (path.empty()) {
        messageBox(frame, "No File", "No file to write to.\n Report not saved.",
                   wxOK | wxICON_ERROR);
        return;
    }
    // Stored before the write, so the next dialog starts in this directory even when the write
    // raises.
    rememberDirectory(chooser, state);
    writeWholeFile(path, utf8(report->GetValue()));
}

struct ReportWindow {
    wxFrame* frame;
    wxTextCtrl* report;
};

void layOutReport(wxPanel* panel, wxTextCtrl* report, wxButton* save, wxButton* exit) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save);
    buttons->AddSpacer(5);
    buttons->Add(exit);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the report all the spare height; the button row keeps its own.
    column->Add(report, 1, wxEXPAND);
    column->AddSpacer(5);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(column, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(margin);
}

// Owned by the main frame, so that it never keeps the program running after the main window.
ReportWindow makeReportWindow(const State::State& state) {
    auto* frame = new wxFrame(State::getNetworkFrame(state), wxID_ANY, kReportTitle,
                              wxDefaultPosition, wxSize(900, 600));
    auto* panel = new wxPanel(frame);
    auto* report = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_RICH2 | wxTE_READONLY);
    auto* exit = new wxButton(panel, wxID_ANY, "Exit");
    exit->Bind(wxEVT_BUTTON, [frame](wxCommandEvent&) { frame->Close(); });
    auto* save = new wxButton(panel, wxID_ANY, "Save to file");
    // The handler runs long after this function has returned, so it captures by value: the two
    // window pointers and its own copy of the state. Capturing by reference would leave it with
    // dangling locals.
    save->Bind(wxEVT_BUTTON, SafetyNet::guarded<wxCommandEvent>(frame, [=](wxCommandEvent&) {
                   saveReport(frame, report, state);
               }));
    layOutReport(panel, report, save, exit);
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    frame->SetSizer(whole);
    frame->Layout();
    frame->Show();
    return {frame, report};
}

void write(wxTextCtrl* report, const Span& span) {
    switch (span.tint) {
        case Tint::Plain:
            report->AppendText(wx(span.text));
            break;
        case Tint::Red:
            CommonUI::addError2TextCtrl(report, span.text);
            break;
        case Tint::Green:
            CommonUI::addGood2TextCtrl(report, span.text);
            break;
        case Tint::Orange:
            CommonUI::addTxtOfColor2TextCtrl(Colors::orange, report, span.text);
            break;
    }
}

}  // namespace

void singleCheckOverIN(const InfoKind::Infos&, const INChecks::Check& check,
                       const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    // An empty map means that the check passed; any entry is a location with errors.
    const INChecks::ErrorMap result = runCheck(check, currentDocument(state));
    if (result.empty()) {
        messageBox(frame, passedTitle(check), check.checkPassed, wxOK | wxICON_INFORMATION);
        return;
    }
    // Logged before the box opens, because the box sends the user to the report in the bottom
    // area.
    logText(failureLog(check, result));
    messageBox(frame, failedTitle(check), failedMessage(check), wxOK | wxICON_ERROR);
}

void checkOnSave(const INChecks::Check& check, const State::State& state,
                 const std::function<void()>& action) {
    wxFrame* frame = State::getNetworkFrame(state);
    // Fetched outside the try block, so an exception raised here goes to the caller and the action
    // does not run.
    const Document::Document doc = currentDocument(state);
    // Stays unset when the check raises, which keeps that case apart from an empty map, a pass.
    // Both go on to the action, but only a set, non-empty result leads to the question.
    std::optional<INChecks::ErrorMap> result;
    try {
        result = runCheck(check, doc);
    } catch (...) {
        SafetyNet::handler(frame, std::current_exception());
    }
    if (result && !result->empty()) {
        logText(failureLog(check, *result));
        // Any answer other than OK, such as Cancel, returns without running the action.
        if (messageBox(frame, failedTitle(check), proceedQuestion(check),
                       wxOK | wxCANCEL | wxICON_WARNING) != wxID_OK)
            return;
    }
    // Reached after a pass, a raised check or a confirmed failure. It is outside the try block, so
    // what the action itself raises is left to the caller.
    action();
}

void checkValidINOnSave(const InfoKind::Infos&, const State::State& state,
                        const std::function<void()>& action) {
    checkOnSave(INChecks::iNCheck(), state, action);
}

std::optional<std::vector<INChecks::Check>> chooseChecksDialog(wxWindow* parent) {
    const std::vector<INChecks::Check>& offered = INChecks::checksList();
    wxDialog dialog(parent, wxID_ANY, "Choose Checks");
    auto* panel = new wxPanel(&dialog);
    auto* label = new wxStaticText(panel, wxID_ANY, "Apply the following checks:");
    // Box i belongs to offered[i]; the button handler relies on the two lists having the same
    // order and length.
    std::vector<wxCheckBox*> boxes;
    for (const INChecks::Check& check : offered) {
        auto* box = new wxCheckBox(panel, wxID_ANY, wx(check.checkName));
        box->SetToolTip(wx(check.checkDescription));
        boxes.push_back(box);
    }
    auto* button = new wxButton(panel, wxID_ANY, "Check");
    layOutChooser(dialog, panel, label, boxes, button);

    std::optional<std::vector<INChecks::Check>> chosen;
    // Capturing locals by reference works here because ShowModal does not return until the dialog
    // has ended, so they outlive each call of the handler.
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        std::vector<INChecks::Check> ticked;
        for (std::size_t i = 0; i < offered.size(); ++i)
            if (boxes[i]->GetValue()) ticked.push_back(offered[i]);
        // Set even when nothing is ticked: an empty list means "Check" was pressed without a
        // choice, while no list means the dialog was dismissed. With the first and third boxes
        // ticked it holds offered[0] and offered[2].
        chosen = std::move(ticked);
        CommonIO::endModal(dialog, wxID_OK);
    });
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return chosen;
}

void multipleChecksOverIN_UI(const InfoKind::Infos&, wxWindow* parent, const State::State& state) {
    const auto chosen = chooseChecksDialog(parent);
    // Dismissing the dialog ends the command silently; only pressing "Check" with no box ticked
    // gets a message.
    if (!chosen) return;
    if (chosen->empty()) {
        messageBox(parent, "Zero checks", "Zero checks chosen, so nothing to do",
                   wxOK | wxICON_INFORMATION);
        return;
    }
    wxFrame* frame = State::getNetworkFrame(state);
    const Document::Document doc = currentDocument(state);
    ChecksOutcome outcome;
    {
        // The inner block ends the busy cursor before either message box opens. An exception from
        // a check also restores the cursor and goes on to the caller.
        wxBusyCursor busy;
        outcome = runChecks(doc, *chosen);
    }
    if (!outcome.failure) {
        messageBox(frame, "All checks passed", outcome.passedLines, wxOK | wxICON_INFORMATION);
        return;
    }
    // The log gets the combined report with locations and errors, while the box shows just one
    // verdict per check.
    logText(outcome.passedLines + outcome.failure->report);
    messageBox(frame, "Checks Failed",
               outcome.passedLines + outcome.failure->failedLines + kSeeReport,
               wxOK | wxICON_ERROR);
}

void checkFiles(wxTextCtrl* report, const std::vector<std::string>& paths,
                const std::vector<INChecks::Check>& checks) {
    report->AppendText(kChecking);
    wxBusyCursor busy;
    for (const std::string& path : paths) {
        // Each file is read, checked and written before the next one is opened, so an unreadable
        // file cannot cost the results already shown.
        std::string text = CommonIO::strictReadFile(path);
        for (const Span& span : fileBlock(path, std::move(text), checks)) write(report, span);
    }
}

void multipleChecksOverINs_UI(const InfoKind::Infos&, const State::State& state) {
    // The window comes first because it is the parent of both dialogs and shows the outcome even
    // when nothing is chosen.
    const ReportWindow window = makeReportWindow(state);
    const std::vector<std::string> paths = chooseFiles(window.frame, state);
    const auto checks = chooseChecksDialog(window.frame);
    // The check dialog appears even if no file was chosen, and one message covers all these cases.
    // The test for a missing list must precede the access to it.
    if (!checks || checks->empty() || paths.empty()) {
        window.report->AppendText(kNothingToDo);
        return;
    }
    checkFiles(window.report, paths, *checks);
}

}  // namespace INChecksUI
