/*
 * Builds the small wx dialogs, message boxes and text grids and turns what the user did into plain
 * C++ values. The text and selection dialogs first make their controls and then share one modal
 * loop, which gives the value read on Ok and nothing on any other ending. Initial selections are
 * looked up before a window exists, so a bad one raises its error with no dialog on screen. Tables
 * go the other way: a grid is sized and then filled cell by cell, or the table is written to a
 * tab-delimited file through the safe write.
 */
#include "CommonIOUI.h"

#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ColorsUI.h"
#include "Common.h"
#include "SafetyNetUI.h"
#include "TextForm.h"

namespace CommonIO {

namespace {

// The frame has no resize border, so a dialog keeps the size its layout gives it; the selection
// dialogs add wxRESIZE_BORDER because a long list gains from more room.
constexpr long kDialogFrame =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL | wxCLIP_CHILDREN;

// Runs the dialog modally. Ok reads the result and ends the run, Cancel ends it with nothing;
// both inside the safety net of parent, so a failure leaves the dialog open.
template <class T>
std::optional<T> runModal(wxWindow* parent, wxDialog& dialog, wxButton* ok, wxButton* cancel,
                          const std::function<T()>& read) {
    // The handlers below hold references to this call's locals, so the dialog must take no click
    // after runModal returns. The callers meet this by keeping the dialog as a local that dies as
    // they return.
    std::optional<T> result;
    ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, [&] {
            // Reading comes before ending: when read throws, endModal is not reached and result
            // stays empty.
            result = read();
            endModal(dialog, wxID_OK);
        });
    });
    cancel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, [&] {
            result.reset();
            endModal(dialog, wxID_CANCEL);
        });
    });
    // The return code decides, not result, so closing by the title bar or Escape also gives
    // nothing.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return result;
}

// A row of buttons with 5 pixels between neighbours.
wxBoxSizer* buttonRow(const std::vector<wxButton*>& buttons) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The gap goes before each button but the first, so the row has none at its ends: four
        // buttons take three gaps, 15 pixels in all.
        if (i > 0) row->AddSpacer(5);
        row->Add(buttons[i]);
    }
    return row;
}

// The first row of each text, or the internal error of function that names the missing text.
std::vector<int> rowsOf(const std::string& function, const std::vector<std::string>& items,
                        const std::vector<std::string>& texts) {
    // The rows follow the order of texts, not of items: the items b, a, b and the texts a, b give
    // the rows 1 and 0.
    std::vector<int> rows;
    for (const std::string& text : texts) {
        auto found = std::find(items.begin(), items.end(), text);
        // This relies on internalError not returning, since found is the end here and its
        // distance, items.size(), is no row.
        if (found == items.end())
            Common::internalError(
                "CommonIO", function,
                "initial selection " + TextForm::showString(text) + " can not be found in " +
                    TextForm::showList(
                        items, [](const std::string& s) { return TextForm::showString(s); }));
        rows.push_back(static_cast<int>(found - items.begin()));
    }
    return rows;
}

// Keeps the order, so that row i of the list box is items[i]. The dialogs turn a selected row back
// into a text by that index, so the list must not be given a sorting style.
wxArrayString choices(const std::vector<std::string>& items) {
    wxArrayString result;
    for (const std::string& item : items) result.Add(wx(item));
    return result;
}

// The panel's column: the list box taking all extra room, 10 pixels, the buttons; then the
// client area of 300 by 400 pixels.
void layOutSelection(wxDialog& dialog, wxPanel* panel, wxListBox* list,
                     const std::vector<wxButton*>& buttons) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND);
    column->AddSpacer(10);
    column->Add(buttonRow(buttons));
    // SetSizer hands the sizer to its window, which deletes it; this is why the sizers are made
    // with new and never freed here.
    panel->SetSizer(column);
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    dialog.SetSizer(whole);
    dialog.Layout();
    // Comes after the sizers are attached, so that the size change lays the controls out again.
    dialog.SetClientSize(300, 400);
}

}  // namespace

Size getScreenPPI() {
    wxScreenDC screen;
    wxSize ppi = screen.GetPPI();
    return effectivePPI({ppi.x, ppi.y});
}

Math::IntPoint safeGetPosition(wxTopLevelWindow& frame) {
    bool maximized = frame.IsMaximized();
    bool iconized = frame.IsIconized();
    // While maximized or iconized, a frame reports the place it has in that state and not the one
    // it returns to, so the position is read only after Restore.
    if (maximized || iconized) frame.Restore();
    wxPoint p = frame.GetPosition();
    return {p.x, p.y};
}

void endModal(wxDialog& dialog, int code) {
    // wx asserts when EndModal is called outside a modal loop. Either way the code ends up as the
    // dialog's return code, so a caller can ask for it in the same manner.
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}

bool safeWriteFile(wxWindow* parent, const std::string& name, std::string_view text) {
    // An empty optional means success; otherwise it holds the reason. False is returned only after
    // the user has closed the box, so callers need not report the failure again.
    std::optional<std::string> failure = safeWrite(name, text);
    if (!failure) return true;
    wxMessageDialog box(parent, shown(*failure), wx(std::string(kSaveFailedTitle)),
                        wxOK | wxICON_ERROR);
    box.ShowModal();
    return false;
}

std::optional<std::string> myTextDialog(wxWindow* parent, TextCtrlSize size,
                                        const std::string& title, const std::string& initialText,
                                        bool keepDefaultCaret) {
    wxDialog dialog(parent, wxID_ANY, wx(title), wxDefaultPosition, wxDefaultSize, kDialogFrame);
    long style = size == TextCtrlSize::MultiLine ? wxTE_MULTILINE | wxTE_LEFT : wxTE_LEFT;
    auto* text =
        new wxTextCtrl(&dialog, wxID_ANY, wx(initialText), wxDefaultPosition, wxDefaultSize, style);
    auto* ok = new wxButton(&dialog, wxID_ANY, "Ok");
    // The id wxID_CANCEL makes Escape and the close box act as this button.
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
    // Enter presses Ok from the single-line field; the multi-line field keeps Enter for a new
    // line.
    ok->SetDefault();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 0, wxEXPAND);
    column->AddSpacer(10);
    column->Add(buttonRow({ok, cancel}), 0, wxALIGN_RIGHT);
    dialog.SetSizerAndFit(column);

    if (!keepDefaultCaret) {
        // Showing the dialog gives the field the focus, which may select its text or move the
        // caret, so the caret is set only afterwards. ShowModal then takes over the dialog that is
        // already visible.
        dialog.Show();
        text->SetInsertionPointEnd();
    }
    return runModal<std::string>(parent, dialog, ok, cancel,
                                 [text] { return utf8(text->GetValue()); });
}

std::optional<std::vector<std::string>> multiSelectionDialog(
    wxWindow* parent, const std::string& title, const std::vector<std::string>& items,
    const std::vector<std::string>& initialSelection) {
    std::vector<int> initialRows = rowsOf("multiSelectionDialog", items, initialSelection);
    wxDialog dialog(parent, wxID_ANY, wx(title), wxDefaultPosition, wxDefaultSize,
                    kDialogFrame | wxRESIZE_BORDER);
    auto* panel = new wxPanel(&dialog);
    auto* list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, choices(items),
                               wxLB_MULTIPLE);
    // With wxLB_MULTIPLE, SetSelection adds to the selection instead of replacing it, so all
    // initial rows stay selected. A text named twice just selects its row again.
    for (int row : initialRows) list->SetSelection(row);
    auto* all = new wxButton(panel, wxID_ANY, "Select all");
    auto* none = new wxButton(panel, wxID_ANY, "Select none");
    auto* ok = new wxButton(panel, wxID_ANY, "Ok");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    ok->SetDefault();
    // These two buttons change the list and leave the dialog running; the selection is read once,
    // at Ok.
    all->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, [&] {
            for (unsigned row = 0; row < list->GetCount(); ++row) list->SetSelection(row);
        });
    });
    none->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, [&] { list->DeselectAll(); });
    });
    layOutSelection(dialog, panel, list, {all, none, ok, cancel});

    return runModal<std::vector<std::string>>(parent, dialog, ok, cancel, [&] {
        wxArrayInt rows;
        list->GetSelections(rows);
        std::vector<int> sorted(rows.begin(), rows.end());
        // The order in which GetSelections reports rows is not to be relied on: 4, 0, 2 becomes 0,
        // 2, 4, and the result follows the list.
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> chosen;
        for (int row : sorted)
            chosen.push_back(Common::safeIndex("CommonIO.multiSelectionDialog", items, row));
        // With no row selected, Ok gives an empty vector, which a caller can tell from the nullopt
        // of Cancel.
        return chosen;
    });
}

std::optional<std::string> singleSelectionDialog(
    wxWindow* parent, const std::string& title, const std::vector<std::string>& items,
    const std::optional<std::string>& initialSelection) {
    // Without items there would be no row 0 to select and no text for Ok to give.
    if (items.empty()) Common::internalError("CommonIO", "singleSelectionDialog", "no strings");
    std::vector<int> initialRow;
    if (initialSelection) initialRow = rowsOf("singleSelectionDialog", items, {*initialSelection});
    wxDialog dialog(parent, wxID_ANY, wx(title), wxDefaultPosition, wxDefaultSize,
                    kDialogFrame | wxRESIZE_BORDER);
    auto* panel = new wxPanel(&dialog);
    auto* list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, choices(items),
                               wxLB_SINGLE);
    // initialRow is empty only if no initial text was given; a text that is not an item has
    // already ended in the error of rowsOf.
    list->SetSelection(initialRow.empty() ? 0 : initialRow.front());
    auto* ok = new wxButton(panel, wxID_ANY, "Ok");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    ok->SetDefault();
    layOutSelection(dialog, panel, list, {ok, cancel});

    return runModal<std::string>(parent, dialog, ok, cancel, [&] {
        // GetSelection gives wxNOT_FOUND, which is -1, when no row is selected, so the row goes
        // through safeIndex and not straight into items.
        return Common::safeIndex("CommonIO.singleSelectionDialog", items, list->GetSelection());
    });
}

wxGrid* mkNoLabelGrid(wxWindow* parent, int rows, int columns) {
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    grid->CreateGrid(rows, columns, wxGrid::wxGridSelectCells);
    // A label size of 0 hides the labels. The grid belongs to parent, which destroys it.
    grid->SetColLabelSize(0);
    grid->SetRowLabelSize(0);
    return grid;
}

void resizeGrid(wxGrid& grid, int rows, int columns) {
    int currentRows = grid.GetNumberRows();
    int currentColumns = grid.GetNumberCols();
    // Each axis either grows, shrinks or stays, so the counts read above hold for both tests. The
    // last argument, false, leaves the labels alone.
    if (rows > currentRows)
        ignoreResult([&] { return grid.AppendRows(rows - currentRows, false); });
    // Deletion starts at the first surplus row: going from 5 rows to 3 deletes 2 rows from row 3
    // on, and rows 0 to 2 keep their contents.
    if (rows < currentRows)
        ignoreResult([&] { return grid.DeleteRows(rows, currentRows - rows, false); });
    if (columns > currentColumns)
        ignoreResult([&] { return grid.AppendCols(columns - currentColumns, false); });
    if (columns < currentColumns)
        ignoreResult([&] { return grid.DeleteCols(columns, currentColumns - columns, false); });
}

namespace {

// The number of columns the table needs: rows of 2, 5 and 3 cells give 5, an empty table gives 0.
std::size_t longestRow(const Table& table) {
    std::size_t longest = 0;
    for (const auto& row : table) longest = std::max(longest, row.size());
    return longest;
}

}  // namespace

void fillGridFromList(wxGrid& grid, int fixedRows, int fixedColumns, const Table& table) {
    if (table.empty()) return;
    int columns = grid.GetNumberCols();
    int rows = grid.GetNumberRows();
    // The comparison is unsigned, and a negative count would turn into a huge one and pass, hence
    // the max with 0. Passing the test also means that the casts to int below lose nothing.
    if (table.size() > static_cast<std::size_t>(std::max(rows, 0)) ||
        longestRow(table) > static_cast<std::size_t>(std::max(columns, 0)))
        Common::internalError("CommonIO", "fillGridFromList", "grid is not big enough");
    const wxColour header = Colors::systemGrey();
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = 0; j < table[i].size(); ++j) {
            int r = static_cast<int>(i), c = static_cast<int>(j);
            // Lying in one of the two bands is enough: with 1 fixed row and 1 fixed column, the
            // cells (0, 3) and (3, 0) are fixed and (1, 1) is not. Cells beyond the end of a short
            // row are not visited and keep what they had.
            bool fixed = r < fixedRows || c < fixedColumns;
            grid.SetCellValue(r, c, wx(table[i][j]));
            grid.SetCellBackgroundColour(r, c, fixed ? header : *wxWHITE);
            // Set for both outcomes, so that filling a grid again frees a cell that an earlier
            // fill had fixed.
            grid.SetReadOnly(r, c, fixed);
        }
}

wxDialog* gridDialogWithSave(wxWindow* parent, const std::string& title,
                             const std::optional<std::string>& label, const Table& table,
                             std::function<void()> save) {
    // On the heap, unlike the modal dialogs above, because it is modeless and outlives this call.
    auto* dialog = new wxDialog(parent, wxID_ANY, wx(title), wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* panel = new wxPanel(dialog);
    wxGrid* grid =
        mkNoLabelGrid(panel, static_cast<int>(table.size()), static_cast<int>(longestRow(table)));
    // Needed because the fill below has no fixed cells and so marks every cell it writes as
    // editable; this switch overrides that for the whole grid.
    grid->EnableEditing(false);
    fillGridFromList(*grid, 0, 0, table);
    // After the fill, since the widths are measured from the cell texts; false keeps them from
    // becoming the columns' minimum widths.
    grid->AutoSizeColumns(false);
    auto* saveAs = new wxButton(panel, wxID_ANY, "Save as...");
    // The handler runs long after this call, so it owns save and copies the parent pointer instead
    // of referring to locals.
    saveAs->Bind(wxEVT_BUTTON, [parent, save = std::move(save)](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, save);
    });

    auto* inPanel = new wxBoxSizer(wxVERTICAL);
    inPanel->Add(grid, 1, wxEXPAND);
    inPanel->AddSpacer(5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(saveAs);
    row->AddStretchSpacer(1);
    inPanel->Add(row, 0, wxEXPAND);
    panel->SetSizer(inPanel);

    auto* whole = new wxBoxSizer(wxVERTICAL);
    if (label) {
        whole->Add(new wxStaticText(dialog, wxID_ANY, wx(*label)), 0, wxEXPAND);
        whole->AddSpacer(5);
    }
    whole->Add(panel, 1, wxEXPAND);
    // Set before the fit, which makes it the dialog's smallest size: a tiny table still opens at
    // 600 by 400 or more.
    whole->SetMinSize(600, 400);
    dialog->SetSizerAndFit(whole);
    dialog->Show();
    return dialog;
}

std::string chosenPath(const wxFileDialog& chooser) {
    wxString path = chooser.GetPath();
    if (path.empty() && !chooser.GetFilename().empty())
        path = wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
    return utf8(path);
}

void exportToTabFile(wxWindow* parent, const std::string& what, const std::string& proposedName,
                     const Table& table) {
    wxFileDialog chooser(parent, wx("Export " + what), wxEmptyString, wx(proposedName),
                         "Tab delimited files|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) return;
    std::string path = chosenPath(chooser);
    if (path.empty()) return;
    // The result can be dropped because safeWriteFile has already shown a failure to the user.
    ignoreResult([&] { return safeWriteFile(parent, path, Common::tabDelimited(table)); });
}

void layOutDialog(wxDialog& dialog, wxPanel* panel, wxSizer* column, int margin) {
    auto* around = new wxBoxSizer(wxVERTICAL);
    around->Add(column, 1, wxEXPAND | wxALL, margin);
    panel->SetSizer(around);
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    // The fit comes last because it measures the panel, whose size follows from the sizer given to
    // it above.
    dialog.SetSizerAndFit(whole);
}

void setLayout(wxWindow* window, wxSizer* sizer) {
    window->SetAutoLayout(true);
    window->SetSizer(sizer);
    // This also resizes the window at once, so the sizer must already hold its controls.
    sizer->SetSizeHints(window);
}

// Filled during static initialisation, since wx hands out event types at run time; initialisers of
// other globals must not read it.
const std::array<wxEventTypeTag<wxMouseEvent>, 19> kMouseEvents = {
    wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,       wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
    wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,
    wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,     wxEVT_AUX1_UP,     wxEVT_AUX1_DCLICK,
    wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,       wxEVT_AUX2_DCLICK, wxEVT_MOTION,
    wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,  wxEVT_MOUSEWHEEL};

int messageBox(wxWindow* parent, const std::string& title, const std::string& text, long style) {
    wxMessageDialog box(parent, shown(text), shown(title), style);
    // The result is an id such as wxID_YES, not the wxYES flag that the function wxMessageBox
    // returns.
    return box.ShowModal();
}

void showOpenFailure(wxWindow* parent, const std::string& title, const std::string& path,
                     const std::string& reason) {
    messageBox(parent, title, "Error while opening '" + path + "'. \n\nReason: " + reason,
               wxOK | wxICON_ERROR);
}

}  // namespace CommonIO
