// The term dialog and the iterator names dialog of the term-to-net action, answered through
// the testing hook: their controls, the insert buttons, the parse report, the name checks with
// their reports, in-place editing of the names, Cancel and the close box.
#include <wx/listctrl.h>

#include "Editor.h"
#include "Functional/NamesDialog.h"
#include "Functional/TermDialog.h"

namespace {

using namespace Functional::Language;
using Functional::UI::NamesDialog;
using Functional::UI::TermDialog;
using Names = std::vector<std::string>;

using uitest::text;

using uitest::press;

// Labels are compared with their mnemonic marker removed, so "True" matches whichever letter is
// underlined. A label without a button records a test failure and gives null.
wxButton* constructor(TermDialog* d, const std::string& label) {
    for (wxButton* b : d->constructors)
        if (text(wxControl::RemoveMnemonics(b->GetLabel())) == label) return b;
    ADD_FAILURE() << "no button " << label;
    return nullptr;
}

// The answer function runs while the modal dialog is up, and the number it returns stands for the
// code the dialog was ended with. The result is declared outside the macro because the call inside
// it is a statement whose value would otherwise be lost.
std::optional<Functional::UI::TermAnswer> runTermDialog(uitest::Editor& editor,
                                                        std::function<int(TermDialog*)> answer) {
    std::optional<Functional::UI::TermAnswer> result;
    wxTEST_DIALOG(result = Functional::UI::termDialog(editor.frame),
                  uitest::ExpectDialog<TermDialog>(answer));
    return result;
}

// The eVar() in the last argument prints as nothing, which is why the Term column below reads
// iterbool(V,F,), iternat([x]S,Z,) and iterlist([x,y]C,N,).
const FuncLang kBool = IterBool(Var("V"), Var("F"), eVar());
const FuncLang kNat = IterNat("x", Var("S"), Var("Z"), eVar());
const FuncLang kList = IterList("x", "y", Var("C"), Var("N"), eVar());

// Gives row a new name through the list's own in-place editor.
void rename(wxListCtrl* list, long row, const std::string& name) {
    // EditLabel() opens the editor and hands back its text control. The ASSERT on the next line
    // leaves just this helper, so after a failure the calling test goes on with the old name in
    // the row.
    wxTextCtrl* edit = list->EditLabel(row);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8(name));
    // The argument means "cancel": false accepts the typed text, true would throw it away.
    list->EndEditLabel(false);
    uitest::pump();
}

// Cells are gathered from row 0 upwards, so comparing the vector with a list of names also checks
// the number of rows and their order.
Names column(wxListCtrl* list, int c) {
    Names cells;
    for (long i = 0; i < list->GetItemCount(); ++i) cells.push_back(text(list->GetItemText(i, c)));
    return cells;
}

}  // namespace

TEST(TermDialog, ItsControlsAsItOpens) {
    uitest::Editor editor;
    runTermDialog(editor, [&](TermDialog* d) {
        EXPECT_EQ(text(d->GetTitle()), "Functional term to IN system");
        EXPECT_EQ(d->GetParent(), editor.frame);
        // This dialog has a fixed size, whereas the names dialog further down is expected to have
        // the resize border.
        EXPECT_FALSE(d->GetWindowStyleFlag() & wxRESIZE_BORDER);
        EXPECT_TRUE(d->termInput->IsMultiLine());
        EXPECT_EQ(text(d->termInput->GetValue()), "");
        Names labels;
        for (wxButton* b : d->constructors)
            labels.push_back(text(wxControl::RemoveMnemonics(b->GetLabel())));
        // Comparing the whole vector makes a missing, extra or moved button fail. The insert test
        // below clicks the buttons in this same order and relies on it for its long expected
        // string.
        EXPECT_EQ(labels, (Names{"Abstraction", "Application", "True", "False", "If then else", "0",
                                 "successor", "Nat iterator", "[]", ":", "List iterator"}));
        EXPECT_EQ(text(d->strategy->GetLabel()), "Which evaluation strategy?");
        EXPECT_EQ(d->strategy->GetCount(), 2u);
        EXPECT_EQ(text(d->strategy->GetString(0)), "Name");
        EXPECT_EQ(text(d->strategy->GetString(1)), "Value");
        // Index 0 is "Name", the strategy that OkGivesTheTermAndNameByDefault gets back without
        // touching the box.
        EXPECT_EQ(d->strategy->GetSelection(), 0);
        EXPECT_FALSE(d->report->IsShown());
        for (const char* label : {"Help", "Ok", "Cancel"})
            EXPECT_NE(uitest::findButton(d, label), nullptr) << label;
        return press(d->cancel, wxID_CANCEL);
    });
}

TEST(TermDialog, InsertButtonsWriteTheirExamplesAtTheCaret) {
    uitest::Editor editor;
    runTermDialog(editor, [](TermDialog* d) {
        uitest::click(constructor(d, "True"));
        uitest::click(constructor(d, "True"));
        EXPECT_EQ(text(d->termInput->GetValue()), "tttt");
        d->termInput->SetValue("suc()");
        // Position 4 lies between the parentheses of "suc()", so the inserted example must split
        // the text into "suc(" before it and ")" after it.
        d->termInput->SetInsertionPoint(4);
        uitest::click(constructor(d, "List iterator"));
        EXPECT_EQ(text(d->termInput->GetValue()), "suc(iterlist([x,y]C,N,t))");
        d->termInput->SetValue("");
        // With the field emptied, the eleven examples must come out joined in button order. This
        // shows that the caret ends up behind what was just inserted: were it left in front, the
        // examples would appear in reverse. The buttons "[]" and ":" contribute nil and cons(H,T).
        for (wxButton* b : d->constructors) uitest::click(b);
        EXPECT_EQ(text(d->termInput->GetValue()),
                  "[x]tt uttffiterbool(V,F,b)0suc(t)iternat([x]S,Z,t)nilcons(H,T)"
                  "iterlist([x,y]C,N,t)");
        return press(d->cancel, wxID_CANCEL);
    });
}

TEST(TermDialog, AParseErrorIsReportedAndTheDialogStaysOpen) {
    uitest::Editor editor;
    std::optional<Functional::UI::TermAnswer> result;
    // Expectations are met in the order the dialogs appear. The two message boxes open from the Ok
    // clicks inside the first lambda, while the term dialog is still up, so they are listed after
    // it.
    wxTEST_DIALOG(result = Functional::UI::termDialog(editor.frame),
                  uitest::ExpectDialog<TermDialog>([](TermDialog* d) {
                      // The non-default strategy is set before the first failure so that the later
                      // checks can tell whether a refused Ok resets it; the same choice must come
                      // out in the final answer.
                      d->strategy->SetSelection(1);
                      // The input is still empty here, and an empty term is refused like a
                      // malformed one, with "Null result" as its report.
                      uitest::click(d->ok);
                      EXPECT_FALSE(d->result());
                      EXPECT_TRUE(d->report->IsShown());
                      EXPECT_EQ(text(d->report->GetValue()), "Parse error:\nNull result");
                      d->termInput->SetValue("x y z");
                      uitest::click(d->ok);
                      // The report is replaced, not extended: nothing of "Null result" remains.
                      // Its pairs show how far a reading got and what was left over: x with " y z"
                      // remaining, or x y with " z" remaining.
                      EXPECT_EQ(text(d->report->GetValue()),
                                "Parse error:\nAmbiguous parsing.\n[(x,\" y z\"),(x y,\" z\")]");
                      EXPECT_EQ(text(d->termInput->GetValue()), "x y z");
                      EXPECT_EQ(d->strategy->GetSelection(), 1);
                      // A good second try hides and clears the old report.
                      d->termInput->SetValue("[x](x x)");
                      uitest::click(d->ok);
                      EXPECT_FALSE(d->report->IsShown());
                      EXPECT_EQ(text(d->report->GetValue()), "");
                      return wxID_OK;
                  }),
                  uitest::ExpectMessage(wxID_OK, "Parsing Error", "Parsing error.\nSee report."),
                  uitest::ExpectMessage(wxID_OK, "Parsing Error", "Parsing error.\nSee report."));
    // An ASSERT is needed here, as the lines below dereference the optional and must not run when
    // it is empty.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->first, Abst("x", Appl(Var("x"), Var("x"))));
    EXPECT_EQ(result->second, CallBy::Value);
}

TEST(TermDialog, OkGivesTheTermAndNameByDefault) {
    uitest::Editor editor;
    auto result = runTermDialog(editor, [](TermDialog* d) {
        // The escape \t is a tab, so the third argument is a tab followed by tt, and a newline
        // ends the input. Neither may disturb the parse, which must give the same term as
        // iterbool(tt,ff,tt).
        d->termInput->SetValue("iterbool(tt,ff,\ttt)\n");
        return press(d->ok, wxID_OK);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->first, IterBool(TT(), FF(), TT()));
    EXPECT_EQ(result->second, CallBy::Name);
}

TEST(TermDialog, CancelAndTheCloseBoxGiveNothing) {
    uitest::Editor editor;
    EXPECT_FALSE(runTermDialog(editor, [](TermDialog* d) {
        // The text is a valid term, so an empty result can come from the dismissal alone and not
        // from a parse failure.
        d->termInput->SetValue("tt");
        return press(d->cancel, wxID_CANCEL);
    }));
    EXPECT_FALSE(runTermDialog(editor, [](TermDialog* d) {
        d->termInput->SetValue("tt");
        // Returning the cancel code without pressing a button plays the part of the close box.
        return wxID_CANCEL;
    }));
}

TEST(TermDialog, HelpExplainsTheButtons) {
    uitest::Editor editor;
    // The help box opens from within the first lambda, so its expectation comes second. Once it is
    // answered, control returns to the term dialog, which still has to be cancelled.
    wxTEST_DIALOG(Functional::UI::termDialog(editor.frame),
                  uitest::ExpectDialog<TermDialog>([](TermDialog* d) {
                      uitest::click(d->help);
                      return press(d->cancel, wxID_CANCEL);
                  }),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(text(box->GetCaption()), "Help");
                      EXPECT_EQ(text(box->GetMessage()),
                                "Use the buttons on the right side to create a term or write it "
                                "if already familiar with the syntax.");
                      return wxID_OK;
                  }));
}

TEST(NamesDialog, NoSkeletonsGiveNoNamesWithoutADialog) {
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    // The expected value is a present but empty map. That differs from the nullopt given by
    // Cancel, so a caller can carry on when there is nothing to name.
    EXPECT_EQ(Functional::UI::iteratorNamesDialog(editor.frame, {}), IterNames{});
}

TEST(NamesDialog, OneRowPerSkeletonWithItsDefaultName) {
    uitest::Editor editor;
    std::optional<IterNames> result;
    wxTEST_DIALOG(result = Functional::UI::iteratorNamesDialog(editor.frame, {kBool, kNat, kList}),
                  uitest::ExpectDialog<NamesDialog>([&](NamesDialog* d) {
                      EXPECT_EQ(text(d->GetTitle()), "Meaningful names");
                      EXPECT_EQ(d->GetParent(), editor.frame);
                      EXPECT_TRUE(d->GetWindowStyleFlag() & wxRESIZE_BORDER);
                      const long style = d->list->GetWindowStyleFlag();
                      EXPECT_TRUE(style & wxLC_REPORT);
                      EXPECT_TRUE(style & wxLC_EDIT_LABELS);
                      EXPECT_TRUE(style & wxLC_VRULES);
                      wxListItem heading;
                      // The mask tells GetColumn() which fields to fill in; the text and the
                      // alignment are both read below.
                      heading.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
                      EXPECT_EQ(d->list->GetColumnCount(), 2);
                      d->list->GetColumn(0, heading);
                      EXPECT_EQ(text(heading.GetText()), "Symbol name");
                      EXPECT_EQ(heading.GetAlign(), wxLIST_FORMAT_RIGHT);
                      d->list->GetColumn(1, heading);
                      EXPECT_EQ(text(heading.GetText()), "Term");
                      EXPECT_EQ(d->list->GetColumnWidth(1), 200);
                      // Default names count from 1 while rows count from 0, so row 0 holds Iter_1.
                      EXPECT_EQ(column(d->list, 0), (Names{"Iter_1", "Iter_2", "Iter_3"}));
                      EXPECT_EQ(column(d->list, 1), (Names{"iterbool(V,F,)", "iternat([x]S,Z,)",
                                                           "iterlist([x,y]C,N,)"}));
                      EXPECT_FALSE(d->report->IsShown());
                      return press(d->ok, wxID_OK);
                  }));
    EXPECT_EQ(result, (IterNames{{kBool, "Iter_1"}, {kNat, "Iter_2"}, {kList, "Iter_3"}}));
}

TEST(NamesDialog, EditedNamesAreCheckedAndReported) {
    uitest::Editor editor;
    std::optional<IterNames> result;
    wxTEST_DIALOG(
        result = Functional::UI::iteratorNamesDialog(editor.frame, {kBool, kNat, kList}),
        uitest::ExpectDialog<NamesDialog>([](NamesDialog* d) {
            // Two errors are planted at once: a blank in row 0 and a name shared by rows 1 and 2.
            // The first report mentions just the blank, so the character check comes before the
            // duplicate check and stops there.
            rename(d->list, 0, "two words");
            rename(d->list, 2, "Iter_2");
            EXPECT_EQ(column(d->list, 0), (Names{"two words", "Iter_2", "Iter_2"}));
            uitest::click(d->ok);
            EXPECT_FALSE(d->result());
            EXPECT_TRUE(d->report->IsShown());
            EXPECT_EQ(text(d->report->GetValue()),
                      "The symbol's name(s) for the following term(s) contain invalid (control "
                      "or blank) characters:\n\titerbool(V,F,)");
            // Mending row 0 lets the second check run. Its report takes the place of the first and
            // lists the shared name once, followed by both terms that bear it.
            rename(d->list, 0, "Bool");
            uitest::click(d->ok);
            EXPECT_EQ(text(d->report->GetValue()),
                      "The following terms have the same name(s):\n Iter_2\n\titernat([x]S,Z,)\n"
                      "\titerlist([x,y]C,N,)\n");
            // Names are compared with regard to case, so iter_2 beside Iter_2 is accepted.
            rename(d->list, 2, "iter_2");
            return press(d->ok, wxID_OK);
        }));
    EXPECT_EQ(result, (IterNames{{kBool, "Bool"}, {kNat, "Iter_2"}, {kList, "iter_2"}}));
}

TEST(NamesDialog, CancelOrTheCloseBoxAfterARefusalGiveNothing) {
    uitest::Editor editor;
    for (bool closeBox : {false, true}) {
        // The result starts as a present, empty map, so finding nullopt at the end proves that the
        // call assigned it.
        std::optional<IterNames> result = IterNames{};
        wxTEST_DIALOG(result = Functional::UI::iteratorNamesDialog(editor.frame, {kBool, kNat}),
                      uitest::ExpectDialog<NamesDialog>([closeBox](NamesDialog* d) {
                          // Row 0 still has its default name Iter_1, so this makes a duplicate and
                          // the Ok that follows is refused.
                          rename(d->list, 1, "Iter_1");
                          uitest::click(d->ok);
                          EXPECT_TRUE(d->report->IsShown());
                          return closeBox ? wxID_CANCEL : press(d->cancel, wxID_CANCEL);
                      }));
        EXPECT_EQ(result, std::nullopt);
    }
}
