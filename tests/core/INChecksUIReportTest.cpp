// The texts of the checks interface: the TAB indent, the report of one result, the lines and the
// combined report of several checks, the dialog texts and the block of one checked file.
#include <gtest/gtest.h>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "INChecksUIReport.h"

namespace {

using namespace INChecks;
using INChecksUI::Span;
using INChecksUI::Tint;

// Single-line messages, and one that ends with a line feed after two lines.
const INError kTwice = MultiDef{"A", 2};
// Its message is a single line without a line feed at the end, as is that of kTwice, so either can
// stand before another message without leaving a blank line between them.
const INError kNoPorts = SymbolNoPorts{"B"};
const INError kRepeated = SymbolRepeatedPorts{"C", {{"p", 2}, {"q", 3}}};
// The wording is written out here instead of being taken from show, so the larger expectations
// below rest on fixed text and ShowText alone ties that text to the function.
const std::string kTwiceText = "Symbol \"A\" is defined 2 times in palette of symbols.";
const std::string kNoPortsText = "Symbol \"B\" don't have ports.";

// Builds a check whose outcome is known beforehand: its function ignores the document and returns
// a copy of the captured map. An empty map makes the check pass, any entry makes it fail. The
// texts grow from the name, so "one" is reported as "one passed" or "one failed".
Check fixed(const std::string& name, ErrorMap result) {
    return {name, name + " description", name + " passed", name + " failed",
            [result](const Document::Document&) { return result; }};
}

// Each line followed by a line feed.
std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// RAVELLES_TEST_DATA has to be defined by the build as the test data directory.
std::string dataFile(const std::string& name) {
    return std::string(RAVELLES_TEST_DATA) + "/checks/" + name;
}

}  // namespace

TEST(CheckReport, TabIndent) {
    // A line feed ends a line and does not open another, so "a\n" is one line and loses its feed,
    // while "\n" is one empty line and becomes two bare tabs. The empty string has no line and
    // gets no tab. Empty lines in the middle are indented too, and tabs already in the text stay
    // behind the new ones.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a", "\t\ta"},
        {"a\n", "\t\ta"},
        {"a\nb", "\t\ta\n\t\tb"},
        {"a\n\nb\n", "\t\ta\n\t\t\n\t\tb"},
        {"\n", "\t\t"},
        {"\tx", "\t\t\tx"},
    };
    for (const auto& [text, indented] : cases) EXPECT_EQ(INChecksUI::tabIndent(2, text), indented);
    EXPECT_EQ(INChecksUI::tabIndent(1, "a\nb"), "\ta\n\tb");
    EXPECT_EQ(INChecksUI::tabIndent(0, "a\nb"), "a\nb");
}

TEST(CheckReport, ShowText) {
    // The texts the tests below rely on.
    EXPECT_EQ(show(kTwice), kTwiceText);
    // This message and the first end without a line feed and the third ends with one. That
    // difference decides where the reports below show a blank line.
    EXPECT_EQ(show(kNoPorts), kNoPortsText);
    EXPECT_EQ(show(kRepeated),
              "Symbol \"C\" have the following repeated port names:\n\tp ~ 2 times\n"
              "\tq ~ 3 times\n");
}

TEST(CheckReport, LocationsInOrderErrorsIndentedByTwoTabs) {
    EXPECT_EQ(INChecksUI::checkReport({}), "");
    // The entries are listed out of order on purpose: the report has to follow the order of the
    // keys. NET and RULES come before the single rules, and rule "a" without a side comes before
    // its RHS. Errors within one location keep the order in which they are listed.
    ErrorMap result{{RULE{"b", std::nullopt}, {kNoPorts}},
                    {RULE{"a", Side::Rhs}, {kTwice}},
                    {RULE{"a", std::nullopt}, {kNoPorts, kTwice}},
                    {NET{}, {kRepeated}},
                    {RULES{}, {kRepeated, kTwice}}};
    // Messages of one location are joined by a line feed. After the message about "C", which
    // already ends with one, this leaves an empty line that is still indented, as under RULES.
    // Under NET the same message comes last, and its final line feed adds no line because the
    // indenting drops it.
    EXPECT_EQ(INChecksUI::checkReport(result),
              linesOf({
                  "\tNET",
                  "\t\tSymbol \"C\" have the following repeated port names:",
                  "\t\t\tp ~ 2 times",
                  "\t\t\tq ~ 3 times",
                  "\tRULES",
                  "\t\tSymbol \"C\" have the following repeated port names:",
                  "\t\t\tp ~ 2 times",
                  "\t\t\tq ~ 3 times",
                  "\t\t",
                  "\t\t" + kTwiceText,
                  "\tRULE \"a\"",
                  "\t\t" + kNoPortsText,
                  "\t\t" + kTwiceText,
                  "\tRULE \"a\" RHS",
                  "\t\t" + kTwiceText,
                  "\tRULE \"b\"",
                  "\t\t" + kNoPortsText,
              }));
}

TEST(CheckReport, FailureLogAndDialogTexts) {
    const Check& valid = iNCheck();
    ErrorMap result{{PALETTE{}, {kTwice}}};
    // The space between the colon and the line feed belongs to the log text. Only the log takes
    // the result; the titles and messages below depend on the check alone.
    EXPECT_EQ(INChecksUI::failureLog(valid, result),
              "Invalid IN system: \n\tPALETTE\n\t\t" + kTwiceText + "\n");
    EXPECT_EQ(INChecksUI::passedTitle(valid), "Valid IN system: Passed");
    EXPECT_EQ(INChecksUI::failedTitle(valid), "Valid IN system: Failed");
    EXPECT_EQ(INChecksUI::failedMessage(valid),
              "Invalid IN system.\nSee report in the bottom area.");
    // The question repeats the whole failed message and adds a paragraph, so a change to that
    // message has to be made in both expectations.
    EXPECT_EQ(INChecksUI::proceedQuestion(valid),
              "Invalid IN system.\nSee report in the bottom area.\n\nDo you really want to "
              "proceed?");
}

TEST(RunChecks, AllPassedHasNoFailurePart) {
    const Document::Document doc = Document::empty();
    // With no checks at all the outcome is the same as when all pass: the failure part is absent,
    // not present with empty texts.
    EXPECT_EQ(INChecksUI::runChecks(doc, {}), (INChecksUI::ChecksOutcome{"", std::nullopt}));
    EXPECT_EQ(INChecksUI::runChecks(doc, {fixed("one", {}), fixed("two", {})}),
              (INChecksUI::ChecksOutcome{"one: Passed\n\tone passed\ntwo: Passed\n\ttwo passed\n",
                                         std::nullopt}));
}

TEST(RunChecks, FailedChecksShareLocationsByNameInByteOrder) {
    // Listed z, then a, then B; the report orders the names B, a, z (byte order).
    const std::vector<Check> checks{
        fixed("z check", {{NET{}, {kTwice}}, {RULE{"r", Side::Lhs}, {kNoPorts}}}),
        fixed("passing", {}),
        fixed("a check", {{NET{}, {kRepeated, kNoPorts}}}),
        fixed("B check", {{NET{}, {kNoPorts}}, {PALETTE{}, {kTwice}}}),
    };
    const INChecksUI::ChecksOutcome outcome = INChecksUI::runChecks(Document::empty(), checks);
    // Passed and failed lines keep the order of the list; only the report is sorted.
    EXPECT_EQ(outcome.passedLines, "passing: Passed\n\tpassing passed\n");
    // The assertion ends the test here if there is no failure part, because the lines below
    // dereference it.
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->failedLines,
              "z check: Failed\n\tz check failed\n"
              "a check: Failed\n\ta check failed\n"
              "B check: Failed\n\tB check failed\n");
    // The report turns the results inside out: first the location, then the names of the checks
    // that failed there, then their errors one tab deeper. NET therefore appears once with three
    // checks below it. "B" comes first because its byte value 66 is below 97 for "a".
    EXPECT_EQ(outcome.failure->report,
              linesOf({
                  "\tPALETTE",
                  "\t\tB check :",
                  "\t\t\t" + kTwiceText,
                  "\tNET",
                  "\t\tB check :",
                  "\t\t\t" + kNoPortsText,
                  "\t\ta check :",
                  "\t\t\tSymbol \"C\" have the following repeated port names:",
                  "\t\t\t\tp ~ 2 times",
                  "\t\t\t\tq ~ 3 times",
                  "\t\t\t",  // the message's own last line feed, then the joining one
                  "\t\t\t" + kNoPortsText,
                  "\t\tz check :",
                  "\t\t\t" + kTwiceText,
                  "\tRULE \"r\" LHS",
                  "\t\tz check :",
                  "\t\t\t" + kNoPortsText,
              }));
}

TEST(RunChecks, EachCheckRunsOnce) {
    int runs = 0;
    Check counting = fixed("counted", {});
    // The counter is captured by reference and the check is made to fail, since a failed result is
    // needed twice, for the failed lines and for the report. A count of 1 shows that the first
    // result is kept for both.
    counting.checkFunction = [&runs](const Document::Document&) {
        ++runs;
        return ErrorMap{{NET{}, {kTwice}}};
    };
    INChecksUI::runChecks(Document::empty(), {counting, fixed("other", {})});
    EXPECT_EQ(runs, 1);
}

TEST(FileBlock, ReadErrorPassedAndFailed) {
    const std::string separator = "\n####################\n\n";
    const auto good = INChecksUI::fileBlock(
        "g.Ravelles", CommonIO::strictReadFile(dataFile("good.Ravelles")), checksList());
    // When every check passes, one fixed sentence replaces the list of passed lines.
    EXPECT_EQ(good, (std::vector<Span>{{Tint::Plain, "g.Ravelles\n"},
                                       {Tint::Green, "All checks passed"},
                                       {Tint::Plain, separator}}));

    const std::string badText = CommonIO::strictReadFile(dataFile("bad-ports.Ravelles"));
    const auto read = DocumentFile::fromString(badText);
    ASSERT_TRUE(read.ok());
    // The choice relies on the order of checksList: for this file the check at index 0 fails and
    // the one at index 2, about management agents, passes. Together they give a block with both a
    // green and an orange part.
    const std::vector<Check> both{checksList()[0], checksList()[2]};
    const auto outcome = INChecksUI::runChecks(*read.document, both);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.passedLines,
              "Check management agents: Passed\n\tManagement agents definitions match.\n");
    // The expected spans are taken from runChecks on the same document, so the block has to agree
    // with it. The failed lines are not part of the block, only the report is.
    EXPECT_EQ(INChecksUI::fileBlock("b", badText, both),
              (std::vector<Span>{{Tint::Plain, "b\n"},
                                 {Tint::Green, outcome.passedLines},
                                 {Tint::Orange, outcome.failure->report},
                                 {Tint::Plain, separator}}));
    // Nothing passed: the green span is empty.
    EXPECT_EQ(INChecksUI::fileBlock("b", badText, {checksList()[0]})[1], (Span{Tint::Green, ""}));

    // Text that cannot be read as a document gives a single red span with the reader's own error,
    // and no green or orange one.
    const std::string garbage = CommonIO::strictReadFile(dataFile("not-a-document.Ravelles"));
    const auto notRead = DocumentFile::fromString(garbage);
    ASSERT_FALSE(notRead.ok());
    EXPECT_EQ(INChecksUI::fileBlock("n", garbage, checksList()),
              (std::vector<Span>{{Tint::Plain, "n\n"},
                                 {Tint::Red, notRead.error + "\nChecks not performed.\n"},
                                 {Tint::Plain, separator}}));
}
