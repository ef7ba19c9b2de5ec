// The toolkit side of the common services: the screen's resolution, a frame's position, the
// safe write with its error dialog, the text-entry and selection dialogs, and a small kit of
// grids of texts with a tab-delimited export.
#pragma once

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common.h"
#include "CommonIO.h"
#include "Math.h"

namespace CommonIO {

// Texts cross between the program, which keeps UTF-8, and the toolkit.
inline wxString wx(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}
inline std::string utf8(const wxString& text) {
    return text.utf8_string();
}
// What a label, title or message shows of a text that may hold a user's name of any length:
// cut as the canvases cut a label (Common::shownText). The whole text stays with the program.
inline wxString shown(std::string_view text) {
    return wx(Common::shownText(text));
}
// The same for a report, as the log pane takes it: each line cut, and many more lines kept than
// a label keeps, so that a report on a large net stays whole.
inline constexpr std::size_t kShownReportLines = 10000;
inline wxString shownLines(std::string_view text) {
    return wx(Common::shownText(text, Common::kShownLineLength, kShownReportLines));
}

// The screen's pixels per inch, measured anew at each call; an axis of zero or less gives 96.
Size getScreenPPI();

// The frame's top-left corner; a maximized or minimized frame is restored first (and stays so).
Math::IntPoint safeGetPosition(wxTopLevelWindow& frame);

// Writes the text safely (see safeWrite); a failure is shown in the "Save failed" error dialog
// owned by parent and gives false.
bool safeWriteFile(wxWindow* parent, const std::string& name, std::string_view text);

// Ends the modal run with code; a dialog that is not in a modal loop (its run was answered
// without one) only keeps the code.
void endModal(wxDialog& dialog, int code);

// The panel holds the column inside a margin of that many pixels on every side and fills the
// dialog, which takes the size that this needs.
void layOutDialog(wxDialog& dialog, wxPanel* panel, wxSizer* column, int margin);

// A modal message box of the given style (buttons and icon); the button that closed it.
int messageBox(wxWindow* parent, const std::string& title, const std::string& text, long style);
// The error box of a file that could not be opened, with the reason.
void showOpenFailure(wxWindow* parent, const std::string& title, const std::string& path,
                     const std::string& reason);

// The sizer becomes the window's, which takes the sizer's minimum as its smallest size.
void setLayout(wxWindow* window, wxSizer* sizer);

// Every kind of mouse event a window receives: buttons, motion, entering, leaving and the wheel.
extern const std::array<wxEventTypeTag<wxMouseEvent>, 19> kMouseEvents;

enum class TextCtrlSize { SingleLine, MultiLine };

// A modal dialog asking for one text, prefilled with initialText: the field's text on Ok,
// nothing on Cancel or any other way of closing. keepDefaultCaret false puts the caret at the
// end of the text.
std::optional<std::string> myTextDialog(wxWindow* parent, TextCtrlSize size,
                                        const std::string& title, const std::string& initialText,
                                        bool keepDefaultCaret);

// A modal choice of any number of the items: the selected ones in row order on Ok, nothing on
// Cancel. Every text of initialSelection must be an item (its first row is selected).
std::optional<std::vector<std::string>> multiSelectionDialog(
    wxWindow* parent, const std::string& title, const std::vector<std::string>& items,
    const std::vector<std::string>& initialSelection);

// A modal choice of one of the items (not empty): the selected one on Ok, nothing on Cancel.
// Row 0 is selected unless initialSelection names an item.
std::optional<std::string> singleSelectionDialog(
    wxWindow* parent, const std::string& title, const std::vector<std::string>& items,
    const std::optional<std::string>& initialSelection);

// Rows of cell texts; rows may differ in length.
using Table = std::vector<std::vector<std::string>>;

// A grid of the given size in parent, without row and column labels.
wxGrid* mkNoLabelGrid(wxWindow* parent, int rows, int columns);
// Appends or deletes rows and columns at the end until the grid has the given size.
void resizeGrid(wxGrid& grid, int rows, int columns);
// Writes the table into the grid's top-left cells; the first fixedRows rows and fixedColumns
// columns are grey and read-only, the others white and editable. A table that does not fit is
// an internal error, raised before any cell changes.
void fillGridFromList(wxGrid& grid, int fixedRows, int fixedColumns, const Table& table);
// Shows the table in a modeless, read-only grid dialog with a "Save as..." button that runs
// save inside the safety net of parent; returns the dialog once it is shown.
wxDialog* gridDialogWithSave(wxWindow* parent, const std::string& title,
                             const std::optional<std::string>& label, const Table& table,
                             std::function<void()> save);
// The file a file dialog has chosen, or the empty text. The GTK chooser may know the folder and
// the name before it reports a full path; they are joined then.
std::string chosenPath(const wxFileDialog& chooser);
// Asks for a file name and writes the table there, tab-delimited, through safeWriteFile.
void exportToTabFile(wxWindow* parent, const std::string& what, const std::string& proposedName,
                     const Table& table);

// The result of a set-up action, filled in when the action returns; read it only afterwards.
template <class T>
using ResultSlot = std::shared_ptr<const std::optional<T>>;

// Runs setup once, handing it the slot that will hold its own result, so that the widgets and
// handlers it makes can keep the finished result.
template <class T, class F>
void bootstrapUI(F&& setup) {
    auto slot = std::make_shared<std::optional<T>>();
    *slot = setup(ResultSlot<T>(slot));
}

}  // namespace CommonIO
