// Reads arbitrary bytes as the text of the term dialog. The parser must answer with a term or a
// message and never raise; the analyses the dialog runs next must cope with whatever it read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "Functional/Analysis.h"
#include "Functional/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto result = Functional::Parser::parse(text);
    if (auto* message = std::get_if<std::string>(&result)) {
        if (message->empty()) {
            std::fprintf(stderr, "an empty message for\n%.2000s\n", text.c_str());
            std::abort();
        }
        return 0;
    }
    const auto& term = std::get<Functional::Language::FuncLang>(result);
    Functional::Language::freeVars(term);
    for (const auto& skeleton : Functional::Language::listIteratorSymbols(term))
        Functional::Language::showAgent(skeleton);
    Functional::Language::showTerm(term);
    return 0;
}
