/*
 * Carries trees of elements and character data to text and back. On the way out, write walks a
 * tree into a sink that either rebuilds it or prints it, and the printer holds back each closing
 * mark until the next item arrives. On the way in, a Source parses its own buffer in place, and
 * Input cursors walk the resulting nodes while the readers take items from the front. Nodes,
 * cursors and marks are usable only while their Source lives, since names and values point into
 * its buffer and put-back runs sit in its continuations_. Failures carry a byte offset, which
 * render turns into line and column.
 */
#include "Xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

#include "Common.h"
#include "TextForm.h"

namespace Xml {

// Order counts for both attributes and content: the same attributes in another order make the
// elements unequal. Comparing content goes through the Item operator and back here, so the
// comparison recurses as deep as the tree.
bool operator==(const Element& a, const Element& b) {
    return a.name == b.name && a.attributes == b.attributes && a.content == b.content;
}

bool operator==(const Item& a, const Item& b) {
    return a.value == b.value;
}

// ---------------------------------------------------------------------------------------------
// Sinks

void TreeSink::start(std::string_view name) {
    Element e{std::string(name), {}, {}};
    // An empty stack means either the very first start or one after the root has ended; started_
    // tells the two apart, because open_ is empty in both cases.
    if (open_.empty()) {
        if (started_) Common::internalError("Xml", "TreeSink::start", "a second root");
        started_ = true;
        root_ = std::move(e);
        open_.push_back(&root_);
        return;
    }
    // Only the innermost open element grows, so the pointers to the open ones stay valid.
    std::vector<Item>& siblings = open_.back()->content;
    siblings.push_back(Item{std::move(e)});
    open_.push_back(&std::get<Element>(siblings.back().value));
}

void TreeSink::attribute(std::string_view name, std::string_view value) {
    // Needs an open element, as charData and end do: back() and pop_back() on an empty open_ are
    // undefined.
    open_.back()->attributes.push_back({std::string(name), std::string(value)});
}

void TreeSink::charData(std::string_view text, bool cdata) {
    open_.back()->content.push_back(Item{CharData{std::string(text), cdata}});
}

void TreeSink::end() {
    open_.pop_back();
}

Element TreeSink::take() {
    return std::move(root_);
}

void TextSink::nextItem() {
    // Writes the mark carried from the item before at the start of the new line, so that the line
    // break falls inside a tag and adds no character data. An element a holding only an empty b
    // prints as "<a", a line break, two blanks, "><b/></a>".
    open_[depth_ - 1].hasContent = true;
    out_ += '\n';
    // Taken after the line feed and before the indentation, so columns measured from it include
    // the indentation.
    lineStart_ = out_.size();
    out_.append(2 * depth_, ' ');
    out_ += carried_;
}

void TextSink::start(std::string_view name) {
    if (depth_ > 0) nextItem();
    out_ += '<';
    out_ += name;
    // Entries past depth_ are left over from elements that have ended. Reusing them keeps their
    // string buffers, so both fields must be set again here.
    if (depth_ == open_.size()) open_.emplace_back();
    open_[depth_].name.assign(name);
    open_[depth_].hasContent = false;
    ++depth_;
    attributes_ = 0;
    carried_ = ">";  // for the first item of its content
}

// Each attribute after a blank; one that would pass the line width starts a new line in the
// column of the first.
void TextSink::attribute(std::string_view name, std::string_view value) {
    // The 3 stands for the equals sign and the two quotes; the blank in front is the separate 1 in
    // the test below. With 60 bytes on the line, a width of 39 gives exactly 100 and stays, while
    // 40 moves to a new line.
    std::size_t width = name.size() + value.size() + 3;
    // The first attribute stays on the tag's line however long it is, because its column is what
    // the later lines align to.
    if (attributes_ == 0) {
        out_ += ' ';
        firstAttributeColumn_ = out_.size() - lineStart_;
    } else if (out_.size() - lineStart_ + 1 + width > kLineWidth) {
        out_ += '\n';
        lineStart_ = out_.size();
        out_.append(firstAttributeColumn_, ' ');
    } else {
        out_ += ' ';
    }
    ++attributes_;
    out_ += name;
    out_ += "=\"";
    out_ += value;
    out_ += '"';
}

void TextSink::charData(std::string_view text, bool cdata) {
    nextItem();
    // Character data has no closing mark of its own, so the next item or the end tag must find
    // nothing to write. The mark of the item before has already gone out in nextItem.
    carried_ = "";
    if (!cdata) {
        out_ += text;
        return;
    }
    // "]]>" cannot stand in one section: its first two characters end one section and the ">"
    // begins the next.
    out_ += "<![CDATA[";
    // For "a]]>b" the first section holds "a]]" and the second ">b". The rest starts with the ">"
    // and no longer holds the match just found, so the loop moves on. The text function joins the
    // sections again when reading.
    for (std::size_t p; (p = text.find("]]>")) != std::string_view::npos;) {
        out_.append(text.substr(0, p + 2));
        out_ += "]]><![CDATA[";
        text.remove_prefix(p + 2);
    }
    out_.append(text);
    out_ += "]]>";
}

void TextSink::end() {
    // The depth drops first, so that the index names the element being ended and the next nextItem
    // marks its parent.
    Open& e = open_[--depth_];
    // Without content the start tag is still unclosed, so the carried ">" is replaced by "/>" and
    // no end tag is written.
    if (!e.hasContent) {
        carried_ = "/>";
        return;
    }
    // This mark belongs to the last child, and is empty after character data. The ">" of the end
    // tag written here is held back in turn for whatever follows.
    out_ += carried_;
    out_ += "</";
    out_ += e.name;
    carried_ = ">";
}

std::string TextSink::take() {
    // The root has no following item to write its closing mark, so it is added here; without this
    // the text would lack its last ">" or "/>".
    out_ += carried_;
    carried_ = "";
    return std::move(out_);
}

// Attributes go before all content because a sink accepts them only right after start. The
// recursion is as deep as the tree.
void write(Sink& sink, const Element& e) {
    sink.start(e.name);
    for (const Attribute& a : e.attributes) sink.attribute(a.name, a.value);
    for (const Item& item : e.content) {
        if (const auto* child = std::get_if<Element>(&item.value))
            write(sink, *child);
        else
            sink.charData(std::get<CharData>(item.value).text,
                          std::get<CharData>(item.value).cdata);
    }
    sink.end();
}

std::string print(const Element& root) {
    TextSink sink;
    write(sink, root);
    return sink.take();
}

// ---------------------------------------------------------------------------------------------
// Numbers

std::string showInt(long long n) {
    return std::to_string(n);
}

std::string showDouble(double x) {
    if (!std::isfinite(x)) Common::internalError("Xml", "showDouble", "the number is not finite");
    return TextForm::showDouble(x, TextForm::Position::Top);
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The length of the run of digits at pos.
std::size_t digitsAt(std::string_view text, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < text.size() && isDigit(text[pos + n])) ++n;
    return n;
}

// The decimal literal (no sign) has the grammar of readDouble.
bool isDoubleLiteral(std::string_view s) {
    // Digits are required before the point, after it and in the exponent, so ".5", "1." and "1e"
    // all fail. For "1.5e-3" pos goes 1, 3, 4, 5, 6 and ends at the size, which rejects trailing
    // characters.
    std::size_t pos = digitsAt(s, 0);
    if (pos == 0) return false;
    if (pos < s.size() && s[pos] == '.') {
        std::size_t n = digitsAt(s, pos + 1);
        if (n == 0) return false;
        pos += 1 + n;
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        std::size_t n = digitsAt(s, pos);
        if (n == 0) return false;
        pos += n;
    }
    return pos == s.size();
}

// Without the sign, which it reports.
std::string_view unsign(std::string_view text, bool& negative) {
    // Space is trimmed only outside the sign. In "- 5" the blank stays in front of the digit, and
    // the callers then find the text malformed. A "+" is not removed either, so "+5" is malformed
    // too.
    text = trimSpace(text);
    negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    return text;
}

}  // namespace

NumberRead readInt(std::string_view text, int& value) {
    bool negative;
    std::string_view digits = unsign(text, negative);
    // The whole text is checked first because from_chars stops at the first character that is no
    // digit and would accept "12x" as 12.
    if (digits.empty() || digitsAt(digits, 0) != digits.size()) return NumberRead::Malformed;
    unsigned long long magnitude = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The negative side reaches one further: "-2147483648" has the magnitude 2147483648, which
    // equals its limit, while the same digits without the sign are out of range. The negation is
    // done in long long, where that magnitude fits. The caller's value is written only on Ok.
    unsigned long long limit = negative ? 1ULL + INT_MAX : static_cast<unsigned long long>(INT_MAX);
    if (r.ec != std::errc() || magnitude > limit) return NumberRead::OutOfRange;
    long long v = static_cast<long long>(magnitude);
    value = static_cast<int>(negative ? -v : v);
    return NumberRead::Ok;
}

NumberRead readDouble(std::string_view text, double& value) {
    bool negative;
    std::string_view literal = unsign(text, negative);
    if (!isDoubleLiteral(literal)) return NumberRead::Malformed;
    std::optional<double> v = TextForm::literalDouble(literal);
    if (!v) return NumberRead::OutOfRange;
    // The sign is applied to the finished double, so "-0" reads as negative zero.
    value = negative ? -*v : *v;
    return NumberRead::Ok;
}

namespace {

// The text quoted and escaped, cut after 40 bytes.
std::string quoteShort(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return TextForm::showString(text);
    return TextForm::showString(text.substr(0, kShown)) + "...";
}

}  // namespace

std::string numberFailure(NumberRead status, std::string_view text, std::string_view what) {
    if (status == NumberRead::OutOfRange)
        return "The number " + quoteShort(text) + " is out of range for " + std::string(what);
    return "Cannot read " + quoteShort(text) + " as " + std::string(what);
}

// ---------------------------------------------------------------------------------------------
// Attribute values

namespace {

bool isNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so names in UTF-8 are taken without decoding.
    // The cast is needed because isalnum is undefined for negative values other than EOF.
    return std::isalnum(u) || c == '_' || c == ':' || c == '-' || c == '.' || u >= 0x80;
}

// The length of the reference at pos ("&" ... ";"), or 0 when none starts there.
std::size_t referenceAt(std::string_view v, std::size_t pos) {
    // The position must lie inside the text. For "&#x41;" the digits start at index 3, the ";" is
    // at 5 and the length is 6. "&;", "&#;" and a reference without its ";" all give 0. Only the
    // form is checked, not whether the name or number means anything.
    if (v[pos] != '&') return 0;
    std::size_t i = pos + 1;
    if (i < v.size() && v[i] == '#') {
        ++i;
        bool hex = i < v.size() && v[i] == 'x';
        if (hex) ++i;
        std::size_t start = i;
        while (i < v.size() &&
               (hex ? std::isxdigit(static_cast<unsigned char>(v[i])) != 0 : isDigit(v[i])))
            ++i;
        if (i == start) return 0;
    } else {
        std::size_t start = i;
        while (i < v.size() && isNameChar(v[i])) ++i;
        if (i == start) return 0;
    }
    return i < v.size() && v[i] == ';' ? i + 1 - pos : 0;
}

}  // namespace

// Cuts "a&lt;b" into "a", the reference "&lt;" and "b". An "&" that starts no reference stays in
// the plain text around it, and no empty piece is made between two adjacent references. The pieces
// are views into the value, so they must not outlive it.
std::vector<Piece> attributePieces(std::string_view value) {
    std::vector<Piece> pieces;
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < value.size();) {
        std::size_t n = referenceAt(value, i);
        if (n == 0) {
            ++i;
            continue;
        }
        if (i > plainStart) pieces.push_back({value.substr(plainStart, i - plainStart), false});
        pieces.push_back({value.substr(i, n), true});
        i += n;
        plainStart = i;
    }
    if (value.size() > plainStart) pieces.push_back({value.substr(plainStart), false});
    return pieces;
}

bool isOnePlainPiece(std::string_view value) {
    if (value.empty()) return false;
    // Only an "&" can start a reference, so the search jumps from one to the next. "a & b" is one
    // plain piece, since its "&" starts none.
    for (std::size_t i = value.find('&'); i != std::string_view::npos; i = value.find('&', i + 1))
        if (referenceAt(value, i) > 0) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Failures

void fail(std::string message) {
    throw ReadError(Failure{std::move(message), -1, ""}, false);
}

void failAt(std::string message, pugi::xml_node item) {
    std::ptrdiff_t offset = offsetOf(item);
    if (offset < 0) fail(std::move(message));
    throw ReadError(Failure{std::move(message) + " (", offset, ")"}, false);
}

// Turns pugixml's offset, which points at an element's name or a node's value, into where the
// markup begins. For "<a>" at the very start pugixml gives 1 and the result is 0.
std::ptrdiff_t offsetOf(pugi::xml_node item) {
    std::ptrdiff_t offset = item.offset_debug();
    if (offset < 0) return -1;
    switch (item.type()) {
        case pugi::node_element:
            return offset - 1;  // the name follows "<"
        case pugi::node_cdata:
            return offset - static_cast<std::ptrdiff_t>(std::strlen("<![CDATA["));
        default:
            return offset;
    }
}

std::string describe(pugi::xml_node item) {
    switch (item.type()) {
        case pugi::node_element: {
            std::string text = "element <" + std::string(item.name());
            int shown = 0;
            for (pugi::xml_attribute a : item.attributes()) {
                // Three attributes are shown; a fourth only adds the dots, which keeps messages
                // short for elements with many.
                if (++shown > 3) {
                    text += " ...";
                    break;
                }
                text += ' ';
                text += a.name();
                text += '=';
                text += quoteShort(a.value());
            }
            return text + ">";
        }
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_pcdata:
            return "text " + quoteShort(item.value());
        default:
            return "a comment";
    }
}

namespace {

std::string ownerName(pugi::xml_node owner) {
    return owner.type() == pugi::node_element ? "element <" + std::string(owner.name()) + ">"
                                              : std::string("the text");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The parsed text

Source::Source(std::string text) : text_(std::move(text)) {
    // Positions count from after a byte order mark, which is no part of the text.
    text_.erase(0, text_.size() - Common::withoutByteOrderMark(text_).size());
    // Must run before the parse, which writes into the same buffer and can overwrite or move line
    // feeds. The offsets come out ascending, as the binary search in render needs.
    for (std::size_t p = text_.find('\n'); p != std::string::npos; p = text_.find('\n', p + 1))
        lineBreaks_.push_back(p);
    // The character of the mark, U+FEFF, cannot stand before the root; pugixml would skip it.
    if (Common::withoutByteOrderMark(text_).size() != text_.size()) {
        // Returning before the parse leaves doc_ without children, so callers have to look at
        // malformed() before they read.
        malformed_ = Failure{"Malformed XML: a second byte order mark (", 0, ")"};
        return;
    }
    // XML has no NUL character, and pugixml would end a string at one.
    if (std::size_t nul = text_.find('\0'); nul != std::string::npos) {
        malformed_ =
            Failure{"Malformed XML: a NUL character (", static_cast<std::ptrdiff_t>(nul), ")"};
        return;
    }
    // Without parse_escapes references stay as written; without parse_doctype, parse_pi and
    // parse_comments those are skipped. pugixml never reads anything but the buffer.
    unsigned options = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol;
    // Nodes keep pointers into text_, so the string must not be changed or moved from here on.
    // Naming the encoding keeps pugixml from guessing it, so no converted copy is made and offsets
    // keep referring to this buffer.
    pugi::xml_parse_result r =
        doc_.load_buffer_inplace(text_.data(), text_.size(), options, pugi::encoding_utf8);
    if (!r)
        malformed_ =
            Failure{"Malformed XML: " + std::string(r.description()) + " (", r.offset, ")"};
}

std::string Source::render(const Failure& failure) const {
    if (failure.offset < 0) return failure.before + failure.after;
    // An offset past the end is shown as the end of the text.
    auto offset = std::min(static_cast<std::size_t>(failure.offset), text_.size());
    auto breaks = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), offset);
    std::size_t line = 1 + static_cast<std::size_t>(breaks - lineBreaks_.begin());
    std::size_t column = breaks == lineBreaks_.begin() ? offset + 1 : offset - *(breaks - 1);
    return failure.before + "input file, line " + std::to_string(line) + ", column " +
           std::to_string(column) + failure.after;
}

Input::Input(Source& source, pugi::xml_node owner)
    : source_(&source), owner_(owner), cursor_{owner.first_child(), -1} {}

// When a run of siblings is used up, goes on with the run saved behind it. It loops because that
// run may itself be at its end. Afterwards a null front means that nothing is left at all.
void Input::settle() {
    while (cursor_.rest >= 0 && !cursor_.front)
        cursor_ = source_->continuations_[static_cast<std::size_t>(cursor_.rest)];
}

pugi::xml_node Input::front() {
    settle();
    return cursor_.front;
}

// Skipping blank items moves the cursor for good, so a caller who may need them back takes a mark
// first. The loop stops at the end because a null item is not blank.
pugi::xml_node Input::peek() {
    settle();
    while (isBlank(cursor_.front)) take();
    return cursor_.front;
}

void Input::take() {
    settle();
    cursor_.front = cursor_.front.next_sibling();  // null stays null
    settle();
}

void Input::putBack(pugi::xml_node element) {
    pugi::xml_node first = element.first_child();
    if (!first) return;
    settle();
    // The current position is saved under an index, and the new run refers to it as its rest.
    // Entries are never removed, since a mark or another saved run may still hold an index; so
    // reset can go back to before or after a put-back.
    source_->continuations_.push_back(cursor_);
    cursor_ = {first, static_cast<int>(source_->continuations_.size() - 1)};
}

// A CDATA section is never blank, even when it holds only white space, and neither is a null item.
bool isBlank(pugi::xml_node item) {
    switch (item.type()) {
        case pugi::node_pcdata: {
            for (const char* p = item.value(); *p; ++p)
                if (!isSpace(*p)) return false;
            return true;
        }
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_declaration:
        case pugi::node_doctype:
            return true;
        default:
            return false;
    }
}

bool isElement(pugi::xml_node item, std::string_view name) {
    if (item.type() != pugi::node_element) return false;
    const char* n = item.name();
    // The comparison of the first characters comes first: once it succeeds, the node's name is at
    // least that long and the look at the next character stays within it. That character must end
    // the string, or a longer name would match by its beginning.
    return std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == '\0';
}

bool hasAttributes(pugi::xml_node element, std::initializer_list<std::string_view> names) {
    auto wanted = names.begin();
    // Walks both lists in step, so an extra, missing or reordered attribute fails. The final test
    // catches attributes that are wanted but absent.
    for (pugi::xml_attribute a : element.attributes()) {
        if (wanted == names.end() || *wanted != a.name()) return false;
        ++wanted;
    }
    return wanted == names.end();
}

bool hasNoContent(pugi::xml_node element) {
    for (pugi::xml_node child : element.children())
        if (!isBlank(child)) return false;
    return true;
}

std::size_t countElements(Input& in, std::string_view name) {
    Input::Mark start = in.mark();
    std::size_t n = 0;
    for (; isElement(in.peek(), name); in.take()) ++n;
    // Also brings back the white space that peek skipped, so the caller's input is just as it was.
    in.reset(start);
    return n;
}

// ---------------------------------------------------------------------------------------------
// Readers

namespace {

[[noreturn]] void expected(Input& in, const std::string& what) {
    // Uses peek, so blank items are passed over and the message names the first real item. At the
    // end of the input there is no item to point to, and the place where the owner starts is given
    // instead. Both failures are soft.
    pugi::xml_node item = in.peek();
    if (item) failAt("Expected " + what + " but found " + describe(item), item);
    pugi::xml_node owner = in.owner();
    std::string message = "Expected " + what + " but found the end of " + ownerName(owner);
    std::ptrdiff_t offset = offsetOf(owner);
    if (offset < 0) fail(std::move(message));
    throw ReadError(Failure{std::move(message) + ", which starts at ", offset, ""}, false);
}

}  // namespace

pugi::xml_node nextElement(Input& in, std::string_view name) {
    pugi::xml_node item = in.peek();
    if (!isElement(item, name)) expected(in, "element <" + std::string(name) + ">");
    in.take();
    return item;
}

// The order of the prefixes matters: where one begins another, the longer must come first to be
// found. The result views the list and not the name, so a temporary name does no harm.
std::string_view matchingPrefix(std::string_view name, std::span<const std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (name.starts_with(p)) return p;
    return {};
}

pugi::xml_node nextElementByPrefix(Input& in, std::span<const std::string_view> prefixes,
                                   std::string_view expectedWhat) {
    pugi::xml_node item = in.peek();
    if (item.type() != pugi::node_element || matchingPrefix(item.name(), prefixes).empty())
        expected(in, std::string(expectedWhat));
    in.take();
    return item;
}

void expectEnd(Input& in) {
    pugi::xml_node first = in.peek();
    if (!first) return;
    constexpr int kShown = 3;
    std::string items;
    int shown = 0;
    // Takes items only to describe them, so the input is used up as far as shown; the failure is
    // final and nobody resumes from here. With four items left the message lists three and adds
    // "and more". The position is that of the first.
    for (pugi::xml_node n = first; n; in.take(), n = in.peek()) {
        if (shown == kShown) {
            items += " and more";
            break;
        }
        items += (shown++ > 0 ? ", " : "") + describe(n);
    }
    pugi::xml_node owner = in.owner();
    std::string where = owner.type() == pugi::node_element
                            ? "Unexpected content in " + ownerName(owner)
                            : std::string("Unexpected content after the root element");
    throw ReadError(Failure{where + ": " + items + " (", offsetOf(first), ")"}, true);
}

namespace {

// Printable ASCII, tab and line feed: storable at a glance.
bool isPlainAscii(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed or not: they are then either below 0x20 or
    // above 0x7E.
    for (char c : text)
        if ((c < 0x20 || c > 0x7E) && c != '\t' && c != '\n') return false;
    return true;
}

}  // namespace

std::string text(Input& in, bool required) {
    std::string result;
    bool any = false;
    // Goes by front and not peek, because white space here is part of the text. Comments and
    // processing instructions are taken without ending it, so the data on both sides is joined.
    for (pugi::xml_node n = in.front(); n; n = in.front()) {
        pugi::xml_node_type t = n.type();
        if (t == pugi::node_cdata || t == pugi::node_pcdata) {
            const char* value = n.value();
            // pugixml gives "<a></a>" an empty text child, which is no character data.
            if (t == pugi::node_cdata || *value != '\0') any = true;
            result += value;
        } else if (t != pugi::node_comment && t != pugi::node_pi) {
            break;
        }
        in.take();
    }
    pugi::xml_node owner = in.owner();
    if (!any && required) expected(in, "text in " + ownerName(owner));
    // The quick test spares ordinary text the full check; only what fails it goes on to
    // isStorableText.
    if (!isPlainAscii(result) && !Common::isStorableText(result))
        failAt("The text in " + ownerName(owner) +
                   " cannot be stored: it is not UTF-8, or holds a control character or a "
                   "carriage return",
               owner);
    return result;
}

}  // namespace Xml
