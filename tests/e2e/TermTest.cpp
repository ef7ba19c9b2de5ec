// A term compiled through the "Functional term to IN system" dialog and reduced with Reduce and
// many steps reaches its value: the list of the values of a shared function that holds an
// iterator, read from the saved document at the interface agent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "Scenes.h"

namespace e2e {
namespace {

// The last item of the Operations menu, and the controls of the two dialogs of the action,
// counted from their top left corners.
constexpr Point kTermItem{220, 87};
constexpr Point kTermField{128, 200};
constexpr Point kByValue{23, 561};
constexpr Point kTermOk{227, 646};
constexpr Point kNamesOk{302, 235};

struct SavedNet {
    std::map<int, std::string> symbols;                                        // node to symbol
    std::map<std::pair<int, std::string>, std::pair<int, std::string>> wires;  // both ways
};

// The main net of a saved document: its nodes' symbols and its edges.
SavedNet savedNet(const std::string& text) {
    const std::string net = text.substr(0, text.find("</Network"));
    SavedNet out;
    const std::regex node(R"re(<Node id="N(\d+)"[\s\S]*?<Shape\s*><!\[CDATA\[([^\]]*)\]\]>)re");
    for (std::sregex_iterator it(net.begin(), net.end(), node), end; it != end; ++it)
        out.symbols[std::stoi((*it)[1])] = (*it)[2];
    const std::regex edge(
        R"re(<From\s*>(\d+)</From\s*><PortFrom\s*><!\[CDATA\[([^\]]*)\]\]></PortFrom\s*><To\s*>(\d+)</To\s*><PortTo\s*><!\[CDATA\[([^\]]*)\]\]>)re");
    for (std::sregex_iterator it(net.begin(), net.end(), edge), end; it != end; ++it) {
        const std::pair<int, std::string> a{std::stoi((*it)[1]), (*it)[2]};
        const std::pair<int, std::string> b{std::stoi((*it)[3]), (*it)[4]};
        out.wires[a] = b;
        out.wires[b] = a;
    }
    return out;
}

// The value at the interface agent in the syntax of terms; "?" where no value stands.
std::string valueOf(const SavedNet& net, const std::pair<int, std::string>& port) {
    const auto far = net.wires.find(port);
    if (far == net.wires.end() || far->second.second != "res") return "?";
    const int n = far->second.first;
    const std::string& s = net.symbols.at(n);
    if (s == "True") return "tt";
    if (s == "False") return "ff";
    if (s == "Zero") return "0";
    if (s == "Nil") return "nil";
    if (s == "Succ") return "suc(" + valueOf(net, {n, "arg"}) + ")";
    if (s == "Cons")
        return "cons(" + valueOf(net, {n, "head"}) + "," + valueOf(net, {n, "tail"}) + ")";
    return "?" + s;
}

std::string interfaceValue(const SavedNet& net) {
    for (const auto& [n, symbol] : net.symbols)
        if (symbol == "interface") return valueOf(net, {n, "interface"});
    return "no interface agent";
}

TEST(Term, ACompiledTermReducesToItsValueInTheEditor) {
    const std::string dir = scratchDirectory();
    Desktop desktop;
    Editor editor(desktop);
    ASSERT_TRUE(editor.started());

    editor.pick(menu::operations, kTermItem);
    const Window term = editor.waitDialog("Functional term to IN system");
    ASSERT_TRUE(term.id);
    editor.fillField(term, kTermField, "([f]cons(f tt,cons(f ff,nil))) ([b]iterbool(ff,tt,b))");
    editor.clickIn(term, kByValue);
    editor.clickIn(term, kTermOk);
    ASSERT_TRUE(editor.answer("Meaningful names", kNamesOk));
    ASSERT_TRUE(editor.waitTitle(
        "Ravelles - examples/New-Token-Passing/GENERATED-CallByValueForClosedTerms+BNL-"
        "Iterators.Ravelles"));

    editor.click(layout::strategyWrinf);
    editor.click(layout::stepsMany);
    editor.click(layout::reduce);
    ASSERT_TRUE(editor.answer("(WRINF is done|Nothing to be done)", "Return", 60s))
        << editor.output();
    // The shared abstraction was copied through its iterator.
    EXPECT_NE(editor.output().find("Rule \"T:duplicator_Iter_1\" will be applied."),
              std::string::npos)
        << editor.output();

    const std::string saved = dir + "/value.Ravelles";
    ASSERT_TRUE(editor.saveAs(saved));
    EXPECT_EQ(interfaceValue(savedNet(fileText(saved))), "cons(ff,cons(tt,nil))");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace e2e
