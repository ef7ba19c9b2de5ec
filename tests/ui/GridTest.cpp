// The grid kit: label-less grids, resizing, filling from a table, the grid dialog with its
// "Save as..." button, the tab-delimited export and the set-up that refers to its own result.
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>

#include "ColorsUI.h"
#include "Common.h"
#include "CommonIOUI.h"
#include "UiHarness.h"

namespace fs = std::filesystem;
using CommonIO::Table;

namespace {

// A shown frame that owns the grids and dialogs of one test.
struct Owner {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    Owner() { frame->Show(); }
    ~Owner() {
        // Destroy on a top-level window only schedules the deletion. Pumping events afterwards
        // lets it happen before the next test, and the grids and dialogs parented to the frame go
        // with it.
        frame->Destroy();
        uitest::pump();
    }
};

// Reads the grid back row by row as UTF-8 text. An untouched cell gives "", and a grid with no
// rows gives an empty table, so results compare directly with table literals.
Table cellsOf(wxGrid& grid) {
    Table t(static_cast<std::size_t>(grid.GetNumberRows()));
    for (int r = 0; r < grid.GetNumberRows(); ++r)
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            t[static_cast<std::size_t>(r)].push_back(grid.GetCellValue(r, c).utf8_string());
    return t;
}

using uitest::failureOf;

// The process id keeps test runs in parallel processes from sharing a file. Only the name is
// built; nothing is created.
std::string tempName(const std::string& name) {
    return (fs::temp_directory_path() / ("ravelles-grid-" + std::to_string(::getpid()) + name))
        .string();
}

std::string contentOf(const std::string& name) {
    // Binary mode keeps line ends as they were written, so the comparison is byte for byte. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Grid, WithoutLabels) {
    Owner owner;
    wxGrid* grid = CommonIO::mkNoLabelGrid(owner.frame, 3, 2);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelSize(), 0);
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectCells);
}

TEST(Grid, ResizeKeepsTheFirstCells) {
    Owner owner;
    struct Case {
        int rows, columns;
        Table expected;
    };
    // Every case starts from a 2 by 2 grid holding a, b over c, d. At 3 rows by 1 column, for
    // example, b and d are cut off with their column, and the new third row is blank.
    const Case cases[] = {
        {2, 2, {{"a", "b"}, {"c", "d"}}},
        {1, 2, {{"a", "b"}}},
        {3, 1, {{"a"}, {"c"}, {""}}},
        {2, 3, {{"a", "b", ""}, {"c", "d", ""}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so that cells cut off by one resize cannot affect the next.
        wxGrid* grid = CommonIO::mkNoLabelGrid(owner.frame, 2, 2);
        CommonIO::fillGridFromList(*grid, 0, 0, {{"a", "b"}, {"c", "d"}});
        CommonIO::resizeGrid(*grid, c.rows, c.columns);
        EXPECT_EQ(grid->GetNumberRows(), c.rows);
        EXPECT_EQ(grid->GetNumberCols(), c.columns);
        EXPECT_EQ(cellsOf(*grid), c.expected);
    }
}

TEST(Grid, FillWithHeaders) {
    Owner owner;
    wxGrid* grid = CommonIO::mkNoLabelGrid(owner.frame, 3, 3);
    // The two ones are the counts of header rows and header columns. The last row has two cells
    // for three columns, which leaves cell (2, 2) unfilled.
    CommonIO::fillGridFromList(*grid, 1, 1, {{"", "x", "y"}, {"1", "a", "b"}, {"2", "c"}});
    EXPECT_EQ(cellsOf(*grid), (Table{{"", "x", "y"}, {"1", "a", "b"}, {"2", "c", ""}}));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 2 && c == 2) continue;  // beyond the short row: untouched
            // With one header row and one header column, cell (0, 2) and cell (2, 0) are headers,
            // while (1, 1) is an ordinary editable cell.
            bool header = r == 0 || c == 0;
            EXPECT_EQ(grid->IsReadOnly(r, c), header) << r << "," << c;
            EXPECT_EQ(grid->GetCellBackgroundColour(r, c), header ? Colors::systemGrey() : *wxWHITE)
                << r << "," << c;
        }
}

TEST(Grid, ATableThatDoesNotFitChangesNoCell) {
    Owner owner;
    wxGrid* grid = CommonIO::mkNoLabelGrid(owner.frame, 2, 2);
    // The first table has a row too many. The second has the right number of rows but its last one
    // is three cells wide, so the fit must be checked over the whole table before writing;
    // otherwise "a" would already stand in cell (0, 0).
    for (const Table& table : {Table{{"a"}, {"b"}, {"c"}}, Table{{"a"}, {"b", "c", "d"}}}) {
        EXPECT_EQ(failureOf([&] { CommonIO::fillGridFromList(*grid, 0, 0, table); }),
                  "CommonIO.fillGridFromList: grid is not big enough");
        EXPECT_EQ(cellsOf(*grid), (Table{{"", ""}, {"", ""}}));
    }
    // An empty table fits a grid of any size, so it neither throws nor clears anything.
    CommonIO::fillGridFromList(*grid, 0, 0, {});
    EXPECT_EQ(cellsOf(*grid), (Table{{"", ""}, {"", ""}}));
}

TEST(GridDialog, ShowsTheTableAndSaves) {
    Owner owner;
    int saves = 0;
    wxDialog* dialog = CommonIO::gridDialogWithSave(owner.frame, "Report", std::string("Results"),
                                                    {{"a", "b", "c"}, {"d"}}, [&] { ++saves; });
    // The dialog is shown without a modal loop, so pending events are handled here before its
    // state and layout are examined.
    uitest::pump();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->GetParent(), owner.frame);
    EXPECT_EQ(dialog->GetTitle(), "Report");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_GE(dialog->GetClientSize().x, 600);
    EXPECT_GE(dialog->GetClientSize().y, 400);
    auto* label = uitest::findWindow<wxStaticText>(dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Results");
    wxGrid* grid = uitest::findWindow<wxGrid>(dialog);
    ASSERT_NE(grid, nullptr);
    // The longest row sets the width: {"d"} is padded to three columns, and the missing cells read
    // as "".
    EXPECT_EQ(cellsOf(*grid), (Table{{"a", "b", "c"}, {"d", "", ""}}));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), *wxWHITE);
    // This covers the grid as a whole, whereas the header fill above marks single cells as
    // read-only.
    EXPECT_FALSE(grid->IsEditable());
    wxButton* saveAs = uitest::findButton(dialog, "Save as...");
    ASSERT_NE(saveAs, nullptr);
    EXPECT_LT(saveAs->GetPosition().x, 20);  // at the left
    uitest::click(saveAs);
    EXPECT_EQ(saves, 1);
}

TEST(GridDialog, WithoutLabelOrRows) {
    Owner owner;
    // With no label text, no static text control is made at all, and an empty table gives a grid
    // of 0 by 0.
    wxDialog* dialog = CommonIO::gridDialogWithSave(owner.frame, "Empty", std::nullopt, {}, [] {});
    EXPECT_EQ(uitest::findWindow<wxStaticText>(dialog), nullptr);
    wxGrid* grid = uitest::findWindow<wxGrid>(dialog);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 0);
}

TEST(GridDialog, AFailingSaveIsReportedToTheParent) {
    Owner owner;
    // The exception is thrown inside the button's event handler. It has to be caught there and
    // turned into a line on standard output and a message box.
    wxDialog* dialog = CommonIO::gridDialogWithSave(owner.frame, "Report", std::nullopt, {{"a"}},
                                                    [] { throw Common::IOError("x: no room"); });
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(uitest::click(uitest::findButton(dialog, "Save as...")),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetCaption(), "Exception");
                      // The box belongs to the dialog's parent, not to the dialog whose button was
                      // clicked.
                      EXPECT_EQ(box->GetParent(), owner.frame);
                      return wxID_OK;
                  }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SafetyNet exception: x: no room\n");
    // A failed save leaves the dialog open, so the results stay on view.
    EXPECT_TRUE(dialog->IsShown());
}

TEST(TabExport, WritesTheChosenFile) {
    Owner owner;
    const std::string path = tempName("export.txt");
    // Tabs stand between cells and a newline ends each row. The short row {"c"} becomes "c\n",
    // with no tabs added to fill it up to the width of the row before.
    const std::pair<Table, std::string> cases[] = {
        {{{"a", "b"}}, "a\tb\n"},
        {{{"a", "b"}, {"c"}}, "a\tb\nc\n"},
        {{}, ""},
    };
    // All cases write to the same path, so each later one also replaces what the one before left:
    // after "a\tb\nc\n" the empty table must leave no text.
    for (const auto& [table, text] : cases) {
        wxTEST_DIALOG(CommonIO::exportToTabFile(owner.frame, "report", "report.txt", table),
                      uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                          EXPECT_EQ(d->GetParent(), owner.frame);
                          EXPECT_EQ(d->GetMessage(), "Export report");
                          EXPECT_EQ(d->GetWildcard(), "Tab delimited files|*.txt");
                          EXPECT_EQ(d->GetFilename(), "report.txt");
                          EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
                          EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
                          // That flag would change the working directory of the whole process, and
                          // with it the meaning of relative paths.
                          EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
                          // Set after the checks, because SetPath also changes the file name that
                          // GetFilename reports.
                          d->SetPath(wxString::FromUTF8(path));
                          return wxID_OK;
                      }));
        EXPECT_EQ(contentOf(path), text);
    }
    fs::remove(path);
}

TEST(TabExport, CancelWritesNothing) {
    Owner owner;
    const std::string path = tempName("cancelled.txt");
    wxTEST_DIALOG(CommonIO::exportToTabFile(owner.frame, "report", "r.txt", {{"a"}}),
                  uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      // A path is filled in even though the dialog is cancelled, so the export has
                      // to go by the return code and not by whether a path is present.
                      d->SetPath(wxString::FromUTF8(path));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(fs::exists(path));
}

TEST(TabExport, AFailedWriteIsReportedOnce) {
    Owner owner;
    // A folder stands where the temporary file must go.
    const std::string path = tempName("blocked.txt");
    // A directory at this name makes opening the temporary file for writing fail, which forces the
    // error without relying on permissions or a full disk.
    fs::create_directories(path + ".tmp");
    // The expectations are met in order: first the file dialog, then a single message box. A
    // second box would have no expectation left and would fail the test.
    wxTEST_DIALOG(CommonIO::exportToTabFile(owner.frame, "report", "r.txt", {{"a"}}),
                  uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      d->SetPath(wxString::FromUTF8(path));
                      return wxID_OK;
                  }),
                  uitest::ExpectMessage(wxID_OK, "Save failed"));
    EXPECT_FALSE(fs::exists(path));
    // The blocking directory was made by the test itself, so it is removed here.
    fs::remove_all(path + ".tmp");
}

TEST(Bootstrap, HandlersSeeTheFinishedResult) {
    Owner owner;
    std::string seen;
    wxButton* button = nullptr;
    CommonIO::bootstrapUI<std::string>([&](CommonIO::ResultSlot<std::string> self) {
        button = new wxButton(owner.frame, wxID_ANY, "b");
        // The slot is captured by value, so the handler can still reach it after bootstrapUI has
        // returned. It is read only at the click, not when the handler is bound.
        button->Bind(wxEVT_BUTTON, [self, &seen](wxCommandEvent&) { seen = self->value(); });
        // While the builder runs, the slot is still empty, so calling value() directly in its body
        // would be too early.
        EXPECT_FALSE(self->has_value());  // not yet returned
        return std::string("finished");
    });
    // By now the builder's return value has been put in the slot, so the handler reads "finished".
    uitest::click(button);
    EXPECT_EQ(seen, "finished");
}
