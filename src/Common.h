// Shared small helpers: the error convention of the whole program, guarded access, list and
// pair operations, and the text utilities that build messages, names and reports.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "TextForm.h"

namespace Common {

// A programming error or a failed precondition: aborts the current user action.
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
};

// A failure the user caused; its text reads "user error (" message ")".
class UserError : public std::runtime_error {
  public:
    explicit UserError(const std::string& message)
        : std::runtime_error("user error (" + message + ")"), message_(message) {}
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

// A failed input or output operation; its text is the system's description (file and reason).
class IOError : public std::runtime_error {
  public:
    explicit IOError(const std::string& description) : std::runtime_error(description) {}
};

// Raises the run-time error "module.function: message".
[[noreturn]] void internalError(const std::string& module, const std::string& function,
                                const std::string& message);

// ---------------------------------------------------------------------------------------------
// UTF-8

struct Utf8Step {
    char32_t codePoint;  // the byte itself when invalid
    std::size_t length;  // bytes taken, at least 1
    bool valid;
};
// Decodes the code point that starts at byte pos (< text.size()). Overlong forms, surrogates
// and values above 0x10FFFF are invalid; an invalid sequence takes one byte.
Utf8Step decodeUtf8(std::string_view text, std::size_t pos);
void appendUtf8(std::string& out, char32_t codePoint);

// A file's text without the UTF-8 byte order mark that it may start with: both file readers take
// a file with the mark as the same file without it.
std::string_view withoutByteOrderMark(std::string_view text);

// True when the text is valid UTF-8, every code point is a character that XML 1.0 allows, and
// there is no carriage return (tab and line feed are allowed). Names and texts that the user
// or a file brings in must pass it before they are stored.
bool isStorableText(std::string_view text);

// One visitor for std::visit out of several lambdas, one for each alternative.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// ---------------------------------------------------------------------------------------------
// Guarded access

// The value, or a run-time error whose text is exactly message.
template <class T>
T takeJust(const std::string& message, std::optional<T> x) {
    if (!x) throw RuntimeError(message);
    return std::move(*x);
}

// The element at index (from 0), or Common.safeIndex: message.
template <class T>
const T& safeIndex(const std::string& message, const std::vector<T>& xs, long long index) {
    if (index < 0 || index >= static_cast<long long>(xs.size()))
        internalError("Common", "safeIndex", message);
    return xs[static_cast<std::size_t>(index)];
}

// The value of the first pair whose key equals key.
template <class K, class V>
const V& unsafeLookup(const K& key, const std::vector<std::pair<K, V>>& pairs) {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    using TextForm::show;
    internalError("Common", "unsafeLookup", "element " + show(key) + " not in list.");
}

// The index of the first element equal to x.
template <class T>
std::size_t unsafeElemIndex(const T& x, const std::vector<T>& xs) {
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (xs[i] == x) return i;
    using TextForm::show;
    internalError("Common", "unsafeElemIndex", "element " + show(x) + " not in list");
}

// The elements at the indices of order; order must be a permutation of all indices.
template <class T>
std::vector<T> reorderList(const std::vector<int>& order, const std::vector<T>& xs) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == xs.size();
    for (std::size_t i = 0; permutation && i < sorted.size(); ++i)
        permutation = sorted[i] == static_cast<int>(i);
    if (!permutation) {
        using TextForm::show;
        internalError("Common", "reorderList", "order = " + show(order) + ", list = " + show(xs));
    }
    std::vector<T> result;
    result.reserve(xs.size());
    for (int i : order) result.push_back(xs[static_cast<std::size_t>(i)]);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Pairs and triples

template <class T>
std::pair<T, T> diag(const T& x) {
    return {x, x};
}
template <class A, class B>
std::pair<B, A> swap(const std::pair<A, B>& p) {
    return {p.second, p.first};
}
// (f(a), g(b)) of the pair (a, b).
template <class F, class G, class A, class B>
auto mapPair(F&& f, G&& g, const std::pair<A, B>& p) {
    return std::make_pair(f(p.first), g(p.second));
}
// (f(x), g(x)).
template <class F, class G, class X>
auto fork(F&& f, G&& g, const X& x) {
    return std::make_pair(f(x), g(x));
}
template <class A, class B, class C>
const A& fst3(const std::tuple<A, B, C>& t) {
    return std::get<0>(t);
}
template <class A, class B, class C>
const B& snd3(const std::tuple<A, B, C>& t) {
    return std::get<1>(t);
}
template <class A, class B, class C>
const C& thd3(const std::tuple<A, B, C>& t) {
    return std::get<2>(t);
}

// ---------------------------------------------------------------------------------------------
// Lists

template <class T>
std::vector<T> singleton(const T& x) {
    return {x};
}

// f(...f(f(z, x1), x2)..., xn); the list comes before the start value.
template <class F, class T, class Z>
Z foldlCont(F&& f, const std::vector<T>& xs, Z z) {
    for (const auto& x : xs) z = f(std::move(z), x);
    return z;
}

// The elements of xs at the indices, in the order of the indices (every index in range).
template <class T>
std::vector<T> atIndices(const std::vector<T>& xs, const std::vector<int>& indices) {
    std::vector<T> result;
    result.reserve(indices.size());
    for (int i : indices) result.push_back(safeIndex("Common.atIndices", xs, i));
    return result;
}

// Every value that occurs more than once with its count, in ascending order of value.
template <class T>
std::vector<std::pair<T, int>> repeateds(const std::vector<T>& xs) {
    std::map<T, int> counts;
    for (const auto& x : xs) ++counts[x];
    std::vector<std::pair<T, int>> result;
    for (const auto& [x, n] : counts)
        if (n > 1) result.emplace_back(x, n);
    return result;
}

template <class T>
bool haveRepeateds(const std::vector<T>& xs) {
    return !repeateds(xs).empty();
}

// x replaces the element at n; n >= length appends x, n < 0 puts it in front.
template <class T>
std::vector<T> updateList(long long n, const T& x, const std::vector<T>& xs) {
    std::vector<T> result = xs;
    if (n < 0)
        result.insert(result.begin(), x);
    else if (n >= static_cast<long long>(xs.size()))
        result.push_back(x);
    else
        result[static_cast<std::size_t>(n)] = x;
    return result;
}

// Consecutive runs of n elements, the last one shorter; n must be positive.
template <class T>
std::vector<std::vector<T>> groups(int n, const std::vector<T>& xs) {
    if (n <= 0) internalError("Common", "groups", "the group size must be positive");
    std::vector<std::vector<T>> result;
    for (std::size_t i = 0; i < xs.size(); i += static_cast<std::size_t>(n)) {
        std::size_t end = std::min(xs.size(), i + static_cast<std::size_t>(n));
        result.emplace_back(xs.begin() + static_cast<std::ptrdiff_t>(i),
                            xs.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return result;
}

// Every list of one element from each list in turn, the first list varying slowest.
template <class T>
std::vector<std::vector<T>> products(const std::vector<std::vector<T>>& lists) {
    std::vector<std::vector<T>> result{{}};
    for (const auto& choices : lists) {
        std::vector<std::vector<T>> next;
        for (const auto& prefix : result)
            for (const auto& c : choices) {
                next.push_back(prefix);
                next.back().push_back(c);
            }
        result = std::move(next);
    }
    return result;
}

// The mean; 0 for no numbers.
template <class T>
double average(const std::vector<T>& xs) {
    if (xs.empty()) return 0.0;
    double sum = 0.0;
    for (const auto& x : xs) sum += static_cast<double>(x);
    return sum / static_cast<double>(xs.size());
}

// Each value to its key; of several keys with one value the largest wins.
std::map<int, int> invertMap(const std::map<int, int>& m);

// ---------------------------------------------------------------------------------------------
// Texts

// "a, b and c".
std::string commasAnd(const std::vector<std::string>& texts);
// 1 a, 26 z, 27 aa, 703 aaa; n <= 0 raises "Unexpected number; a positive number was expected."
std::string int2name(long long n);
// The text before the last "."; unchanged without one.
std::string removeExtension(const std::string& name);
// Without its first and last character when it starts with a double quote.
std::string removeQuotes(const std::string& text);
std::string spaces2underscores(std::string text);

// What of a user's text is measured or drawn. A name or text of any length stays whole in the
// document and its file; only what can be seen of it is laid out, so that a label of millions of
// characters costs no more to paint than one of a few thousand.
inline constexpr std::size_t kShownLineLength = 2000;  // characters (code points) of one line
inline constexpr std::size_t kShownLines = 100;
inline constexpr std::string_view kEllipsis = "\u2026";
// The text unchanged when it has at most `lines` lines (line feeds part them; a final one adds
// no line) of at most `length` characters each. Otherwise a longer line keeps its first
// length - 1 characters and ends in kEllipsis, and of more lines the first lines - 1 are kept
// and followed by a line holding only kEllipsis. Reads no further into the text than the start
// of the first line it leaves out, skipping the cut part of each line; shownText of its own
// result gives that result.
std::string shownText(std::string_view text, std::size_t length = kShownLineLength,
                      std::size_t lines = kShownLines);
// The lines joined with line feeds, none after the last.
std::string joinLines(const std::vector<std::string>& lines);
// Every line (split at line feeds, a final one ending the last line) prefixed with n blanks.
std::string indent(int n, const std::string& text);
// Cells joined by tabs, every row followed by a line feed.
std::string tabDelimited(const std::vector<std::vector<std::string>>& rows);
// Without leading and trailing white space (ASCII and Unicode space separators).
std::string trim(std::string_view text);
// The trimmed text with "," read as ".", when it is exactly one number (parentheses and a minus
// sign allowed).
std::optional<double> parseDouble(std::string_view text);
// |a - b| < 0.000001.
bool approxEqual(double a, double b);
// Fixed notation with n digits after the point; a trailing "." gets a "0".
std::string niceFloat(int n, double x);
// Fixed notation with n digits after the point; a leading "." gets a "0" in front.
std::string niceFloatFix(int n, double x);

// ---------------------------------------------------------------------------------------------
// Actions

template <class T, class F>
void ifJust(const std::optional<T>& x, F&& action) {
    if (x) action(*x);
}
template <class T, class F>
auto foreach (const std::vector<T>& xs, F && action) {
    std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> results;
    results.reserve(xs.size());
    for (const auto& x : xs) results.push_back(action(x));
    return results;
}
template <class T, class F>
void foreach_(const std::vector<T>& xs, F&& action) {
    for (const auto& x : xs) action(x);
}
// Debugging aid: writes "{label:printed value}" to the error output and gives the value back.
template <class T>
const T& trees(const std::string& label, const T& x) {
    using TextForm::show;
    std::cerr << "{" << label << ":" << show(x) << "}" << std::endl;
    return x;
}

}  // namespace Common
