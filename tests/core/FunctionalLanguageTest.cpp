/*
 * Checks the term language from construction to analysis: terms are built by constructors or read
 * from text, then printed, compared, folded and searched for free variables and iterators. The
 * printer and the parser check each other, since the button examples must print as expected and
 * the same text must read back as the same term. The analyses build on one another: iterator
 * skeletons are collected from a term, given default names, and then looked up again by terms that
 * may carry another argument. One test runs these operations on terms 100000 levels deep, so none
 * of them may use a stack frame per level.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "Functional/Analysis.h"
#include "Functional/Language.h"
#include "Functional/Parser.h"

namespace {

using namespace Functional::Language;

FuncLang v(const char* x) {
    return Var(x);
}

// Parsed with the dialog's parser; only for texts that parse.
FuncLang term(const std::string& text) {
    // The result holds either a message or a term. ADD_FAILURE only records the message and goes
    // on, so for a text that does not parse the std::get below throws and ends the test.
    auto r = Functional::Parser::parse(text);
    if (auto* s = std::get_if<std::string>(&r)) ADD_FAILURE() << text << ": " << *s;
    return std::get<FuncLang>(r);
}

TEST(FunctionalPrinter, PrintsEveryConstructAtItsPrecedence) {
    // Parentheses appear around an application or abstraction that is a part of an application,
    // but not around an abstraction's body or a keyword's field. Directly nested abstractions
    // share one bracket, and an iterator's own binder joins in: IterNat over "x" with the branch
    // [y]y prints as iternat([x,y]y,z,n). The empty variable prints as nothing, which leaves the
    // trailing comma in iterbool(V,F,).
    const std::vector<std::pair<FuncLang, std::string>> cases = {
        {v("x"), "x"},
        {eVar(), ""},
        {Abst("x", Abst("y", v("z"))), "[x,y]z"},
        {Appl(Abst("x", v("x")), v("y")), "([x]x) y"},
        {Appl(Appl(v("f"), v("a")), v("b")), "(f a) b"},
        {Appl(v("f"), Appl(v("g"), v("a"))), "f (g a)"},
        {Appl(v("f"), Abst("x", v("x"))), "f ([x]x)"},
        {Abst("x", Appl(v("f"), v("x"))), "[x]f x"},
        {IterBool(Appl(v("f"), v("a")), Abst("x", v("x")), v("b")), "iterbool(f a,[x]x,b)"},
        {IterNat("x", Abst("y", v("y")), v("z"), v("n")), "iternat([x,y]y,z,n)"},
        {IterList("x", "y", Abst("w", v("w")), v("n"), v("l")), "iterlist([x,y,w]w,n,l)"},
        {IterBool(v("V"), v("F"), eVar()), "iterbool(V,F,)"},
        {Abst("", v("t")), "[]t"},
        {Appl(Appl(Appl(v("f"), v("a")), v("b")), v("c")), "((f a) b) c"},
        {Succ(Appl(v("f"), v("a"))), "suc(f a)"},
        {Cons(Abst("x", v("x")), Nil()), "cons([x]x,nil)"},
        {IterNat("x", Appl(v("s"), v("x")), v("z"), v("n")), "iternat([x]s x,z,n)"},
        {Cons(TT(), Cons(FF(), Nil())), "cons(tt,cons(ff,nil))"},
        {Succ(Zero()), "suc(0)"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(showTerm(t), text);
}

TEST(FunctionalPrinter, BinderContinuationOfANonAbstractionStartsWithTheBracket) {
    std::string out;
    // At precedence 9 the printer is inside an open binder list, so a term that is no abstraction
    // first closes the bracket and then prints itself.
    showTermPrec(9, Appl(v("f"), v("x")), out);
    EXPECT_EQ(out, "]f x");
    out = "pre";
    // The text is appended, so "pre" must survive. At 11 an abstraction gets parentheses.
    showTermPrec(11, Abst("x", v("x")), out);
    EXPECT_EQ(out, "pre([x]x)");
}

TEST(FunctionalPrinter, ExamplesOfTheButtons) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Abstraction", "[x]t"},
        {"Application", "t u"},
        {"True", "tt"},
        {"False", "ff"},
        {"If then else", "iterbool(V,F,b)"},
        {"0", "0"},
        {"successor", "suc(t)"},
        {"Nat iterator", "iternat([x]S,Z,t)"},
        {"[]", "nil"},
        {":", "cons(H,T)"},
        {"List iterator", "iterlist([x,y]C,N,t)"},
    };
    const auto& examples = listLangConstructors();
    // Stops here on a size mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(examples.size(), expected.size());
    for (std::size_t i = 0; i < examples.size(); ++i) {
        EXPECT_EQ(examples[i].first, expected[i].first);
        EXPECT_EQ(showTerm(examples[i].second), expected[i].second);
        EXPECT_EQ(term(expected[i].second), examples[i].second) << expected[i].second;
    }
}

TEST(FunctionalTerms, EqualityIsStructural) {
    EXPECT_EQ(Abst("x", Appl(v("x"), TT())), Abst("x", Appl(v("x"), TT())));
    // Names of bound variables count: terms that differ only by renaming a binder are unequal.
    EXPECT_NE(Abst("x", v("x")), Abst("y", v("y")));
    EXPECT_NE(TT(), FF());
    EXPECT_NE(IterNat("x", v("s"), v("z"), v("n")), IterNat("x", v("s"), v("z"), v("m")));
    EXPECT_NE(v(""), v("a"));
    EXPECT_EQ(eVar(), v(""));
}

// Far deeper than any stack would hold a recursion over them: such terms are built, compared,
// printed, folded, analysed and let go.
TEST(FunctionalTerms, TermsDeeperThanTheStackAreSafeEverywhere) {
    const int depth = 100000;
    // Wraps the bottom term in a loop rather than by recursion, so building the chain uses no
    // stack itself.
    const auto chain = [&](const FuncLang& bottom, auto wrap) {
        FuncLang t = bottom;
        for (int i = 0; i < depth; ++i) t = wrap(t);
        return t;
    };
    // One wrapper for each constructor that has subterms. The deep field varies: it is the
    // function of the application, the tail of the list, the first branch of iterbool and iternat,
    // and the argument of iterlist.
    const std::vector<std::function<FuncLang(const FuncLang&)>> wraps = {
        [](const FuncLang& t) { return Succ(t); },
        [](const FuncLang& t) { return Abst("x", t); },
        [](const FuncLang& t) { return Appl(t, v("y")); },
        [](const FuncLang& t) { return Cons(TT(), t); },
        [](const FuncLang& t) { return IterBool(t, FF(), TT()); },
        [](const FuncLang& t) { return IterNat("x", t, Zero(), Zero()); },
        [](const FuncLang& t) { return IterList("h", "t", Nil(), Nil(), t); },
    };
    for (const auto& wrap : wraps) {
        const FuncLang t = chain(v("x"), wrap);
        // The right side is a second, separately built chain. The chain over z differs from t only
        // in its innermost variable, 100000 levels down.
        EXPECT_TRUE(t == chain(v("x"), wrap));
        EXPECT_FALSE(t == chain(v("z"), wrap));
        const std::string printed = showTerm(t);
        EXPECT_GT(printed.size(), std::size_t(depth));
        // Two names occur only in the application chain, x and y. The binders of the abstraction
        // and iternat chains catch x, so those have no free variable.
        EXPECT_LE(freeVars(t).size(), 2u);
        // The result is dropped, as the point is that the call returns at this depth.
        listIteratorSymbols(t);
        // Leaves have height 0 and every other construct is one higher than its highest field.
        // Each wrap thus adds exactly one, and the fold must give the depth itself.
        const Algebra<int> height{
            [](const std::string&) { return 0; },
            [](const std::string&, int b) { return b + 1; },
            [](int f, int a) { return std::max(f, a) + 1; },
            [] { return 0; },
            [] { return 0; },
            [](int a, int b, int c) {
                return std::max({a, b, c}) + 1;
            },
            [] { return 0; },
            [](int a) { return a + 1; },
            [](const std::string&, int a, int b, int c) {
                return std::max({a, b, c}) + 1;
            },
            [] { return 0; },
            [](int a, int b) { return std::max(a, b) + 1; },
            [](const std::string&, const std::string&, int a, int b, int c) {
                return std::max({a, b, c}) + 1;
            },
        };
        EXPECT_EQ(cata(height, t), depth);
    }
}

TEST(FunctionalTerms, StrategiesPrintTheirNames) {
    EXPECT_EQ(show(CallBy::Value), "Value");
    EXPECT_EQ(show(CallBy::Name), "Name");
    EXPECT_EQ(show(CallBy::Need), "Need");
}

TEST(FunctionalAnalysis, FreeVariablesInOrderOfFirstFreeOccurrence) {
    // A binder of an iterator covers only its first branch: in iternat([x]x,x,x) the first x is
    // bound and the other two are free, giving one x. Repeated names are listed once, at their
    // first free place, so (x y) x gives x, y.
    const std::vector<std::pair<std::string, NameList>> cases = {
        {"iternat([x]S,Z,t)", {"S", "Z", "t"}},
        {"[x]x", {}},
        {"[x](f x)", {"f"}},
        {"(x y) x", {"x", "y"}},
        {"iterlist([x,y]cons(x,y),N,l)", {"N", "l"}},
        {"iternat([x]x,x,x)", {"x"}},
        {"iterbool(b,a,[b]b)", {"b", "a"}},
        {"cons(h,[h]t)", {"h", "t"}},
        {"iterlist([x,y](y q),x,y)", {"q", "x", "y"}},
        {"suc(suc(0))", {}},
    };
    for (const auto& [text, names] : cases) EXPECT_EQ(freeVars(term(text)), names) << text;
}

TEST(FunctionalAnalysis, FoldVisitsFieldsInOrder) {
    // Each function writes a tag followed by its arguments as received, so swapped fields would
    // show up in the text.
    Algebra<std::string> printed{
        [](const std::string& x) { return x; },
        [](const std::string& x, std::string b) { return "\\" + x + "." + b; },
        [](std::string f, std::string a) { return "(" + f + " " + a + ")"; },
        [] { return std::string("T"); },
        [] { return std::string("F"); },
        [](std::string t, std::string f, std::string b) { return "B" + t + f + b; },
        [] { return std::string("Z"); },
        [](std::string t) { return "S" + t; },
        [](const std::string& x, std::string s, std::string z, std::string n) {
            return "N" + x + s + z + n;
        },
        [] { return std::string("L"); },
        [](std::string h, std::string t) { return "C" + h + t; },
        [](const std::string& x, const std::string& y, std::string c, std::string n,
           std::string l) { return "I" + x + y + c + n + l; },
    };
    // By parts: iterbool(tt,ff,x) gives BTFx, suc(0) gives SZ, the application puts both in
    // parentheses and the abstraction adds its prefix.
    EXPECT_EQ(cata(printed, term("[x](iterbool(tt,ff,x) suc(0))")), "\\x.(BTFx SZ)");
    EXPECT_EQ(cata(printed, term("iterlist([a,b]cons(a,b),nil,iternat([k]k,0,n))")),
              "IabCabLNkkZn");
}

std::vector<std::string> printedSkeletons(const std::string& text) {
    std::vector<std::string> out;
    for (const FuncLang& s : listIteratorSymbols(term(text))) out.push_back(showAgent(s));
    return out;
}

TEST(FunctionalAnalysis, IteratorSkeletonsInOrder) {
    using Texts = std::vector<std::string>;
    // A skeleton is an iterator whose last field is replaced by the empty variable. Outer and
    // inner iterator here differ only in that field, so they yield a single entry.
    EXPECT_EQ(printedSkeletons("iterbool(tt,ff,iterbool(tt,ff,b))"), Texts{"iterbool(tt,ff,)"});
    EXPECT_EQ(printedSkeletons("iternat([x]iterbool(x,ff,y),Z,n)"),
              (Texts{"iternat([x]iterbool(x,ff,y),Z,)", "iterbool(x,ff,)"}));
    EXPECT_EQ(printedSkeletons("(iterbool(a,b,c) iterbool(b,a,c))"),
              (Texts{"iterbool(a,b,)", "iterbool(b,a,)"}));
    // The outer skeleton comes first, then those of its branches, then those of its argument. An
    // iterator inside a branch keeps its own argument there, c in this case, and loses it only in
    // its own entry.
    EXPECT_EQ(printedSkeletons("iterlist([x,y]C,iterbool(a,b,c),iternat([x]S,Z,t))"),
              (Texts{"iterlist([x,y]C,iterbool(a,b,c),)", "iterbool(a,b,)", "iternat([x]S,Z,)"}));
    EXPECT_EQ(printedSkeletons("[x](f x)"), Texts{});
    EXPECT_EQ(listSymbs(term("iterbool(a,b,c)")), listIteratorSymbols(term("iterbool(a,b,c)")));
}

TEST(FunctionalAnalysis, DefaultNamesAndLookup) {
    auto skeletons =
        listIteratorSymbols(term("cons(iterbool(a,b,c),cons(iternat([x]x,z,n),"
                                 "iterlist([h,t]h,nil,l)))"));
    // Names count from 1 in the order of the skeletons, and each pair keeps its skeleton as the
    // key.
    IterNames names = giveNames(skeletons);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].second, "Iter_1");
    EXPECT_EQ(names[1].second, "Iter_2");
    EXPECT_EQ(names[2].second, "Iter_3");
    EXPECT_EQ(names[1].first, skeletons[1]);
    EXPECT_TRUE(giveNames({}).empty());

    IterNames one = giveNames(listIteratorSymbols(term("iterbool(tt,ff,y)")));
    EXPECT_EQ(lookupIterName(term("iterbool(tt,ff,x)"), one), "Iter_1");
    // Branches have to match in order, so swapping tt and ff finds nothing.
    EXPECT_EQ(lookupIterName(term("iterbool(ff,tt,x)"), one), std::nullopt);
    EXPECT_EQ(lookupIterName(TT(), one), std::nullopt);
    EXPECT_EQ(lookupIterName(term("iternat([k]k,z,n)"), names), std::nullopt);
    EXPECT_EQ(lookupIterName(term("iternat([x]x,z,m)"), names), "Iter_2");
    // Binder names are part of the key: [y]y does not find the entry made from [x]x, although both
    // branches mean the same.
    EXPECT_EQ(lookupIterName(term("iternat([y]y,z,n)"), names), std::nullopt);
    EXPECT_EQ(lookupIterName(term("iterlist([h,t]h,nil,k)"), names), "Iter_3");
    // The first matching pair wins.
    IterNames twice = {{skeletons[0], "A"}, {skeletons[0], "B"}};
    EXPECT_EQ(lookupIterName(term("iterbool(a,b,q)"), twice), "A");
}

TEST(FunctionalAnalysis, ShowAgentOnlyForSkeletons) {
    EXPECT_EQ(showAgent(IterNat("x", v("S"), v("Z"), eVar())), "iternat([x]S,Z,)");
    EXPECT_EQ(showAgent(IterList("x", "y", v("C"), v("N"), eVar())), "iterlist([x,y]C,N,)");
    // Being an iterator is not enough, since iterbool(V,F,b) still has an argument. An empty
    // variable alone or under an abstraction is no skeleton either.
    for (const FuncLang& t : {term("iterbool(V,F,b)"), TT(), eVar(), Abst("x", eVar())}) {
        try {
            showAgent(t);
            // Reached only if showAgent returned without throwing.
            ADD_FAILURE() << showTerm(t);
        } catch (const Common::RuntimeError& e) {
            EXPECT_STREQ(e.what(), "unexpected functional term here");
        }
    }
}

}  // namespace
