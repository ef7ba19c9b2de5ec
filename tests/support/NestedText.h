// Deep texts for the term parser and compiler: a construct nested many levels around a bottom.
#pragma once

#include <cstddef>
#include <string>

namespace nestedText {

// `open` `depth` times around `bottom`, closed as many times by `close`.
inline std::string nested(const std::string& open, const std::string& bottom,
                          const std::string& close, std::size_t depth) {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + bottom.size());
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += bottom;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace nestedText
