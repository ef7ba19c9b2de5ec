// The pure side of the rule commands: free names, the checks of a new name, and renames and
// removals that the selection follows.
#include <gtest/gtest.h>

#include "RuleCommands.h"

namespace {

// Adds the names one by one, each call returning a new rule list. Repeated names are kept as
// separate rules, which the tests with two equal names rely on.
INRules::INRules rulesNamed(const std::vector<std::string>& names) {
    INRules::INRules rules;
    for (const auto& n : names) rules = INRules::addNewEmptyRule(n, {}, {}, {}, rules);
    return rules;
}

// An otherwise empty document with these rules and this selection. The selection is not checked
// against the names, so a caller has to choose a rule that is in the list if it wants one.
Document::Document docWith(const std::vector<std::string>& names,
                           const Document::Selection& selection) {
    return Document::setSelection(selection,
                                  Document::setRules(rulesNamed(names), Document::empty()));
}

}  // namespace

TEST(RuleCommands, FreeRuleNameIsTheSmallestUnused) {
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    // Gaps are filled first: with 1 and 3 taken the answer is 2. A repeated "Rule 1" does not
    // shift the count, and names are compared as whole texts, so neither "Rule 01" nor "Rule 1 "
    // with its trailing space takes the number 1.
    for (const Case& c :
         {Case{{}, "Rule 1"}, Case{{"Rule 1"}, "Rule 2"}, Case{{"Rule 1", "Rule 3"}, "Rule 2"},
          Case{{"A", "B"}, "Rule 1"}, Case{{"Rule 2", "Rule 1", "Rule 1"}, "Rule 3"},
          Case{{"Rule 01", "Rule 1 "}, "Rule 1"}})
        EXPECT_EQ(RuleCommands::freeRuleName(rulesNamed(c.names)), c.expected);
}

TEST(RuleCommands, ANewNameMustBeFreeAndStorable) {
    const auto rules = rulesNamed({"Rule 1", "x"});
    using P = RuleCommands::NameProblem;
    // The function sees only the new name and the rules, not which rule is being renamed, so a
    // rule's own present name also counts as in use.
    EXPECT_EQ(RuleCommands::renameProblem("x", rules), P::InUse);
    EXPECT_EQ(RuleCommands::renameProblem("X", rules), std::nullopt);
    EXPECT_EQ(RuleCommands::renameProblem("", rules), std::nullopt);
    EXPECT_EQ(RuleCommands::renameProblem("Rules", rules), std::nullopt);
    EXPECT_EQ(RuleCommands::renameProblem("\xce\xbb rule", rules), std::nullopt);
    // A carriage return, a control character, a byte that cannot occur in UTF-8, and U+FFFF, which
    // is encoded correctly but is not a character.
    for (const char* bad : {"a\rb", "a\x01", "\xff", "\xef\xbf\xbf"})
        EXPECT_EQ(RuleCommands::renameProblem(bad, rules), P::NotStorable) << bad;
}

TEST(RuleCommands, RenameTakesTheSelectionOnTheRulesSidesAlong) {
    using namespace Document;
    struct Case {
        Selection before;
        Selection after;
    };
    // Only the rule name inside LHS or RHS changes; the side and the node, port, edge and via
    // values stay. A selection on the net, on rule "c" or on nothing must come through untouched.
    for (const Case& c :
         {Case{NodeSelection{LHS{"a"}, 1, "p"}, NodeSelection{LHS{"b"}, 1, "p"}},
          Case{EdgeSelection{RHS{"a"}, 2}, EdgeSelection{RHS{"b"}, 2}},
          Case{ViaSelection{LHS{"a"}, 2, 0}, ViaSelection{LHS{"b"}, 2, 0}},
          Case{MultipleSelection{RHS{"a"}, std::nullopt, {1}, {}},
               MultipleSelection{RHS{"b"}, std::nullopt, {1}, {}}},
          Case{NodeSelection{Net{}, 1, std::nullopt}, NodeSelection{Net{}, 1, std::nullopt}},
          Case{NodeSelection{LHS{"c"}, 1, std::nullopt}, NodeSelection{LHS{"c"}, 1, std::nullopt}},
          Case{NoSelection{}, NoSelection{}}}) {
        const Document::Document before = docWith({"a", "c"}, c.before);
        const Document::Document renamed = RuleCommands::renameRule("a", "b", before);
        // The renamed rule keeps its place in the list instead of moving to the end.
        EXPECT_EQ(INRules::rulesNames(renamed.docRules), (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(renamed.docSelection, c.after);
        EXPECT_EQ(before.docSelection, c.before);  // the old value stays
    }
}

TEST(RuleCommands, RenameCanvas) {
    using namespace Document;
    // The active canvas is handed over on its own, apart from the document, so it has to be
    // renamed in a separate step. The side is kept, and canvases of other rules and the net come
    // back as given.
    EXPECT_EQ(RuleCommands::renameCanvas(LHS{"a"}, "a", "b"), ActiveCanvas{LHS{"b"}});
    EXPECT_EQ(RuleCommands::renameCanvas(RHS{"a"}, "a", "b"), ActiveCanvas{RHS{"b"}});
    EXPECT_EQ(RuleCommands::renameCanvas(RHS{"c"}, "a", "b"), ActiveCanvas{RHS{"c"}});
    EXPECT_EQ(RuleCommands::renameCanvas(Net{}, "a", "b"), ActiveCanvas{Net{}});
}

TEST(RuleCommands, RemovalClearsASelectionOnTheRuleThatIsGone) {
    using namespace Document;
    const auto removed =
        RuleCommands::removeRule("a", docWith({"a", "c"}, EdgeSelection{RHS{"a"}, 1}));
    EXPECT_EQ(INRules::rulesNames(removed.docRules), std::vector<std::string>{"c"});
    EXPECT_EQ(removed.docSelection, Selection(NoSelection{}));
    // A canvas names a missing rule only if it shows a side of a rule that the document lacks; the
    // net names no rule and so can never miss one.
    EXPECT_TRUE(RuleCommands::namesMissingRule(RHS{"a"}, removed));
    EXPECT_FALSE(RuleCommands::namesMissingRule(LHS{"c"}, removed));
    EXPECT_FALSE(RuleCommands::namesMissingRule(Net{}, removed));

    // Another rule of the same name keeps the selection meaningful.
    const auto twice =
        RuleCommands::removeRule("a", docWith({"a", "a"}, EdgeSelection{RHS{"a"}, 1}));
    // One "a" is left after the removal, and a selection refers to its rule by name only, so it
    // still finds a target.
    EXPECT_EQ(twice.docSelection, Selection(EdgeSelection{RHS{"a"}, 1}));
    // The selection is on the rule that remains, so the removal of "a" must not touch it.
    const auto other =
        RuleCommands::removeRule("a", docWith({"a", "c"}, NodeSelection{LHS{"c"}, 1, {}}));
    EXPECT_EQ(other.docSelection, Selection(NodeSelection{LHS{"c"}, 1, {}}));
}
