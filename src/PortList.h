// The list of ports that the user writes in the symbol dialog, such as
//   [ ("port_name", DoublePoint 0.3 (-0.3)), ("aux", DoublePoint 0 0.5) ]
// It has a small grammar of its own, read in one pass from left to right with one character of
// look-ahead, so a text has exactly one reading or none.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Ports.h"

namespace PortList {

// The ports of the text in their order, or nothing when the text is not exactly one list.
// White space may come before the list and between its tokens, never after its closing bracket.
// A list is "[" ports separated by "," "]"; a port is "(" a name "," a point ")"; a point is the
// word DoublePoint and two numbers; a number is an integer or a decimal fraction with digits on
// both sides of its point, either with an exponent, after an optional minus sign. A port, a
// point, a number and the whole list may stand in any number of parentheses. A name is a string
// in double quotes with the printer's escapes (\" \\ \n \t, a decimal code, the control names
// and \& for nothing) and otherwise characters in UTF-8. An offset that is not a finite number
// makes the text unreadable.
std::optional<std::vector<Ports::Port>> readPortList(std::string_view text);

// The list in the form readPortList reads: the printed form of each port.
std::string showPortList(const std::vector<Ports::Port>& ports);

}  // namespace PortList
