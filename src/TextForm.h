// The printed form of values and its reader: the one text form in which points, colours, shapes,
// palettes and info values are written and read back (palette files, info editors, messages).
//
// Printing. A value prints at one of two positions: `Top` (a whole text, a record field, a list
// or tuple element: never enclosed) or `Arg` (the argument of a constructor written without
// field names, such as the coordinates of a point: enclosed in parentheses when negative or when
// itself a constructor with arguments).
//
// Reading. `Reader` lexes its text once into words and parses over that word vector with an
// index, so backtracking never lexes again. A parser is any callable taking `Reader&` and
// returning its value; it fails by throwing `ParseFailure` (through `Reader::fail`).
// Commitment: a failure raised inside `commit` (or `field` after its name matched) is committed:
// `oneOf` and `attempt` pass it on instead of trying another alternative, so one committed
// failure ends the whole read. Entry point: `read(text, parser)`, which never throws a
// ParseFailure and reports the value with the unread rest of the text, or the message.
//
// Words: an identifier (letters, digits, '_' and '\'', not starting with a digit), a number
// (digits, an optional fraction ".digits", an optional exponent e/E[sign]digits), a string
// literal with its quotes, one of ( ) [ ] { } , ; ` or a run of the operator characters
// !#$%&*+./<=>?@\^|-~: . White space separates words and is skipped before each word.
// A minus sign is a word of its own, so "-0.3" is the words "-" and "0.3".
//
// Failure messages (exact):
//   "expected W got X"                  isWord, when the next word X is not W
//   "expected W got end of input"       isWord, at the end of the text
//   "ran out of input"                  word() or oneOf at the end of the text
//   "failed to parse any of the possible choices"   oneOf, when no alternative applies
//   "no parse, expected a Double"       readDouble: not a number, overflow, NaN or infinity
//   "no parse, expected a Int"          readInt: not an integer literal or outside int32
//   "not a string"                      readString on a word that is not a string literal
//   "not a string: <reason>"            readString on a malformed string literal
//   "expected , or ] got X"             list, after an element
//   "nesting too deep: more than 1000 levels of brackets"   (committed)
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace TextForm {

enum class Position { Top, Arg };

// ---------------------------------------------------------------------------------------------
// Printing

// "-5" at Top, "(-5)" at Arg.
std::string showInt(long long n, Position pos = Position::Top);

// Shortest digits that read back: fixed form for 0 and magnitudes in [0.1, 1e7) ("0.25", "100.0"),
// otherwise exponent form ("8.0e-2", "1.0e7"); "NaN", "Infinity". A negative number gets "-" and,
// at Arg, parentheses: "(-1.5)"; negative zero prints "-0.0" without parentheses.
std::string showDouble(double x, Position pos = Position::Top);

// A UTF-8 text in double quotes with backslash escapes; the result is printable ASCII only.
// Code points above 127 print as "\" and their decimal code. A byte that is not part of valid
// UTF-8 prints as the code of that byte (as if the text were Latin-1 there).
std::string showString(std::string_view text);

// "Name a b": the arguments already printed at Arg. Enclosed in parentheses at Arg when there
// are arguments; a bare name ("Nothing") never is.
std::string showConstructor(std::string_view name, const std::vector<std::string>& args,
                            Position pos = Position::Top);

struct Field {
    std::string name;
    std::string value;  // printed at Top
};
// "Name {f = v, g = w}"; enclosed in parentheses at Arg.
std::string showRecord(std::string_view name, const std::vector<Field>& fields,
                       Position pos = Position::Top);

// "(a,b)" and "[a,b]" from elements already printed at Top.
std::string showTuple(const std::vector<std::string>& items);
std::string showListOf(const std::vector<std::string>& items);

// "[a,b]" with show(element) giving each element at Top.
template <class T, class F>
std::string showList(const std::vector<T>& xs, F&& show) {
    std::vector<std::string> items;
    items.reserve(xs.size());
    for (const auto& x : xs) items.push_back(show(x));
    return showListOf(items);
}

// "Nothing", or "Just " followed by showArg(value) (the value printed at Arg).
template <class T, class F>
std::string showMaybe(const std::optional<T>& x, F&& showArg, Position pos = Position::Top) {
    if (!x) return "Nothing";
    return showConstructor("Just", {showArg(*x)}, pos);
}

// The printed form of plain values, for generic code. Other modules add `show` for their own
// types in their namespace (Math::show, Colors::show); generic code calls `show` unqualified
// after `using TextForm::show;` so that these are found.
inline std::string show(int n, Position pos = Position::Top) {
    return showInt(n, pos);
}
inline std::string show(long n, Position pos = Position::Top) {
    return showInt(n, pos);
}
inline std::string show(long long n, Position pos = Position::Top) {
    return showInt(n, pos);
}
inline std::string show(double x, Position pos = Position::Top) {
    return showDouble(x, pos);
}
inline std::string show(std::string_view s, Position = Position::Top) {
    return showString(s);
}
inline std::string show(const std::string& s, Position = Position::Top) {
    return showString(s);
}
inline std::string show(const char* s, Position = Position::Top) {
    return showString(s);
}

template <class T>
std::string show(const std::vector<T>& xs, Position = Position::Top);
template <class T>
std::string show(const std::optional<T>& x, Position pos = Position::Top);
template <class A, class B>
std::string show(const std::pair<A, B>& p, Position = Position::Top);
template <class... Ts>
std::string show(const std::tuple<Ts...>& t, Position = Position::Top);

template <class T>
std::string show(const std::vector<T>& xs, Position) {
    return showList(xs, [](const T& x) { return show(x, Position::Top); });
}
template <class T>
std::string show(const std::optional<T>& x, Position pos) {
    return showMaybe(
        x, [](const T& v) { return show(v, Position::Arg); }, pos);
}
template <class A, class B>
std::string show(const std::pair<A, B>& p, Position) {
    return showTuple({show(p.first, Position::Top), show(p.second, Position::Top)});
}
template <class... Ts>
std::string show(const std::tuple<Ts...>& t, Position) {
    return std::apply([](const auto&... xs) { return showTuple({show(xs, Position::Top)...}); }, t);
}

// ---------------------------------------------------------------------------------------------
// Reading

// Deep enough for any hand-written value, shallow enough that a recursive reader stays within a
// few megabytes of stack even in a sanitizer build.
inline constexpr int kMaxNesting = 1000;

// The value of an unsigned decimal literal already checked to be one: a literal too small for a
// double reads as 0, one too large gives nothing.
std::optional<double> literalDouble(std::string_view literal);

enum class TokenKind {
    Identifier,
    Integer,    // digits only
    Float,      // digits with a fraction and/or an exponent
    String,     // a complete string literal, quotes included
    BadString,  // a string literal without its closing quote (runs to the end of the text)
    Special,    // ( ) [ ] { } , ; `
    Operator,   // a run of operator characters
    Other,      // any other single character
    End,        // after the last word
};

struct Token {
    TokenKind kind;
    std::size_t begin;  // byte offsets into the text
    std::size_t end;
};

// Splits a text into words; the last token is always End (at the end of the text).
std::vector<Token> lex(std::string_view text);

class ParseFailure : public std::exception {
  public:
    ParseFailure(std::string message, bool committed, bool tooDeep = false)
        : message_(std::move(message)), committed_(committed), tooDeep_(tooDeep) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    // In place, so that context added at each level of a deep value costs no copy.
    void appendToMessage(std::string_view text) { message_ += text; }
    bool committed() const { return committed_; }
    void commit() { committed_ = true; }
    // The failure of going beyond kMaxNesting levels.
    bool tooDeep() const { return tooDeep_; }

  private:
    std::string message_;
    bool committed_;
    bool tooDeep_;
};

// The result of a whole read: the value and the text after the last word read (white space
// after the value included), or the failure message.
template <class T>
struct Result {
    std::optional<T> value;
    std::string message;  // when there is no value
    std::string rest;     // when there is a value
    bool ok() const { return value.has_value(); }
};

class Reader {
  public:
    explicit Reader(std::string text);

    // Position: the index of the next word. reset() goes back to a mark taken earlier.
    std::size_t mark() const { return pos_; }
    void reset(std::size_t mark) { pos_ = mark; }
    bool atEnd() const { return tokens_[pos_].kind == TokenKind::End; }
    TokenKind peekKind() const { return tokens_[pos_].kind; }
    std::string_view peekText() const { return textOf(tokens_[pos_]); }
    // The next word for a message: the word itself (long ones shortened), or "end of input".
    std::string describeNext() const;
    // The text after the last word read (the whole text before any word is read); it points
    // into the reader, which keeps its own copy of the text.
    std::string_view rest() const;

    // Throws an uncommitted ParseFailure.
    [[noreturn]] void fail(std::string message) const;
    // Fails with "expected <what> got <next word>".
    [[noreturn]] void expected(std::string_view what) const;

    // Reads any word; "ran out of input" at the end.
    std::string_view word();
    // Reads the word w (compared whole), or fails with "expected w got X".
    void isWord(std::string_view w);
    // Reads the word w when it comes next; otherwise reads nothing.
    bool tryWord(std::string_view w);

    // A string literal, decoded to UTF-8 without its quotes.
    std::string readString();
    // An integer literal in int32 range, with an optional minus sign, optionally enclosed in
    // balanced parentheses: 3, -3, (-3), ((3)), - 3.
    int readInt();
    // A finite double written as an integer or a decimal number, with the same sign and
    // parentheses as readInt. A value too small to represent reads as zero.
    double readDouble();

    // Runs p; a failure inside it becomes committed.
    template <class P>
    auto commit(P&& p) -> std::invoke_result_t<P, Reader&>;
    // Runs p; a failure inside it gets its message replaced by adjust(message).
    template <class P, class A>
    auto adjustErr(P&& p, A&& adjust) -> std::invoke_result_t<P, Reader&>;
    // Runs p; on an uncommitted failure goes back to where p started and gives nothing.
    template <class P>
    auto attempt(P&& p) -> std::optional<std::invoke_result_t<P, Reader&>>;
    // Tries the alternatives in order, each from the same position; the first that applies
    // wins. A committed failure of an alternative is passed on. At the end of the text:
    // "ran out of input"; when none applies: "failed to parse any of the possible choices".
    template <class P, class... Ps>
    auto oneOf(P&& first, Ps&&... others) -> std::invoke_result_t<P, Reader&>;

    // The field `name = value` of a record: the name word, then, committed, "=" and p.
    template <class P>
    auto field(std::string_view name, P&& p) -> std::invoke_result_t<P, Reader&>;
    // "[" elements separated by "," "]"; "[]" is the empty list. The list counts as that many
    // levels of brackets: 0 for a reader that bounds its own recursion.
    template <class P>
    auto list(P&& element, int levels = 1) -> std::vector<std::invoke_result_t<P, Reader&>>;
    // "(" a "," b ... ")" with one parser per component.
    template <class... Ps>
    auto tuple(Ps&&... parts) -> std::tuple<std::invoke_result_t<Ps, Reader&>...>;
    // p enclosed in any number of balanced parentheses (at least one pair when required).
    // p is tried first at each level, so a value that itself starts with "(" (a tuple) costs
    // one failed try per enclosing pair.
    template <class P>
    auto parens(P&& p, bool required = false) -> std::invoke_result_t<P, Reader&>;
    // "Nothing", or "Just" followed, committed, by p's value in any number of parentheses.
    // Otherwise fails with "expected Nothing or Just got X".
    template <class P>
    auto maybe(P&& p) -> std::optional<std::invoke_result_t<P, Reader&>>;

    // Counts levels of brackets while alive; fails (committed) beyond kMaxNesting levels.
    // Parsers that recurse without going through list, tuple or parens should hold one.
    class Nesting {
      public:
        explicit Nesting(Reader& r, int levels = 1) : r_(r) {
            try {
                for (int i = 0; i < levels; ++i) add();
            } catch (...) {
                r_.depth_ -= count_;
                throw;
            }
        }
        ~Nesting() { r_.depth_ -= count_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        void add() {
            if (r_.depth_ >= kMaxNesting) r_.nestingTooDeep();
            ++r_.depth_;
            ++count_;
        }
        int count() const { return count_; }

      private:
        Reader& r_;
        int count_ = 0;
    };

  private:
    std::string_view textOf(const Token& t) const {
        return std::string_view(text_).substr(t.begin, t.end - t.begin);
    }
    // The words of readInt and readDouble: parentheses, sign and number; false when they are
    // not all there.
    bool numberWords(bool& negative, Token& number);
    [[noreturn]] void nestingTooDeep() const;

    std::string text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// Reads one value from the start of text with parser; never throws a ParseFailure.
template <class P>
auto read(std::string_view text, P&& parser)
    -> Result<std::decay_t<std::invoke_result_t<P, Reader&>>> {
    Reader r{std::string(text)};
    try {
        auto value = parser(r);
        return {std::move(value), {}, std::string(r.rest())};
    } catch (const ParseFailure& e) {
        return {std::nullopt, e.message(), {}};
    }
}

// ---------------------------------------------------------------------------------------------
// Template members

template <class P>
auto Reader::commit(P&& p) -> std::invoke_result_t<P, Reader&> {
    try {
        return p(*this);
    } catch (ParseFailure& e) {
        e.commit();
        throw;
    }
}

template <class P, class A>
auto Reader::adjustErr(P&& p, A&& adjust) -> std::invoke_result_t<P, Reader&> {
    try {
        return p(*this);
    } catch (ParseFailure& e) {
        e.setMessage(adjust(e.message()));
        throw;
    }
}

template <class P>
auto Reader::attempt(P&& p) -> std::optional<std::invoke_result_t<P, Reader&>> {
    std::size_t start = pos_;
    try {
        return p(*this);
    } catch (ParseFailure& e) {
        if (e.committed()) throw;
        pos_ = start;
        return std::nullopt;
    }
}

template <class P, class... Ps>
auto Reader::oneOf(P&& first, Ps&&... others) -> std::invoke_result_t<P, Reader&> {
    using T = std::invoke_result_t<P, Reader&>;
    if (atEnd()) fail("ran out of input");
    std::optional<T> result;
    auto tryOne = [&](auto& p) {
        if (auto v = attempt(p)) result.emplace(std::move(*v));
        return result.has_value();
    };
    (tryOne(first) || ... || tryOne(others));
    if (!result) fail("failed to parse any of the possible choices");
    return std::move(*result);
}

template <class P>
auto Reader::field(std::string_view name, P&& p) -> std::invoke_result_t<P, Reader&> {
    isWord(name);
    return commit([&](Reader& r) {
        r.isWord("=");
        return p(r);
    });
}

template <class P>
auto Reader::list(P&& element, int levels) -> std::vector<std::invoke_result_t<P, Reader&>> {
    Nesting level(*this, levels);
    isWord("[");
    std::vector<std::invoke_result_t<P, Reader&>> items;
    if (tryWord("]")) return items;
    for (;;) {
        items.push_back(element(*this));
        if (tryWord("]")) return items;
        if (!tryWord(",")) expected(", or ]");
    }
}

template <class... Ps>
auto Reader::tuple(Ps&&... parts) -> std::tuple<std::invoke_result_t<Ps, Reader&>...> {
    Nesting level(*this);
    isWord("(");
    bool firstPart = true;
    auto part = [&](auto& p) {
        if (!firstPart) isWord(",");
        firstPart = false;
        return p(*this);
    };
    // Braced initialisation evaluates the parts from left to right.
    std::tuple<std::invoke_result_t<Ps, Reader&>...> result{part(parts)...};
    isWord(")");
    return result;
}

template <class P>
auto Reader::parens(P&& p, bool required) -> std::invoke_result_t<P, Reader&> {
    Nesting levels(*this, 0);
    if (required) {
        isWord("(");
        levels.add();
    }
    std::optional<std::invoke_result_t<P, Reader&>> v;
    for (;;) {
        std::size_t start = pos_;
        try {
            v.emplace(p(*this));
            break;
        } catch (ParseFailure& e) {
            if (e.committed()) throw;
            pos_ = start;
            if (peekText() != "(") throw;
        }
        isWord("(");
        levels.add();
    }
    for (int i = 0; i < levels.count(); ++i) isWord(")");
    return std::move(*v);
}

template <class P>
auto Reader::maybe(P&& p) -> std::optional<std::invoke_result_t<P, Reader&>> {
    if (tryWord("Nothing")) return std::nullopt;
    if (!tryWord("Just")) expected("Nothing or Just");
    return commit([&](Reader& r) { return r.parens(p); });
}

}  // namespace TextForm
