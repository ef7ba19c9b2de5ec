// Reads arbitrary text as a printed value and checks that what was read prints to a text that
// reads back to the same printed form.
#include "TextForm.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Colors.h"
#include "Math.h"

namespace {

using TextForm::Position;
using TextForm::Reader;

// The payload value allows inside a maybe. The number prints in argument position because it ends
// up as the maybe's argument.
std::string atom(Reader& r) {
    return r.oneOf(
        [](Reader& r) { return TextForm::show(r.list([](Reader& r) { return r.readInt(); })); },
        [](Reader& r) { return TextForm::showDouble(r.readDouble(), Position::Arg); });
}

// Returns the printed text of what it read, not the value itself, so that the alternatives share
// one type; lists and tuples nest because their parts are read by value again.
std::string value(Reader& r) {
    return r.oneOf([](Reader& r) { return Math::show(Math::readDoublePoint(r)); },
                   [](Reader& r) { return Colors::show(Colors::readColour(r)); },
                   [](Reader& r) { return TextForm::showListOf(r.list(value)); },
                   [](Reader& r) {
                       auto [a, b] = r.tuple(value, value);
                       return TextForm::showTuple({a, b});
                   },
                   [](Reader& r) { return TextForm::showString(r.readString()); },
                   [](Reader& r) {
                       // The payload is already text from atom, so its printer hands it on
                       // unchanged.
                       return TextForm::showMaybe(r.maybe(atom),
                                                  [](const std::string& s) { return s; });
                   },
                   [](Reader& r) { return TextForm::showDouble(r.readDouble()); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto first = TextForm::read(text, value);
    if (!first.ok()) return 0;
    auto second = TextForm::read(*first.value, value);
    // Input left over after the first value is tolerated, but the printed form must be consumed to
    // its end.
    if (!second.ok() || *second.value != *first.value || !second.rest.empty()) std::abort();
    return 0;
}
