// The graph operations: the two that the program registers, the pure-operation call as one undo
// step, and the first of two operations of one name.
#include <wx/radiobox.h>

#include <filesystem>

#include "Editor.h"
#include "Menus.h"
#include "Operations.h"
#include "TextualExample.h"

namespace {

// Gives a document whose rule set is just textual::ruleR(). It has the shape of a pure operation,
// so the same function is registered under "add R" and later used to work out the expected
// document.
Document::Document withRules(const Document::Document& doc) {
    return Document::setRules(INRules::INRules({textual::ruleR()}), doc);
}

}  // namespace

TEST(GraphOperations, TheProgramRegistersTwoIOOperations) {
    Operations::GraphOps ops = Operations::registeredOps({});
    EXPECT_TRUE(ops.pureOps.empty());
    // The size check must stop the test on failure, because the next two lines index the vector.
    ASSERT_EQ(ops.ioOps.size(), 2u);
    EXPECT_EQ(ops.ioOps[0].first, "Generate textual description");
    EXPECT_EQ(ops.ioOps[1].first, "Compile through external compiler");
}

TEST(GraphOperations, APureOperationIsOneUndoStepLabelledWithItsName) {
    uitest::Editor editor;
    const Document::Document before = editor.document();
    // Both entries share one name but lead to different documents. The first installs ruleR and
    // the second installs an empty rule set, so comparing with withRules(before) shows which entry
    // was run.
    Operations::GraphOps ops{
        {{"add R", withRules},
         {"add R",
          [](const Document::Document& d) { return Document::setRules(INRules::INRules(), d); }}},
        {}};
    Operations::callPureGraphOp("add R", ops, editor.state);
    EXPECT_EQ(editor.document(), withRules(before));
    const auto& record = PersistentDocument::getRecord(editor.store());
    EXPECT_TRUE(record.dirty);
    // An assertion rather than an expectation, because front() on an empty history would be
    // undefined.
    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history.front().message, "add R");
    EXPECT_TRUE(record.future.empty());
    // One undo must bring back the whole earlier document, so the operation may not be spread over
    // several steps.
    PersistentDocument::undo(editor.store());
    EXPECT_EQ(editor.document(), before);
    // An unknown name changes nothing but is still one step.
    Operations::callPureGraphOp("missing", ops, editor.state);
    EXPECT_EQ(editor.document(), before);
    // The document equals its earlier state here, so only the message on the front history entry
    // shows that a step was recorded.
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.front().message, "missing");
}

TEST(GraphOperations, TheFirstIOOperationOfANameRunsWithTheCurrentDocument) {
    uitest::Editor editor;
    // Both lambdas append to this local by reference, so its content gives which of them ran and
    // in what order.
    std::vector<std::string> ran;
    Operations::GraphOps ops{
        {},
        {{"op",
          [&](const Document::Document& doc, const State::State& state) {
              EXPECT_EQ(doc, editor.document());
              EXPECT_EQ(state, editor.state);
              ran.push_back("first");
          }},
         {"op", [&](const Document::Document&, const State::State&) { ran.push_back("second"); }}}};
    Operations::callIOGraphOp("op", ops, editor.state);
    // No entry has this name, so the call must return quietly and leave the list at the single
    // "first".
    Operations::callIOGraphOp("none", ops, editor.state);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    // Unlike the pure call, running an IO operation adds no undo step by itself.
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).history.empty());
}

namespace {

using InfoKind::programInfos;

}  // namespace

// Both operations from the Operations menu of the program's own window.
TEST(GraphOperations, TheMenuRunsTheRegisteredOperations) {
    uitest::Editor editor(Operations::registeredOps(programInfos()));
    PersistentDocument::resetDocument(std::nullopt, textual::example(), editor.store());
    // Capturing has to start before the menu choice, because the description is printed to
    // standard output while the dialog is being handled.
    testing::internal::CaptureStdout();
    wxTEST_DIALOG(uitest::choose(editor.frame, "&Operations", "Generate textual description"),
                  uitest::ExpectDialog<wxDialog>([](wxDialog* d) {
                      EXPECT_EQ(d->GetTitle().utf8_string(), "Generate Textual Description");
                      auto* to = uitest::findWindow<wxRadioBox>(
                          d, [](wxRadioBox* b) { return b->GetLabel() == "To :"; });
                      auto* tool = uitest::findWindow<wxRadioBox>(
                          d, [](wxRadioBox* b) { return b->GetLabel() == "Output Tool :"; });
                      // Index 1 is the second choice of each box. SetSelection sends no event, so
                      // the dialog has to take the values from the boxes when Ok is clicked.
                      to->SetSelection(1);
                      tool->SetSelection(1);
                      uitest::click(uitest::findButton(d, "Ok"));
                      // The click comes first, so the code returned here is the one the dialog's
                      // own Ok handling has set.
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), textual::kZanSimplified);

    // A rule without the shape of one: the menu's safety net reports it, nothing is written.
    INRule::INRule bad = INRule::setRHS(textual::net({"interface"}, {}), textual::ruleR());
    // The net is empty and the document has no file name, so the bad rule is the only thing to
    // report.
    PersistentDocument::resetDocument(std::nullopt, textual::document(textual::Graph(), {bad}),
                                      editor.store());
    wxTEST_DIALOG(uitest::choose(editor.frame, "&Operations", "Compile through external compiler"),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(d->GetCaption().utf8_string(), "Exception");
                      // Only a part of the message is looked for, so text around this sentence may
                      // change without breaking the test.
                      EXPECT_NE(d->GetMessage().utf8_string().find(
                                    "One interface agent in rhs of rule R is disconnected."),
                                std::string::npos);
                      return wxID_OK;
                  }));
    // The path is relative, so it is looked up in the working directory; a file of that name left
    // there by something else would fail the test.
    EXPECT_FALSE(std::filesystem::exists("-ZAN.net"));
}
