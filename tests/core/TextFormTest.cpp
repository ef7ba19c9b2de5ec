/*
 * Checks the printed text of numbers, strings and compound values, and the parsing of such text
 * back into values. A parser is a callable that takes a Reader and moves it forward.
 * TextForm::read runs one over a text and gives back a result with either a value and the unread
 * rest, or a message. The printing tests come first and feed some of their output to the reader;
 * the lexer tests follow, since the words they fix are what the parsers match. Exact messages are
 * compared as well, so a change of wording fails here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "TextForm.h"

using TextForm::Position;
using TextForm::Reader;

namespace {

// Free functions around the Reader's members, so that one callable can be passed to read, list,
// tuple and parens alike.
double readDouble(Reader& r) {
    return r.readDouble();
}
int readInt(Reader& r) {
    return r.readInt();
}
std::string readString(Reader& r) {
    return r.readString();
}

// Uses EXPECT and not ASSERT because ASSERT returns without a value and does not compile in a
// function that returns a string. When the text is read after all, the test is marked as failed
// and goes on.
template <class P>
std::string failureOf(std::string_view text, P&& parser) {
    auto result = TextForm::read(text, parser);
    EXPECT_FALSE(result.ok()) << "read " << text;
    return result.message;
}

}  // namespace

TEST(TextFormPrint, DoublesInFixedAndExponentForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Zero and values from 0.1 up to but not including 1e7 print in fixed form, the others here
    // with an exponent: 9999999.0 stays as it is and 1e7 becomes 1.0e7. There is at least one
    // digit after the point, and just enough digits to identify the double, as 0.1 and
    // 0.30000000000000004 show. The cases include the smallest and the largest positive double.
    const Case cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {0.25, "0.25"},
        {0.1, "0.1"},
        {0.08, "8.0e-2"},
        {12.5, "12.5"},
        {100.0, "100.0"},
        {250.0, "250.0"},
        {1e7, "1.0e7"},
        {0.001, "1.0e-3"},
        {9999999.0, "9999999.0"},
        {0.09999, "9.999e-2"},
        {123456.789, "123456.789"},
        {1.5e22, "1.5e22"},
        {5e-324, "5.0e-324"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
        {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextForm::showDouble(c.value), c.text) << c.text;
}

TEST(TextFormPrint, NegativesNaNAndInfinity) {
    EXPECT_EQ(TextForm::showDouble(-1.5), "-1.5");
    EXPECT_EQ(TextForm::showDouble(-1.5, Position::Arg), "(-1.5)");
    // Negative zero keeps its sign but gets no parentheses as an argument, unlike the values below
    // zero around it.
    EXPECT_EQ(TextForm::showDouble(-0.0, Position::Arg), "-0.0");
    EXPECT_EQ(TextForm::showDouble(-0.08, Position::Arg), "(-8.0e-2)");
    EXPECT_EQ(TextForm::showDouble(std::nan("")), "NaN");
    EXPECT_EQ(TextForm::showDouble(INFINITY, Position::Arg), "Infinity");
    EXPECT_EQ(TextForm::showDouble(-INFINITY, Position::Arg), "(-Infinity)");
    EXPECT_EQ(TextForm::showInt(-5, Position::Arg), "(-5)");
    EXPECT_EQ(TextForm::showInt(-5), "-5");
}

TEST(TextFormPrint, EveryFiniteDoubleReadsBackBitForBit) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole range of exponents, subnormal numbers
        // included, which a uniform distribution over an interval would hardly reach. Patterns
        // that are NaN or infinite are skipped because readDouble refuses their texts.
        double x = std::bit_cast<double>(random());
        if (!std::isfinite(x)) continue;
        for (Position pos : {Position::Top, Position::Arg}) {
            std::string text = TextForm::showDouble(x, pos);
            auto back = TextForm::read(text, readDouble);
            ASSERT_TRUE(back.ok()) << text << ": " << back.message;
            // Compares bits because == would take 0.0 and -0.0 for equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*back.value), std::bit_cast<std::uint64_t>(x))
                << text;
        }
    }
}

TEST(TextFormPrint, StringEscapes) {
    struct Case {
        std::string value;
        const char* text;
    };
    // A character outside printable ASCII becomes a named escape or its decimal code point: the
    // bytes c3 a9 are U+00E9, so \233. The empty escape \& goes in where the next character would
    // be read as part of the escape, as with \SO before H, which would become \SOH, or \233 before
    // a digit. Some C++ literals are split in two for a like reason: "\x0eA" would be one hex
    // escape.
    const Case cases[] = {
        {"", R"("")"},
        {"a\"b\\c'", R"("a\"b\\c'")"},
        {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
        {std::string("\0\x01\x1f\x7f", 4), R"("\NUL\SOH\US\DEL")"},
        {"\x0eH", R"("\SO\&H")"},
        {"\x0e"
         "A",
         R"("\SOA")"},
        {"\xc3\xa9"
         "1",
         R"("\233\&1")"},
        {"\xc3\xa9x", R"("\233x")"},
        {"\xf0\x9f\x98\x80", R"("\128512")"},
        {"C:\\docs\\plan.txt", R"("C:\\docs\\plan.txt")"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextForm::showString(c.value), c.text) << c.text;
    // A byte that is not UTF-8 prints as its own code.
    EXPECT_EQ(TextForm::showString("\xe9"), R"("\233")");
}

TEST(TextFormPrint, StringsReadBack) {
    std::string all;
    // All these code points lie below 0x800, so one or two bytes of UTF-8 are enough.
    for (char32_t c = 0; c < 1200; ++c) {
        std::string one;
        if (c < 0x80) {
            one = std::string(1, static_cast<char>(c));
        } else {
            // For 233 the upper bits give 0xC0 | 3 = 0xC3 and the lower six give 0x80 | 41 = 0xA9.
            one = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        // The digit right after each character makes a numeric escape need its \& separator: 200
        // prints as \200\&0H\200.
        all += one + "0H" + one;
    }
    all += "\xf4\x8f\xbf\xbf\xef\xbf\xbd";  // U+10FFFF, U+FFFD
    std::string text = TextForm::showString(all);
    // The printed text is pure printable ASCII. Where char is signed, a byte above 127 is negative
    // and fails the first comparison.
    for (char c : text) EXPECT_TRUE(c >= 32 && c < 127);
    auto back = TextForm::read(text, readString);
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(*back.value, all);
}

TEST(TextFormPrint, ConstructorsRecordsListsTuplesMaybe) {
    using TextForm::showConstructor;
    // Argument position adds parentheses only when the constructor has arguments. The arguments
    // come in as finished text, so the caller has already put (-2) in its own.
    EXPECT_EQ(showConstructor("Nothing", {}, Position::Arg), "Nothing");
    EXPECT_EQ(showConstructor("P", {"1", "(-2)"}), "P 1 (-2)");
    EXPECT_EQ(showConstructor("P", {"1"}, Position::Arg), "(P 1)");
    EXPECT_EQ(TextForm::showRecord("S", {{"a", "1"}, {"b", "RGB 0 0 0"}}),
              "S {a = 1, b = RGB 0 0 0}");
    EXPECT_EQ(TextForm::showRecord("S", {{"a", "1"}}, Position::Arg), "(S {a = 1})");
    EXPECT_EQ(TextForm::showTuple({"\"a\"", "1"}), "(\"a\",1)");
    EXPECT_EQ(TextForm::showListOf({}), "[]");
    using TextForm::show;
    // List and tuple elements print as at the top level, since commas separate them, while the
    // value after Just prints as an argument: -2 stays bare in the list, but -3 becomes (-3).
    EXPECT_EQ(show(std::vector<int>{1, -2, 3}), "[1,-2,3]");
    EXPECT_EQ(show(std::optional<std::vector<int>>(std::vector<int>{3})), "Just [3]");
    EXPECT_EQ(show(std::optional<int>(-3)), "Just (-3)");
    EXPECT_EQ(show(std::optional<int>(3), Position::Arg), "(Just 3)");
    EXPECT_EQ(show(std::optional<int>()), "Nothing");
    EXPECT_EQ(show(std::make_pair(std::string("a"), 2.5)), "(\"a\",2.5)");
    EXPECT_EQ(show(std::vector<std::string>{"x", "y"}), "[\"x\",\"y\"]");
}

TEST(TextFormLex, WordsAreMatchedWhole) {
    Reader r("Palette[=-x TextInEllipse");
    r.isWord("Palette");
    r.isWord("[");
    // Operator characters in a row form one word, so = does not match the start of =-. A negative
    // number after = therefore needs a space before its minus.
    EXPECT_EQ(TextForm::read("=-3",
                             [](Reader& r) {
                                 r.isWord("=");
                                 return 0;
                             })
                  .message,
              "expected = got =-");
    EXPECT_EQ(TextForm::read("TextInEllipse",
                             [](Reader& r) {
                                 r.isWord("Text");
                                 return 0;
                             })
                  .message,
              "expected Text got TextInEllipse");
    // The reads above ran on Readers of their own, so r still stands right after the bracket.
    EXPECT_EQ(r.word(), "=-");
    EXPECT_EQ(r.word(), "x");
    EXPECT_EQ(r.word(), "TextInEllipse");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(TextForm::read("  ",
                             [](Reader& r) {
                                 r.word();
                                 return 0;
                             })
                  .message,
              "ran out of input");
}

TEST(TextFormLex, NumberWords) {
    auto kinds = [](std::string_view text) {
        std::vector<std::string> out;
        // begin and end are offsets into the text, with end one past the token. The closing End
        // token has an empty range.
        for (const auto& t : TextForm::lex(text))
            out.push_back(std::to_string(static_cast<int>(t.kind)) + ":" +
                          std::string(text.substr(t.begin, t.end - t.begin)));
        return out;
    };
    using K = TextForm::TokenKind;
    auto k = [](K kind, std::string s) { return std::to_string(static_cast<int>(kind)) + ":" + s; };
    // A float needs a digit after its point, so 1.e3 falls apart into an integer, an operator and
    // an identifier.
    EXPECT_EQ(kinds("1.0e7 5.0e-2 12 1.e3"),
              (std::vector<std::string>{
                  k(K::Float, "1.0e7"), k(K::Float, "5.0e-2"), k(K::Integer, "12"),
                  k(K::Integer, "1"), k(K::Operator, "."), k(K::Identifier, "e3"), k(K::End, "")}));
    // An escaped quote does not end a string. A string without its closing quote becomes a
    // BadString token, and lexing still runs on to End.
    EXPECT_EQ(kinds("\"a\\\"b\" \"open"),
              (std::vector<std::string>{k(K::String, "\"a\\\"b\""), k(K::BadString, "\"open"),
                                        k(K::End, "")}));
}

TEST(TextFormRead, Numbers) {
    struct Case {
        const char* text;
        double value;
    };
    // The minus may stand apart from the digits, and parentheses may be nested around the signed
    // number. Leading zeros do not mean octal. A value too small for a double becomes 0, whereas
    // one too large is refused below.
    const Case accepted[] = {
        {"1", 1.0},         {"-2", -2.0},     {"- 2", -2.0},     {"(-0.3)", -0.3},
        {"((-0.3))", -0.3}, {"((1.5))", 1.5}, {"1e3", 1000.0},   {"2.5E-1", 0.25},
        {"1e-400", 0.0},    {"007", 7.0},     {"1.0e+2", 100.0},
    };
    for (const auto& c : accepted) {
        auto r = TextForm::read(c.text, readDouble);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message;
        EXPECT_EQ(*r.value, c.value) << c.text;
    }
    // Needs signbit, because comparing with 0.0 would pass for either sign.
    auto negativeZero = TextForm::read("-0", readDouble);
    EXPECT_TRUE(std::signbit(*negativeZero.value));
    // NaN and Infinity are refused although showDouble prints them. A minus in front of a
    // parenthesis and a second minus are refused too.
    for (const char* bad : {"1e400", "-1e400", "NaN", "Infinity", "-Infinity", "x", "", "((1)",
                            "-(1)", ".5", "--1", "\"1\""})
        EXPECT_EQ(failureOf(bad, readDouble), "no parse, expected a Double") << bad;
}

TEST(TextFormRead, IntegersAreRangeChecked) {
    EXPECT_EQ(*TextForm::read("2147483647", readInt).value, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(*TextForm::read("(-2147483648)", readInt).value, -2147483647 - 1);
    EXPECT_EQ(*TextForm::read("((7))", readInt).value, 7);
    // The first two lie one step outside the range of a 32-bit int. 1e3 is refused as well,
    // although its value is whole, since it is a float word.
    for (const char* bad :
         {"2147483648", "-2147483649", "99999999999999999999999", "20.5", "1e3", "x", "(3"})
        EXPECT_EQ(failureOf(bad, readInt), "no parse, expected a Int") << bad;
}

TEST(TextFormRead, StringLiterals) {
    struct Case {
        const char* text;
        std::string value;
    };
    // Codes may be hex, octal, decimal or control escapes: \x41, \o101 and \65 are all A, and \^A
    // and \SOH are both 1. Of the names that fit, the longest is taken, so \SOHH is \SOH and then
    // H, and \& is needed to get \SO before an H.
    const Case accepted[] = {
        {R"("\x41\o101\65\^A\SOH\SO\&H\&")", "AAA\x01\x01\x0eH"},
        {R"("\SOHH")", "\x01H"},
        {R"("\1114111")", "\xf4\x8f\xbf\xbf"},
        {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
        {R"("\"\\\'")", "\"\\'"},
    };
    for (const auto& c : accepted) {
        auto r = TextForm::read(c.text, readString);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message;
        EXPECT_EQ(*r.value, c.value) << c.text;
    }
    EXPECT_EQ(failureOf("abc", readString), "not a string");
    EXPECT_EQ(failureOf("\"open", readString), "not a string");
    EXPECT_EQ(failureOf(R"("a\qb")", readString), "not a string: bad escape \\qb");
    // In order: one past the last code point, the first surrogate (0xD800), a byte that is not
    // UTF-8, and a hex escape without digits. The rfind from position 0 tests for the prefix,
    // leaving the detail after it open.
    for (const char* bad : {R"("\1114112")", R"("\55296")", "\"\xe9\"", R"("\xZ")"})
        EXPECT_EQ(failureOf(bad, readString).rfind("not a string: ", 0), 0u) << bad;
}

TEST(TextFormRead, ExpectedWordMessages) {
    auto palette = [](Reader& r) {
        r.isWord("Palette");
        return 0;
    };
    EXPECT_EQ(failureOf("Foo [", palette), "expected Palette got Foo");
    EXPECT_EQ(failureOf("", palette), "expected Palette got end of input");
    std::string longWord(200, 'a');
    // A long word is cut to 57 characters plus three dots, 60 in all.
    EXPECT_EQ(failureOf(longWord, palette), "expected Palette got " + std::string(57, 'a') + "...");
}

TEST(TextFormRead, RestIsTheTextAfterTheLastWord) {
    auto r = TextForm::read("  [1, 2]  tail", [](Reader& r) { return r.list(readInt); });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r.value, (std::vector<int>{1, 2}));
    // The rest begins right behind the last word read, so the white space before the next word is
    // still in it.
    EXPECT_EQ(r.rest, "  tail");
    Reader fresh(" x");
    EXPECT_EQ(fresh.rest(), " x");
}

TEST(TextFormRead, ListsAndTuples) {
    auto ints = [](Reader& r) { return r.list(readInt); };
    EXPECT_EQ(*TextForm::read("[]", ints).value, std::vector<int>{});
    EXPECT_EQ(*TextForm::read("[ 1 ,\n-2,(3)]", ints).value, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(failureOf("[1,2", ints), "expected , or ] got end of input");
    EXPECT_EQ(failureOf("[1;2]", ints), "expected , or ] got ;");
    EXPECT_EQ(failureOf("(1)", ints), "expected [ got (");
    auto pair = [](Reader& r) { return r.tuple(readString, readDouble); };
    // The failure of an element's parser comes through the tuple unchanged.
    auto p = TextForm::read(R"(("a",DoublePoint))", pair);
    EXPECT_EQ(p.message, "no parse, expected a Double");
    auto q = TextForm::read(R"( ( "a" , -1 ) )", pair);
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(*q.value, std::make_tuple(std::string("a"), -1.0));
    EXPECT_EQ(failureOf(R"(("a" 1))", pair), "expected , got 1");
    EXPECT_EQ(failureOf(R"(("a",1,2))", pair), "expected ) got ,");
}

TEST(TextFormRead, OneOfBacktracksUnlessCommitted) {
    // The alternatives share their first words on purpose: a choice that fails must put the Reader
    // back before the next one starts.
    auto ab = [](Reader& r) {
        return r.oneOf(
            [](Reader& r) {
                r.isWord("A");
                r.isWord("x");
                return 1;
            },
            [](Reader& r) {
                r.isWord("A");
                r.isWord("y");
                return 2;
            },
            [](Reader& r) {
                r.isWord("B");
                return r.commit([](Reader& r) {
                    r.isWord("z");
                    return 3;
                });
            },
            [](Reader& r) {
                r.isWord("B");
                return 4;
            });
    };
    // The first alternative reads A and fails at x. The second then starts at A again and
    // succeeds.
    EXPECT_EQ(*TextForm::read("A y", ab).value, 2);
    // The third alternative has committed after B, so its failure ends the choice with its own
    // message. The fourth, which accepts B alone, is not tried.
    EXPECT_EQ(failureOf("B w", ab), "expected z got w");
    EXPECT_EQ(failureOf("C", ab), "failed to parse any of the possible choices");
    // Empty input gets a message of its own, unlike a word that fits no alternative.
    EXPECT_EQ(failureOf("", ab), "ran out of input");
}

TEST(TextFormRead, FieldCommitsAfterItsName) {
    // The suffix from adjustErr is added both to a committed failure and to a choice in which
    // nothing matched.
    auto record = [](Reader& r) {
        return r.adjustErr(
            [](Reader& r) {
                return r.oneOf(
                    [](Reader& r) {
                        r.isWord("{");
                        return r.field("radius", readDouble);
                    },
                    [](Reader& r) {
                        r.isWord("{");
                        return r.field("other", readDouble);
                    });
            },
            [](const std::string& m) { return m + "\nexpected a Thing"; });
    };
    EXPECT_EQ(*TextForm::read("{other = 2", record).value, 2.0);
    EXPECT_EQ(failureOf("{radius = x", record), "no parse, expected a Double\nexpected a Thing");
    // The field is committed as soon as its name has matched, so a missing = is already reported
    // as such. Before that point another alternative may still be tried, as {other = 2 shows.
    EXPECT_EQ(failureOf("{radius 1", record), "expected = got 1\nexpected a Thing");
    EXPECT_EQ(failureOf("{name = 1", record),
              "failed to parse any of the possible choices\nexpected a Thing");
}

TEST(TextFormRead, MaybeAndParens) {
    auto info = [](Reader& r) { return r.maybe([](Reader& r) { return r.list(readInt); }); };
    EXPECT_EQ(*TextForm::read("Nothing", info).value, std::nullopt);
    // The first star opens the value of the result, the second the optional that was parsed.
    EXPECT_EQ(**TextForm::read("Just [3]", info).value, std::vector<int>{3});
    EXPECT_EQ(**TextForm::read("Just ((([])))", info).value, std::vector<int>{});
    EXPECT_EQ(failureOf("Just x", info), "expected [ got x");
    EXPECT_EQ(failureOf("Maybe", info), "expected Nothing or Just got Maybe");
    // A committed failure after Just is not retried by an alternative.
    auto either = [&](Reader& r) {
        return r.oneOf(info, [](Reader& r) {
            r.word();
            return std::optional<std::vector<int>>();
        });
    };
    EXPECT_EQ(failureOf("Just 3", either), "expected [ got 3");
    EXPECT_TRUE(TextForm::read("Other", either).ok());
    // The second argument makes at least one pair of parentheses compulsory.
    auto required = [](Reader& r) { return r.parens(readString, true); };
    EXPECT_EQ(*TextForm::read(R"((("a")))", required).value, "a");
    EXPECT_EQ(failureOf(R"("a")", required), "expected ( got \"a\"");
    // A value that starts with "(" itself still reads inside extra parentheses.
    auto pairs = [](Reader& r) {
        return r.parens([](Reader& r) { return r.tuple(readInt, readInt); });
    };
    // The two outer pairs are extra and the third belongs to the tuple, which a reader cannot tell
    // from the first bracket.
    EXPECT_EQ(*TextForm::read("(((1,2)))", pairs).value, std::make_tuple(1, 2));
}

namespace {

// Reads nested lists and returns how many levels deep they go, by using itself as the element
// parser: [] gives 1 and [[]] gives 2.
int depthOf(Reader& r) {
    int deepest = 0;
    for (int d : r.list(depthOf)) deepest = std::max(deepest, d);
    return deepest + 1;
}

}  // namespace

TEST(TextFormRead, NestingIsCapped) {
    const int n = TextForm::kMaxNesting;
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(*TextForm::read(nested(n), depthOf).value, n);
    // The limit is spelled out in this text, so changing kMaxNesting means changing it here too.
    const std::string tooDeep = "nesting too deep: more than 1000 levels of brackets";
    EXPECT_EQ(failureOf(nested(n + 1), depthOf), tooDeep);
    // Parentheses around a number count towards the same limit as list brackets.
    std::string parens = std::string(n, '(') + "1" + std::string(n, ')');
    EXPECT_EQ(*TextForm::read(parens, readDouble).value, 1.0);
    EXPECT_EQ(failureOf("(" + parens + ")", readDouble), tooDeep);
    // Levels are given back when a read leaves them, also by failing.
    Reader r(nested(n) + " " + nested(n));
    // Each of the two lists uses up the full limit, so the second can be read only if the first
    // has given back its levels.
    EXPECT_EQ(depthOf(r), n);
    EXPECT_EQ(depthOf(r), n);
}
