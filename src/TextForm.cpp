/*
 * Converts values to text and reads such text back. On the printing side, callers pass parts that
 * are already printed, and Position decides only whether the result is enclosed in parentheses. On
 * the reading side, lex cuts the text once into tokens holding byte offsets, closed by an End
 * token, and a Reader steps through them by moving pos_. String escapes and number values are
 * worked out only when a read method reaches their token. Failures leave as ParseFailure, and pos_
 * may then stand in the middle of a value until the code that catches the failure resets it.
 */
#include "TextForm.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "Common.h"

namespace TextForm {

// ---------------------------------------------------------------------------------------------
// Printing

namespace {

std::string enclose(std::string text, bool parenthesise) {
    return parenthesise ? "(" + text + ")" : text;
}

// The shortest digits d1..dn and the exponent e with |x| = 0.d1..dn * 10^e, laid out in fixed
// form for 0 <= e <= 7 and in exponent form otherwise.
std::string showMagnitude(double a) {
    // Zero has no first significant digit to scale by, so it is laid out here.
    if (a == 0.0) return "0.0";
    std::array<char, 64> buf;
    // Without a precision argument, to_chars gives the fewest digits that read back to the same
    // double, such as "2.5e-01" for 0.25.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific);
    std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // std::from_chars rejects a leading plus sign, which to_chars writes for exponents of zero and
    // above.
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // Scientific form has one digit before the point, while e counts from a point in front of all
    // digits: 2.5e-01 gives digits "25" and e = 0, hence "0.25".
    int e = exponent + 1;
    if (e >= 0 && e <= 7) {
        if (e == 0) return "0." + digits;
        std::size_t intDigits = static_cast<std::size_t>(e);
        // Pads with zeros up to the point: 100 arrives as digit "1" with e = 3, becomes "100", and
        // prints as "100.0" because no fraction is left.
        if (digits.size() < intDigits) digits.append(intDigits - digits.size(), '0');
        std::string frac = digits.substr(intDigits);
        return digits.substr(0, intDigits) + "." + (frac.empty() ? "0" : frac);
    }
    std::string tail = digits.size() > 1 ? digits.substr(1) : "0";
    // Goes back to one digit before the point, so e drops by one: 0.08 has digit "8" and e = -1
    // and prints as "8.0e-2".
    return digits.substr(0, 1) + "." + tail + "e" + std::to_string(e - 1);
}

// Indexed by character code, so the order must not change. Codes 7 to 13 use the one-letter
// escapes, which decodeEscape reads through its singles list.
constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string showInt(long long n, Position pos) {
    return enclose(std::to_string(n), pos == Position::Arg && n < 0);
}

// NaN is handled before the sign because it may carry a sign bit too. The sign comes from signbit,
// so negative zero keeps its "-", but x < 0 is false for it and no parentheses are added.
std::string showDouble(double x, Position pos) {
    if (std::isnan(x)) return "NaN";
    std::string body = std::isinf(x) ? "Infinity" : showMagnitude(std::fabs(x));
    if (!std::signbit(x)) return body;
    return enclose("-" + body, pos == Position::Arg && x < 0);
}

std::string showString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        Common::Utf8Step s = Common::decodeUtf8(text, i);
        // Advancing first makes next the byte after this character, which decides whether an
        // escape needs a separator.
        i += s.length;
        char32_t c = s.codePoint;
        char next = i < text.size() ? text[i] : '\0';
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else if (c < 32) {
            out += '\\';
            out += kControlNames[c];
            // "\SO" followed by a plain H would read back as "\SOH", code 1. The empty escape "\&"
            // keeps the two apart.
            if (c == 14 && next == 'H') out += "\\&";
        } else if (c == 127) {
            out += "\\DEL";
        } else {
            out += '\\';
            out += std::to_string(static_cast<std::uint32_t>(c));
            // A decimal escape takes all digits that follow it, so code 233 before the character 5
            // must print as "\233\&5", or it would read back as code 2335.
            if (isDigit(next)) out += "\\&";
        }
    }
    return out + "\"";
}

std::string showConstructor(std::string_view name, const std::vector<std::string>& args,
                            Position pos) {
    std::string text(name);
    for (const auto& a : args) text += " " + a;
    // Only the whole is enclosed here. An argument that needs its own parentheses must already
    // have them.
    return enclose(std::move(text), pos == Position::Arg && !args.empty());
}

std::string showRecord(std::string_view name, const std::vector<Field>& fields, Position pos) {
    std::string text(name);
    text += " {";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ", ";
        text += fields[i].name + " = " + fields[i].value;
    }
    text += "}";
    // Unlike a bare constructor name, a record is enclosed at Arg even when it has no fields.
    return enclose(std::move(text), pos == Position::Arg);
}

namespace {

std::string joined(char open, const std::vector<std::string>& items, char close) {
    std::string text(1, open);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += items[i];
    }
    return text + close;
}

}  // namespace

std::string showTuple(const std::vector<std::string>& items) {
    return joined('(', items, ')');
}
std::string showListOf(const std::vector<std::string>& items) {
    return joined('[', items, ']');
}

// ---------------------------------------------------------------------------------------------
// Lexing

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isIdentChar(char c) {
    return isIdentStart(c) || isDigit(c) || c == '\'';
}
bool isSpecial(char c) {
    return std::string_view("()[]{},;`").find(c) != std::string_view::npos;
}
bool isOperator(char c) {
    return c != '\0' && std::string_view("!#$%&*+./<=>?@\\^|-~:").find(c) != std::string_view::npos;
}

// Returns i itself when no digit stands there, so callers that need at least one digit test for it
// first.
std::size_t digitsEnd(std::string_view t, std::size_t i) {
    while (i < t.size() && isDigit(t[i])) ++i;
    return i;
}

// A number starting at i: digits, then ".digits" and an exponent when they are complete.
Token lexNumber(std::string_view t, std::size_t i) {
    std::size_t end = digitsEnd(t, i);
    TokenKind kind = TokenKind::Integer;
    // The point belongs to the number only when a digit follows: "1.5" is one Float, while "1.x"
    // gives Integer "1" and leaves ".x" for later words.
    if (end + 1 < t.size() && t[end] == '.' && isDigit(t[end + 1])) {
        end = digitsEnd(t, end + 1);
        kind = TokenKind::Float;
    }
    if (end < t.size() && (t[end] == 'e' || t[end] == 'E')) {
        // Looks ahead with j and moves end only once a digit is found, so "2em" stays Integer "2"
        // followed by the identifier "em".
        std::size_t j = end + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && isDigit(t[j])) {
            end = digitsEnd(t, j);
            kind = TokenKind::Float;
        }
    }
    return {kind, i, end};
}

// A string literal starting at the quote at i; a backslash always takes the byte after it.
Token lexString(std::string_view t, std::size_t i) {
    for (std::size_t j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\\')
            ++j;
        else if (t[j] == '"')
            return {TokenKind::String, i, j + 1};
    }
    // Also reached when the last quote is escaped. A String token therefore has two separate
    // quotes and at least two bytes, which decodeString relies on.
    return {TokenKind::BadString, i, t.size()};
}

}  // namespace

std::vector<Token> lex(std::string_view t) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    for (;;) {
        while (i < t.size() && isSpace(t[i])) ++i;
        if (i == t.size()) break;
        char c = t[i];
        Token tok{TokenKind::Other, i, i + 1};
        if (isDigit(c)) {
            tok = lexNumber(t, i);
        } else if (isIdentStart(c)) {
            std::size_t j = i + 1;
            while (j < t.size() && isIdentChar(t[j])) ++j;
            tok = {TokenKind::Identifier, i, j};
        } else if (c == '"') {
            tok = lexString(t, i);
        } else if (isSpecial(c)) {
            tok.kind = TokenKind::Special;
        } else if (isOperator(c)) {
            // Takes the longest run, so "=-1" gives the words "=-" and "1", while "= -1" gives
            // "=", "-" and "1".
            std::size_t j = i + 1;
            while (j < t.size() && isOperator(t[j])) ++j;
            tok = {TokenKind::Operator, i, j};
        } else {
            // Takes a whole UTF-8 character, so that a multi-byte one becomes a single word
            // instead of several fragments.
            tok.end = i + Common::decodeUtf8(t, i).length;
        }
        tokens.push_back(tok);
        i = tok.end;
    }
    // The closing End token lets Reader look at tokens_[pos_] without a bounds check, even for an
    // empty text, as long as pos_ never moves past it.
    tokens.push_back({TokenKind::End, t.size(), t.size()});
    return tokens;
}

// ---------------------------------------------------------------------------------------------
// String literals

namespace {

struct Escape {
    const char* name;
    char32_t code;
};
// Longest names first, so that SOH wins over SO.
constexpr std::array<Escape, 34> kNamedEscapes = {{
    {"NUL", 0},  {"SOH", 1},  {"STX", 2},  {"ETX", 3},  {"EOT", 4},  {"ENQ", 5},   {"ACK", 6},
    {"BEL", 7},  {"DLE", 16}, {"DC1", 17}, {"DC2", 18}, {"DC3", 19}, {"DC4", 20},  {"NAK", 21},
    {"SYN", 22}, {"ETB", 23}, {"CAN", 24}, {"SUB", 26}, {"ESC", 27}, {"DEL", 127}, {"BS", 8},
    {"HT", 9},   {"LF", 10},  {"VT", 11},  {"FF", 12},  {"CR", 13},  {"SO", 14},   {"SI", 15},
    {"EM", 25},  {"FS", 28},  {"GS", 29},  {"RS", 30},  {"US", 31},  {"SP", 32},
}};

// Gives -1 for a character that is not a digit in this base, such as '8' in base 8. The 99 only
// has to exceed the largest base, 16.
int digitValue(char c, int base) {
    int v = isDigit(c)               ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : 99;
    return v < base ? v : -1;
}

// Decodes the escape after the backslash at s[i]; i ends after it. False when malformed.
bool decodeEscape(std::string_view s, std::size_t& i, std::string& out) {
    // The caller must make sure that i is inside s.
    char c = s[i];
    constexpr std::string_view singles = "abtnvfr\"\\'";
    // Runs parallel to singles: position k in one belongs to position k in the other, so both must
    // change together.
    constexpr char32_t singleCodes[] = {7, 8, 9, 10, 11, 12, 13, '"', '\\', '\''};
    if (std::size_t k = singles.find(c); k != std::string_view::npos) {
        Common::appendUtf8(out, singleCodes[k]);
        ++i;
        return true;
    }
    if (c == '&') {  // the empty escape
        ++i;
        return true;
    }
    // The control form maps '@' to '_' onto codes 0 to 31, so "\^A" is code 1.
    if (c == '^' && i + 1 < s.size() && s[i + 1] >= '@' && s[i + 1] <= '_') {
        Common::appendUtf8(out, static_cast<char32_t>(s[i + 1] - '@'));
        i += 2;
        return true;
    }
    int base = 10;
    if (c == 'x' || c == 'o') {
        base = c == 'x' ? 16 : 8;
        ++i;
    }
    if (i < s.size() && digitValue(s[i], base) >= 0) {
        std::uint64_t code = 0;
        for (; i < s.size() && digitValue(s[i], base) >= 0; ++i) {
            code =
                code * static_cast<unsigned>(base) + static_cast<unsigned>(digitValue(s[i], base));
            // Checking after each digit rejects codes beyond Unicode and also keeps code from
            // overflowing on a long run of digits.
            if (code > 0x10FFFF) return false;
        }
        // Surrogates are not characters of their own and have no valid UTF-8 form.
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        Common::appendUtf8(out, static_cast<char32_t>(code));
        return true;
    }
    // An 'x' or 'o' has already been consumed, so without this test "\xNUL" would be taken for the
    // named escape NUL.
    if (base != 10) return false;
    for (const Escape& e : kNamedEscapes) {
        if (s.substr(i).starts_with(e.name)) {
            Common::appendUtf8(out, e.code);
            i += std::string_view(e.name).size();
            return true;
        }
    }
    return false;
}

// The characters of a complete literal (quotes included); raw characters must be valid UTF-8.
std::optional<std::string> decodeString(std::string_view literal, std::string& reason) {
    std::string out;
    std::string_view s = literal.substr(1, literal.size() - 2);
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\\') {
            // Keeps the position of the backslash, since decodeEscape may move i before it fails
            // and the message quotes up to four bytes from here.
            std::size_t at = i++;
            if (i >= s.size() || !decodeEscape(s, i, out)) {
                reason = "bad escape " +
                         std::string(s.substr(at, std::min<std::size_t>(4, s.size() - at)));
                return std::nullopt;
            }
            continue;
        }
        Common::Utf8Step step = Common::decodeUtf8(s, i);
        if (!step.valid) {
            reason = "invalid UTF-8";
            return std::nullopt;
        }
        out.append(s.substr(i, step.length));
        i += step.length;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

Reader::Reader(std::string text) : text_(std::move(text)), tokens_(lex(text_)) {}

std::string Reader::describeNext() const {
    if (atEnd()) return "end of input";
    std::string_view t = peekText();
    constexpr std::size_t kLongest = 60;
    if (t.size() <= kLongest) return std::string(t);
    // Leaves room for the three dots, then steps back over UTF-8 continuation bytes so no
    // character is split: one occupying bytes 56 to 58 moves the cut from 57 to 56.
    std::size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    return std::string(t.substr(0, cut)) + "...";
}

std::string_view Reader::rest() const {
    std::string_view all(text_);
    // Measures from the end of the last word read, not the start of the next, so the white space
    // between them stays in the result.
    return pos_ == 0 ? all : all.substr(tokens_[pos_ - 1].end);
}

void Reader::fail(std::string message) const {
    throw ParseFailure(std::move(message), false);
}

// Describes the word at pos_, so it must be called before that word is consumed.
void Reader::expected(std::string_view what) const {
    fail("expected " + std::string(what) + " got " + describeNext());
}

// Thrown as committed, so attempt, oneOf and parens pass it on instead of rewinding and trying
// again at the limit.
void Reader::nestingTooDeep() const {
    throw ParseFailure(
        "nesting too deep: more than " + std::to_string(kMaxNesting) + " levels of brackets", true,
        true);
}

std::string_view Reader::word() {
    if (atEnd()) fail("ran out of input");
    // The view points into text_, so it must not outlive the reader.
    return textOf(tokens_[pos_++]);
}

void Reader::isWord(std::string_view w) {
    // The End token has empty text, so without the atEnd test an empty w would match it and pos_
    // would leave the vector.
    if (atEnd() || peekText() != w) expected(w);
    ++pos_;
}

bool Reader::tryWord(std::string_view w) {
    if (atEnd() || peekText() != w) return false;
    ++pos_;
    return true;
}

std::string Reader::readString() {
    if (peekKind() != TokenKind::String) fail("not a string");
    std::string reason;
    auto value = decodeString(peekText(), reason);
    if (!value) fail("not a string: " + reason);
    // Moves on only after decoding succeeded, so a malformed literal is still the next word when
    // the failure is thrown.
    ++pos_;
    return std::move(*value);
}

// The sign is accepted only inside the parentheses, directly before the number: "(-3)" is read,
// "-(3)" is not. On false, pos_ may already have moved and number may be unset.
bool Reader::numberWords(bool& negative, Token& number) {
    // Starts at zero levels and adds one per "(", so the nesting limit applies here too and the
    // destructor gives the levels back on every way out.
    Nesting levels(*this, 0);
    while (peekText() == "(") {
        levels.add();
        ++pos_;
    }
    negative = tryWord("-");
    if (peekKind() != TokenKind::Integer && peekKind() != TokenKind::Float) return false;
    number = tokens_[pos_++];
    for (int i = 0; i < levels.count(); ++i)
        if (!tryWord(")")) return false;
    return true;
}

int Reader::readInt() {
    bool negative;
    Token t;
    // The order of the tests matters: t is filled only when numberWords returns true.
    if (!numberWords(negative, t) || t.kind != TokenKind::Integer) fail("no parse, expected a Int");
    std::string_view digits = textOf(t);
    unsigned long long magnitude = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The negative side reaches one further: 2147483648 is allowed after a minus sign, 2147483647
    // without. INT_MIN is widened first because its negation does not fit an int.
    long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    // The error code catches literals too long even for 64 bits, for which magnitude is not set.
    if (r.ec != std::errc() || magnitude > static_cast<unsigned long long>(limit))
        fail("no parse, expected a Int");
    long long value = static_cast<long long>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

namespace {

// For a decimal literal that does not fit a double: true when it is too small rather than too
// large, judged by the decimal exponent of its first significant digit.
bool underflows(std::string_view literal) {
    std::size_t ePos = literal.find_first_of("eE");
    std::string_view mantissa = literal.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = literal.substr(ePos + 1);
        bool negative = !e.empty() && e[0] == '-';
        if (!e.empty() && (e[0] == '-' || e[0] == '+')) e.remove_prefix(1);
        // Capped so that an exponent with very many digits cannot overflow; a value this large
        // settles the sign of the sum anyway.
        for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    std::size_t point = mantissa.find('.');
    std::size_t intDigits = point == std::string_view::npos ? mantissa.size() : point;
    std::size_t first = mantissa.find_first_of("123456789");
    // The power of ten of the first nonzero digit: 2 for "123", -3 for "0.001". With the exponent
    // added, "0.001e-400" gives -403, too small, and "1e400" gives 400, too large.
    long long position = first < intDigits ? static_cast<long long>(intDigits - first) - 1
                                           : -static_cast<long long>(first - intDigits);
    return position + exponent < 0;
}

}  // namespace

std::optional<double> literalDouble(std::string_view literal) {
    double value = 0.0;
    auto r = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // from_chars reports the same error for too large and too small and leaves value untouched, so
    // the literal itself has to tell which it was.
    if (r.ec == std::errc::result_out_of_range && underflows(literal)) return 0.0;
    if (r.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes Integer words as well, so "3" reads as 3.0. The printed forms "NaN" and "Infinity" lex as
// identifiers and fail here.
double Reader::readDouble() {
    bool negative;
    Token t;
    if (!numberWords(negative, t)) fail("no parse, expected a Double");
    std::optional<double> value = literalDouble(textOf(t));
    if (!value) fail("no parse, expected a Double");
    // Negating after the conversion keeps the sign of zero, so "-0.0" reads back as negative zero.
    return negative ? -*value : *value;
}

}  // namespace TextForm
