// The rules of a new symbol: the checks in their order with their refusals, the management
// choices, the shapes, what the preview draws and the palette with the symbol added.
#include <gtest/gtest.h>

#include "Common.h"
#include "SpecialSymbols.h"
#include "SymbolDefinition.h"

using namespace SymbolDefinition;
using Ports::Port;
using PortVector = std::vector<Port>;
using Names = std::vector<std::string>;

namespace {

// The text form of kInitial. A line break before the closing bracket is accepted, as are blanks
// before the opening one, but not white space after the list, as bad below shows.
const std::string kInitialPorts = "[ (\"port_name\", DoublePoint 0.3 (-0.3))\n]";
const PortVector kInitial = {{"port_name", {0.3, -0.3}}};

// expected holds either the ports that were read or the refusal, so one table can serve successes
// and failures.
struct Case {
    std::string symbolName;
    std::string displayedName;
    std::string portText;
    Checked<PortVector> expected;
};

}  // namespace

// A refusal pairs a short title with a message, and both are compared. A character that cannot be
// shown appears in the message as an escape, such as \NUL.
TEST(SymbolDefinition, RefusalTexts) {
    EXPECT_EQ(repeatedSymbolName("A b"),
              (Refusal{"Repeated symbol name",
                       "Already exists one symbol with name \"A b\". Choose a different one."}));
    EXPECT_EQ(reservedAgentName("copy"),
              (Refusal{"Reserved agent name",
                       "\"copy\" is a reserved agent name for a special agent.\nPlease import the "
                       "agent or choose a different name."}));
    EXPECT_EQ(portsParseError(),
              (Refusal{"Parse error in list of Ports", "Parse error in list of Ports"}));
    EXPECT_EQ(badPorts(), (Refusal{"Bad Ports", "port names repeated"}));
    // The explicit length of 3 is needed: built from the literal alone, the string would end at
    // the NUL and hold just the letter a.
    EXPECT_EQ(unstorableName("port name", std::string("a\0b", 3)),
              (Refusal{"Unstorable name",
                       "The port name \"a\\NULb\" holds a character that a document cannot "
                       "store. Choose a different one."}));
}

// Every check and the order in which they run: only the first refusal is reported.
TEST(SymbolDefinition, ChecksInTheirOrder) {
    // Contains the empty name, so an empty entry counts as a repetition here rather than passing.
    const Names existing = {"interface", "A", ""};
    // A well-formed empty list, made unreadable by the line break after it.
    const std::string bad = "[]\n";
    const std::string twice = "[(\"p\",DoublePoint 0 0),(\"p\",DoublePoint 1 1)]";
    // Faulty in two ways, since the name is repeated and ends in a NUL. The doubled backslash
    // leaves the escape in the text, and it turns into the character when the list is read.
    const std::string nul = "[(\"p\\0\",DoublePoint 0 0),(\"p\\0\",DoublePoint 1 1)]";
    // Many rows break several rules together, and the expected refusal shows which check comes
    // first. The name copy with the ports in nul is reserved, unstorable and repeated at once, and
    // the unstorable port name wins. With an unreadable list there are no port names to examine,
    // so a reserved name or the parse error is reported instead. The escape \65534 is decimal for
    // U+FFFE, whose UTF-8 bytes are EF BF BE.
    const std::vector<Case> cases = {
        {"Symbol name", "Displayed name", kInitialPorts, kInitial},
        {"B", "", "[]", PortVector{}},
        {"B", "", " \n[]", PortVector{}},
        {"B", "", "[(\"p\",DoublePoint 0 0),(\"P\",DoublePoint 1 1)]",
         PortVector{{"p", {0.0, 0.0}}, {"P", {1.0, 1.0}}}},
        // Names as typed: no trimming, no case folding.
        {"a", "", "[]", PortVector{}},
        {" A", "", "[]", PortVector{}},
        {"Copy", "", "[]", PortVector{}},
        {"ERASE", "", "[]", PortVector{}},
        // 1: an existing name, before everything else.
        {"A", "", kInitialPorts, repeatedSymbolName("A")},
        {"A", "", bad, repeatedSymbolName("A")},
        {"", "", twice, repeatedSymbolName("")},
        {"interface", "", kInitialPorts, repeatedSymbolName("interface")},
        {"A", "\x01", nul, repeatedSymbolName("A")},
        // 1b: a name that cannot be stored, right after it.
        {"B\r", "", kInitialPorts, unstorableName("symbol name", "B\r")},
        {"copy\x01", "", bad, unstorableName("symbol name", "copy\x01")},
        {"copy", "\x7F\x01", kInitialPorts, unstorableName("displayed name", "\x7F\x01")},
        {"B", "\xFF", kInitialPorts, unstorableName("displayed name", "\xFF")},
        {"copy", "", nul, unstorableName("port name", std::string("p\0", 2))},
        {"B", "", "[(\"ok\",DoublePoint 0 0),(\"\\65534\",DoublePoint 0 0)]",
         unstorableName("port name", "\xEF\xBF\xBE")},
        // An unreadable list has no port names to look at.
        {"B", "", "[(\"\\0\",DoublePoint 0 0)] ", portsParseError()},
        // 2: a reserved name, exact spelling.
        {"copy", "", kInitialPorts, reservedAgentName("copy")},
        {"duplicator", "", bad, reservedAgentName("duplicator")},
        {"Erase", "", twice, reservedAgentName("Erase")},
        // 3: an unreadable list.
        {"B", "", bad, portsParseError()},
        {"B", "", "[] ", portsParseError()},
        {"B", "", "", portsParseError()},
        {"B", "", "[(\"p\",DoublePoint 1e999 0)]", portsParseError()},
        // 4: repeated port names.
        {"B", "", twice, badPorts()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNewSymbol(existing, c.symbolName, c.displayedName, c.portText), c.expected)
            << c.symbolName << " / " << c.portText;
    // The empty name passes when no symbol has it.
    EXPECT_EQ(checkNewSymbol({"A"}, "", "", "[]"), (Checked<PortVector>(PortVector{})));
}

// A management symbol is chosen by its index and brings its own name, shape and ports. The names
// that checkNewSymbol refuses as reserved are accepted here, but a name that already exists is
// still refused.
TEST(SymbolDefinition, ManagementChoices) {
    const std::vector<Palette::Symbol>& symbols =
        Palette::shapes(SpecialSymbols::managementSymbols());
    // Fatal, because the loop and symbols[1] index into the vector.
    ASSERT_EQ(symbols.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Palette::Symbol& s = symbols[static_cast<std::size_t>(i)];
        EXPECT_EQ(
            checkManagementSymbol({"interface"}, i),
            (Checked<NewSymbol>(NewSymbol{s.name, s.description.shape, s.description.ports})));
    }
    // Establishes that index 1 is duplicator, on which the next two expectations rest.
    EXPECT_EQ(symbols[1].name, "duplicator");
    EXPECT_EQ(checkManagementSymbol({"interface", "duplicator"}, 1),
              (Checked<NewSymbol>(repeatedSymbolName("duplicator"))));
    // Only the existing names count: the other management names are free.
    EXPECT_TRUE(std::holds_alternative<NewSymbol>(checkManagementSymbol({"copy", "Erase"}, 1)));
    // The nearest indices outside 0 to 2. They raise an exception rather than return a refusal, so
    // a caller has to keep the index in range.
    for (int index : {-1, 3}) EXPECT_THROW(checkManagementSymbol({}, index), Common::RuntimeError);
}

TEST(SymbolDefinition, Shapes) {
    const Shape::ShapeStyle style = Shape::defaultShapeStyle();
    EXPECT_EQ(standardSymbolShape("Displayed name"),
              (Shape::Shape{Shape::TextInEllipse{style, "Displayed name"}}));
    // The triangle comes first and the text second, and equality depends on that order. An empty
    // displayed name keeps its Text segment, so the number of segments does not vary.
    EXPECT_EQ(syntacticalSymbolShape(""),
              (Shape::Shape{Shape::Composite{
                  {Shape::Shape{Shape::Polygon{style, {{0.0, -0.7}, {-0.7, 0.15}, {0.7, 0.15}}}},
                   Shape::Shape{Shape::Text{style, ""}}}}}));
}

// defineSymbol follows the page of the entry. Standard and Syntactical take the typed name and
// ports and differ in the shape they build around the displayed name; Management goes by the index
// instead.
TEST(SymbolDefinition, DefineOnEachPage) {
    const Names existing = {"interface"};
    // The trailing 1 is the management choice, which would mean duplicator; on this page it has no
    // effect.
    Entry standard{Page::Standard, "Symbol name", "Displayed name", kInitialPorts, 1};
    EXPECT_EQ(defineSymbol(existing, standard),
              (Checked<NewSymbol>(
                  NewSymbol{"Symbol name", standardSymbolShape("Displayed name"), kInitial})));
    Entry syntactical{Page::Syntactical, "S", "s", "[]", 1};
    EXPECT_EQ(defineSymbol(existing, syntactical),
              (Checked<NewSymbol>(NewSymbol{"S", syntacticalSymbolShape("s"), {}})));
    // The management page reads nothing but its choice.
    Entry management{Page::Management, "interface", "", "unreadable", 2};
    // Choice 2 stands for Erase. The typed name interface already exists and the port text cannot
    // be read, yet neither causes a refusal.
    const Palette::Symbol& erase = SpecialSymbols::eraseSymbol();
    EXPECT_EQ(
        defineSymbol(existing, management),
        (Checked<NewSymbol>(NewSymbol{"Erase", erase.description.shape, erase.description.ports})));
    // Repetition is judged by the name of the chosen symbol, not by the typed one.
    EXPECT_EQ(defineSymbol({"Erase"}, management),
              (Checked<NewSymbol>(repeatedSymbolName("Erase"))));
    standard.portText = "[";
    EXPECT_EQ(defineSymbol(existing, standard), (Checked<NewSymbol>(portsParseError())));
}

// The preview draws from the displayed name and the ports only, or names the problem.
TEST(SymbolDefinition, Preview) {
    using Preview = std::variant<Figure, std::string>;
    // previewOf receives no list of existing names, and a reserved or taken name such as interface
    // does not hinder the drawing.
    Entry e{Page::Standard, "interface", "Displayed name", kInitialPorts, 1};
    EXPECT_EQ(previewOf(e), (Preview{Figure{standardSymbolShape("Displayed name"), kInitial}}));
    e.page = Page::Syntactical;
    EXPECT_EQ(previewOf(e), (Preview{Figure{syntacticalSymbolShape("Displayed name"), kInitial}}));
    // The wording differs from the refusal in portsParseError, while repeated port names give the
    // same text as the message of badPorts.
    e.portText = "[]\n";
    EXPECT_EQ(previewOf(e), (Preview{std::string("bad parsing in ports")}));
    e.portText = "[(\"p\",DoublePoint 0 0),(\"p\",DoublePoint 1 1)]";
    EXPECT_EQ(previewOf(e), (Preview{std::string("port names repeated")}));
    // The repeated ports are still in the entry; on this page the drawing comes from the chosen
    // symbol instead, index 0 being copy.
    e.page = Page::Management;
    e.management = 0;
    const Palette::Symbol& copy = SpecialSymbols::copySymbol();
    EXPECT_EQ(previewOf(e), (Preview{Figure{copy.description.shape, copy.description.ports}}));
}

TEST(SymbolDefinition, AppendedAtTheEndWithoutInfo) {
    // B carries info, so the comparison of the second symbol further down would notice if
    // appending dropped it.
    const Palette::Palette before(
        {SpecialSymbols::interfaceSymbol(),
         {"B", {Shape::circle(), {{"p", {0.0, 0.0}}}, InfoKind::IntList{1, 2}}}});
    NewSymbol added{"A", standardSymbolShape("a"), {}};
    // The result is a new palette and before stays as it was, so a caller has to keep what is
    // returned.
    Palette::Palette after = appendSymbol(added, before);
    EXPECT_EQ(Palette::shapesNames(after), (Names{"interface", "B", "A"}));
    // A NewSymbol consists of name, shape and ports, so the appended symbol gets nullopt as its
    // info.
    EXPECT_EQ(Palette::shapes(after).back(),
              (Palette::Symbol{"A", {added.shape, added.ports, std::nullopt}}));
    EXPECT_EQ(Palette::shapes(after)[1], Palette::shapes(before)[1]);
    EXPECT_EQ(Palette::shapesNames(before), (Names{"interface", "B"}));
    // A name already in the palette is the checks' business; appending keeps both.
    EXPECT_EQ(Palette::shapesNames(appendSymbol({"B", Shape::circle(), {}}, before)),
              (Names{"interface", "B", "B"}));
}
