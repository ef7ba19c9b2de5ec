// The document file: a whole document (main net, palette, rules) as one XML text and back.
// Both directions are pure; the window writes the text through CommonIO::safeWrite and reads
// the file whole before handing its text to the reader. The selection is not stored.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "Palette.h"
#include "Xml.h"

namespace DocumentFile {

// The text of the file, or why the document cannot be saved (then text is absent).
struct Written {
    std::optional<std::string> text;
    std::string refusal;
    bool ok() const { return text.has_value(); }
};

// The document, or the message of the first failure (then document is absent).
struct Read {
    std::optional<Document::Document> document;
    std::string error;
    bool ok() const { return document.has_value(); }
};

// Why the document has no file that reads back equal: a symbol without ports, an empty palette,
// no rules, a name or text that cannot be stored, a number that is not finite, composites
// nested too deep. The message names what is missing or where; nothing when it can be saved.
std::optional<std::string> cannotSave(const Document::Document& doc);

// The items of the file's root element (the main net, the palette and the rules) into the
// sink. The document must have no reason in cannotSave.
void write(Xml::Sink& sink, const Document::Document& doc);
// The root element as a tree of items.
Xml::Element toXml(const Document::Document& doc);

// The file's text in its layout (Xml::TextSink), or the refusal of cannotSave.
Written toString(const Document::Document& doc);

// Reads a document file; a text passed as an rvalue is parsed in place, without a copy. A byte
// order mark at the start (as in a palette file), an XML declaration, a document type
// declaration (never loaded), comments, processing instructions and white space between
// elements are skipped. The result is the empty document with the net,
// palette and rules read, and no selection; a failure gives only the message.
Read fromString(std::string text);

// The element readers; each takes the next element of the input and gives its value, or fails
// (Xml::ReadError).
Palette::Symbol parseSymbol(Xml::Input& in);
// The content of Ports: Principals (exactly one Port), then Auxiliaries (any number).
std::vector<Ports::Port> parsePorts(Xml::Input& in);
Ports::Port parsePort(Xml::Input& in);
// A MappingElement with exactly the attributes lhs then rhs and no content; every failure is
// soft, so that a bad one ends the mapping list.
std::pair<int, int> parseMappingElement(Xml::Input& in);

}  // namespace DocumentFile
