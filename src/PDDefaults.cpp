/*
 * Pushes the document store's state into the window and asks the user what the store needs to
 * know. The update functions compare before they set, so a call that changes nothing leaves the
 * widgets alone. The dialogs are modal and built anew for each question; their results are
 * optionals, where an empty one means that the user backed out and the caller should not go on.
 */
#include "PDDefaults.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Common.h"
#include "CommonIOUI.h"
#include "PersistentDocument.h"

namespace PDDefaults {

namespace {

// A menu item is set only where it changes: the store calls this after every edit, and a
// reduction run makes thousands a second.
void setItem(wxMenuItem* item, const std::string& text, bool enabled) {
    const wxString label = wxString::FromUTF8(text);
    // GetItemLabel gives the label with its accelerator part, so it can match the whole text
    // passed in; GetItemLabelText would strip that part and the two would differ every time.
    if (item->GetItemLabel() != label) item->SetItemLabel(label);
    if (item->IsEnabled() != enabled) item->Enable(enabled);
}

// An edit's message as a menu item shows it: on one line, cut as the canvases cut a label. The
// message may hold a name of any length, which the undo store keeps whole.
std::string menuText(const std::string& message) {
    std::string line = Common::shownText(message);
    // Line breaks turn into spaces before the second shownText, which therefore sees the message
    // as a single line.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return PersistentDocument::menuLabel(Common::shownText(line));
}

}  // namespace

void defaultUpdateUndo(wxMenuItem* item, bool enabled, const std::string& message) {
    // The shortcut is appended after the message has been cut, so a long message cannot push it
    // out.
    setItem(item, "Undo " + menuText(message) + "\tCtrl+Z", enabled);
}

void defaultUpdateRedo(wxMenuItem* item, bool enabled, const std::string& message) {
    setItem(item, "Redo " + menuText(message) + "\tCtrl+Y", enabled);
}

void defaultUpdateSave(wxMenuItem* item, bool enabled) {
    if (item->IsEnabled() != enabled) item->Enable(enabled);
}

std::string titleText(const std::string& appName, const std::optional<std::string>& fileName,
                      bool dirty) {
    // For "App", no file name and dirty, this gives "App - untitled (modified)". The parentheses
    // are needed, as + binds tighter than the conditional.
    return appName + " - " + fileName.value_or("untitled") + (dirty ? " (modified)" : "");
}

void defaultUpdateTitlebar(wxFrame* frame, const std::string& appName,
                           const std::optional<std::string>& fileName, bool dirty) {
    const wxString title = wxString::FromUTF8(titleText(appName, fileName, dirty));
    if (frame->GetTitle() != title) frame->SetTitle(title);
}

std::optional<bool> defaultSaveChangesDialog(wxWindow* frame, const std::string& appName) {
    wxDialog dialog(frame, wxID_ANY, wxString::FromUTF8(appName));
    // The panel and the controls belong to their parent windows, so they go with the dialog at the
    // end of the function and are not deleted here.
    auto* panel = new wxPanel(&dialog);
    auto* question = new wxStaticText(panel, wxID_ANY, "Do you want to save the changes?");
    auto* dontSave = new wxButton(panel, kDontSaveAnswer, "Don't Save");
    auto* save = new wxButton(panel, kSaveAnswer, "Save");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    // wxDialog closes by itself on Cancel but not on these two ids, so each ends the modal loop
    // with its own id, which the switch below reads.
    for (wxButton* b : {dontSave, save})
        b->Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent& e) { dialog.EndModal(e.GetId()); });

    auto* saveCancel = new wxBoxSizer(wxHORIZONTAL);
    saveCancel->Add(save);
    saveCancel->AddSpacer(5);
    saveCancel->Add(cancel);
    // One row of two growing columns, 50 pixels apart: spare width goes between Don't Save at the
    // left and the Save and Cancel pair at the right.
    auto* buttons = new wxFlexGridSizer(1, 2, 0, 50);
    buttons->AddGrowableCol(0);
    buttons->AddGrowableCol(1);
    buttons->Add(dontSave, 0, wxALIGN_LEFT | wxALIGN_BOTTOM);
    buttons->Add(saveCancel, 0, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    auto* column = new wxFlexGridSizer(2, 1, 10, 0);
    column->AddGrowableCol(0);
    column->Add(question, 0, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    save->SetDefault();
    CommonIO::layOutDialog(dialog, panel, column, 10);

    switch (dialog.ShowModal()) {
        case kSaveAnswer:
            return true;
        case kDontSaveAnswer:
            return false;
        // Cancel and the close box end here, apart from false, so that backing out is not taken
        // for a wish to drop the changes.
        default:
            return std::nullopt;
    }
}

std::string wildcard(const std::vector<Constants::FileFilter>& filters) {
    std::string text;
    for (const auto& filter : filters) {
        // The bar goes between filters only. Filters A with *.a and *.b, and B with *.c, give
        // "A|*.a;*.b|B|*.c"; no filters give an empty text.
        if (!text.empty()) text += "|";
        text += filter.description + "|";
        for (std::size_t i = 0; i < filter.patterns.size(); ++i)
            text += (i ? ";" : "") + filter.patterns[i];
    }
    return text;
}

std::optional<std::string> defaultSaveAsDialog(wxWindow* frame,
                                               const std::vector<Constants::FileFilter>& filters,
                                               const std::optional<std::string>& current) {
    return saveFileDialog(frame, "Save file", filters, current);
}

std::optional<std::string> saveFileDialog(wxWindow* frame, const std::string& message,
                                          const std::vector<Constants::FileFilter>& filters,
                                          const std::optional<std::string>& current,
                                          const std::optional<std::string>& folder) {
    // The overwrite question is asked inside the dialog, so wxID_OK for an existing file means
    // that the user has agreed to replace it.
    wxFileDialog chooser(frame, wxString::FromUTF8(message),
                         wxString::FromUTF8(folder.value_or("")),
                         wxString::FromUTF8(current.value_or("")),
                         wxString::FromUTF8(wildcard(filters)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) return std::nullopt;
    std::string path = CommonIO::chosenPath(chooser);
    // An empty path counts as cancelled, so a caller that gets a value has a path that is not
    // empty.
    if (path.empty()) return std::nullopt;
    return path;
}

std::optional<std::string> openFileDialog(wxWindow* frame,
                                          const std::vector<Constants::FileFilter>& filters) {
    // Without wxFD_CHANGE_DIR the toolkit does not move the working directory to the chosen file's
    // folder.
    wxFileDialog chooser(frame, "Open File", wxEmptyString, wxEmptyString,
                         wxString::FromUTF8(wildcard(filters)), wxFD_OPEN);
    if (chooser.ShowModal() != wxID_OK) return std::nullopt;
    std::string path = CommonIO::chosenPath(chooser);
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace PDDefaults
