// Reads arbitrary bytes as a deep term text: a count k from the first two bytes, then an opening
// part, a bottom part and a closing part separated by the byte 0xff, and the text made of the
// opening part k times, the bottom and the closing part k times (k up to just over the deepest
// nesting the parser reads). The parser must answer with a term or a message; a term's printed
// form reads back as the same term or not at all; a closed term with few iterators compiles into
// the template the first byte chooses, and a few steps of its reduction run without failing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "../tests/support/NestedText.h"
#include "Functional/Analysis.h"
#include "Functional/Compiler.h"
#include "Functional/Parser.h"
#include "INReduction.h"
#include "TokenPassingTemplate.h"

namespace {

using namespace Functional::Language;

[[noreturn]] void failWith(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%.4000s\n", what, text.c_str());
    std::abort();
}

constexpr std::size_t kLongestText = 90000;
// A numeral nested as deep as the parser reads prints in 50,001 characters.
constexpr std::size_t kLongestCompiled = 60000;

std::string deepText(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return std::string(reinterpret_cast<const char*>(data), size);
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::size_t k = (data[0] | (std::size_t(data[1]) << 8)) % (Functional::Parser::kMaxNesting + 2);
    const std::size_t first = rest.find('\xff');
    const std::size_t second = first == std::string::npos ? first : rest.find('\xff', first + 1);
    const std::string open = rest.substr(0, first);
    const std::string bottom =
        first == std::string::npos ? "" : rest.substr(first + 1, second - first - 1);
    const std::string close = second == std::string::npos ? "" : rest.substr(second + 1);
    const std::size_t perLevel = open.size() + close.size();
    if (perLevel > 0) k = std::min(k, kLongestText / perLevel);
    return nestedText::nested(open, bottom, close, k);
}

const Document::Document& templateOf(CallBy strategy) {
    static const Document::Document byName = tokenPassing::templateDocument(CallBy::Name);
    static const Document::Document byValue = tokenPassing::templateDocument(CallBy::Value);
    return strategy == CallBy::Name ? byName : byValue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = deepText(data, size);
    const auto result = Functional::Parser::parse(text);
    if (const auto* message = std::get_if<std::string>(&result)) {
        if (message->empty()) failWith("an empty message for", text);
        return 0;
    }
    const FuncLang& term = std::get<FuncLang>(result);
    const std::string printed = showTerm(term);
    const auto again = Functional::Parser::parse(printed);
    if (const auto* back = std::get_if<FuncLang>(&again); back && !(*back == term))
        failWith("the printed term reads back as another term", printed);
    const NameList free = freeVars(term);
    const std::vector<FuncLang> skeletons = listIteratorSymbols(term);
    if (!free.empty() || skeletons.size() > 8 || printed.size() > kLongestCompiled) return 0;
    // The first byte chooses the template, so that a deep input is compiled once.
    const CallBy strategy = size > 0 && data[0] % 2 ? CallBy::Value : CallBy::Name;
    const Document::Document compiled = Functional::Compiler::compile(
        {}, {}, {}, strategy, term, giveNames(skeletons), templateOf(strategy));
    // "WRINF" looks through the whole net at every step: fewer steps of it.
    INReduction::runReduction("Random", true, compiled, 100);
    INReduction::runReduction("WRINF", true, compiled, 10);
    return 0;
}
