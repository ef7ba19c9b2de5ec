// Names of any length in the window: every label, menu item, message and log line that shows a
// user's name shows a bounded text, while the edit acts on the whole name and the undo store
// keeps it whole.
#include <wx/msgdlg.h>

#include <algorithm>

#include "Common.h"
#include "CommonIOUI.h"
#include "CommonUIPalette.h"
#include "CommonUIRules.h"
#include "Editor.h"
#include "INChecksUI.h"
#include "Menus.h"
#include "SpecialSymbols.h"

namespace {

using uitest::text;

std::string repeated(const std::string& part, std::size_t times) {
    std::string whole;
    whole.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) whole += part;
    return whole;
}

struct LongText {
    const char* label;
    std::string text;
};

void PrintTo(const LongText& t, std::ostream* out) {
    *out << t.label;
}

std::vector<LongText> longTexts() {
    return {
        {"OneLongLine", std::string(3'000'000, 'q')},
        {"ManyLines", repeated("ab\n", 300'000)},
        {"WideCharacters", repeated("\u00e9\u4e2d", 500'000)},
        {"Ampersands", repeated("a&", 1'000'000)},
    };
}

// Characters (code points) of a UTF-8 text.
std::size_t characters(std::string_view s) {
    return std::size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

// At most that many lines, none longer than a canvas shows one.
void expectBounded(const std::string& shown, std::size_t lines, const std::string& where) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos <= shown.size(); ++count) {
        const std::size_t end = std::min(shown.find('\n', pos), shown.size());
        EXPECT_LE(characters(std::string_view(shown).substr(pos, end - pos)),
                  Common::kShownLineLength + 40)
            << where;
        pos = end + 1;
    }
    EXPECT_LE(count, lines + 1) << where;
}

std::string undoItem(const uitest::Editor& editor, int position) {
    return text(
        editor.frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(position)->GetItemLabel());
}

// The Undo and Redo items show one line of bounded length that begins as the label does (a
// doubled "&" shows one).
void expectMenuItem(std::string item, const std::string& begins) {
    EXPECT_EQ(item.rfind(begins, 0), 0u) << item.substr(0, 100);
    for (auto at = item.find("&&"); at != std::string::npos; at = item.find("&&", at + 1))
        item.erase(at, 1);
    expectBounded(item, 1, "menu item");
}

std::string lastUndoMessage(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.back().message;
}

Palette::Symbol standard(const std::string& name) {
    return {name,
            {Shape::Shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), "s"}},
             {{"p", {0.0, -0.5}}},
             std::nullopt}};
}

// The document replaced without an undo step: the palette of the interface and the symbols,
// and one rule of that name whose left-hand side holds an agent of the symbol.
void useDocument(uitest::Editor& editor, const std::vector<Palette::Symbol>& symbols,
                 const std::string& rule, const std::string& agent) {
    Document::Document doc = Document::setPalette(Palette::Palette(symbols), editor.document());
    const Network::Network lhs =
        Network::Network().withNode(1, Network::constructNode("n", {1, 1}, true, agent, {}));
    doc = Document::updateRules(
        [&](const INRules::INRules&) {
            return INRules::INRules(
                {INRule::setLHS(lhs, INRule::setName(rule, INRule::initial()))});
        },
        doc);
    PersistentDocument::resetDocument(std::nullopt, doc, editor.store());
    CommonUI::buildVisiblePalette(editor.state);
    uitest::pump();
}

class LongNames : public testing::TestWithParam<LongText> {};

INSTANTIATE_TEST_SUITE_P(Texts, LongNames, testing::ValuesIn(longTexts()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(LongNames, SymbolRemovalAskedUndoneAndRedoneUnderTheWholeName) {
    const std::string& name = GetParam().text;
    uitest::Editor editor;
    useDocument(editor, {SpecialSymbols::interfaceSymbol(), standard(name)}, "Rule 1", "interface");
    wxTEST_DIALOG(CommonUI::removeSymbol(name, editor.state),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      expectBounded(text(d->GetMessage()), Common::kShownLines + 2, "question");
                      return wxID_YES;
                  }));
    EXPECT_EQ(Palette::shapesNames(editor.document().docPalette),
              std::vector<std::string>{"interface"});
    EXPECT_TRUE(lastUndoMessage(editor) == "Symbol " + name + " removed");
    expectMenuItem(undoItem(editor, 0), "Undo Symbol ");

    uitest::choose(editor.frame, "&Edit", undoItem(editor, 0));
    EXPECT_TRUE(Palette::shapesNames(editor.document().docPalette) ==
                (std::vector<std::string>{"interface", name}));
    expectMenuItem(undoItem(editor, 1), "Redo Symbol ");
    uitest::choose(editor.frame, "&Edit", undoItem(editor, 1));
    EXPECT_EQ(Palette::shapesNames(editor.document().docPalette),
              std::vector<std::string>{"interface"});
}

TEST_P(LongNames, AnAddedRuleKeepsTheWholeName) {
    const std::string& name = GetParam().text;
    uitest::Editor editor;
    uitest::NoDialogExpected noDialog;
    CommonUI::addNewRuleItem({}, false, editor.state, INRule::setName(name, INRule::initial()));
    EXPECT_TRUE(INRules::rulesNames(editor.document().docRules) ==
                (std::vector<std::string>{"Rule 1", name}));
    EXPECT_TRUE(lastUndoMessage(editor) == "add rule <<" + name + ">>");
    expectMenuItem(undoItem(editor, 0), "Undo add rule <<");
}

TEST_P(LongNames, ARefusedRemovalNamesTheRuleCut) {
    const std::string& rule = GetParam().text;
    uitest::Editor editor;
    useDocument(editor, {SpecialSymbols::interfaceSymbol(), standard("x")}, rule, "x");
    wxTEST_DIALOG(CommonUI::removeSymbol("x", editor.state),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "Deletion forbidden");
                      const std::string message = text(d->GetMessage());
                      EXPECT_EQ(message.rfind("Symbol \"x\" can't be deleted", 0), 0u);
                      expectBounded(message, Common::kShownLines, "refusal");
                      return wxID_OK;
                  }));
    EXPECT_EQ(Palette::shapesNames(editor.document().docPalette),
              (std::vector<std::string>{"interface", "x"}));
}

// The rule's agent of a symbol the palette lacks fails the check: the message box and the
// report in the log pane name the rule cut.
TEST_P(LongNames, ACheckReportNamesTheRuleCut) {
    const std::string& rule = GetParam().text;
    uitest::Editor editor;
    useDocument(editor, {SpecialSymbols::interfaceSymbol()}, rule, "missing");
    const INChecks::Check& valid = INChecks::checksList()[1];
    ASSERT_EQ(valid.checkName, "Valid IN system");
    wxTEST_DIALOG(INChecksUI::singleCheckOverIN(InfoKind::programInfos(), valid, editor.state),
                  uitest::ExpectDialog<wxMessageDialog>([](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetCaption()), "Valid IN system: Failed");
                      expectBounded(text(d->GetMessage()), Common::kShownLines, "message");
                      return wxID_OK;
                  }));
    const std::string log = editor.log();
    EXPECT_NE(log.find("Invalid IN system: \n\tRULE \"" + rule.substr(0, 2)), std::string::npos)
        << log.substr(0, 300);
    expectBounded(log, CommonIO::kShownReportLines + 2, "log pane");
}

}  // namespace
