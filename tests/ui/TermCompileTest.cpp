// The term-to-net action from the Operations menu, answered through the testing hook: a whole
// compilation into each template, the closed-term check, the names dialog only for iterators,
// the save question before it all, and the failures that leave the earlier document current.
#include <wx/listctrl.h>

#include <filesystem>

#include "Functional/CompileChoices.h"
#include "Functional/Compiler.h"
#include "Functional/NamesDialog.h"
#include "Functional/Parser.h"
#include "Functional/TermDialog.h"
#include "Menus.h"
#include "PDDefaults.h"

namespace {

using namespace Functional::Language;
using Functional::UI::NamesDialog;
using Functional::UI::TermDialog;
using Names = std::vector<std::string>;
using uitest::text;

using uitest::press;

// The menu choice runs the whole action with its dialogs, so the tests wrap this call in
// wxTEST_DIALOG and list the expected dialogs in the order they appear.
void runCompiler(uitest::Editor& editor) {
    uitest::choose(editor.frame, "&Operations", "Functional term to IN system");
}

uitest::ExpectDialog<TermDialog> typing(const std::string& term, CallBy strategy = CallBy::Name) {
    // Captures by copy, because the answer runs after this function has returned and its
    // parameters are gone.
    return uitest::ExpectDialog<TermDialog>([=](TermDialog* d) {
        d->termInput->SetValue(wxString::FromUTF8(term));
        d->strategy->SetSelection(strategy == CallBy::Name ? 0 : 1);
        return press(d->ok, wxID_OK);
    });
}

// Ok in the names dialog, after the rows were given the names.
uitest::ExpectDialog<NamesDialog> naming(Names names = {}) {
    return uitest::ExpectDialog<NamesDialog>([=](NamesDialog* d) {
        // Row i gets names[i]. Rows beyond the given names keep what the dialog proposed, so
        // naming() with no argument accepts the proposals as they are.
        for (std::size_t i = 0; i < names.size(); ++i)
            d->list->SetItemText(static_cast<long>(i), wxString::FromUTF8(names[i]));
        return press(d->ok, wxID_OK);
    });
}

std::string logText(uitest::Editor& editor) {
    // Handles waiting events first, so that log lines still in the queue are included. Without a
    // log pane the result is empty, which satisfies checks that a text is absent.
    uitest::pump();
    return editor.logPane() ? editor.log() : "";
}

// The file name is relative, so the result depends on the current directory. A template that
// cannot be read is recorded as a failure and replaced by an empty document, which lets the caller
// go on to its own comparisons.
Document::Document templateOf(CallBy strategy) {
    DocumentFile::Read read = DocumentFile::fromString(
        CommonIO::strictReadFile(Functional::UI::templateFileName(strategy)));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.document.value_or(Document::empty());
}

FuncLang parsed(const std::string& source) {
    // The source must be a valid term: if the parser returns its other alternative, std::get
    // throws and the test ends with that exception.
    return std::get<FuncLang>(Functional::Parser::parse(source));
}

const PersistentDocument::PD& record(uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store());
}

bool paletteShows(uitest::Editor& editor, const std::string& symbol) {
    return uitest::findButton(State::getPalettePanel(editor.state), symbol) != nullptr;
}

// Makes the document modified by one undoable edit.
void modify(uitest::Editor& editor) {
    // The function returns the document as it is. The content stays equal, but the store records a
    // step and marks the document as modified, which is what brings up the save question.
    PersistentDocument::updateDocument(
        "edit", [](const Document::Document& d) { return d; }, editor.store());
}

}  // namespace

TEST(TermCompile, ACompiledTermBecomesTheCurrentUnmodifiedDocument) {
    for (CallBy strategy : {CallBy::Name, CallBy::Value}) {
        SCOPED_TRACE(show(strategy));
        uitest::Editor editor;
        modify(editor);
        // Clears the mark but keeps the history step. No save question interrupts the run, and the
        // empty history expected later shows that the compilation dropped the old step.
        PersistentDocument::setDirty(editor.store(), false);
        const std::string term = "iterbool(ff,tt,tt)";
        wxTEST_DIALOG(runCompiler(editor), typing(term, strategy), naming({"Not"}));
        const FuncLang expectedTerm = parsed(term);
        // The expected document comes from calling the compiler directly on the same template and
        // term. The term has one iterator, so front() is the symbol that was named Not in the
        // dialog.
        const Document::Document expected = Functional::Compiler::compile(
            {}, {}, {}, strategy, expectedTerm,
            {{listIteratorSymbols(expectedTerm).front(), "Not"}}, templateOf(strategy));
        EXPECT_EQ(editor.document(), expected);
        EXPECT_EQ(record(editor).fileName, Functional::UI::generatedFileName(strategy));
        EXPECT_FALSE(record(editor).dirty);
        EXPECT_TRUE(record(editor).history.empty());
        EXPECT_TRUE(record(editor).future.empty());
        EXPECT_EQ(text(editor.frame->GetTitle()),
                  "Ravelles - " + Functional::UI::generatedFileName(strategy));
        const std::string log = logText(editor);
        const auto compiling = log.find("COMPILING...");
        // The position is the start of the next search, so it has to be valid. Searching from
        // there proves that the success line comes after the start line.
        ASSERT_NE(compiling, std::string::npos);
        EXPECT_NE(log.find("END COMPILATION SUCCESSFULLY", compiling), std::string::npos);
        EXPECT_EQ(log.find("BADLY"), std::string::npos);
        EXPECT_EQ(uitest::treeLabels(editor.state),
                  INRules::rulesNames(Document::getRules(expected)));
        EXPECT_EQ(State::getActiveRule(editor.state), uitest::treeLabels(editor.state).back());
        EXPECT_TRUE(paletteShows(editor, "Not"));
        EXPECT_TRUE(paletteShows(editor, "^Not"));
        // The busy cursor must have been ended by now; one left behind would keep the application
        // looking blocked.
        EXPECT_FALSE(wxIsBusy());
    }
}

TEST(TermCompile, ATermWithoutIteratorsSkipsTheNamesDialog) {
    uitest::Editor editor;
    // No names dialog is listed, so one that appeared here would be unexpected and fail the test.
    wxTEST_DIALOG(runCompiler(editor), typing("([x]x) tt"));
    EXPECT_EQ(editor.document(),
              Functional::Compiler::compile({}, {}, {}, CallBy::Name, parsed("([x]x) tt"), {},
                                            templateOf(CallBy::Name)));
    EXPECT_EQ(record(editor).fileName, Functional::UI::generatedFileName(CallBy::Name));
}

TEST(TermCompile, AnOpenTermIsRefusedWithItsFreeVariables) {
    struct Case {
        std::string term, names;
    };
    // The rows cover the wording of the list: x occurs twice in "(x y) x" but is named once, the
    // bound x of "[x](f x)" is left out, and three names are joined as "S, Z and t".
    for (const Case& c : {Case{"(x y) x", "x and y"}, Case{"[x](f x)", "f"},
                          Case{"iternat([x]S,Z,t)", "S, Z and t"}}) {
        uitest::Editor editor;
        const Document::Document before = editor.document();
        wxTEST_DIALOG(runCompiler(editor), typing(c.term),
                      uitest::ExpectMessage(wxID_OK, "Free variables",
                                            "Only closed terms are allowed and this one have the "
                                            "following free vars:\n" +
                                                c.names));
        EXPECT_EQ(editor.document(), before);
        EXPECT_EQ(record(editor).fileName, std::nullopt);
        // The refusal comes before the compilation starts, so not even its first log line is
        // written.
        EXPECT_EQ(logText(editor).find("COMPILING"), std::string::npos);
    }
}

TEST(TermCompile, CancelInEitherDialogChangesNothing) {
    uitest::Editor editor;
    const Document::Document before = editor.document();
    wxTEST_DIALOG(runCompiler(editor), uitest::ExpectDialog<TermDialog>([](TermDialog* d) {
                      d->termInput->SetValue("tt");
                      return press(d->cancel, wxID_CANCEL);
                  }));
    // The second run gets past the term dialog and stops at the names. The document must still be
    // the earlier one, so the template may not replace it before the names are accepted.
    wxTEST_DIALOG(runCompiler(editor), typing("iterbool(tt,ff,tt)"),
                  uitest::ExpectDialog<NamesDialog>(
                      [](NamesDialog* d) { return press(d->cancel, wxID_CANCEL); }));
    EXPECT_EQ(editor.document(), before);
    EXPECT_EQ(record(editor).fileName, std::nullopt);
}

TEST(TermCompile, CancelAtTheSaveQuestionShowsNoTermDialog) {
    uitest::Editor editor;
    modify(editor);
    const Document::Document before = editor.document();
    // The question is recognised by its "Don't Save" button. Cancel has to end the action here, as
    // a term dialog after it would be unexpected.
    wxTEST_DIALOG(runCompiler(editor), uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_NE(uitest::findButton(d, "Don't Save"), nullptr);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(editor.document(), before);
    EXPECT_TRUE(record(editor).dirty);
}

TEST(TermCompile, DontSaveIsAskedAgainBeforeTheTemplateIsRead) {
    uitest::Editor editor;
    modify(editor);
    // Builds the expectation for one save question with the given answer; a new one is needed for
    // each time the question appears.
    auto question = [](int answer) {
        return uitest::ExpectDialog<wxDialog>([answer](wxDialog* d) {
            EXPECT_NE(uitest::findButton(d, "Don't Save"), nullptr);
            return answer;
        });
    };
    // The order is the point of the test: the question, the term, then the question again, because
    // the modified document is about to be replaced by the template.
    wxTEST_DIALOG(runCompiler(editor), question(PDDefaults::kDontSaveAnswer), typing("tt"),
                  question(PDDefaults::kDontSaveAnswer));
    EXPECT_EQ(record(editor).fileName, Functional::UI::generatedFileName(CallBy::Name));
    EXPECT_FALSE(record(editor).dirty);
}

TEST(TermCompile, ANameTheTemplateHoldsIsRefusedAndTheTemplateStaysCurrent) {
    uitest::Editor editor;
    // The template already has a symbol named "evaluation", so the compiler refuses this name for
    // the iterator.
    wxTEST_DIALOG(runCompiler(editor), typing("iterbool(tt,ff,tt)"), naming({"evaluation"}),
                  uitest::ExpectMessage(wxID_OK, "Compilation failed...",
                                        "user error (Give different names to iter symbols. This "
                                        "ones are already in use:\nevaluation)"));
    // The template is opened before the compilation runs, so a failure leaves it as the current
    // document, unmodified and under its own file name, and not the document from before.
    EXPECT_EQ(editor.document(), templateOf(CallBy::Name));
    EXPECT_EQ(record(editor).fileName, Functional::UI::templateFileName(CallBy::Name));
    EXPECT_FALSE(record(editor).dirty);
    const std::string log = logText(editor);
    const auto compiling = log.find("COMPILING...");
    ASSERT_NE(compiling, std::string::npos);
    EXPECT_NE(log.find("END COMPILATION BADLY", compiling), std::string::npos);
    EXPECT_EQ(log.find("SUCCESSFULLY"), std::string::npos);
    EXPECT_FALSE(wxIsBusy());
}

TEST(TermCompile, AMissingTemplateIsReportedAndThePreviousDocumentStays) {
    uitest::Editor editor;
    const Document::Document before = editor.document();
    // The current directory belongs to the whole process. It is remembered here and restored right
    // after the dialogs, since later tests find the templates relative to it.
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path elsewhere = uitest::tempPath("no-templates");
    std::filesystem::create_directories(elsewhere);
    // From an empty directory the relative template name leads nowhere, which makes opening it
    // fail without touching the real file.
    std::filesystem::current_path(elsewhere);
    // The current document lacks the token passing symbols, so its compilation fails too.
    wxTEST_DIALOG(runCompiler(editor), typing("tt"),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "Open network");
                      // Searches for the part that names the file instead of comparing the whole
                      // message, so the rest of the wording is left open.
                      EXPECT_NE(text(d->GetMessage())
                                    .find("Error while opening '" +
                                          Functional::UI::templateFileName(CallBy::Name) + "'"),
                                std::string::npos);
                      return wxID_OK;
                  }),
                  uitest::ExpectMessage(wxID_OK, "Compilation failed..."));
    std::filesystem::current_path(home);
    // The failed opening did not stop the action: the compilation still ran on the earlier
    // document and failed, and that document must come out unchanged and without a file name.
    EXPECT_EQ(editor.document(), before);
    EXPECT_EQ(record(editor).fileName, std::nullopt);
    EXPECT_NE(logText(editor).find("END COMPILATION BADLY"), std::string::npos);
    EXPECT_FALSE(wxIsBusy());
}
