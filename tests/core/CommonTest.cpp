/*
 * Checks the general helpers: errors and their texts, guarded access, lists and pairs, text
 * shaping, number parsing and the test for storable text. Where a helper refuses its input,
 * errorOf runs the call and returns the message, which is compared whole because the wording is
 * part of what is checked. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Common.h"
#include "Math.h"

using Common::RuntimeError;

namespace {

// Runs f and returns the text of the RuntimeError it throws. If f returns normally, a failure is
// recorded and the text is empty; an exception of another type passes through to the test
// framework.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error raised";
    return "";
}

}  // namespace

TEST(Common, InternalErrorNamesModuleAndFunction) {
    EXPECT_EQ(errorOf([] { Common::internalError("Network", "getNode", "illegal node number"); }),
              "Network.getNode: illegal node number");
}

TEST(Common, UserErrorText) {
    EXPECT_STREQ(Common::UserError("bad input").what(), "user error (bad input)");
}

TEST(Common, GuardedAccess) {
    // takeJust uses the message as it stands, while safeIndex puts its own name in front.
    EXPECT_EQ(errorOf([] { Common::takeJust("m", std::optional<int>()); }), "m");
    EXPECT_EQ(Common::takeJust("m", std::optional<int>(4)), 4);
    std::vector<std::string> xs{"a", "b", "c"};
    EXPECT_EQ(Common::safeIndex("msg", xs, 2), "c");
    // With three elements, 3 is the first index past the end. The index is signed, so -1 is
    // refused and not turned into a huge number.
    EXPECT_EQ(errorOf([&] { Common::safeIndex("msg", xs, 3); }), "Common.safeIndex: msg");
    EXPECT_EQ(errorOf([&] { Common::safeIndex("msg", xs, -1); }), "Common.safeIndex: msg");
}

TEST(Common, LookupsNameTheMissingElementInPrintedForm) {
    std::vector<std::pair<std::string, int>> pairs{{"a", 1}, {"b", 2}, {"a", 3}};
    // The key "a" occurs twice and the first pair wins.
    EXPECT_EQ(Common::unsafeLookup(std::string("a"), pairs), 1);
    // The missing key is printed as a quoted string with its inner quote escaped.
    EXPECT_EQ(errorOf([&] { Common::unsafeLookup(std::string("z\""), pairs); }),
              "Common.unsafeLookup: element \"z\\\"\" not in list.");
    std::vector<Math::DoublePoint> points{{0, 1}, {2, 3}};
    EXPECT_EQ(Common::unsafeElemIndex(Math::DoublePoint{2, 3}, points), 1u);
    EXPECT_EQ(errorOf([&] {
                  Common::unsafeElemIndex(Math::DoublePoint{-1, 0}, points);
              }),
              "Common.unsafeElemIndex: element DoublePoint (-1.0) 0.0 not in list");
}

TEST(Common, ReorderList) {
    std::vector<std::string> xs{"a", "b", "c"};
    // Each number says which old element goes to that place: 2, 0, 1 takes c, then a, then b. Read
    // the other way round, the order would give b, c, a.
    EXPECT_EQ(Common::reorderList({2, 0, 1}, xs), (std::vector<std::string>{"c", "a", "b"}));
    // The order has to use each index once: a repeated index is refused, and so is an order
    // shorter than the list.
    EXPECT_EQ(errorOf([&] {
                  Common::reorderList({0, 0, 1}, xs);
              }),
              "Common.reorderList: order = [0,0,1], list = [\"a\",\"b\",\"c\"]");
    EXPECT_THROW(Common::reorderList({0, 1}, xs), RuntimeError);
}

TEST(Common, PairsAndTriples) {
    EXPECT_EQ(Common::diag(3), std::make_pair(3, 3));
    EXPECT_EQ(Common::swap(std::make_pair(1, std::string("x"))),
              std::make_pair(std::string("x"), 1));
    auto twice = [](int x) { return 2 * x; };
    auto name = [](int x) { return std::to_string(x); };
    // mapPair gives each function its own component, whereas fork gives both functions the same
    // value.
    EXPECT_EQ(Common::mapPair(twice, name, std::make_pair(1, 2)),
              std::make_pair(2, std::string("2")));
    EXPECT_EQ(Common::fork(twice, name, 5), std::make_pair(10, std::string("5")));
    auto t = std::make_tuple(1, std::string("b"), 3.0);
    EXPECT_EQ(Common::fst3(t), 1);
    EXPECT_EQ(Common::snd3(t), "b");
    EXPECT_EQ(Common::thd3(t), 3.0);
}

TEST(Common, Lists) {
    EXPECT_EQ(Common::singleton(7), std::vector<int>{7});
    auto minus = [](int acc, int x) { return acc - x; };
    // The fold runs from the left: 10 - 1 - 2 - 3 is 4.
    EXPECT_EQ(Common::foldlCont(minus, std::vector<int>{1, 2, 3}, 10), 4);
    EXPECT_EQ(Common::atIndices(std::vector<char>{'a', 'b', 'c'}, {2, 0, 2}),
              (std::vector<char>{'c', 'a', 'c'}));
    // Values that occur once are left out, and the rest come sorted by value with their counts: 1
    // twice, 3 three times.
    EXPECT_EQ(Common::repeateds(std::vector<int>{3, 1, 3, 2, 1, 3}),
              (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}}));
    EXPECT_FALSE(Common::haveRepeateds(std::vector<std::string>{"a", "A"}));
    EXPECT_TRUE(Common::haveRepeateds(std::vector<std::string>{"a", "b", "a"}));
    std::vector<int> xs{1, 2, 3};
    EXPECT_EQ(Common::updateList(1, 9, xs), (std::vector<int>{1, 9, 3}));
    // An index outside the list adds the element: at the end for 3, at the front for -4.
    EXPECT_EQ(Common::updateList(3, 9, xs), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(Common::updateList(-4, 9, xs), (std::vector<int>{9, 1, 2, 3}));
    // The last group holds what is left and may be shorter.
    EXPECT_EQ(Common::groups(2, std::vector<int>{1, 2, 3, 4, 5}),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_TRUE(Common::groups(3, std::vector<int>{}).empty());
    // A group size of 0 would never use up the list, so it is an error.
    EXPECT_THROW(Common::groups(0, xs), RuntimeError);
    // One element is taken from each list, with the last list varying fastest. No lists at all
    // give one empty choice, but a single empty list leaves no choice.
    EXPECT_EQ(Common::products(std::vector<std::vector<int>>{{1, 2}, {3, 4}}),
              (std::vector<std::vector<int>>{{1, 3}, {1, 4}, {2, 3}, {2, 4}}));
    EXPECT_EQ(Common::products(std::vector<std::vector<int>>{}),
              (std::vector<std::vector<int>>{{}}));
    EXPECT_TRUE(Common::products(std::vector<std::vector<int>>{{1}, {}}).empty());
    // An empty list averages to 0 and avoids a division by zero.
    EXPECT_EQ(Common::average(std::vector<int>{}), 0.0);
    EXPECT_EQ(Common::average(std::vector<int>{1, 2}), 1.5);
    // Keys 1 and 3 share the value 10; the later key wins.
    EXPECT_EQ(Common::invertMap({{1, 10}, {2, 20}, {3, 10}}),
              (std::map<int, int>{{10, 3}, {20, 2}}));
}

TEST(Common, CommasAndInt2name) {
    EXPECT_EQ(Common::commasAnd({}), "");
    EXPECT_EQ(Common::commasAnd({"x"}), "x");
    EXPECT_EQ(Common::commasAnd({"x", "y"}), "x and y");
    EXPECT_EQ(Common::commasAnd({"x", "y", "z", "w"}), "x, y, z and w");
    // Names count like spreadsheet columns, with no digit for zero: 26 is z, 27 starts again at
    // aa, 702 is 26 * 26 + 26 and so zz, and 703 needs a third letter.
    const std::pair<int, const char*> names[] = {{1, "a"},   {26, "z"},  {27, "aa"},  {28, "ab"},
                                                 {52, "az"}, {53, "ba"}, {702, "zz"}, {703, "aaa"}};
    for (auto [n, name] : names) EXPECT_EQ(Common::int2name(n), name);
    EXPECT_EQ(errorOf([] { Common::int2name(0); }),
              "Unexpected number; a positive number was expected.");
}

TEST(Common, FileNamesAndQuotes) {
    // The cut is made at the last dot, so earlier dots stay and a name whose only dot comes first
    // leaves nothing.
    EXPECT_EQ(Common::removeExtension("a.b.c"), "a.b");
    EXPECT_EQ(Common::removeExtension(".profile"), "");
    EXPECT_EQ(Common::removeExtension("C:\\my.dir\\net"), "C:\\my");
    EXPECT_EQ(Common::removeExtension("plain"), "plain");
    EXPECT_EQ(Common::removeQuotes("\"x\""), "x");
    EXPECT_EQ(Common::removeQuotes("abc"), "abc");
    // The first character alone decides: if it is a quote, the first and the last character both
    // go, whatever the last one is.
    EXPECT_EQ(Common::removeQuotes("\"abc"), "ab");
    EXPECT_EQ(Common::removeQuotes(""), "");
    EXPECT_EQ(Common::removeQuotes("\""), "");
    EXPECT_EQ(Common::removeQuotes("\"ab\xc3\xa9"), "ab");  // the last character, not its last byte
    EXPECT_EQ(Common::spaces2underscores("a b\tc  d"), "a_b\tc__d");
}

TEST(Common, LinesIndentAndTabs) {
    EXPECT_EQ(Common::joinLines({"a", "b"}), "a\nb");
    EXPECT_EQ(Common::joinLines({}), "");
    EXPECT_EQ(Common::indent(2, "a\nb"), "  a\n  b");
    // A final line feed is dropped, while an empty line in the middle is indented like the others.
    EXPECT_EQ(Common::indent(2, "a\nb\n"), "  a\n  b");
    EXPECT_EQ(Common::indent(1, "a\n\nb"), " a\n \n b");
    EXPECT_EQ(Common::indent(3, ""), "");
    EXPECT_EQ(Common::tabDelimited({{"a", "b"}, {"c"}}), "a\tb\nc\n");
    EXPECT_EQ(Common::tabDelimited({}), "");
}

// What is shown of a long text: small limits make the cases readable; "…" is the ellipsis.
TEST(Common, ShownTextCutsLongLinesAndManyLines) {
    const std::string e(Common::kEllipsis);
    // The limits are 4 characters and 3 lines, and the ellipsis counts towards both. Five
    // characters become three and the ellipsis; four lines become two, with the ellipsis as the
    // third.
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcde", "abc" + e},
        {"ab\ncd\nef", "ab\ncd\nef"},
        {"ab\ncd\nef\n", "ab\ncd\nef\n"},  // a final line feed adds no line
        {"ab\ncd\nef\ngh", "ab\ncd\n" + e},
        {"abcdefgh\nx\ny\nz\nw", "abc" + e + "\nx\n" + e},
        {"\n\n\n\n", "\n\n" + e},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9" + e},  // characters, not bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Common::shownText(c.text, 4, 3), c.shown) << c.text;
        // A shortened text fits the limits itself, so shortening it again changes nothing.
        EXPECT_EQ(Common::shownText(c.shown, 4, 3), c.shown) << "shown again: " << c.text;
    }
    // With a limit of one, the ellipsis takes the only place there is.
    EXPECT_EQ(Common::shownText("abc", 1, 1), e);
    EXPECT_EQ(Common::shownText("a\nb", 5, 1), e);
}

// A name of many megabytes is shown as a few thousand characters, and so is a text of many lines.
TEST(Common, ShownTextOfAHugeTextIsBounded) {
    const std::string name(50'000'000, 'x');
    const std::string shown = Common::shownText(name);
    EXPECT_EQ(shown, std::string(Common::kShownLineLength - 1, 'x') + std::string(Common::kEllipsis));
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "line\n";
    const std::string fewer = Common::shownText(many);
    // The ellipsis is the last shown line and has no line feed, hence one line feed fewer than
    // lines.
    EXPECT_EQ(std::count(fewer.begin(), fewer.end(), '\n'), Common::kShownLines - 1);
    // A line of exactly the limit is shown whole.
    EXPECT_EQ(Common::shownText(std::string(Common::kShownLineLength, 'y')),
              std::string(Common::kShownLineLength, 'y'));
}

TEST(Common, TrimAndParseDouble) {
    // The no-break space, two bytes in UTF-8, is trimmed like the ASCII blanks.
    EXPECT_EQ(Common::trim(" \t\n\r\f\va b \xc2\xa0"), "a b");
    EXPECT_EQ(Common::trim("   "), "");
    // A decimal comma is read as a point.
    EXPECT_EQ(Common::parseDouble(" 1,5 "), 1.5);
    EXPECT_EQ(Common::parseDouble("(-2)"), -2.0);
    EXPECT_EQ(Common::parseDouble("3e2"), 300.0);
    EXPECT_EQ(Common::parseDouble("1 2"), std::nullopt);
    EXPECT_EQ(Common::parseDouble(""), std::nullopt);
    // A number too large for a double is refused and does not become infinity.
    EXPECT_EQ(Common::parseDouble("1e999"), std::nullopt);
    // The tolerance lies close to 0.000001: a difference of 0.0000009 passes and 0.0000011 does
    // not.
    EXPECT_TRUE(Common::approxEqual(1.0, 1.0000009));
    EXPECT_FALSE(Common::approxEqual(1.0, 1.0000011));
    EXPECT_EQ(Common::niceFloat(2, 3.14159), "3.14");
    // Even with 0 digits asked for, one decimal remains; niceFloatFix pads with zeros to the given
    // count.
    EXPECT_EQ(Common::niceFloat(0, 3.0), "3.0");
    EXPECT_EQ(Common::niceFloatFix(3, 0.5), "0.500");
}

TEST(Common, Actions) {
    int sum = 0;
    Common::ifJust(std::optional<int>(), [&](int x) { sum += x; });
    Common::ifJust(std::optional<int>(5), [&](int x) { sum += x; });
    EXPECT_EQ(sum, 5);
    std::vector<int> order;
    // foreach collects the results in list order, while foreach_ runs the action for its effect.
    auto results = Common::foreach (std::vector<int>{1, 2}, [&](int x) {
        order.push_back(x);
        return x * 10;
    });
    Common::foreach_(std::vector<int>{3}, [&](int x) { order.push_back(x); });
    EXPECT_EQ(results, (std::vector<int>{10, 20}));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Capturing has to start before the call, because trees writes its line to stderr and then
    // returns the value unchanged.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Common::trees("x", std::vector<int>{1, -2}), (std::vector<int>{1, -2}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "{x:[1,-2]}\n");
}

TEST(Common, StorableText) {
    const char* storable[] = {"",
                              "plain",
                              "tab\tand\nline feed",
                              "caf\xc3\xa9",
                              "\xef\xbf\xbd",
                              "\xf0\x9f\x98\x80",
                              "\xed\x9f\xbf"};
    for (const char* t : storable) EXPECT_TRUE(Common::isStorableText(t)) << t;
    // These are strings and not char pointers, since the entry with a NUL needs its length. A
    // carriage return is refused although XML allows it: an XML reader turns a literal one into a
    // line feed, so it would not come back as stored.
    const std::string notStorable[] = {
        "carriage\rreturn",
        std::string("nul\0", 4),
        "\x01",
        "\x1f",
        "\xef\xbf\xbe",      // U+FFFE
        "\xed\xa0\x80",      // a surrogate
        "\xc0\xaf",          // overlong
        "\xe9",              // Latin-1, not UTF-8
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xe2\x82",          // cut short
    };
    for (const auto& t : notStorable) EXPECT_FALSE(Common::isStorableText(t)) << t;
    // DEL and the C1 controls are XML characters.
    EXPECT_TRUE(Common::isStorableText("\x7f\xc2\x85"));
}
