/*
 * Checks how text becomes a term: which texts read, which are refused and with what message, and
 * how deep they may nest. A parse gives either a term or a message, and the outcome helper turns
 * both into one line of text so that they can be compared alike. Accepted terms are also printed
 * and parsed again, which ties the parser to the printer. The nesting tests work exactly at the
 * parser's cap and one level above it.
 */
#include <gtest/gtest.h>

#include "Functional/Analysis.h"
#include "Functional/Language.h"
#include "Functional/Parser.h"
#include "NestedText.h"

namespace {

using namespace Functional::Language;
using Functional::Parser::parse;

FuncLang v(const char* x) {
    return Var(x);
}

// The prefix "ok " or "error " keeps a printed term from being mistaken for a message.
std::string outcome(const std::string& text) {
    auto r = parse(text);
    if (auto* t = std::get_if<FuncLang>(&r)) return "ok " + showTerm(*t);
    return "error " + std::get<std::string>(r);
}

TEST(FunctionalParser, ReadsEveryConstruct) {
    // A keyword counts only as a whole word, so ttx and suc0 are variables. A digit cannot start a
    // name, so 0a splits into 0 applied to a. Blanks are optional where tokens separate
    // themselves, as in f(x), and binders may stand in parentheses. White space and letters beyond
    // ASCII are accepted as well.
    const std::vector<std::pair<std::string, FuncLang>> cases = {
        {"x", v("x")},
        {"((x))", v("x")},
        {"x1", v("x1")},
        {"\xc3\xa9t\xc3\xa9", v("\xc3\xa9t\xc3\xa9")},
        {"ttx", v("ttx")},
        {"suc0", v("suc0")},
        {"[x,y]x", Abst("x", Abst("y", v("x")))},
        {"[x]([y]x)", Abst("x", Abst("y", v("x")))},
        {"[(x),y]x", Abst("x", Abst("y", v("x")))},
        {"f (g a)", Appl(v("f"), Appl(v("g"), v("a")))},
        {"(f a) b", Appl(Appl(v("f"), v("a")), v("b"))},
        {"f(x)", Appl(v("f"), v("x"))},
        {"0a", Appl(Zero(), v("a"))},
        {"([x]x) y", Appl(Abst("x", v("x")), v("y"))},
        {"[x](f x)", Abst("x", Appl(v("f"), v("x")))},
        {"tt", TT()},
        {"((ff))", FF()},
        {"0", Zero()},
        {"nil", Nil()},
        {"suc(t)", Succ(v("t"))},
        {"(suc(suc(0)))", Succ(Succ(Zero()))},
        {"cons(h,t)", Cons(v("h"), v("t"))},
        {"iterbool(f a,[x]x,b)", IterBool(Appl(v("f"), v("a")), Abst("x", v("x")), v("b"))},
        {"iternat([x]S,Z,t)", IterNat("x", v("S"), v("Z"), v("t"))},
        {"iternat([x,y]y,z,n)", IterNat("x", Abst("y", v("y")), v("z"), v("n"))},
        {"iterlist([x,y]C,N,t)", IterList("x", "y", v("C"), v("N"), v("t"))},
        {"iterlist([x]([y]C),N,t)", IterList("x", "y", v("C"), v("N"), v("t"))},
        {"x\ty", Appl(v("x"), v("y"))},
        {"x\ny\n", Appl(v("x"), v("y"))},
        {" \xc2\xa0x\xe3\x80\x80", v("x")},
        {"( [x] x ) ( y )", Appl(Abst("x", v("x")), v("y"))},
    };
    for (const auto& [text, expected] : cases) {
        auto r = parse(text);
        // Must stop the test on failure, because std::get on the next line would throw for a
        // message.
        ASSERT_TRUE(std::holds_alternative<FuncLang>(r)) << text << ": " << outcome(text);
        EXPECT_EQ(std::get<FuncLang>(r), expected) << text;
    }
}

TEST(FunctionalParser, RefusalsAndAmbiguities) {
    // "Null result" means that not even a beginning of the text reads as a term. If only
    // beginnings read, the message lists each with its unread rest: x y z gives x with " y z" and
    // x y with " z". The rest is shown escaped, with characters beyond ASCII in decimal; when a
    // digit follows such a code, \& keeps the two apart, so \8364\&1 but \8364z. In the source,
    // the literal before the 1 is split because the hex escape would otherwise swallow that digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Null result"},
        {"   ", "Null result"},
        {"x_1", "Null result"},
        {"0x1", "Null result"},
        {"0.5", "Null result"},
        {"0e1", "Null result"},
        {"00", "Null result"},
        {"[tt]x", "Null result"},
        {"suc 0", "Null result"},
        {"iternat(S,Z,t)", "Null result"},
        {"iterlist([x]C,N,t)", "Null result"},
        {"x'", "Null result"},
        {"+", "Null result"},
        {"x y z", "Ambiguous parsing.\n[(x,\" y z\"),(x y,\" z\")]"},
        {"[x]f a", "Ambiguous parsing.\n[([x]f,\" a\")]"},
        {"x )", "Ambiguous parsing.\n[(x,\" )\")]"},
        {"f a b", "Ambiguous parsing.\n[(f,\" a b\"),(f a,\" b\")]"},
        {"x \"q\\", "Ambiguous parsing.\n[(x,\" \\\"q\\\\\")]"},
        {"x \xe2\x82\xac"
         "1",
         "Ambiguous parsing.\n[(x,\" \\8364\\&1\")]"},
        {"x \xe2\x82\xacz", "Ambiguous parsing.\n[(x,\" \\8364z\")]"},
        {"x\x01+", "Ambiguous parsing.\n[(x,\" +\")]"},
    };
    for (const auto& [text, expected] : cases) {
        auto r = parse(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << text << ": " << outcome(text);
        EXPECT_EQ(std::get<std::string>(r), expected) << text;
    }
}

TEST(FunctionalParser, PrecedenceDecidesTheReading) {
    // Application parts and abstraction bodies are read at 6, keyword fields at 0.
    EXPECT_EQ(outcome("[x]([y](x y))"), "ok [x,y]x y");
    // Both parts of an application need parentheses when they are applications or abstractions
    // themselves.
    EXPECT_EQ(outcome("(f ([x]x)) (g a)"), "ok (f ([x]x)) (g a)");
    // A keyword's field takes a bare application, while the body of an abstraction does not: [x]f
    // a reads only as far as [x]f.
    EXPECT_EQ(outcome("suc(f a)"), "ok suc(f a)");
    EXPECT_EQ(outcome("cons([x]x,nil)"), "ok cons([x]x,nil)");
    EXPECT_EQ(outcome("[x]tt"), "ok [x]tt");
}

TEST(FunctionalParser, PrintedTermsReadBack) {
    // Reading back needs care with abstraction bodies. An abstraction directly over an application
    // prints as [x]f x, which the parser does not accept without parentheses, so the bodies here
    // are variables, keyword terms or further abstractions.
    const std::vector<FuncLang> terms = {
        Abst("x", Abst("y", Cons(Appl(v("x"), v("y")), Abst("z", v("z"))))),
        IterList("h", "t", Cons(v("h"), v("t")), Nil(), Cons(TT(), Cons(FF(), Nil()))),
        Appl(Abst("f", IterBool(Appl(v("f"), TT()), FF(), v("f"))),
             Abst("b", IterBool(FF(), TT(), v("b")))),
        IterNat("n", Abst("acc", Succ(Succ(v("acc")))), Zero(), Succ(Succ(Zero()))),
        Appl(Appl(Appl(v("f"), v("a")), v("b")), v("c")),
    };
    for (const FuncLang& t : terms) {
        auto r = parse(showTerm(t));
        ASSERT_TRUE(std::holds_alternative<FuncLang>(r)) << showTerm(t);
        EXPECT_EQ(std::get<FuncLang>(r), t) << showTerm(t);
    }
}

TEST(FunctionalParser, ReadTermPrecListsEveryPrefixParse) {
    auto parses = Functional::Parser::readTermPrec(0, "(x) y");
    // Every reading of a beginning is returned with the rest of the text, the shorter one first.
    // The rest keeps its leading blank.
    ASSERT_EQ(parses.size(), 2u);
    EXPECT_EQ(parses[0].first, v("x"));
    EXPECT_EQ(parses[0].second, " y");
    EXPECT_EQ(parses[1].first, Appl(v("x"), v("y")));
    EXPECT_EQ(parses[1].second, "");
    // At 6 a bare application cannot be read, so f is the only reading.
    EXPECT_TRUE(Functional::Parser::readTermPrec(6, "f a").size() == 1);
}

TEST(FunctionalParser, DeepNestingIsRefusedWithAMessageAndFastBelowTheCap) {
    using Functional::Parser::kMaxNesting;
    // The next three texts stay within the cap and must read: n parentheses, then n - 1 nested
    // successors and n - 1 nested applications.
    const int n = kMaxNesting;
    std::string deep = std::string(n, '(') + "x" + std::string(n, ')');
    EXPECT_EQ(outcome(deep), "ok x");
    std::string sucs;
    for (int i = 0; i < n - 1; ++i) sucs += "suc(";
    sucs += "0" + std::string(n - 1, ')');
    EXPECT_EQ(outcome(sucs).substr(0, 10), "ok suc(suc");
    std::string apps = "f";
    for (int i = 0; i < n - 1; ++i) apps = "(" + apps + " x)";
    EXPECT_EQ(outcome(apps).substr(0, 6), "ok (((");

    const std::string tooDeep = "error " + Functional::Parser::tooDeepMessage();
    // One more pair of parentheses makes n + 1 levels, the smallest depth that is refused.
    EXPECT_EQ(outcome("(" + deep + ")"), tooDeep);
    std::string binders = "[a";
    // Each binder in a shared bracket counts as a level. The first a and the n added ones make n +
    // 1.
    for (int i = 0; i < n; ++i) binders += ",a";
    EXPECT_EQ(outcome(binders + "]a"), tooDeep);
    // The text is also malformed, but the depth message takes the place of "Null result".
    EXPECT_EQ(outcome(std::string(100000, '[')), tooDeep);
}

// Each construct nested as deep as the parser reads: the term reads, its printed form reads back
// as the same term, and the analyses of the term dialog take it.
TEST(FunctionalParser, EveryConstructNestsAsDeepAsTheCap) {
    const int n = Functional::Parser::kMaxNesting;
    // A construct is described by what stands before and after the nested part, with the innermost
    // term between them.
    struct Case {
        std::string open, bottom, close;
        int levels;  // the binders of the innermost iterator count as levels too
        std::size_t freeVariables, skeletons;
    };
    // Nesting in the argument of iterbool gives one skeleton, as skeletons leave the argument out;
    // nesting in a branch gives a different skeleton at each level. The binder of iternat takes
    // one level and those of iterlist two, hence n - 1 and n - 2. The one free variable of
    // iterlist is the h in the outermost argument, which lies outside the binders.
    const std::vector<Case> cases = {
        {"(", "x", ")", n, 1, 0},
        {"suc(", "0", ")", n, 0, 0},
        {"cons(tt,", "nil", ")", n, 0, 0},
        {"cons(", "nil", ",nil)", n, 0, 0},
        {"[x](", "x", ")", n, 0, 0},
        {"f (", "x", ")", n, 2, 0},
        {"(", "f", " x)", n, 2, 0},
        {"iterbool(tt,ff,", "tt", ")", n, 0, 1},
        {"iterbool(", "tt", ",ff,tt)", n, 0, std::size_t(n)},
        {"iternat([x]", "x", ",0,0)", n - 1, 0, std::size_t(n - 1)},
        {"iterlist([h,t]", "t", ",nil,h)", n - 2, 1, std::size_t(n - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open + c.bottom + c.close);
        const std::string text = nestedText::nested(c.open, c.bottom, c.close, c.levels);
        const auto read = parse(text);
        ASSERT_TRUE(std::holds_alternative<FuncLang>(read)) << std::get<std::string>(read);
        const FuncLang& t = std::get<FuncLang>(read);
        const auto again = parse(showTerm(t));
        ASSERT_TRUE(std::holds_alternative<FuncLang>(again));
        EXPECT_TRUE(std::get<FuncLang>(again) == t);
        EXPECT_EQ(freeVars(t).size(), c.freeVariables);
        EXPECT_EQ(listIteratorSymbols(t).size(), c.skeletons);
        // One further layer of the same construct must exceed the cap, which shows that the level
        // count of the case is the largest possible.
        EXPECT_EQ(outcome(c.open + text + c.close),
                  "error " + Functional::Parser::tooDeepMessage());
    }
}

TEST(FunctionalParser, IdentifierRule) {
    using Functional::Parser::isIdentifier;
    // A name starts with a letter, also one beyond ASCII, and goes on with letters or digits.
    // Keywords, underscores and the empty text are refused.
    EXPECT_TRUE(isIdentifier("x1"));
    EXPECT_TRUE(isIdentifier("Iter"));
    EXPECT_TRUE(isIdentifier("\xce\xbb"));
    EXPECT_FALSE(isIdentifier(""));
    EXPECT_FALSE(isIdentifier("1x"));
    EXPECT_FALSE(isIdentifier("a_b"));
    EXPECT_FALSE(isIdentifier("cons"));
    EXPECT_FALSE(isIdentifier("0"));
}

}  // namespace
