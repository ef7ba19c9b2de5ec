/*
 * Asks for four choices in a modal dialog and sends the textual description of a document to the
 * screen or to a file. genTextual drives it: textualDialog returns the choices or nothing, and
 * nothing ends the operation. Printing goes to the log and to standard output. Saving asks for a
 * path, remembers its folder in the state, forms the text and then writes it, in that order.
 */
#include "INTextualUI.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "CommonIOUI.h"
#include "PDDefaults.h"
#include "SafetyNetUI.h"

namespace INTextualUI {

namespace {

using CommonIO::wx;

// The parent window owns the box and deletes it. The first item starts selected, so pressing Ok at
// once takes the first item of each box.
wxRadioBox* radioBox(wxWindow* parent, const std::string& label,
                     const std::vector<std::string>& items) {
    wxArrayString choices;
    for (const std::string& item : items) choices.Add(wx(item));
    auto* box = new wxRadioBox(parent, wxID_ANY, wx(label), wxDefaultPosition, wxDefaultSize,
                               choices, 1, wxRA_SPECIFY_COLS);
    box->SetSelection(0);
    return box;
}

// The dialog starts where it last chose a file, unless the proposed name has a folder of its
// own; the working directory stays as it is.
std::optional<std::string> startFolder(const std::string& proposed, const State::State& state) {
    // A proposal such as dir/a.net keeps its own folder; a bare a.net starts in the remembered
    // one.
    if (std::filesystem::path(proposed).has_parent_path()) return std::nullopt;
    return State::getNetEquationsDirectory(state);
}

}  // namespace

std::optional<Choices> textualDialog(wxWindow* parent) {
    wxDialog dialog(parent, wxID_ANY, kDialogTitle);
    auto* panel = new wxPanel(&dialog);
    auto* label = new wxStaticText(panel, wxID_ANY, "Generate textual description");
    auto* of = radioBox(
        panel,
        "Of :", {whatText(What::Everything), whatText(What::JustRules), whatText(What::JustNet)});
    auto* version = radioBox(panel, "Version :", {"simplified", "not simplified"});
    auto* to = radioBox(panel, "To :", {"save to file", "print to screen"});
    auto* tool = radioBox(panel, "Output Tool :", {"TORM", "ZAN"});
    auto* ok = new wxButton(panel, wxID_ANY, "Ok");

    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w : std::vector<wxWindow*>{label, of, version, to, tool}) {
        column->Add(w, 0, wxEXPAND);
        column->AddSpacer(5);
    }
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL);
    CommonIO::layOutDialog(dialog, panel, column, 10);

    std::optional<Choices> chosen;
    // The handler captures locals by reference, which works because ShowModal returns before they
    // go out of scope.
    ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        // Selection indexes become enum values by a plain cast, so the items of the first box must
        // stand in the order of What and those of the tool box in the order of Representation
        // (TORM 0, ZAN 1). In the other two boxes index 0, simplified and save to file, becomes
        // true.
        chosen = Choices{static_cast<What>(of->GetSelection()), version->GetSelection() == 0,
                         to->GetSelection() == 0,
                         static_cast<INTextual::Representation>(tool->GetSelection())};
        CommonIO::endModal(dialog, wxID_OK);
    });
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return chosen;
}

void genTextual(const Document::Document& doc, const State::State& state) {
    wxWindow* frame = State::getNetworkFrame(state);
    const std::optional<Choices> chosen = textualDialog(frame);
    const std::optional<std::string> fileName =
        PersistentDocument::getFileName(State::getDocument(state));
    if (!chosen) return;
    if (!chosen->saveToFile) {
        wxLogMessage("printing Net");
        const std::string text = description(doc, *chosen);
        // Passed as an argument, not as the format, so percent signs in the text are printed as
        // they are.
        wxLogMessage("%s", CommonIO::shownLines(text));
        std::cout << text << std::flush;
        return;
    }
    SafetyNet::safetyNet(frame, [&] {
        const std::string proposed = proposedFileName(chosen->tool, fileName);
        const std::optional<std::string> path =
            PDDefaults::saveFileDialog(frame, "Save net equations", {{"Net Files", {"*.net"}}},
                                       proposed, startFolder(proposed, state));
        if (!path) return;
        // The folder is remembered once a path is chosen, even if forming or writing the text then
        // fails; a cancelled file dialog leaves it as it was.
        State::setNetEquationsDirectory(std::filesystem::path(*path).parent_path().string(), state);
        // Formed before the file is touched, so that a failure leaves the file as it was.
        const std::string text = description(doc, *chosen);
        CommonIO::ignoreResult([&] { return CommonIO::safeWriteFile(frame, *path, text); });
    });
}

}  // namespace INTextualUI
