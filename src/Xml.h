// The XML layer under the document file: the content items that the writers build, their
// printer in the file's own layout, the parser (pugixml without escape processing, so that
// references stay as written; it never loads a DTD or an external entity), the text forms of
// numbers, and the reading model that the typed readers are built on.
//
// Reading model. A reader takes items from the front of an `Input` and either gives a value or
// throws `ReadError`. A failure is soft or final: a soft failure ends a repetition (`repeat`) and
// puts the input back to where the failed attempt began; a final failure ends the whole read.
// Once `enter` has taken an element, every failure inside it is final.
#pragma once

#include <cstddef>
#include <exception>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Xml {

// ---------------------------------------------------------------------------------------------
// Content items, as the writers build them

struct Attribute {
    std::string name;
    std::string value;  // written as it is: the writers put only numbers and ids here
    bool operator==(const Attribute&) const = default;
};

struct Item;
struct Element {
    std::string name;
    std::vector<Attribute> attributes;
    std::vector<Item> content;
};
// A CDATA section (any storable text; one that holds "]]>" is printed as several sections back
// to back), or plain text, which the writers use only for numbers and "True" or "False".
struct CharData {
    std::string text;
    bool cdata = true;
    bool operator==(const CharData&) const = default;
};
struct Item {
    std::variant<Element, CharData> value;
};
bool operator==(const Element& a, const Element& b);
bool operator==(const Item& a, const Item& b);

// The printer's line width: longer start tags continue their attributes on further lines.
inline constexpr std::size_t kLineWidth = 100;

// Receives a tree of items in document order: an element's start, its attributes, its content,
// its end. Writers produce their items into a sink, so that the same writer builds a tree of
// items (TreeSink) or prints the file's text straight away (TextSink).
class Sink {
  public:
    virtual ~Sink() = default;
    virtual void start(std::string_view name) = 0;
    // Only right after start.
    virtual void attribute(std::string_view name, std::string_view value) = 0;
    virtual void charData(std::string_view text, bool cdata) = 0;
    virtual void end() = 0;
};

// Builds the tree of one root element.
class TreeSink : public Sink {
  public:
    void start(std::string_view name) override;
    void attribute(std::string_view name, std::string_view value) override;
    void charData(std::string_view text, bool cdata) override;
    void end() override;
    // The root, once it has ended.
    Element take();

  private:
    Element root_;
    std::vector<Element*> open_;
    bool started_ = false;
};

// The file's layout: no character data between elements. Every content item starts a new line,
// two blanks deeper than its element's start tag, beginning with the closing mark carried over
// from the item before it (">" after an element with content or after the start tag, "/>" after
// an empty element, nothing after character data); an element's end tag follows its last item
// on the same line. The text ends with the root's ">" and no line break.
class TextSink : public Sink {
  public:
    void start(std::string_view name) override;
    void attribute(std::string_view name, std::string_view value) override;
    void charData(std::string_view text, bool cdata) override;
    void end() override;
    // The text, once the root has ended.
    std::string take();

  private:
    struct Open {
        std::string name;
        bool hasContent = false;
    };
    // A new line for the next item of the innermost open element, with the carried mark.
    void nextItem();
    std::string out_;
    std::size_t lineStart_ = 0;
    std::string_view carried_;
    std::vector<Open> open_;
    std::size_t depth_ = 0;  // open elements; open_ keeps its entries for reuse
    std::size_t attributes_ = 0;
    std::size_t firstAttributeColumn_ = 0;
};

// The tree, item by item, into the sink.
void write(Sink& sink, const Element& root);
// The tree in the file's layout (TextSink).
std::string print(const Element& root);

// ---------------------------------------------------------------------------------------------
// Numbers as text

// Decimal digits, "-" in front of a negative number.
std::string showInt(long long n);
// The shortest digits that read back: fixed notation from 0.1 up to below ten million and for
// zero ("15.0", "0.5"), scientific otherwise ("5.0e-2", "1.0e7"). The number must be finite.
std::string showDouble(double x);

enum class NumberRead { Ok, Malformed, OutOfRange };
// White space around an optional "-" and decimal digits; int range only.
NumberRead readInt(std::string_view text, int& value);
// White space around an optional "-", digits, an optional point with digits and an optional
// exponent (e or E, a sign, digits). Overflow is out of range; a value too small for a double
// reads as zero, as the printed-value reader takes it.
NumberRead readDouble(std::string_view text, double& value);
// The message for a text that did not read: what names the kind ("an integer", "a double").
std::string numberFailure(NumberRead status, std::string_view text, std::string_view what);

// ---------------------------------------------------------------------------------------------
// Attribute values: plain text pieces and references ("&name;", "&#digits;", "&#xhex;"), as
// written.

struct Piece {
    std::string_view text;
    bool reference = false;
    bool operator==(const Piece&) const = default;
};
std::vector<Piece> attributePieces(std::string_view value);
// Exactly one plain text piece: not empty and without a reference.
bool isOnePlainPiece(std::string_view value);

// ---------------------------------------------------------------------------------------------
// Failures

// A message that may show a position of the text: before, "input file, line L, column C",
// after (Source::render). Without a position (offset < 0) it is before followed by after.
struct Failure {
    std::string before;
    std::ptrdiff_t offset = -1;
    std::string after;
};

class ReadError : public std::exception {
  public:
    ReadError(Failure failure, bool final) : failure_(std::move(failure)), final_(final) {}
    const char* what() const noexcept override { return failure_.before.c_str(); }
    const Failure& failure() const { return failure_; }
    bool final() const { return final_; }
    void makeFinal() { final_ = true; }

  private:
    Failure failure_;
    bool final_;
};

// A soft failure with exactly this message.
[[noreturn]] void fail(std::string message);
// A soft failure whose message ends with the position of the item in parentheses.
[[noreturn]] void failAt(std::string message, pugi::xml_node item);
// Where the item begins in the text (its "<" for an element), or -1.
std::ptrdiff_t offsetOf(pugi::xml_node item);
// "element <Name>", "a CDATA section" or "text "...."" (shortened), for messages.
std::string describe(pugi::xml_node item);

// ---------------------------------------------------------------------------------------------
// The parsed text

class Input;

class Source {
  public:
    // Parses the text in place (pugixml's strings point into it); where its lines begin is
    // noted first, for the positions in messages.
    explicit Source(std::string text);
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Nothing when the text is well-formed, else pugixml's message with its position.
    const std::optional<Failure>& malformed() const { return malformed_; }
    // The message with its position as line and column of the text. O(log lines).
    std::string render(const Failure& failure) const;
    // The items of the text around the root.
    pugi::xml_node document() const { return doc_.root(); }

    // Shapes being read now, inside one another.
    int shapeDepth = 0;

  private:
    friend class Input;
    struct Cursor {
        pugi::xml_node front;  // null: this run of siblings is used up
        int rest = -1;         // what follows, an index into continuations_; -1 for nothing
    };
    std::string text_;
    std::vector<std::size_t> lineBreaks_;  // offsets of the line feeds, ascending
    pugi::xml_document doc_;
    std::optional<Failure> malformed_;
    std::vector<Cursor> continuations_;  // grows only; put-backs are rare
};

// The items still to be read: the children of an element, with whatever was put back in front.
class Input {
  public:
    Input(Source& source, pugi::xml_node owner);

    // The front item after plain white-space text (taken on the way); null at the end.
    pugi::xml_node peek();
    // The front item as it is; null at the end.
    pugi::xml_node front();
    // Takes the front item.
    void take();
    // The element's children go in front of the rest.
    void putBack(pugi::xml_node element);

    using Mark = Source::Cursor;
    Mark mark() const { return cursor_; }
    void reset(Mark m) { cursor_ = m; }

    // The element whose content this is (the document for the top level).
    pugi::xml_node owner() const { return owner_; }
    Source& source() const { return *source_; }

  private:
    void settle();
    Source* source_;
    pugi::xml_node owner_;
    Source::Cursor cursor_;
};

// Plain text of XML white space only (empty included), a comment or a processing instruction:
// what readers skip between elements.
bool isBlank(pugi::xml_node item);
// The element bears the name.
bool isElement(pugi::xml_node item, std::string_view name);
// Its attributes are exactly these, in this order.
bool hasAttributes(pugi::xml_node element, std::initializer_list<std::string_view> names);
// No child but plain white-space text.
bool hasNoContent(pugi::xml_node element);

// ---------------------------------------------------------------------------------------------
// Readers

// Takes the next element, which must bear the name (soft failure otherwise).
pugi::xml_node nextElement(Input& in, std::string_view name);
// Takes the next element if its name begins with one of the prefixes; expected says what was
// wanted, for the soft failure.
pugi::xml_node nextElementByPrefix(Input& in, std::span<const std::string_view> prefixes,
                                   std::string_view expected);
// The first of the prefixes that the name begins with; empty for none.
std::string_view matchingPrefix(std::string_view name, std::span<const std::string_view> prefixes);
// Fails, final, with the excess failure of the input's owner unless only white space is left.
void expectEnd(Input& in);
// Joins the character data at the front, references as written, up to the next element. Soft
// failures: no character data at all (unless required is false: then the empty text), and a
// text that cannot be stored (Common::isStorableText).
std::string text(Input& in, bool required = true);

// Reads the element's children with read, then requires that nothing is left. Failures pass on
// as they are.
template <class F>
auto readChildren(Input& in, pugi::xml_node element, F&& read) {
    Input children(in.source(), element);
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Input&>>) {
        read(children);
        expectEnd(children);
    } else {
        auto value = read(children);
        expectEnd(children);
        return value;
    }
}

// Takes the next element, which must bear the name (soft failure otherwise), and reads its
// children with read; from then on every failure is final.
template <class F>
auto enter(Input& in, std::string_view name, F&& read) {
    pugi::xml_node element = nextElement(in, name);
    try {
        return readChildren(in, element, read);
    } catch (ReadError& e) {
        e.makeFinal();
        throw;
    }
}

// O(k): how many of the items at the front are elements of that name, white space between
// them skipped: room for what repeat reads.
std::size_t countElements(Input& in, std::string_view name);

// Appends values read with read while the next item is an element of that name and read does
// not fail softly; a soft failure puts the input back to where the attempt began. Every reader
// passed here fails softly, without taking anything, when the next item is not such an element,
// so the look at the name only saves that failure.
template <class T, class F>
void repeatInto(std::vector<T>& values, Input& in, std::string_view name, F&& read) {
    for (;;) {
        Input::Mark start = in.mark();
        if (!isElement(in.peek(), name)) {
            in.reset(start);
            return;
        }
        try {
            values.push_back(read(in));
        } catch (ReadError& e) {
            if (e.final()) throw;
            in.reset(start);
            return;
        }
    }
}
// The values of repeatInto, none or more.
template <class F>
auto repeat(Input& in, std::string_view name, F&& read) {
    std::vector<std::decay_t<std::invoke_result_t<F&, Input&>>> values;
    values.reserve(countElements(in, name));
    repeatInto(values, in, name, read);
    return values;
}

// At least one value: the first read's failure is the failure, then as repeat.
template <class F>
auto repeat1(Input& in, std::string_view name, F&& read) {
    std::vector<std::decay_t<std::invoke_result_t<F&, Input&>>> values;
    values.push_back(read(in));
    repeatInto(values, in, name, read);
    return values;
}

}  // namespace Xml
