/*
 * Text and number helpers: UTF-8 decoding and encoding, shortening, trimming, joining, and the
 * parsing and printing of doubles. The functions that must respect character borders step through
 * the bytes with decodeUtf8, which reports a malformed byte as a step of length 1, so their loops
 * advance on broken input too. Nothing here keeps state between calls. Bad input is answered in
 * different ways: int2name throws, parseDouble returns nothing, and the shortening and trimming
 * functions keep malformed bytes.
 */
#include "Common.h"

#include <charconv>
#include <cmath>

namespace Common {

void internalError(const std::string& module, const std::string& function,
                   const std::string& message) {
    throw RuntimeError(module + "." + function + ": " + message);
}

// Reads the lead byte for length and payload, then adds six bits per continuation byte. The caller
// must pass a pos inside the text, since the first byte is read unchecked.
Utf8Step decodeUtf8(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    Utf8Step invalid{b0, 1, false};
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t length;
    // The smallest code point that needs this many bytes; the final check uses it to refuse
    // overlong forms.
    char32_t cp, minimum;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return invalid;
    }
    // A sequence cut off by the end of the text is invalid, and this test keeps the loop from
    // reading past it.
    if (pos + length > text.size()) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return invalid;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the minimum 0x80, and are refused; so are surrogates and
    // values above 0x10FFFF.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid;
    return {cp, length, true};
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
    return text;
}

// The lead byte carries the high bits and each further byte six more: 0xE9 becomes C3 A9. The code
// point is not checked, so a surrogate yields three bytes that decodeUtf8 refuses.
void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

bool isStorableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        Utf8Step s = decodeUtf8(text, i);
        char32_t c = s.codePoint;
        bool xmlChar = c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) ||
                       (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        // Validity needs its own test: a stray byte E9 is reported as code point 0xE9, which would
        // pass the range test.
        if (!s.valid || !xmlChar) return false;
        i += s.length;
    }
    return true;
}

std::map<int, int> invertMap(const std::map<int, int>& m) {
    std::map<int, int> result;
    for (const auto& [k, v] : m) result[v] = k;  // ascending keys: the largest is written last
    return result;
}

std::string commasAnd(const std::vector<std::string>& texts) {
    std::string result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Three texts give "a, b and c", two give "a and b", and one stands alone.
        if (i > 0) result += i + 1 == texts.size() ? " and " : ", ";
        result += texts[i];
    }
    return result;
}

std::string int2name(long long n) {
    if (n <= 0) throw RuntimeError("Unexpected number; a positive number was expected.");
    std::string name;
    // Digits run from 1 to 26 with no zero, hence the n - 1. For 28, 27 % 26 gives 'b' and 27 / 26
    // leaves 1, which puts 'a' in front: "ab".
    for (; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('a' + (n - 1) % 26));
    return name;
}

std::string removeExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string removeQuotes(const std::string& text) {
    if (text.empty() || text[0] != '"') return text;
    if (text.size() == 1) return "";
    // Drop the last character whole, not just its last byte.
    std::size_t last = text.size() - 1;
    while (last > 1 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    // If the bytes walked back over are not one whole character, as with a stray continuation byte
    // after a letter, only the last byte is dropped.
    if (decodeUtf8(text, last).length != text.size() - last) last = text.size() - 1;
    return text.substr(1, last - 1);
}

namespace {

// The byte length of the line's first n characters, or nothing when the line has no more.
std::optional<std::size_t> prefixOfLength(std::string_view line, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t count = 0; count < n; ++count) {
        if (pos >= line.size()) return std::nullopt;
        pos += decodeUtf8(line, pos).length;
    }
    // A line of exactly n characters also gives nothing, so a result means that at least one more
    // follows.
    if (pos >= line.size()) return std::nullopt;
    return pos;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t length, std::size_t lines) {
    // A limit of zero counts as one, which keeps lines - 1 and length - 1 below from wrapping
    // around.
    length = std::max<std::size_t>(length, 1);
    lines = std::max<std::size_t>(lines, 1);
    // Up to one line more than is shown, to know whether any is left out.
    std::vector<std::string_view> found;
    // A newline at the very end starts no further line, so "a\n" counts as one.
    for (std::size_t pos = 0; pos < text.size() && found.size() <= lines;) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        found.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    const bool moreLines = found.size() > lines;
    // One line is given up for the ellipsis; with a limit of one, none of the text's lines
    // remains.
    if (moreLines) found.resize(lines - 1);
    std::vector<std::optional<std::size_t>> cuts;
    bool cut = moreLines;
    for (std::string_view line : found) {
        bool longer = prefixOfLength(line, length).has_value();
        // A line that is too long keeps length - 1 characters, leaving a place for the ellipsis:
        // at length 5, "abcdef" keeps "abcd".
        cuts.push_back(longer ? prefixOfLength(line, length - 1) : std::nullopt);
        cut = cut || cuts.back().has_value();
    }
    // Uncut text is returned as it came, including a final newline that rejoining the lines would
    // lose.
    if (!cut) return std::string(text);
    std::string shown;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) shown += '\n';
        if (cuts[i]) {
            shown.append(found[i].substr(0, *cuts[i]));
            shown.append(kEllipsis);
        } else {
            shown.append(found[i]);
        }
    }
    if (moreLines) {
        if (!found.empty()) shown += '\n';
        shown.append(kEllipsis);
    }
    return shown;
}

std::string spaces2underscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += '\n';
        result += lines[i];
    }
    return result;
}

std::string indent(int n, const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines inside the text are indented too, while a final newline is dropped: "a\n" with n
    // = 2 gives "  a".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(std::string(static_cast<std::size_t>(std::max(n, 0)), ' ') +
                        text.substr(start, end - start));
        start = end + 1;
    }
    return joinLines(lines);
}

std::string tabDelimited(const std::vector<std::vector<std::string>>& rows) {
    std::string result;
    for (const auto& row : rows) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j > 0) result += '\t';
            result += row[j];
        }
        result += '\n';
    }
    return result;
}

namespace {

// Sets length even for a malformed byte, which is no space, so that trim can always step on.
bool isSpaceAt(std::string_view text, std::size_t pos, std::size_t& length) {
    Utf8Step s = decodeUtf8(text, pos);
    length = s.length;
    if (!s.valid) return false;
    char32_t c = s.codePoint;
    return c == ' ' || (c >= 0x9 && c <= 0xD) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string trim(std::string_view text) {
    std::size_t begin = 0, length = 0;
    while (begin < text.size() && isSpaceAt(text, begin, length)) begin += length;
    std::size_t end = begin;  // one past the last character that is not a space
    // Scans forward, since characters vary in byte length; isSpaceAt sets the length that both the
    // new end and the loop's step use. Text of spaces alone leaves end at begin, giving an empty
    // result.
    for (std::size_t i = begin; i < text.size(); i += length)
        if (!isSpaceAt(text, i, length)) end = i + length;
    return std::string(text.substr(begin, end - begin));
}

std::optional<double> parseDouble(std::string_view text) {
    std::string number = trim(text);
    // A decimal comma is accepted as a point, so "1,5" reads as 1.5.
    std::replace(number.begin(), number.end(), ',', '.');
    auto result = TextForm::read(number, [](TextForm::Reader& r) { return r.readDouble(); });
    // Anything left after the number refuses the whole text.
    if (!result.ok() || !result.rest.empty()) return std::nullopt;
    return result.value;
}

bool approxEqual(double a, double b) {
    // The tolerance is absolute, whatever the size of the numbers: 1e-7 and 2e-7 count as equal.
    return std::fabs(a - b) < 0.000001;
}

namespace {

// Locale-independent fixed notation; NaN and infinities as "nan", "inf".
std::string fixed(int n, double x) {
    n = std::clamp(n, 0, 100);
    // Room for the longest result: a sign, 309 digits before the point, the point and 100 decimals
    // make 411 characters. The clamp on n keeps this bound.
    std::string text(420, '\0');
    auto r = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, n);
    text.resize(static_cast<std::size_t>(r.ptr - text.data()));
    return text;
}

}  // namespace

std::string niceFloat(int n, double x) {
    std::string text = fixed(n, x);
    // With n = 0, 3 prints as "3", becomes "3." here and "3.0" below; "nan" and "inf" get no
    // point.
    if (n <= 0 && std::isfinite(x)) text += '.';  // the point stays even without digits
    if (!text.empty() && text.back() == '.') text += '0';
    return text;
}

std::string niceFloatFix(int n, double x) {
    std::string text = fixed(n, x);
    if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
    return text;
}

}  // namespace Common
