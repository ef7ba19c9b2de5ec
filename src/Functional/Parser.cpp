#include "Functional/Parser.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "Common.h"
#include "LargeStack.h"
#include "TextForm.h"

namespace Functional::Parser {

using Language::FuncLang;

namespace {

// The reader recurses a few frames deep per level of nesting (about 3 KiB in an optimised
// build, 6 KiB unoptimised under the sanitizers). Texts nested up to kCallerStackNesting levels
// are read on the caller's stack; deeper ones on a stack of kParserStack bytes, four times what
// kMaxNesting levels take under the sanitizers, of which only the pages touched are used.
constexpr int kCallerStackNesting = 100;
constexpr std::size_t kParserStack = std::size_t(256) << 20;

const std::array<std::string_view, 9> kReservedWords = {
    "tt", "ff", "iterbool", "0", "suc", "iternat", "nil", "cons", "iterlist"};

// The Unicode classes of letters and digits, from the C library's UTF-8 tables; ASCII alone when
// the system has no UTF-8 locale.
locale_t unicodeLocale() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

bool isAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char32_t c) {
    if (c < 128) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    locale_t loc = unicodeLocale();
    return loc != static_cast<locale_t>(0) && iswalpha_l(static_cast<wint_t>(c), loc);
}

bool isLetterOrDigit(char32_t c) {
    if (c < 128) return isAsciiDigit(c) || isLetter(c);
    locale_t loc = unicodeLocale();
    return loc != static_cast<locale_t>(0) && iswalnum_l(static_cast<wint_t>(c), loc);
}

// The layout characters and the space separators.
bool isWhite(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0d) || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f || c == 0x3000;
}

bool isControl(char32_t c) {
    return c < 32 || (c >= 127 && c <= 159);
}

struct Char {
    char32_t c;
    std::size_t length;
};

bool isHexDigit(char32_t c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isOctDigit(char32_t c) {
    return c >= '0' && c <= '7';
}

// The parser over one text, positions being byte offsets; readTermPrec is remembered per
// (precedence, position), which keeps nested parentheses from costing exponential time.
class Reader {
  public:
    using Result = std::vector<std::pair<FuncLang, std::size_t>>;

    explicit Reader(std::string_view text)
        : text_(text), tokens_(text.size() + 1, {kUnread, kUnread}) {
        for (auto& m : memo_) m.resize(text.size() + 1);
    }

    Char at(std::size_t pos) const {
        Common::Utf8Step step = Common::decodeUtf8(text_, pos);
        return {step.codePoint, step.length};
    }

    std::size_t skipWhite(std::size_t pos) const {
        while (pos < text_.size()) {
            Char ch = at(pos);
            if (!isWhite(ch.c)) break;
            pos += ch.length;
        }
        return pos;
    }

    // The token at pos as (begin, end); the empty token at the end of the text. Every rule asks
    // for the token where it starts, so each is read once.
    std::pair<std::size_t, std::size_t> nextToken(std::size_t pos) const {
        auto& known = tokens_[std::min(pos, text_.size())];
        if (known.first == kUnread) known = readToken(pos);
        return known;
    }

    std::pair<std::size_t, std::size_t> readToken(std::size_t pos) const {
        std::size_t b = skipWhite(pos);
        if (b >= text_.size()) return {b, b};
        Char ch = at(b);
        std::size_t e = b + ch.length;
        auto run = [&](auto&& accepts) {
            while (e < text_.size()) {
                Char next = at(e);
                if (!accepts(next.c)) break;
                e += next.length;
            }
        };
        auto digitAt = [&](std::size_t p, auto&& accepts) {
            return p < text_.size() && accepts(static_cast<char32_t>(text_[p]));
        };
        if (ch.c == '(' || ch.c == ')' || ch.c == '[' || ch.c == ']' || ch.c == ',') return {b, e};
        if (isLetter(ch.c) || ch.c == '_') {
            run([](char32_t c) { return isLetterOrDigit(c) || c == '_' || c == '\''; });
            return {b, e};
        }
        if (isAsciiDigit(ch.c)) {
            if (ch.c == '0' && e < text_.size()) {
                char x = text_[e];
                if ((x == 'x' || x == 'X') && digitAt(e + 1, isHexDigit)) {
                    e += 1;
                    run(isHexDigit);
                    return {b, e};
                }
                if ((x == 'o' || x == 'O') && digitAt(e + 1, isOctDigit)) {
                    e += 1;
                    run(isOctDigit);
                    return {b, e};
                }
            }
            run(isAsciiDigit);
            if (e < text_.size() && text_[e] == '.' && digitAt(e + 1, isAsciiDigit)) {
                e += 1;
                run(isAsciiDigit);
            }
            if (e < text_.size() && (text_[e] == 'e' || text_[e] == 'E')) {
                std::size_t p = e + 1;
                if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
                if (digitAt(p, isAsciiDigit)) {
                    e = p;
                    run(isAsciiDigit);
                }
            }
            return {b, e};
        }
        // A character that starts no token of the language: a token no rule accepts.
        return {b, e};
    }

    // The rest after the token at pos when it is exactly word.
    std::optional<std::size_t> token(std::size_t pos, std::string_view word) const {
        auto [b, e] = nextToken(pos);
        if (text_.substr(b, e - b) != word) return std::nullopt;
        return e;
    }

    // The rules whose steps withParens wraps, each under its own number: the optional form of
    // a rule at a position is remembered, so that n nested parentheses cost O(n), not O(n^2).
    enum Rule {
        kIdentifier,
        kAbstraction,
        kApplication,
        kTT,
        kFF,
        kIterBool,
        kZero,
        kSucc,
        kIterNat,
        kNil,
        kCons,
        kIterList,
        kRules
    };

    template <class P>
    Result withParens(Rule rule, bool mandatory, const P& p, std::size_t pos) {
        if (mandatory) return inParens(rule, p, pos);
        if (!token(pos, "(")) return p(pos);  // nothing to remember
        return optionalForm(rule, p, pos);
    }

    template <class P>
    const Result& optionalForm(Rule rule, const P& p, std::size_t pos) {
        const std::size_t key = pos * kRules + rule;
        if (auto it = formMemo_.find(key); it != formMemo_.end()) return it->second;
        Result out = p(pos);
        for (auto& parse : inParens(rule, p, pos)) out.push_back(std::move(parse));
        return formMemo_.emplace(key, std::move(out)).first->second;
    }

    template <class P>
    Result inParens(Rule rule, const P& p, std::size_t pos) {
        Result out;
        auto open = token(pos, "(");
        if (!open) return out;
        const Result& inner = token(*open, "(") ? optionalForm(rule, p, *open) : p(*open);
        for (const auto& [x, t] : inner)
            if (auto close = token(t, ")")) out.emplace_back(x, *close);
        return out;
    }

    Result readIdentifier(std::size_t pos) {
        return withParens(
            kIdentifier, false,
            [this](std::size_t r) {
                Result out;
                auto [b, e] = nextToken(r);
                if (isIdentifier(text_.substr(b, e - b)))
                    out.emplace_back(Language::Var(std::string(text_.substr(b, e - b))), e);
                return out;
            },
            pos);
    }

    // The bound names of a binder list, the last one first (so that a long list is built in
    // linear time), with the rest after "]".
    using Binders = std::vector<std::pair<std::vector<std::string>, std::size_t>>;

    Binders readBinders(std::size_t pos) {
        Binders out;
        const Result ids = readIdentifier(pos);
        for (const auto& [x, r1] : ids)
            if (auto r2 = token(r1, "]")) out.push_back({{x.name()}, *r2});
        for (const auto& [x, r1] : ids)
            if (auto r2 = token(r1, ","))
                for (auto& [g, r3] : readBinders(*r2)) {
                    g.push_back(x.name());
                    out.emplace_back(std::move(g), r3);
                }
        return out;
    }

    // Only whether d is above 5 matters to the rules.
    const Result& readTermPrec(int d, std::size_t pos) {
        std::unique_ptr<Result>& known = memo_[d > 5 ? 1 : 0][std::min(pos, text_.size())];
        if (!known) known = std::make_unique<Result>(computeTermPrec(d, pos));
        return *known;
    }

  private:
    // A keyword form: the keyword, "(", fields at precedence 0 separated by ",", ")".
    template <class Make>
    Result keywordForm(Rule rule, std::size_t pos, std::string_view word, int fields,
                       const Make& make) {
        return withParens(
            rule, false,
            [&, this](std::size_t r) {
                Result out;
                auto kw = token(r, word);
                if (!kw) return out;
                auto open = token(*kw, "(");
                if (!open) return out;
                std::vector<FuncLang> got;
                fieldsFrom(*open, fields, got, make, out);
                return out;
            },
            pos);
    }

    template <class Make>
    void fieldsFrom(std::size_t pos, int left, std::vector<FuncLang>& got, const Make& make,
                    Result& out) {
        for (const auto& [x, r] : readTermPrec(0, pos)) {
            got.push_back(x);
            auto sep = token(r, left > 1 ? "," : ")");
            if (sep) {
                if (left > 1) {
                    fieldsFrom(*sep, left - 1, got, make, out);
                } else if (auto term = make(got)) {
                    out.emplace_back(*term, *sep);
                }
            }
            got.pop_back();
        }
    }

    Result constant(Rule rule, std::size_t pos, std::string_view word, FuncLang (*make)()) {
        return withParens(
            rule, false,
            [&, this](std::size_t r) {
                Result out;
                if (auto rest = token(r, word)) out.emplace_back(make(), *rest);
                return out;
            },
            pos);
    }

    Result computeTermPrec(int d, std::size_t pos);

    static constexpr std::size_t kUnread = std::size_t(-1);

    std::string_view text_;
    mutable std::vector<std::pair<std::size_t, std::size_t>> tokens_;  // by position
    std::vector<std::unique_ptr<Result>> memo_[2];      // by precedence above 5 or not, by position
    std::unordered_map<std::size_t, Result> formMemo_;  // by position and rule
};

using Fields = std::vector<FuncLang>;
using Made = std::optional<FuncLang>;

Reader::Result Reader::computeTermPrec(int d, std::size_t pos) {
    using namespace Language;
    Result out;
    auto append = [&out](Result more) {
        for (auto& p : more) out.push_back(std::move(p));
    };
    for (const auto& [x, r] : readIdentifier(pos)) out.emplace_back(x, r);
    append(withParens(
        kAbstraction, d > 5,
        [this](std::size_t r) {
            Result res;
            auto open = token(r, "[");
            if (!open) return res;
            for (const auto& [chain, r2] : readBinders(*open))
                for (const auto& [body, r3] : readTermPrec(6, r2)) {
                    FuncLang t = body;
                    for (const std::string& x : chain) t = Abst(x, t);
                    res.emplace_back(t, r3);
                }
            return res;
        },
        pos));
    append(withParens(
        kApplication, d > 5,
        [this](std::size_t r) {
            Result res;
            for (const auto& [f, r1] : readTermPrec(6, r))
                for (const auto& [a, r2] : readTermPrec(6, r1)) res.emplace_back(Appl(f, a), r2);
            return res;
        },
        pos));
    append(constant(kTT, pos, "tt", TT));
    append(constant(kFF, pos, "ff", FF));
    append(keywordForm(kIterBool, pos, "iterbool", 3,
                       [](const Fields& f) -> Made { return IterBool(f[0], f[1], f[2]); }));
    append(constant(kZero, pos, "0", Zero));
    append(keywordForm(kSucc, pos, "suc", 1, [](const Fields& f) -> Made { return Succ(f[0]); }));
    append(keywordForm(kIterNat, pos, "iternat", 3, [](const Fields& f) -> Made {
        if (f[0].tag() != Tag::Abst) return std::nullopt;
        return IterNat(f[0].name(), f[0].term(0), f[1], f[2]);
    }));
    append(constant(kNil, pos, "nil", Nil));
    append(keywordForm(kCons, pos, "cons", 2,
                       [](const Fields& f) -> Made { return Cons(f[0], f[1]); }));
    append(keywordForm(kIterList, pos, "iterlist", 3, [](const Fields& f) -> Made {
        if (f[0].tag() != Tag::Abst || f[0].term(0).tag() != Tag::Abst) return std::nullopt;
        const FuncLang& inner = f[0].term(0);
        return IterList(f[0].name(), inner.name(), inner.term(0), f[1], f[2]);
    }));
    return out;
}

// The deepest nesting of the text: open parentheses and brackets, and the binders of a list.
int nesting(std::string_view text) {
    std::vector<std::pair<char, int>> open;  // opener, binders counted in it
    int depth = 0;
    int deepest = 0;
    for (char c : text) {
        if (c == '(' || c == '[') {
            open.emplace_back(c, 0);
            ++depth;
        } else if ((c == ')' || c == ']') && !open.empty()) {
            depth -= 1 + open.back().second;
            open.pop_back();
        } else if (c == ',' && !open.empty() && open.back().first == '[') {
            ++open.back().second;
            ++depth;
        }
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

std::string cleaned(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        Common::Utf8Step step = Common::decodeUtf8(text, pos);
        if (step.valid && isControl(step.codePoint))
            out += ' ';
        else
            out.append(text.substr(pos, step.length));
        pos += step.length;
    }
    return out;
}

}  // namespace

bool isIdentifier(std::string_view token) {
    if (token.empty()) return false;
    for (std::string_view w : kReservedWords)
        if (token == w) return false;
    for (std::size_t pos = 0; pos < token.size();) {
        Common::Utf8Step step = Common::decodeUtf8(token, pos);
        if (!step.valid || !isLetterOrDigit(step.codePoint)) return false;
        pos += step.length;
    }
    return !isAsciiDigit(static_cast<unsigned char>(token[0]));
}

std::string tooDeepMessage() {
    return "The term is nested too deeply: at most " + std::to_string(kMaxNesting) +
           " levels of parentheses, brackets and binders are read.";
}

namespace {

// The reader's work, on a stack deep enough for the nesting of the text.
template <class F>
auto onStackFor(int textNesting, F&& read) {
    if (textNesting <= kCallerStackNesting) return read();
    return LargeStack::call(kParserStack, read);
}

std::string noStackMessage(const LargeStack::Unavailable& e) {
    return std::string("The term is nested too deeply for the memory available: ") + e.what() + ".";
}

}  // namespace

std::vector<Parse> readTermPrec(int d, std::string_view text) {
    return onStackFor(nesting(text), [&] {
        Reader reader(text);
        std::vector<Parse> out;
        for (const auto& [t, rest] : reader.readTermPrec(d, 0))
            out.emplace_back(t, std::string(text.substr(rest)));
        return out;
    });
}

std::string showParses(const std::vector<Parse>& parses) {
    std::string out = "[";
    for (std::size_t i = 0; i < parses.size(); ++i) {
        if (i > 0) out += ',';
        out += "(" + Language::showTerm(parses[i].first) + "," +
               TextForm::showString(parses[i].second) + ")";
    }
    return out + "]";
}

namespace {

// The outcome of parse for a text within the nesting limit.
std::variant<FuncLang, std::string> readWhole(int depth, const std::string& clean) {
    return onStackFor(depth, [&]() -> std::variant<FuncLang, std::string> {
        Reader reader(clean);
        const auto& all = reader.readTermPrec(0, 0);
        std::vector<const FuncLang*> complete;
        for (const auto& [t, rest] : all)
            if (reader.skipWhite(rest) == clean.size()) complete.push_back(&t);
        if (complete.size() == 1) return *complete.front();
        if (all.empty()) return std::string("Null result");
        std::vector<Parse> parses;
        for (const auto& [t, rest] : all) parses.emplace_back(t, clean.substr(rest));
        return "Ambiguous parsing.\n" + showParses(parses);
    });
}

}  // namespace

std::variant<FuncLang, std::string> parse(std::string_view text) {
    const std::string clean = cleaned(text);
    const int depth = nesting(clean);
    if (depth > kMaxNesting) return tooDeepMessage();
    try {
        return readWhole(depth, clean);
    } catch (const LargeStack::Unavailable& e) {
        return noStackMessage(e);
    }
}

}  // namespace Functional::Parser
