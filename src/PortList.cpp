#include "PortList.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "Common.h"
#include "Palette.h"
#include "TextForm.h"

namespace PortList {

namespace {

// Raised inside the reader only; readPortList turns it into nothing.
struct Unreadable {};

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '\'';
}

// The printer's names of the control characters and DEL; the longer name first where one name
// begins another (SOH and SO).
struct ControlName {
    std::string_view name;
    char32_t code;
};
constexpr std::array<ControlName, 33> kControlNames = {{
    {"NUL", 0},  {"SOH", 1},  {"STX", 2},  {"ETX", 3},  {"EOT", 4},   {"ENQ", 5},  {"ACK", 6},
    {"DLE", 16}, {"DC1", 17}, {"DC2", 18}, {"DC3", 19}, {"DC4", 20},  {"NAK", 21}, {"SYN", 22},
    {"ETB", 23}, {"CAN", 24}, {"SUB", 26}, {"ESC", 27}, {"DEL", 127}, {"SO", 14},  {"SI", 15},
    {"EM", 25},  {"FS", 28},  {"GS", 29},  {"RS", 30},  {"US", 31},   {"a", 7},    {"b", 8},
    {"t", 9},    {"n", 10},   {"v", 11},   {"f", 12},   {"r", 13},
}};

// Where the first significant digit of an unsigned decimal literal stands (0 for the units, -1
// for tenths); the literal has a non-zero digit. Saturates far beyond any double.
long long leadingExponent(std::string_view digits, std::string_view fraction, long long exponent) {
    std::size_t first = digits.find_first_not_of('0');
    long long position = first != std::string_view::npos
                             ? static_cast<long long>(digits.size() - first) - 1
                             : -static_cast<long long>(fraction.find_first_not_of('0')) - 1;
    return position + exponent;
}

class Scanner {
  public:
    explicit Scanner(std::string_view text) : t_(text) {}

    std::vector<Ports::Port> list() {
        int parens = opens();
        expect('[');
        std::vector<Ports::Port> ports;
        if (!take(']')) {
            do ports.push_back(port());
            while (take(','));
            expect(']');
        }
        closes(parens);
        if (i_ != t_.size()) throw Unreadable{};  // nothing may follow, not even white space
        return ports;
    }

  private:
    // Skips white space; true when c comes next, which is then taken.
    bool take(char c) {
        while (i_ < t_.size() && isSpace(t_[i_])) ++i_;
        if (i_ == t_.size() || t_[i_] != c) return false;
        ++i_;
        return true;
    }
    void expect(char c) {
        if (!take(c)) throw Unreadable{};
    }
    // The opening parentheses that come next, taken.
    int opens() {
        int n = 0;
        while (take('(')) ++n;
        return n;
    }
    void closes(int n) {
        for (int k = 0; k < n; ++k) expect(')');
    }

    // The innermost of the opening parentheses is the port's own.
    Ports::Port port() {
        int parens = opens();
        if (parens == 0) throw Unreadable{};
        std::string name = string();
        expect(',');
        Math::DoublePoint offset = point();
        closes(parens);
        return {std::move(name), offset};
    }

    Math::DoublePoint point() {
        int parens = opens();
        constexpr std::string_view kWord = "DoublePoint";
        if (t_.substr(i_, kWord.size()) != kWord) throw Unreadable{};
        i_ += kWord.size();
        if (i_ < t_.size() && isWordChar(t_[i_])) throw Unreadable{};
        double x = number();
        double y = number();
        closes(parens);
        return {x, y};
    }

    double number() {
        int parens = opens();
        bool negative = take('-');
        while (i_ < t_.size() && isSpace(t_[i_])) ++i_;
        double value = unsignedNumber();
        closes(parens);
        return negative ? -value : value;
    }

    std::string_view digits() {
        std::size_t from = i_;
        while (i_ < t_.size() && isDigit(t_[i_])) ++i_;
        return t_.substr(from, i_ - from);
    }

    // Digits, then ".digits" and "e[sign]digits" when they are complete; what is left over
    // fails later, where the grammar expects something else.
    double unsignedNumber() {
        std::size_t from = i_;
        std::string_view whole = digits(), fraction;
        if (whole.empty()) throw Unreadable{};
        if (i_ + 1 < t_.size() && t_[i_] == '.' && isDigit(t_[i_ + 1])) {
            ++i_;
            fraction = digits();
        }
        long long exponent = 0;
        std::size_t sign = i_ + 1 < t_.size() && (t_[i_ + 1] == '-' || t_[i_ + 1] == '+') ? 1 : 0;
        if (i_ + 1 + sign < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E') &&
            isDigit(t_[i_ + 1 + sign])) {
            bool down = sign == 1 && t_[i_ + 1] == '-';
            i_ += 1 + sign;
            for (char c : digits()) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
            if (down) exponent = -exponent;
        }
        std::string_view literal = t_.substr(from, i_ - from);
        double value = 0.0;
        auto r = std::from_chars(literal.data(), literal.data() + literal.size(), value);
        if (r.ec == std::errc::result_out_of_range &&
            leadingExponent(whole, fraction, exponent) < 0)
            return 0.0;  // too small to represent
        if (r.ec != std::errc() || r.ptr != literal.data() + literal.size() ||
            !std::isfinite(value))
            throw Unreadable{};
        return value;
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (i_ == t_.size()) throw Unreadable{};
            char c = t_[i_];
            if (c == '"') {
                ++i_;
                return out;
            }
            if (c == '\\') {
                ++i_;
                escape(out);
                continue;
            }
            // Raw characters must be UTF-8, as the printer could not give them back otherwise.
            Common::Utf8Step step = Common::decodeUtf8(t_, i_);
            if (!step.valid) throw Unreadable{};
            out.append(t_.substr(i_, step.length));
            i_ += step.length;
        }
    }

    // The escape after a backslash.
    void escape(std::string& out) {
        if (i_ == t_.size()) throw Unreadable{};
        char c = t_[i_];
        if (c == '"' || c == '\\') {
            out += c;
            ++i_;
        } else if (c == '&') {
            ++i_;
        } else if (isDigit(c)) {
            std::uint32_t code = 0;
            for (char d : digits()) {
                code = code * 10 + static_cast<std::uint32_t>(d - '0');
                if (code > 0x10FFFF) throw Unreadable{};
            }
            if (code >= 0xD800 && code <= 0xDFFF) throw Unreadable{};
            Common::appendUtf8(out, code);
        } else {
            for (const ControlName& n : kControlNames)
                if (t_.substr(i_, n.name.size()) == n.name) {
                    Common::appendUtf8(out, n.code);
                    i_ += n.name.size();
                    return;
                }
            throw Unreadable{};
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

std::optional<std::vector<Ports::Port>> readPortList(std::string_view text) {
    try {
        return Scanner(text).list();
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

std::string showPortList(const std::vector<Ports::Port>& ports) {
    return TextForm::showList(ports, Palette::showPort);
}

}  // namespace PortList
