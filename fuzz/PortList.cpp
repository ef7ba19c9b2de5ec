// Reads arbitrary bytes as the port list of the symbol dialog. The reader must only ever answer
// readable or not; a list that it reads must print to a text that reads back to equal ports, and
// a readable text must stop being readable when anything follows it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PortList.h"

namespace {

[[noreturn]] void failWith(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%.2000s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto ports = PortList::readPortList(text);
    if (!ports) return 0;
    for (const Ports::Port& p : *ports)
        if (!std::isfinite(p.offset.x) || !std::isfinite(p.offset.y))
            failWith("an offset that is not finite", text);
    if (PortList::readPortList(text + " ") || PortList::readPortList(text + "[]"))
        failWith("a readable text with something after it", text);
    std::string printed = PortList::showPortList(*ports);
    auto again = PortList::readPortList(printed);
    if (!again) failWith("the printed list does not read", printed);
    if (*again != *ports) failWith("the printed list reads back different", printed);
    return 0;
}
