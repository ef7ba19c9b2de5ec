// The parser of the term dialog: a backtracking reader that gives every way in which a prefix of
// the text reads as a term, driven by a context precedence, and the entry that keeps the parses
// of the whole text and turns the outcome into a term or the message the dialog shows.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Functional/Language.h"

namespace Functional::Parser {

// A term with the text that remains after it.
using Parse = std::pair<Language::FuncLang, std::string>;

// Deeper nesting of parentheses, brackets and binders than this is refused before parsing; up to
// it, terms parse, compile and reduce (a numeral or a list of that depth).
inline constexpr int kMaxNesting = 10000;
// The refusal of a text nested deeper than kMaxNesting.
std::string tooDeepMessage();

// The term when exactly one parse reads the whole text; otherwise "Null result" (no parse at
// all), "Ambiguous parsing.\n" with the list of every parse, or tooDeepMessage(). Never raises.
std::variant<Language::FuncLang, std::string> parse(std::string_view text);

// Every parse of a prefix of the text at context precedence d (0 or 6), in rule order. The text
// must be nested no deeper than kMaxNesting. A text nested more than 100 levels deep is parsed on
// a large stack of its own.
std::vector<Parse> readTermPrec(int d, std::string_view text);

// Not empty, not a reserved word, letters and digits only, not starting with a decimal digit.
bool isIdentifier(std::string_view token);

// The parse list as the ambiguity message prints it: [(term,"rest"),...].
std::string showParses(const std::vector<Parse>& parses);

}  // namespace Functional::Parser
