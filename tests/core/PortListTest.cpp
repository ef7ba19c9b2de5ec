// The port list of the symbol dialog: what reads, what does not, and that the printed form of
// any ports reads back as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PortList.h"

using PortList::readPortList;
using Ports::Port;
using Ports_ = std::vector<Port>;

namespace {

// A text with the ports it must read as; an empty list here stands for a successful reading of no
// ports, not for a failure.
struct Readable {
    std::string text;
    Ports_ ports;
};

}  // namespace

TEST(PortList, Readable) {
    // Offsets are compared without tolerance, so 2.5e-1 must give exactly 0.25, and 1e-400, too
    // small for a double, must give 0. One expected name is built with its length of 7 because it
    // contains a null character, at which a plain literal would end.
    const std::vector<Readable> cases = {
        // The dialog's initial text.
        {"[ (\"port_name\", DoublePoint 0.3 (-0.3))\n]", {{"port_name", {0.3, -0.3}}}},
        {"[]", {}},
        {"[ \n ]", {}},
        {" \t\n\v\f\r[]", {}},
        {"[(\"a\",DoublePoint 0 1),(\"b\",DoublePoint -1 2.5e-1)]",
         {{"a", {0.0, 1.0}}, {"b", {-1.0, 0.25}}}},
        // Whole numbers and bare negatives read as their printed form does.
        {"[(\"p\",DoublePoint 3 -2)]", {{"p", {3.0, -2.0}}}},
        {"[(\"p\",DoublePoint 3.0 (-2.0))]", {{"p", {3.0, -2.0}}}},
        {"[(\"p\",DoublePoint - 0.5 ( - 1.5 ))]", {{"p", {-0.5, -1.5}}}},
        {"[(\"p\",DoublePoint 1-2)]", {{"p", {1.0, -2.0}}}},
        {"[(\"p\",DoublePoint 1E2 1.5e+1)]", {{"p", {100.0, 15.0}}}},
        {"[(\"p\",DoublePoint 0.000e999999999999999999 1e-400)]", {{"p", {0.0, 0.0}}}},
        {"[(\"p\",DoublePoint(1)(2))]", {{"p", {1.0, 2.0}}}},
        // Parentheses around the list, a port, a point and a number.
        {"(( [ (( (\"p\", ((DoublePoint ((1)) (((-2)))))) )) ] ))", {{"p", {1.0, -2.0}}}},
        // Names: escapes, raw characters, case.
        {"[(\"a\\\"b\\\\c\\nd\\te\",DoublePoint 0 0)]", {{"a\"b\\c\nd\te", {0.0, 0.0}}}},
        {"[(\"\\233\\&1\\955\",DoublePoint 0 0)]",
         {{"\xC3\xA9"
           "1\xCE\xBB",
           {0.0, 0.0}}}},
        {"[(\"\\DEL\\SOH\\SO\\&H\\NUL\\a\\r\",DoublePoint 0 0)]",
         {{std::string("\x7F\x01\x0EH\0\a\r", 7), {0.0, 0.0}}}},
        {"[(\"line\nbreak \xCE\xBB\",DoublePoint 0 0)]", {{"line\nbreak \xCE\xBB", {0.0, 0.0}}}},
        {"[(\"\",DoublePoint 0 0)]", {{"", {0.0, 0.0}}}},
        {"[(\"a\",DoublePoint 0 0),(\"A\",DoublePoint 1 1)]",
         {{"a", {0.0, 0.0}}, {"A", {1.0, 1.0}}}},
        // Repeated names are the checks' business, not the reader's.
        {"[(\"a\",DoublePoint 0 0),(\"a\",DoublePoint 0 0)]",
         {{"a", {0.0, 0.0}}, {"a", {0.0, 0.0}}}},
    };
    for (const Readable& c : cases) {
        auto ports = readPortList(c.text);
        // An assertion that stops the test, since the next line dereferences the optional; the
        // cases after the first unreadable text are then not tried.
        ASSERT_TRUE(ports.has_value()) << c.text;
        EXPECT_EQ(*ports, c.ports) << c.text;
    }
}

TEST(PortList, Unreadable) {
    // Among the names, \55296 is U+D800, the first surrogate, and \1114112 is 0x110000, one past
    // the last Unicode code point. The raw bytes ED A0 80 would encode that same surrogate, DF is
    // not followed by its continuation byte, and C3 is cut short by the closing quote.
    const std::vector<std::string> cases = {
        "",
        " ",
        "\n",
        // Nothing may be left over, white space included.
        "[]\n",
        "[] ",
        "[][]",
        "[] []",
        "[(\"a\",DoublePoint 1 2)] x",
        "[]]",
        "([]))",
        // Incomplete or misplaced brackets and commas.
        "[",
        "]",
        "(([])",
        "[,]",
        "[(\"a\",DoublePoint 1 2),]",
        "[(\"a\",DoublePoint 1 2)",
        "[((\"a\",DoublePoint 1 2)]",
        "[(\"a\",DoublePoint 1 2))]",
        "[\"a\"]",
        "[(\"a\" DoublePoint 1 2)]",
        "[(\"a\",DoublePoint 1 2)(\"b\",DoublePoint 1 2)]",
        // Names.
        "[(a,DoublePoint 1 2)]",
        "[((\"a\"),DoublePoint 1 2)]",
        "[(\"a,DoublePoint 1 2)]",
        "[(\"\\x41\",DoublePoint 1 2)]",
        "[(\"\\q\",DoublePoint 1 2)]",
        "[(\"\\^A\",DoublePoint 1 2)]",
        "[(\"\\55296\",DoublePoint 1 2)]",
        "[(\"\\1114112\",DoublePoint 1 2)]",
        "[(\"port\xDFname\",DoublePoint 1 2)]",
        "[(\"\xED\xA0\x80\",DoublePoint 1 2)]",
        "[(\"\xC3\",DoublePoint 1 2)]",
        "[(\"\\",
        // Points.
        "[(\"a\",1 2)]",
        "[(\"a\",doublePoint 1 2)]",
        "[(\"a\",DoublePoint1 2)]",
        "[(\"a\",DoublePoint 1)]",
        "[(\"a\",DoublePoint 1 2 3)]",
        "[(\"a\",(DoublePoint 1 2)]",
        // Numbers.
        "[(\"a\",DoublePoint .5 1)]",
        "[(\"a\",DoublePoint 5. 1)]",
        "[(\"a\",DoublePoint 1.e2 1)]",
        "[(\"a\",DoublePoint 1e 1)]",
        "[(\"a\",DoublePoint 1e+ 1)]",
        "[(\"a\",DoublePoint +1 1)]",
        "[(\"a\",DoublePoint --1 1)]",
        "[(\"a\",DoublePoint -(1) 1)]",
        "[(\"a\",DoublePoint 0x10 1)]",
        "[(\"a\",DoublePoint 1,5 1)]",
        "[(\"a\",DoublePoint 1.5.5 1)]",
        // Offsets that are not finite numbers.
        "[(\"a\",DoublePoint 1e999 1)]",
        "[(\"a\",DoublePoint 1 (-1e309))]",
        "[(\"a\",DoublePoint NaN 1)]",
        "[(\"a\",DoublePoint Infinity 1)]",
        "[(\"a\",DoublePoint 1 (-Infinity))]",
    };
    // 1e999 and -1e309 are well formed but overflow a double, so they are refused, while the
    // underflowing 1e-400 of the test above is read as 0.
    for (const std::string& text : cases) EXPECT_EQ(readPortList(text), std::nullopt) << text;
}

// Parentheses are counted, not recursed into: a deep text neither overflows the stack nor
// reads wrongly.
TEST(PortList, DeepParenthesesAreCounted) {
    const std::size_t depth = 200000;
    // Both strings have the same length, so a text that uses each equally often is balanced.
    std::string open(depth, '('), close(depth, ')');
    EXPECT_EQ(readPortList(open + "[]" + close), Ports_{});
    // The opening run stands twice, around the port and around its first number, so one closing
    // run is due after the 1 and another after the 2. The inner count must end at the number and
    // leave the outer one open.
    EXPECT_EQ(
        readPortList("[" + open + "\"p\",DoublePoint " + open + "1" + close + " 2" + close + "]"),
        (Ports_{{"p", {1.0, 2.0}}}));
    // 200000 opening parentheses against 199999 closing ones: a single missing one must still be
    // noticed.
    EXPECT_EQ(readPortList(open + "[]" + close.substr(1)), std::nullopt);
    EXPECT_EQ(readPortList(open), std::nullopt);
}

TEST(PortList, PrintedPortsReadBack) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The second name of the second list ends in the control character SO and an H. Printed
    // without a separator they would read as \SOH, a single other character. In the same way a
    // digit after a numeric escape would join its number. The literals of the third list are split
    // because a C++ hex escape also swallows the hex digits that follow it.
    const Ports_ lists[] = {
        {},
        {{"port_name", {0.3, -0.3}}},
        {{"a\"b\\c", {-0.0, 1e300}}, {"\t\n\x7F\x01\x0EH", {tiny, -1.5e-7}}},
        {{"\xC3\xA9"
          "1\xF0\x9F\x98\x80"
          "2",
          {123456789.125, -0.1}},
         {"", {0.0, 0.0}}},
    };
    for (const Ports_& ports : lists) {
        std::string text = PortList::showPortList(ports);
        EXPECT_EQ(readPortList(text), ports) << text;
    }
    // The round trip alone would accept any readable spelling, so this pins the printed one: no
    // space after the comma, and parentheses around a negative number only.
    EXPECT_EQ(PortList::showPortList({{"port_name", {0.3, -0.3}}}),
              "[(\"port_name\",DoublePoint 0.3 (-0.3))]");
}
