// The term compiler on numerals and lists nested 100 to 10,000 levels deep: parsing the text,
// compiling it into the call-by-name template, and reducing the compiled net to its value with
// "Random". Each should take time in proportion to the depth; parsing a small term stays cheap.
// A deep text is parsed on a thread of its own: its wall-clock time is what counts.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "../tests/support/NestedText.h"
#include "CommonIO.h"
#include "DocumentFile.h"
#include "Functional/Analysis.h"
#include "Functional/CompileChoices.h"
#include "Functional/Compiler.h"
#include "Functional/Parser.h"
#include "INReduction.h"

namespace {

using namespace Functional::Language;

using nestedText::nested;

std::string numeral(long depth) {
    return nested("suc(", "0", ")", depth);
}
std::string list(long depth) {
    return nested("cons(tt,", "nil", ")", depth);
}

FuncLang parsed(const std::string& text) {
    return std::get<FuncLang>(Functional::Parser::parse(text));
}

// The committed template, read from the project root as the compile action reads it.
const Document::Document& byName() {
    static const Document::Document doc =
        *DocumentFile::fromString(
             CommonIO::strictReadFile(std::string(RAVELLES_SOURCE_DIR) + "/" +
                                      Functional::UI::templateFileName(CallBy::Name)))
             .document;
    return doc;
}

Document::Document compiled(const FuncLang& term) {
    return Functional::Compiler::compile({}, {}, {}, CallBy::Name, term,
                                         giveNames(listIteratorSymbols(term)), byName());
}

void parseSmallTerm(benchmark::State& state) {
    const std::string text = "([f]cons(f tt,cons(f ff,nil))) ([b]iterbool(ff,tt,b))";
    for (auto _ : state) benchmark::DoNotOptimize(Functional::Parser::parse(text));
}
BENCHMARK(parseSmallTerm);

template <std::string (*Text)(long)>
void parseDeep(benchmark::State& state) {
    const std::string text = Text(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Functional::Parser::parse(text));
}
BENCHMARK(parseDeep<numeral>)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(parseDeep<list>)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <std::string (*Text)(long)>
void compileDeep(benchmark::State& state) {
    const FuncLang term = parsed(Text(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(compiled(term));
}
BENCHMARK(compileDeep<numeral>)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(compileDeep<list>)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

template <std::string (*Text)(long)>
void reduceDeep(benchmark::State& state) {
    const Document::Document doc = compiled(parsed(Text(state.range(0))));
    long long steps = 0;
    for (auto _ : state) {
        const auto run = INReduction::runReduction("Random", true, doc);
        steps = run.steps;
        benchmark::DoNotOptimize(run.document);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(reduceDeep<numeral>)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reduceDeep<list>)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
