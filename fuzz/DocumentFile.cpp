// Reads arbitrary bytes as a document file. The reader must only ever report a message; a
// document that it reads must save (nothing in it is beyond what the file can hold), and the
// saved text must read back to an equal document that saves to the same text.
#include "DocumentFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void failWith(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%.4000s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto first = DocumentFile::fromString(text);
    if (!first.ok()) {
        if (first.error.empty()) failWith("a failure without a message", text);
        return 0;
    }
    auto saved = DocumentFile::toString(*first.document);
    if (!saved.ok())
        failWith(("a document read that cannot be saved: " + saved.refusal).c_str(), text);
    auto second = DocumentFile::fromString(*saved.text);
    if (!second.ok())
        failWith(("the saved document does not read: " + second.error).c_str(), *saved.text);
    if (!(*second.document == *first.document))
        failWith("the saved document reads back different", *saved.text);
    auto again = DocumentFile::toString(*second.document);
    if (again.text != saved.text) failWith("the text changes on saving again", *saved.text);
    return 0;
}
