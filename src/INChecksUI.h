// The checks of the interaction system as the window runs them: one check over the open
// document, the check that guards saving and closing, several checks chosen in a dialog, and
// the report window that checks many document files. The texts come from INChecksUIReport.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Colors.h"
#include "CommonUIText.h"
#include "INChecks.h"
#include "INChecksUIReport.h"
#include "InfoKind.h"
#include "State.h"

namespace INChecksUI {

// Runs the check on the current document: passed, the "<name>: Passed" information; failed, the
// report in the log and the "<name>: Failed" error dialog. The main frame owns the dialogs.
void singleCheckOverIN(const InfoKind::Infos& infos, const INChecks::Check& check,
                       const State::State& state);

// Runs the action when the document passes the check, or when the user chooses to proceed after
// the report of a failed one. A check that raises is reported as an exception and the action
// runs all the same: a broken check must not keep the user from saving or quitting.
void checkOnSave(const INChecks::Check& check, const State::State& state,
                 const std::function<void()>& action);
// checkOnSave with the "Valid IN system" check.
void checkValidINOnSave(const InfoKind::Infos& infos, const State::State& state,
                        const std::function<void()>& action);

// The modal "Choose Checks" dialog: the ticked checks of INChecks::checksList, in list order,
// when "Check" is pressed; nothing when the dialog is closed otherwise.
std::optional<std::vector<INChecks::Check>> chooseChecksDialog(wxWindow* parent);

// The menu command: the chosen checks over the current document with one combined report.
void multipleChecksOverIN_UI(const InfoKind::Infos& infos, wxWindow* parent,
                             const State::State& state);

inline constexpr const char* kReportTitle = "Multiple Checks Over Multiple INs";

// Writes the checks of the files into the report area, one block per file in order. A file that
// cannot be read raises Common::IOError and ends the run; the blocks before it stay.
void checkFiles(wxTextCtrl* report, const std::vector<std::string>& paths,
                const std::vector<INChecks::Check>& checks);

// The menu command: opens the report window (owned by the main frame, so that it closes with
// it), asks for document files and checks, and reports on each file. The window stays open
// until the user closes it.
void multipleChecksOverINs_UI(const InfoKind::Infos& infos, const State::State& state);

}  // namespace INChecksUI
