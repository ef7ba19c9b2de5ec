// The checks of the names given to iterators, their reports, and the compile action's files.
#include <gtest/gtest.h>

#include "Functional/CompileChoices.h"

namespace {

using namespace Functional::Language;
using Functional::UI::namesReport;

// The three terms are shared by the tests below. The eVar() operand prints as nothing, which is
// why the expected skeletons end in a comma and a bracket.
const FuncLang kBool = IterBool(Var("V"), Var("F"), eVar());
const FuncLang kNat = IterNat("x", Var("S"), Var("Z"), eVar());
const FuncLang kList = IterList("x", "y", Var("C"), Var("N"), eVar());

const std::string kInvalid =
    "The symbol's name(s) for the following term(s) contain invalid (control or blank) "
    "characters:\n";
// The space at the end stands before the first name only; later names start their line directly.
const std::string kShared = "The following terms have the same name(s):\n ";

}  // namespace

TEST(CompileChoices, InvalidCharactersAreBlanksAndControls) {
    for (const char* good : {"Iter_1", "", "x", "\xc2\xa1", "\xce\xbb", "a-b", "~"})
        EXPECT_TRUE(Functional::UI::isValidIterName(good)) << good;
    // Beyond ASCII, the C1 controls and the no-break space are refused, and so is a byte that is
    // not valid UTF-8. The empty name is accepted above.
    for (const char* bad :
         {" ", "a b", "a\tb", "\n", "\x7f", "a\xc2\x80", "\xc2\x9f", "\xc2\xa0", "x\x01", "\xff"})
        EXPECT_FALSE(Functional::UI::isValidIterName(bad)) << bad;
    // The length is given so that the NUL is part of the name and does not end it.
    EXPECT_FALSE(Functional::UI::isValidIterName(std::string("a\0b", 3)));
}

TEST(CompileChoices, TheInvalidReportListsTheSkeletonsInOrder) {
    EXPECT_EQ(namesReport({{kBool, "a b"}, {kNat, "ok"}, {kList, "\t"}}),
              kInvalid + "\titerbool(V,F,)\n\titerlist([x,y]C,N,)");
    // The shared-name check waits for valid names.
    EXPECT_EQ(namesReport({{kBool, "same"}, {kNat, "same"}, {kList, "a b"}}),
              kInvalid + "\titerlist([x,y]C,N,)");
}

TEST(CompileChoices, TheSharedReportGroupsByFirstOccurrence) {
    const FuncLang other = IterBool(TT(), FF(), eVar());
    // The groups follow the first use of each name, so b comes before a, and the terms in a group
    // keep their given order.
    EXPECT_EQ(namesReport({{kBool, "b"}, {kNat, "a"}, {kList, "b"}, {other, "a"}}),
              kShared +
                  "b\n\titerbool(V,F,)\n\titerlist([x,y]C,N,)\na\n\titernat([x]S,Z,)\n"
                  "\titerbool(tt,ff,)\n");
    // An empty name is valid by itself, but two terms may not share it.
    EXPECT_EQ(namesReport({{kBool, ""}, {kNat, ""}}),
              kShared + "\n\titerbool(V,F,)\n\titernat([x]S,Z,)\n");
}

TEST(CompileChoices, NamesThatCanBeTaken) {
    EXPECT_EQ(namesReport({}), std::nullopt);
    EXPECT_EQ(namesReport({{kBool, ""}}), std::nullopt);
    // Names that differ only in case count as different.
    EXPECT_EQ(namesReport({{kBool, "Iter"}, {kNat, "iter"}, {kList, "Iter_1"}}), std::nullopt);
}

TEST(CompileChoices, StrategiesAndFiles) {
    // The order is checked too, not just which strategies are offered.
    EXPECT_EQ(Functional::UI::offeredStrategies(),
              (std::vector<CallBy>{CallBy::Name, CallBy::Value}));
    EXPECT_EQ(Functional::UI::templateFileName(CallBy::Name),
              "examples/New-Token-Passing/CallByNameForClosedTerms+BNL-Iterators.Ravelles");
    EXPECT_EQ(Functional::UI::templateFileName(CallBy::Value),
              "examples/New-Token-Passing/CallByValueForClosedTerms+BNL-Iterators.Ravelles");
    EXPECT_EQ(
        Functional::UI::generatedFileName(CallBy::Name),
        "examples/New-Token-Passing/GENERATED-CallByNameForClosedTerms+BNL-Iterators.Ravelles");
}
