// The text-entry and selection dialogs, answered through the testing hook: the answer sets the
// controls and presses buttons as the user would.
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "CommonIOUI.h"
#include "UiHarness.h"

using CommonIO::TextCtrlSize;
using Strings = std::vector<std::string>;

namespace {

using DialogAnswer = std::function<int(wxDialog*)>;

// Presses the button with this label and answers what a real run would then give.
int press(wxDialog* dialog, const std::string& label, int code) {
    // press returns a value, so gtest's fatal ASSERT form cannot be used here. A missing button is
    // recorded under its label, the click is skipped and the code is still returned, so the hooked
    // dialog run ends normally.
    wxButton* button = uitest::findButton(dialog, label);
    EXPECT_NE(button, nullptr) << label;
    if (button) uitest::click(button);
    // The code is the caller's choice and is not read from the dialog. A test that presses a
    // button in the middle of an answer passes 0 and drops the result.
    return code;
}

// Runs myTextDialog under the testing hook and hands back what it returned. The answer gets the
// built dialog, and the int it returns stands in for the result of ShowModal. keepCaret is passed
// through unchanged.
std::optional<std::string> textDialog(TextCtrlSize size, const std::string& initial,
                                      const DialogAnswer& answer, bool keepCaret = true) {
    // wxTEST_DIALOG runs a statement and gives no value back, so the result is carried out through
    // this local.
    std::optional<std::string> result;
    wxTEST_DIALOG(result = CommonIO::myTextDialog(nullptr, size, "Rename node", initial, keepCaret),
                  uitest::ExpectDialog<wxDialog>(answer));
    return result;
}

// The tests use the result without a null check, so a dialog passed here must hold a text control.
wxTextCtrl* textOf(wxDialog* d) {
    return uitest::findWindow<wxTextCtrl>(d);
}

wxListBox* listOf(wxDialog* d) {
    return uitest::findWindow<wxListBox>(d);
}

// Row numbers of the selected items in ascending order. They are sorted because wxWidgets does not
// promise an order for GetSelections, and a comparison with a fixed vector needs one.
std::vector<int> selectedRows(wxListBox* list) {
    wxArrayInt rows;
    list->GetSelections(rows);
    std::vector<int> result(rows.begin(), rows.end());
    std::sort(result.begin(), result.end());
    return result;
}

using uitest::failureOf;

}  // namespace

TEST(TextDialog, OkGivesTheFieldCancelGivesNothing) {
    auto ok = [](wxDialog* d) { return press(d, "Ok", wxID_OK); };
    EXPECT_EQ(textDialog(TextCtrlSize::SingleLine, "node 1", ok), "node 1");
    // An empty field confirmed with Ok is an optional holding an empty string, which a caller can
    // tell apart from the nullopt of a cancelled dialog.
    EXPECT_EQ(textDialog(TextCtrlSize::SingleLine, "", ok), std::optional<std::string>(""));
    EXPECT_EQ(textDialog(TextCtrlSize::MultiLine, "[1,2]",
                         [](wxDialog* d) {
                             // The value is replaced after the dialog was built, so the result
                             // must be read from the control on Ok and not from the initial text.
                             // The line breaks have to survive the round trip.
                             textOf(d)->SetValue("[1,\n2,\n3]");
                             return press(d, "Ok", wxID_OK);
                         }),
              "[1,\n2,\n3]");
    // The field is changed before Cancel, so a dialog that returned the field whatever button was
    // pressed would give "typed" here.
    auto typedThenCancel = [](wxDialog* d) {
        textOf(d)->SetValue("typed");
        return press(d, "Cancel", wxID_CANCEL);
    };
    EXPECT_EQ(textDialog(TextCtrlSize::SingleLine, "x", typedThenCancel), std::nullopt);
    // Closed by the close box: the run ends without a button.
    EXPECT_EQ(textDialog(TextCtrlSize::SingleLine, "x", [](wxDialog*) { return wxID_CANCEL; }),
              std::nullopt);
}

TEST(TextDialog, ItsControls) {
    // Both sizes share these expectations; the multi-line style is the one point where the
    // expected value depends on the size.
    for (TextCtrlSize size : {TextCtrlSize::SingleLine, TextCtrlSize::MultiLine})
        textDialog(size, "abc", [size](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Rename node");
            EXPECT_FALSE(d->HasFlag(wxRESIZE_BORDER));
            EXPECT_TRUE(d->HasFlag(wxCLOSE_BOX));
            wxButton* ok = uitest::findButton(d, "Ok");
            wxButton* cancel = uitest::findButton(d, "Cancel");
            // The default item is the button that Enter presses.
            EXPECT_EQ(d->GetDefaultItem(), ok);
            EXPECT_EQ(cancel->GetId(), wxID_CANCEL);  // Escape presses it
            // wxWidgets finds the button for Escape by the id wxID_CANCEL, so Ok must not carry
            // the same id.
            EXPECT_NE(ok->GetId(), wxID_CANCEL);
            EXPECT_EQ(textOf(d)->IsMultiLine(), size == TextCtrlSize::MultiLine);
            EXPECT_EQ(ok->GetParent(), d);
            // Positions are relative to the parent window. Ok stands to the left of Cancel and
            // below the text field.
            EXPECT_LT(ok->GetPosition().x, cancel->GetPosition().x);
            EXPECT_GT(ok->GetPosition().y, textOf(d)->GetPosition().y);
            return wxID_CANCEL;
        });
}

TEST(TextDialog, CaretAtTheEndWhenAsked) {
    textDialog(TextCtrlSize::SingleLine, "abc", [](wxDialog* d) {
        // The hook answers at the start of ShowModal, before that call makes the window visible.
        // IsShown therefore tells whether the dialog was shown separately beforehand.
        EXPECT_FALSE(d->IsShown());  // left as the toolkit places it
        return wxID_CANCEL;
    });
    textDialog(
        TextCtrlSize::SingleLine, "abc",
        [](wxDialog* d) {
            EXPECT_TRUE(d->IsShown());  // shown once before the modal run
            // The insertion point counts characters from 0, so 3 is the position after the "c" of
            // "abc".
            EXPECT_EQ(textOf(d)->GetInsertionPoint(), 3);
            return wxID_CANCEL;
        },
        false);
}

TEST(MultiSelection, ResultsFollowTheRows) {
    // "b" stands at rows 1 and 3, so the cases can tell a result built from rows from one built
    // from distinct texts.
    const Strings items = {"a", "b", "c", "b"};
    struct Case {
        const char* what;
        Strings items, initial;
        DialogAnswer answer;
        // nullopt stands for a cancelled dialog; an empty list stands for Ok with nothing
        // selected.
        std::optional<Strings> expected;
    };
    // The expected lists are in row order. For example, the initial texts "c" and "a" select rows
    // 2 and 0, and reading the rows from the top gives "a", "c".
    const Case cases[] = {
        {"initial selection kept",
         items,
         {"c", "a"},
         [](wxDialog* d) { return press(d, "Ok", wxID_OK); },
         Strings{"a", "c"}},
        {"clicked order does not matter",
         items,
         {},
         [](wxDialog* d) {
             // In a list box with multiple selection, SetSelection adds a row and leaves the
             // others selected. After these two calls rows 2 and 0 are both selected.
             listOf(d)->SetSelection(2);
             listOf(d)->SetSelection(0);
             return press(d, "Ok", wxID_OK);
         },
         Strings{"a", "c"}},
        {"equal texts once per row",
         items,
         {},
         [](wxDialog* d) {
             // Rows 3 and 1 both hold "b", so the result has two entries. Collecting the texts in
             // a set would lose one of them.
             listOf(d)->SetSelection(3);
             listOf(d)->SetSelection(1);
             return press(d, "Ok", wxID_OK);
         },
         Strings{"b", "b"}},
        {"select all",
         items,
         {},
         [](wxDialog* d) {
             // Select all does not end the dialog, so its code is dropped and the one from Ok is
             // returned.
             press(d, "Select all", 0);
             return press(d, "Ok", wxID_OK);
         },
         items},
        {"select none",
         items,
         {"a", "b"},
         [](wxDialog* d) {
             // The initial rows 0 and 1 are cleared before Ok, which must give an empty list and
             // not nullopt.
             press(d, "Select none", 0);
             return press(d, "Ok", wxID_OK);
         },
         Strings{}},
        {"no items",
         {},
         {},
         [](wxDialog* d) {
             // With no rows, Select all has nothing to select, and Ok must still succeed with an
             // empty list.
             press(d, "Select all", 0);
             return press(d, "Ok", wxID_OK);
         },
         Strings{}},
        {"cancel",
         items,
         {"a"},
         [](wxDialog* d) { return press(d, "Cancel", wxID_CANCEL); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, since the expectation below is shared
        // by the whole table.
        SCOPED_TRACE(c.what);
        std::optional<Strings> result;
        wxTEST_DIALOG(
            result = CommonIO::multiSelectionDialog(nullptr, "Choose", c.items, c.initial),
            uitest::ExpectDialog<wxDialog>(c.answer));
        EXPECT_EQ(result, c.expected);
    }
}

TEST(MultiSelection, ItsControls) {
    wxTEST_DIALOG(CommonIO::multiSelectionDialog(nullptr, "Choose", {"a", "b", "c", "b"}, {"b"}),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Choose");
                      EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
                      EXPECT_EQ(d->GetClientSize(), wxSize(300, 400));
                      EXPECT_TRUE(listOf(d)->HasFlag(wxLB_MULTIPLE));
                      // The initial text "b" matches rows 1 and 3, but one initial entry selects
                      // one row.
                      EXPECT_EQ(selectedRows(listOf(d)), std::vector<int>{1});  // the first b
                      // Starts at -1 so that a button at x = 0 passes the first comparison. After
                      // that, a button must lie to the right of the one before it, which fixes the
                      // order of the row.
                      int x = -1;
                      for (const char* label : {"Select all", "Select none", "Ok", "Cancel"}) {
                          wxButton* b = uitest::findButton(d, label);
                          EXPECT_GT(b->GetPosition().x, x) << label;
                          x = b->GetPosition().x;
                      }
                      EXPECT_EQ(d->GetDefaultItem(), uitest::findButton(d, "Ok"));
                      EXPECT_EQ(uitest::findButton(d, "Cancel")->GetId(), wxID_CANCEL);
                      return wxID_CANCEL;
                  }));
}

TEST(MultiSelection, AnUnknownInitialTextFailsBeforeAnyDialog) {
    // Declared before the call, so it is in force while the call runs and the failure has to come
    // ahead of any dialog.
    uitest::NoDialogExpected noDialog;
    EXPECT_EQ(failureOf([] {
                  CommonIO::multiSelectionDialog(nullptr, "t", {"a", "b"}, {"x"});
              }),
              "CommonIO.multiSelectionDialog: initial selection \"x\" can not be found in "
              "[\"a\",\"b\"]");
}

TEST(SingleSelection, ResultIsTheSelectedRow) {
    const Strings items = {"a", "b", "c", "b"};
    struct Case {
        const char* what;
        std::optional<std::string> initial;
        DialogAnswer answer;
        std::optional<std::string> expected;
    };
    // The text alone cannot show which "b" was selected, as rows 1 and 3 read the same. That case
    // therefore checks the row number inside its answer.
    const Case cases[] = {
        {"first row by default", std::nullopt, [](wxDialog* d) { return press(d, "Ok", wxID_OK); },
         "a"},
        {"initial selection", "c", [](wxDialog* d) { return press(d, "Ok", wxID_OK); }, "c"},
        {"the first of equal texts", "b",
         [](wxDialog* d) {
             EXPECT_EQ(listOf(d)->GetSelection(), 1);
             return press(d, "Ok", wxID_OK);
         },
         "b"},
        {"chosen by the user", std::nullopt,
         [](wxDialog* d) {
             // Row 0 is preselected when no initial text is given, so "b" can come only from this
             // change.
             listOf(d)->SetSelection(3);
             return press(d, "Ok", wxID_OK);
         },
         "b"},
        {"cancel", "c", [](wxDialog* d) { return press(d, "Cancel", wxID_CANCEL); }, std::nullopt},
        {"closed", "c", [](wxDialog*) { return wxID_CANCEL; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> result;
        wxTEST_DIALOG(result = CommonIO::singleSelectionDialog(nullptr, "One", items, c.initial),
                      uitest::ExpectDialog<wxDialog>(c.answer));
        EXPECT_EQ(result, c.expected);
    }
}

TEST(SingleSelection, ItsControls) {
    wxTEST_DIALOG(CommonIO::singleSelectionDialog(nullptr, "One", {"a", "b"}, std::nullopt),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
                      EXPECT_EQ(d->GetClientSize(), wxSize(300, 400));
                      EXPECT_FALSE(listOf(d)->HasFlag(wxLB_MULTIPLE));
                      // The button that selects all rows belongs to the multiple selection dialog;
                      // a lookup that finds nothing gives null.
                      EXPECT_EQ(uitest::findButton(d, "Select all"), nullptr);
                      EXPECT_EQ(d->GetDefaultItem(), uitest::findButton(d, "Ok"));
                      EXPECT_EQ(uitest::findButton(d, "Cancel")->GetId(), wxID_CANCEL);
                      return wxID_CANCEL;
                  }));
}

TEST(SingleSelection, BadArgumentsFailBeforeAnyDialog) {
    uitest::NoDialogExpected noDialog;
    // An empty list is refused even without an initial text, because Ok would have no row to
    // return.
    EXPECT_EQ(failureOf([] { CommonIO::singleSelectionDialog(nullptr, "t", {}, std::nullopt); }),
              "CommonIO.singleSelectionDialog: no strings");
    // The search is case-sensitive: "A" does not match the item "a".
    EXPECT_EQ(failureOf([] { CommonIO::singleSelectionDialog(nullptr, "t", {"a"}, "A"); }),
              "CommonIO.singleSelectionDialog: initial selection \"A\" can not be found in "
              "[\"a\"]");
}

// Ok with no row selected fails inside the safety net: reported, and the dialog stays open.
TEST(SingleSelection, AFailingOkIsReportedAndTheDialogStays) {
    // Starts with a value so that the nullopt expected at the end proves that the call returned
    // and assigned its result.
    std::optional<std::string> result = "unset";
    // Capturing must start before the dialog runs, as the safety net prints its report during the
    // press of Ok.
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(result = CommonIO::singleSelectionDialog(nullptr, "One", {"a", "b"}, "b"),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      // Clears the selection, a state that the preselected row "b" otherwise
                      // prevents.
                      listOf(d)->SetSelection(wxNOT_FOUND);
                      // The error box opens during this click, while the outer dialog is still
                      // being answered. Its expectation therefore comes second in the list below.
                      // The returned code is dropped because the dialog goes on.
                      press(d, "Ok", wxID_OK);
                      EXPECT_EQ(d->GetReturnCode(), 0);  // not ended
                      // A row is selected again before Cancel, so the nullopt at the end comes
                      // from cancelling and not from a missing selection.
                      listOf(d)->SetSelection(0);
                      return press(d, "Cancel", wxID_CANCEL);
                  }),
                  uitest::ExpectMessage(wxID_OK, "Exception"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SafetyNet exception: Common.safeIndex: CommonIO.singleSelectionDialog\n");
    EXPECT_EQ(result, std::nullopt);
}

// A real modal run, driven from inside its own event loop.
TEST(TextDialog, RealModalRun) {
    // Queues an action and returns at once. The dialog call that follows blocks in its own event
    // loop, and that loop runs the queued action. drive must therefore come before the dialog
    // call.
    auto drive = [](std::function<void(wxDialog*)> act) {
        wxTheApp->CallAfter([act] {
            // The action receives no dialog pointer, so the running dialog is looked up among the
            // top-level windows by its modal state.
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) return act(d);
            ADD_FAILURE() << "no modal dialog";
        });
    };
    drive([](wxDialog* d) {
        textOf(d)->SetValue("typed");
        uitest::click(uitest::findButton(d, "Ok"));
    });
    EXPECT_EQ(CommonIO::myTextDialog(nullptr, TextCtrlSize::SingleLine, "t", "x", false), "typed");
    drive([](wxDialog* d) {
        textOf(d)->SetValue("typed");
        // Close takes the path of the close box, which wxDialog by default treats like Cancel. The
        // typed text is dropped.
        d->Close();
    });
    EXPECT_EQ(CommonIO::myTextDialog(nullptr, TextCtrlSize::SingleLine, "t", "x", true),
              std::nullopt);
}
