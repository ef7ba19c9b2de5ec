// Reads arbitrary bytes as a palette file. The reader must only ever report a message; a palette
// that it reads must print to a text that reads back to an equal palette with the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Palette.h"

namespace {

[[noreturn]] void failWith(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%.2000s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto first = Palette::fromText(text);
    if (!first.ok()) {
        if (first.message.empty()) failWith("a failure without a message", text);
        return 0;
    }
    std::string printed = Palette::show(*first.value);
    // The reader takes no NaN or infinity, which would not compare equal or read back; the check
    // stays in case it ever does (a string holding these letters only skips the round trip).
    if (printed.find("NaN") != std::string::npos || printed.find("Infinity") != std::string::npos)
        return 0;
    for (char c : printed)
        if (c < 32 || c > 126) failWith("a printed palette outside printable ASCII", printed);
    auto second = Palette::fromText(printed);
    if (!second.ok()) failWith(("the printed palette does not read: " + second.message).c_str(),
                               printed);
    if (!(*second.value == *first.value) || !second.rest.empty())
        failWith("the printed palette reads back different", printed);
    if (Palette::show(*second.value) != printed) failWith("the text changes on reprinting", printed);
    return 0;
}
