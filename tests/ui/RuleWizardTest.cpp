// The rule creation wizard, opened by its button and by the rules tree's popup and answered
// through the testing hook: the palettes and the Ok rule, each copy mode, the template palette,
// the refusals, Cancel and the close box, and the rule added as one undo step.
#include <wx/evtloop.h>

#include "CommonUIRulesTree.h"
#include "CommonUIWizard.h"
#include "Editor.h"
#include "Menus.h"
#include "SpecialSymbols.h"

namespace {

using CommonUI::CopyLHS2RHS;
using CommonUI::RuleWizardDialog;
using Names = std::vector<std::string>;

// Builds a palette symbol drawn as a circle, so the test symbols differ just in name and ports.
// The order of the ports is kept as given.
Palette::Symbol symbol(const std::string& name, const std::vector<Ports::Port>& ports) {
    return {name, {Shape::circle(), ports, std::nullopt}};
}

// Two ports on A and three on B make the expected rules countable: joining the pair uses one port
// of each and leaves 1 + 2 = 3 free ports.
const Palette::Symbol kA = symbol("A", {{"p", {0.0, -0.5}}, {"x", {0.0, 0.5}}});
const Palette::Symbol kB =
    symbol("B", {{"q", {0.0, 0.5}}, {"l", {-0.3, -0.3}}, {"r", {0.3, -0.3}}});

// Replaces the whole palette through the superficial update, which leaves no entry in the undo
// history. The tests that count undo steps after setting a palette depend on that.
void setPalette(uitest::Editor& editor, std::vector<Palette::Symbol> symbols) {
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& doc) {
            return Document::setPalette(Palette::Palette(symbols), doc);
        },
        editor.store());
}

// A, B, the interface symbol in the middle, Erase and copy but no duplicator.
void setUsualPalette(uitest::Editor& editor) {
    // The interface symbol stands between A and B on purpose: a wizard palette that skips it must
    // still list its neighbours in document order.
    setPalette(editor, {kA, SpecialSymbols::interfaceSymbol(), kB, SpecialSymbols::eraseSymbol(),
                        SpecialSymbols::copySymbol()});
}

// Walks the window tree depth first and adds each label before going into that child, so the
// labels come out in child order and can be compared with an ordered list.
void collectButtons(wxWindow* root, Names& labels) {
    for (wxWindow* child : root->GetChildren()) {
        if (auto* b = dynamic_cast<wxButton*>(child)) labels.push_back(uitest::text(b->GetLabel()));
        collectButtons(child, labels);
    }
}
Names buttonsOf(wxWindow* panel) {
    Names labels;
    collectButtons(panel, labels);
    return labels;
}

// ASSERT_NE leaves just this function, not the calling test. A missing button is therefore
// recorded as a failure with its name, and the steps after the call still run.
void choose(wxWindow* palette, const std::string& name) {
    wxButton* button = uitest::findButton(palette, name);
    ASSERT_NE(button, nullptr) << name;
    uitest::click(button);
}

// Selects the radio item as the user does: the selection changes and the box tells it.
void selectMode(RuleWizardDialog* d, CopyLHS2RHS mode) {
    const int index = CommonUI::copyModeIndex(mode);
    // SetSelection changes the radio box without sending an event, so the handler would not hear
    // of the new mode. The event below is built and sent by hand for that reason.
    d->copyMode->SetSelection(index);
    wxCommandEvent event(wxEVT_RADIOBOX, d->copyMode->GetId());
    event.SetEventObject(d->copyMode);
    event.SetInt(index);
    // The event is handled before this call returns, so callers can check the palettes and the Ok
    // button straight afterwards.
    d->copyMode->ProcessWindowEvent(event);
}

// Clicks the button for the effect of its handler, then hands back the code. Under the testing
// hook the dialog runs no modal loop, and the value returned from the answer becomes the result of
// ShowModal.
int press(wxButton* button, int code) {
    uitest::click(button);
    return code;
}

void clickWizard(uitest::Editor& editor) {
    uitest::click(uitest::findButton(editor.frame, "Rule creation wizard"));
}

using Answer = std::function<int(RuleWizardDialog*)>;
// Wraps a function as the expectation for the wizard dialog. The function gets the live dialog,
// and its return value is the dialog's result.
uitest::ExpectDialog<RuleWizardDialog> answer(Answer a) {
    return uitest::ExpectDialog<RuleWizardDialog>(std::move(a));
}

// Chooses the two symbols in the mode and presses Ok.
Answer choosing(const std::string& first, const std::string& second, CopyLHS2RHS mode) {
    // The captures are copies because the answer runs later, when the dialog opens, after the
    // arguments of this call may be gone.
    return [=](RuleWizardDialog* d) {
        // The wizard opens in JustInterface, so that mode needs no switch. Other modes are set
        // before the choices, since the template mode changes which buttons the second palette
        // offers.
        if (mode != CopyLHS2RHS::JustInterface) selectMode(d, mode);
        choose(d->firstPalette, first);
        choose(d->secondPalette, second);
        EXPECT_TRUE(d->ok->IsEnabled());
        return press(d->ok, wxID_OK);
    };
}

Names ruleNames(const uitest::Editor& editor) {
    return INRules::rulesNames(editor.document().docRules);
}

// Counts the entries of the undo history. A fresh editor gives 0, and setting the palette does not
// raise it.
std::size_t undoSteps(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

// Reads the first item of the second menu by position. The full label is returned, with the tab
// and shortcut, so expected texts end in "\tCtrl+Z".
std::string undoText(const uitest::Editor& editor) {
    return uitest::text(
        editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabel());
}

// Nothing was added: the document, the undo history and the tree are as they were.
void expectNothingAdded(uitest::Editor& editor, const Document::Document& before) {
    // Holds just for an editor in which no rule was added earlier: it expects an empty history and
    // the single starting rule "Rule 1". Take the document to compare after setting the palette.
    EXPECT_EQ(editor.document(), before);
    EXPECT_EQ(undoSteps(editor), 0u);
    EXPECT_EQ(uitest::treeLabels(editor.state), Names{"Rule 1"});
}

}  // namespace

TEST(RuleWizard, OnlyTheInterfaceSymbolGivesTheWarningAndNoDialog) {
    uitest::Editor editor;
    // Marks both choices beforehand. They must survive the refusal, which shows that the wizard
    // clears them only once it is really going to open.
    State::setShape1(std::string("kept"), editor.state);
    State::setShape2(std::string("kept too"), editor.state);
    const Document::Document before = editor.document();
    // The hook fails on a dialog that was not announced, so naming the message alone also proves
    // that no wizard dialog follows it.
    wxTEST_DIALOG(clickWizard(editor),
                  uitest::ExpectMessage(wxID_OK, "No symbols",
                                        "There are no symbols other than interface one.\n"
                                        "Add symbol first."));
    expectNothingAdded(editor, before);
    EXPECT_EQ(State::getShape1(editor.state), "kept");
    EXPECT_EQ(State::getShape2(editor.state), "kept too");
}

TEST(RuleWizard, TheDialogAsItOpens) {
    uitest::Editor editor;
    setUsualPalette(editor);
    // Leftover choices from an earlier run. Inside the dialog both must read as empty, otherwise
    // Ok could count a symbol the user did not pick this time.
    State::setShape1(std::string("old"), editor.state);
    State::setShape2(std::string("old"), editor.state);
    wxTEST_DIALOG(
        clickWizard(editor), answer([&](RuleWizardDialog* d) {
            EXPECT_EQ(uitest::text(d->GetTitle()), "Rule creation wizard");
            EXPECT_EQ(d->GetParent(), editor.frame);
            EXPECT_EQ(State::getShape1(editor.state), std::nullopt);
            EXPECT_EQ(State::getShape2(editor.state), std::nullopt);
            // The dialog publishes its own Ok button in the shared state, where other code can
            // reach it to enable or disable it.
            EXPECT_EQ(State::getOkButton(editor.state), d->ok);
            EXPECT_EQ(uitest::text(d->ok->GetLabel()), "Ok");
            EXPECT_FALSE(d->ok->IsEnabled());
            EXPECT_EQ(uitest::text(d->cancel->GetLabel()), "Cancel");
            EXPECT_EQ(uitest::text(d->copyMode->GetLabel()),
                      "What to copy automatically from LHS to RHS ?");
            Names items;
            for (unsigned i = 0; i < d->copyMode->GetCount(); ++i)
                items.push_back(uitest::text(d->copyMode->GetString(i)));
            EXPECT_EQ(items,
                      (Names{"all nodes", "just interface nodes", "nothing", "Rule template"}));
            // Index 1 is "just interface nodes", the mode the helper choosing relies on when it
            // skips the switch.
            EXPECT_EQ(d->copyMode->GetSelection(), 1);
            // The palette holds five symbols but four buttons are expected: the interface symbol
            // is left out, and Erase and copy are offered in both palettes from the start.
            const Names all{"A", "B", "Erase", "copy"};
            EXPECT_EQ(buttonsOf(d->firstPalette), all);
            EXPECT_EQ(buttonsOf(d->secondPalette), all);
            EXPECT_NE(uitest::findWindow<wxStaticText>(d,
                                                       [](wxStaticText* t) {
                                                           return uitest::text(t->GetLabel()) ==
                                                                  "Choose one symbol in "
                                                                  "each palette.";
                                                       }),
                      nullptr);
            return press(d->cancel, wxID_CANCEL);
        }));
}

TEST(RuleWizard, OkNeedsBothSymbolsAndTheLastChoicesCount) {
    uitest::Editor editor;
    setUsualPalette(editor);
    wxTEST_DIALOG(clickWizard(editor), answer([](RuleWizardDialog* d) {
                      choose(d->firstPalette, "B");
                      EXPECT_FALSE(d->ok->IsEnabled());
                      // A second choice in the same palette replaces the first one and does not
                      // stand in for the missing choice in the other palette.
                      choose(d->firstPalette, "A");
                      EXPECT_FALSE(d->ok->IsEnabled());
                      choose(d->secondPalette, "A");
                      EXPECT_TRUE(d->ok->IsEnabled());
                      // Replaces A as the second symbol after Ok is already enabled. The rule must
                      // then be A_B, not A_A, so the choices are read when Ok is pressed.
                      choose(d->secondPalette, "B");
                      return press(d->ok, wxID_OK);
                  }));
    const Palette::Palette palette = Document::getPalette(editor.document());
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "A_B"}));
    // The expected rule comes from calling wizardRule directly with the same choices. This checks
    // that the choices and the mode arrive intact, not what the rule contains.
    EXPECT_EQ(editor.document().docRules.list().back(),
              CommonUI::wizardRule({}, {}, {}, palette, "A", "B", CopyLHS2RHS::JustInterface));
    wxTreeCtrl* tree = State::getTree(editor.state);
    EXPECT_EQ(uitest::treeLabels(editor.state), (Names{"Rule 1", "A_B"}));
    // The new rule is appended at the end of the tree and selected there, matching the active rule
    // checked next.
    EXPECT_EQ(tree->GetSelection(), tree->GetLastChild(tree->GetRootItem()));
    EXPECT_EQ(State::getActiveRule(editor.state), "A_B");
    EXPECT_EQ(undoSteps(editor), 1u);
    EXPECT_EQ(undoText(editor), "Undo add rule <<A_B>>\tCtrl+Z");
    EXPECT_EQ(uitest::text(editor.frame->GetTitle()), "Ravelles - untitled (modified)");
}

TEST(RuleWizard, EachCopyModeAddsItsRuleAsOneUndoStep) {
    struct Case {
        std::string first, second;
        CopyLHS2RHS mode;
        std::string name;
    };
    // Ordinary names join the first and second symbol, so B then A gives B_A. Template names start
    // with "T:" and put the second symbol in front, so B with Erase gives T:Erase_B.
    for (const Case& c : std::vector<Case>{
             {"A", "B", CopyLHS2RHS::Everything, "A_B"},
             {"A", "B", CopyLHS2RHS::JustInterface, "A_B"},
             {"B", "A", CopyLHS2RHS::DontCopy, "B_A"},
             {"A", "A", CopyLHS2RHS::DontCopy, "A_A"},
             {"B", "Erase", CopyLHS2RHS::DefaultRule, "T:Erase_B"},
             {"A", "copy", CopyLHS2RHS::DefaultRule, "T:copy_A"},
         }) {
        SCOPED_TRACE(c.name);
        // A new editor for each case keeps the starting point equal: one rule, "Rule 1", and an
        // empty history.
        uitest::Editor editor;
        setUsualPalette(editor);
        const Document::Document before = editor.document();
        wxTEST_DIALOG(clickWizard(editor), answer(choosing(c.first, c.second, c.mode)));
        const INRule::INRule expected = CommonUI::wizardRule(
            {}, {}, {}, Document::getPalette(before), c.first, c.second, c.mode);
        // Checks the name as a literal too, since the comparisons with the expected rule would
        // pass even if wizardRule itself named it wrongly.
        EXPECT_EQ(expected.ruleName, c.name);
        EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", c.name}));
        EXPECT_EQ(editor.document().docRules.list().back(), expected);
        EXPECT_EQ(uitest::treeLabels(editor.state), (Names{"Rule 1", c.name}));
        EXPECT_EQ(State::getActiveRule(editor.state), c.name);
        EXPECT_EQ(undoText(editor), "Undo add rule <<" + c.name + ">>\tCtrl+Z");
        // One undo must bring back the whole earlier document. If adding the rule took two steps,
        // something of it would remain here.
        PersistentDocument::undo(editor.store());
        EXPECT_EQ(editor.document(), before);
    }
}

TEST(RuleWizard, EverythingCopiesTheLeftHandSideWhole) {
    uitest::Editor editor;
    setUsualPalette(editor);
    wxTEST_DIALOG(clickWizard(editor), answer(choosing("A", "B", CopyLHS2RHS::Everything)));
    const INRule::INRule& rule = editor.document().docRules.list().back();
    EXPECT_EQ(rule.ruleRHS, rule.ruleLHS);
    // Two symbol nodes plus one interface node for each free port: A leaves 1 and B leaves 2, so 2
    // + 3 = 5.
    EXPECT_EQ(rule.ruleLHS.nodes().size(), 5u);
    // The symbols take the numbers 1 and 2, so the interface nodes are 3, 4 and 5, and each maps
    // to its own copy on the right-hand side.
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}, {5, 5}}));
}

TEST(RuleWizard, TheTemplateModeShowsTheTemplateSymbolsAndGuardsOk) {
    uitest::Editor editor;
    setUsualPalette(editor);
    wxTEST_DIALOG(clickWizard(editor), answer([](RuleWizardDialog* d) {
                      // A template symbol second but no first: Ok stays disabled.
                      choose(d->secondPalette, "Erase");
                      selectMode(d, CopyLHS2RHS::DefaultRule);
                      // Just the second palette is narrowed to the template symbols. The first
                      // keeps its four buttons, because a template is applied to any symbol chosen
                      // there.
                      EXPECT_EQ(buttonsOf(d->secondPalette), (Names{"Erase", "copy"}));
                      EXPECT_EQ(buttonsOf(d->firstPalette), (Names{"A", "B", "Erase", "copy"}));
                      EXPECT_FALSE(d->ok->IsEnabled());
                      choose(d->firstPalette, "A");
                      // Erase was not clicked again, so Ok being enabled shows that the choice
                      // made before the mode switch is still in force.
                      EXPECT_TRUE(d->ok->IsEnabled());
                      // Back to all symbols: the second choice stays.
                      selectMode(d, CopyLHS2RHS::Everything);
                      EXPECT_EQ(buttonsOf(d->secondPalette), (Names{"A", "B", "Erase", "copy"}));
                      EXPECT_TRUE(d->ok->IsEnabled());
                      choose(d->secondPalette, "B");
                      selectMode(d, CopyLHS2RHS::DefaultRule);
                      // B is not a template symbol, so entering the template mode disables Ok
                      // although both palettes have a choice. Picking copy makes the pair valid
                      // again.
                      EXPECT_FALSE(d->ok->IsEnabled());
                      choose(d->secondPalette, "copy");
                      EXPECT_TRUE(d->ok->IsEnabled());
                      return press(d->ok, wxID_OK);
                  }));
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "T:copy_A"}));
}

TEST(RuleWizard, NoTemplateSymbolGivesNotDefinedAndIndexOneAgain) {
    uitest::Editor editor;
    setPalette(editor, {kA, kB, SpecialSymbols::interfaceSymbol()});
    wxTEST_DIALOG(clickWizard(editor), answer([](RuleWizardDialog* d) {
                      choose(d->firstPalette, "A");
                      choose(d->secondPalette, "B");
                      // Remembers the first child window by address. Finding the same window after
                      // the refused switch shows that the palette was left standing, not just
                      // refilled with equal labels.
                      wxWindow* shownBefore = d->secondPalette->GetChildren().front();
                      selectMode(d, CopyLHS2RHS::DefaultRule);
                      // The refused mode does not stay selected: the box falls back to index 1, so
                      // the rule added later is a JustInterface rule.
                      EXPECT_EQ(d->copyMode->GetSelection(), 1);
                      EXPECT_EQ(buttonsOf(d->secondPalette), (Names{"A", "B"}));
                      EXPECT_EQ(d->secondPalette->GetChildren().front(), shownBefore);
                      // The Ok button keeps the state the template mode gave it.
                      EXPECT_FALSE(d->ok->IsEnabled());
                      // A new choice makes the wizard judge Ok again, now under the restored mode,
                      // where A is acceptable as the second symbol.
                      choose(d->secondPalette, "A");
                      EXPECT_TRUE(d->ok->IsEnabled());
                      return press(d->ok, wxID_OK);
                  }),
                  uitest::ExpectMessage(wxID_OK, "Not Defined",
                                        "No rules defined for any of the symbols in the pallete"));
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "A_A"}));
    // With A twice, each node leaves one free port, so there are two interface nodes, 3 and 4,
    // after the two symbols.
    EXPECT_EQ(editor.document().docRules.list().back().ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));
}

TEST(RuleWizard, CancelAndTheCloseBoxAddNothing) {
    uitest::Editor editor;
    setUsualPalette(editor);
    const Document::Document before = editor.document();
    wxTEST_DIALOG(clickWizard(editor), answer([](RuleWizardDialog* d) {
                      choose(d->firstPalette, "A");
                      choose(d->secondPalette, "B");
                      return press(d->cancel, wxID_CANCEL);
                  }));
    expectNothingAdded(editor, before);
    // The choices stay in the state until the next opening.
    EXPECT_EQ(State::getShape1(editor.state), "A");
    // Both values are left over from the cancelled dialog, so code outside the wizard must not
    // take them for a pending rule.
    EXPECT_EQ(State::getShape2(editor.state), "B");
    wxTEST_DIALOG(clickWizard(editor), answer([](RuleWizardDialog* d) {
                      choose(d->firstPalette, "A");
                      choose(d->secondPalette, "B");
                      // Returns the cancel code without clicking Cancel, as when the close box
                      // ends the dialog. No button handler runs, and still nothing may be added.
                      return wxID_CANCEL;
                  }));
    expectNothingAdded(editor, before);
}

TEST(RuleWizard, TwiceTheSameRuleGivesTwoRulesOfOneName) {
    uitest::Editor editor;
    setUsualPalette(editor);
    wxTEST_DIALOG(clickWizard(editor), answer(choosing("A", "B", CopyLHS2RHS::DontCopy)));
    // The rules tree's root popup runs the same command.
    wxTreeCtrl* tree = State::getTree(editor.state);
    // Finds the command by its label in the popup of the root item and runs it without showing a
    // menu. If the label were missing, the second A_B would be absent from the checks below.
    for (const auto& item : CommonUI::treePopupItems({}, tree, tree->GetRootItem(), editor.state))
        if (item.label == "Create new Interaction Net rule")
            wxTEST_DIALOG(item.action(), answer(choosing("A", "B", CopyLHS2RHS::DontCopy)));
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "A_B", "A_B"}));
    EXPECT_EQ(uitest::treeLabels(editor.state), (Names{"Rule 1", "A_B", "A_B"}));
    // Both entries read A_B, so the label cannot tell them apart. The position shows that the
    // newer one is selected.
    EXPECT_EQ(tree->GetSelection(), tree->GetLastChild(tree->GetRootItem()));
    EXPECT_EQ(undoSteps(editor), 2u);
}

TEST(RuleWizard, ASymbolWithoutPortsIsReportedAndNothingIsAdded) {
    uitest::Editor editor;
    setPalette(editor, {kA, symbol("bare", {}), SpecialSymbols::interfaceSymbol()});
    const Document::Document before = editor.document();
    // The symbol without ports can be chosen and Ok becomes enabled, as choosing checks. The
    // refusal comes only after Ok, when there is no port to join the pair by.
    wxTEST_DIALOG(clickWizard(editor), answer(choosing("A", "bare", CopyLHS2RHS::Everything)),
                  uitest::ExpectMessage(wxID_OK, "Exception"));
    expectNothingAdded(editor, before);
}

TEST(RuleWizard, ARealModalRunEndsByOkOrByTheCloseBox) {
    uitest::Editor editor;
    setUsualPalette(editor);
    // Queues an action for a dialog that is not open yet. It must be called before clickWizard,
    // which does not return until the dialog has closed.
    auto inDialog = [](std::function<void(RuleWizardDialog*)> act) {
        // CallAfter runs the action from the event loop, here the dialog's own modal loop. The
        // action is captured by copy because this helper has returned by then.
        wxTheApp->CallAfter([act] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<RuleWizardDialog*>(w)) {
                    // Without the testing hook the dialog runs a true modal loop, so the handlers
                    // of Ok and of the close box must end it themselves.
                    EXPECT_TRUE(d->IsModal());
                    act(d);
                    return;
                }
            ADD_FAILURE() << "no wizard dialog";
        });
    };
    inDialog([](RuleWizardDialog* d) {
        choose(d->firstPalette, "B");
        choose(d->secondPalette, "A");
        uitest::click(d->ok);
    });
    clickWizard(editor);
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "B_A"}));
    inDialog([](RuleWizardDialog* d) {
        choose(d->firstPalette, "B");
        choose(d->secondPalette, "A");
        // Both symbols are chosen and Ok is enabled, yet closing the window must count as a
        // cancel.
        d->Close();
    });
    clickWizard(editor);
    EXPECT_EQ(ruleNames(editor), (Names{"Rule 1", "B_A"}));
    // The one step belongs to the first run. The closed dialog adds neither a rule nor an empty
    // undo step.
    EXPECT_EQ(undoSteps(editor), 1u);
}
