/*
 * Checks palettes as ordered lists of symbols in which a name may repeat: lookup, deletion,
 * joining and subtracting, where the order of the result matters as well as its content. Names
 * decide in getSymbol and deleteShape, whole symbols in join and deletePalette. The last tests
 * print, read and check the integer lists that a symbol can carry as info, and the unit value.
 */
#include <gtest/gtest.h>

#include "Palette.h"

namespace {

using Palette::Symbol;

// Symbols made here share their shape and port name, so portX can mark two of the same name apart.
Symbol sym(const std::string& name, double portX = 0.0, Palette::Info info = std::nullopt) {
    return Symbol{name, {Shape::circle(), {Ports::Port{"p", {portX, 0.5}}}, std::move(info)}};
}

std::vector<std::string> names(const Palette::Palette& p) { return Palette::shapesNames(p); }

}  // namespace

TEST(Palette, EmptyHoldsTheCircle) {
    const auto p = Palette::empty();
    ASSERT_EQ(names(p), std::vector<std::string>{"circle"});
    const auto* d = Palette::getSymbol("circle", p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->shape, Shape::circle());
    EXPECT_TRUE(d->ports.empty());
    EXPECT_FALSE(d->info.has_value());
}

TEST(Palette, NoSymbolsAtAll) {
    const Palette::Palette none;
    EXPECT_EQ(Palette::getSymbol("a", none), nullptr);
    EXPECT_TRUE(names(none).empty());
    EXPECT_EQ(Palette::deleteShape("a", none), none);
    const Palette::Palette p({sym("a"), sym("a"), sym("b")});
    // join drops the second a although both come from the same palette.
    EXPECT_EQ(names(Palette::join(none, p)), (std::vector<std::string>{"a", "b"}));
}

TEST(Palette, FirstOfANameWins) {
    const Palette::Palette p({sym("a", 1.0), sym("b"), sym("a", 2.0)});
    EXPECT_EQ(Palette::getSymbol("a", p)->ports[0].offset.x, 1.0);
    // Removes the first a only; the one marked 2.0 is what a lookup finds from then on.
    const auto rest = Palette::deleteShape("a", p);
    EXPECT_EQ(names(rest), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Palette::getSymbol("a", rest)->ports[0].offset.x, 2.0);
    EXPECT_EQ(Palette::deleteShape("zz", p), p);
}

TEST(Palette, JoinKeepsFirstOccurrenceOfEqualSymbols) {
    const auto a = sym("A"), b = sym("B"), b2 = sym("B", 0.1), c = sym("C");
    EXPECT_EQ(Palette::join(Palette::Palette({a, b}), Palette::Palette({b, c})),
              Palette::Palette({a, b, c}));
    // b2 has b's name but another port offset, so join keeps both.
    EXPECT_EQ(Palette::join(Palette::Palette({a, b}), Palette::Palette({b2, c})),
              Palette::Palette({a, b, b2, c}));
    EXPECT_EQ(Palette::join(Palette::Palette({a, a}), Palette::Palette()), Palette::Palette({a}));
}

TEST(Palette, DeleteRemovesOneEqualSymbolPerSymbol) {
    const auto a = sym("A"), b = sym("B");
    // One a on the right takes away one a on the left, the first, so the other stays behind b.
    EXPECT_EQ(Palette::deletePalette(Palette::Palette({a, b, a}), Palette::Palette({a})),
              Palette::Palette({b, a}));
    EXPECT_EQ(Palette::deletePalette(Palette::Palette({a}), Palette::Palette({sym("A", 9.0)})),
              Palette::Palette({a}));
}

TEST(Palette, InfoTakesPartInEquality) {
    // An empty list is still an info, so it differs from having none.
    EXPECT_NE(sym("A", 0.0, InfoKind::IntList{}), sym("A"));
    const Palette::Palette p({sym("A", 0.0, InfoKind::IntList{1}), sym("B")});
    const auto dropped = Palette::dropInfos(p);
    EXPECT_EQ(dropped, Palette::Palette({sym("A"), sym("B")}));
    EXPECT_TRUE(Palette::getSymbol("A", p)->info.has_value());
}

TEST(InfoKind, IntListsPrintAndReadBack) {
    EXPECT_EQ(InfoKind::show(InfoKind::IntList{}), "[]");
    EXPECT_EQ(InfoKind::show(InfoKind::IntList{1, -2, 30}), "[1,-2,30]");
    auto r = TextForm::read("  [ 1 , -2,30 ] ", InfoKind::readIntList);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(*r.value, (InfoKind::IntList{1, -2, 30}));
    // 2.5 is no integer, and one bad item fails the whole read.
    EXPECT_FALSE(TextForm::read("[1,2.5]", InfoKind::readIntList).ok());
    EXPECT_TRUE(InfoKind::check("n", {}, InfoKind::IntList{-5}).empty());
}

TEST(InfoKind, OptionalCheckNamesTheItem) {
    // check returns messages, and an empty list means nothing to report. The item's name is
    // appended as given, so an empty one leaves the text ending in a space.
    EXPECT_EQ(InfoKind::check("Node 1", {}, std::optional<InfoKind::IntList>{}),
              std::vector<std::string>{"No info value stored with Node 1"});
    EXPECT_EQ(InfoKind::check("", {}, std::optional<InfoKind::IntList>{}),
              std::vector<std::string>{"No info value stored with "});
    EXPECT_TRUE(InfoKind::check("x", {}, std::optional<InfoKind::IntList>{{1}}).empty());
    EXPECT_EQ(InfoKind::show(InfoKind::Unit{}), "()");
    EXPECT_TRUE(TextForm::read("( )", InfoKind::readUnit).ok());
}
