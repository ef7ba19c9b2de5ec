// Runs an XML reader over the items of a text in tests: the value with a description of what it
// left, or the failure's message and kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Xml.h"

namespace xmltest {

template <class T>
struct Outcome {
    std::optional<T> value;
    std::string message;  // the failure, rendered with positions
    bool final = false;
    std::string rest;  // the items left, each described and followed by ";"
};

// The text may hold several elements side by side; the reader sees them all.
template <class F>
auto readXml(std::string_view text, F&& read) {
    using T = std::decay_t<std::invoke_result_t<F&, Xml::Input&>>;
    Outcome<T> out;
    Xml::Source source{std::string(text)};
    if (source.malformed()) {
        out.message = source.render(*source.malformed());
        return out;
    }
    Xml::Input in(source, source.document());
    try {
        out.value = read(in);
        for (pugi::xml_node n = in.peek(); n; in.take(), n = in.peek())
            out.rest += Xml::describe(n) + ";";
    } catch (const Xml::ReadError& e) {
        out.message = source.render(e.failure());
        out.final = e.final();
    }
    return out;
}

}  // namespace xmltest
