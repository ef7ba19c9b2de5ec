/*
 * Checks the operations on a document value: reading and replacing its parts, finding the net that
 * a canvas stands for, and applying functions to that net. The operations return a changed copy,
 * so tests keep the document they started from and compare against it. A canvas refers to a rule
 * by name, and names may repeat. The shared rules therefore hold two rules called "r" with nets of
 * different sizes, and a node count tells which of them was used.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "Document.h"

namespace {

using Document::ActiveCanvas;
using Doc = Document::Document;
using INRule::Mapping;
using Net = Network::Network;

// Palette::empty() still holds the "circle" symbol, unlike a default-constructed palette, and the
// helpers below add nodes of that shape.
const Palette::Palette kPalette = Palette::empty();

// Equal counts give equal nets, so tests can compare a result with nodes(1) directly.
Net nodes(int count) {
    return Network::addNodes("circle", kPalette, count, Network::empty()).second;
}

// Rules r (LHS of 1 node, mapping m1), s, r (LHS of 2 nodes, mapping m2).
Doc withRules(const Mapping& m1 = {}, const Mapping& m2 = {}) {
    // The left sides have 1, 3 and 2 nodes in list order, so a size identifies the rule.
    INRules::INRules rules({INRule::construct("r", nodes(1), nodes(1), m1),
                            INRule::construct("s", nodes(3), nodes(3), {}),
                            INRule::construct("r", nodes(2), nodes(2), m2)});
    return Document::setRules(rules, Document::empty());
}

Net addOne(const Net& net) {
    return Network::addNode("circle", kPalette, net).second;
}

std::size_t sizeOf(const Net& net) {
    return Network::getNodeNrs(net).size();
}

}  // namespace

TEST(Document, Empty) {
    const Doc doc = Document::empty();
    EXPECT_EQ(Document::getNetwork(doc), Network::empty());
    EXPECT_EQ(Document::getPalette(doc), Palette::empty());
    EXPECT_EQ(Document::getSelection(doc), Document::Selection{Document::NoSelection{}});
    EXPECT_EQ(Document::getRules(doc).size(), 0u);
}

TEST(Document, SetNetworkAloneClearsTheSelection) {
    // Node 42 does not exist in this document: setSelection stores what it is given without
    // looking it up in the net.
    const Document::Selection sel = Document::NodeSelection{Document::Net{}, 42, "p"};
    const Doc doc = Document::setSelection(sel, Document::empty());
    // Of the four ways to change the net tried here, only setNetwork resets the selection. With
    // the others, the caller has to make sure that the selection still fits the new net.
    EXPECT_EQ(Document::setNetwork(nodes(1), doc).docSelection,
              Document::Selection{Document::NoSelection{}});
    EXPECT_EQ(Document::unsafeSetNetwork(nodes(1), doc).docSelection, sel);
    EXPECT_EQ(Document::updateNetwork(addOne, doc).docSelection, sel);
    EXPECT_EQ(Document::updateSelNetwork(addOne, Document::Net{}, doc).docSelection, sel);
    EXPECT_EQ(Document::updateNetwork(addOne, doc).docNetwork, nodes(1));
}

TEST(Document, CanvasesCompareByKindAndName) {
    EXPECT_EQ(ActiveCanvas{Document::LHS{"a"}}, ActiveCanvas{Document::LHS{"a"}});
    EXPECT_NE(ActiveCanvas{Document::LHS{"a"}}, ActiveCanvas{Document::RHS{"a"}});
    EXPECT_NE(ActiveCanvas{Document::LHS{"a"}}, ActiveCanvas{Document::LHS{"A"}});
    EXPECT_EQ(Document::showCanvas(Document::Net{}), "net");
    EXPECT_EQ(Document::showCanvas(Document::LHS{"Rule 1"}), "rule Rule 1's LHS");
    EXPECT_EQ(Document::showCanvas(Document::RHS{"Rule 1"}), "rule Rule 1's RHS");
    EXPECT_EQ(Document::selectionCanvas(Document::ViaSelection{Document::RHS{"x"}, 1, 0}),
              ActiveCanvas{Document::RHS{"x"}});
    // With nothing selected there is no canvas to name, so the result is nullopt and not the main
    // net.
    EXPECT_EQ(Document::selectionCanvas(Document::NoSelection{}), std::nullopt);
}

TEST(Document, SelectNetworkTakesTheFirstRuleOfAName) {
    const Doc doc = withRules();
    // One node means the first "r"; the second one has two.
    EXPECT_EQ(sizeOf(Document::selectNetwork(doc, Document::LHS{"r"})), 1u);
    EXPECT_EQ(sizeOf(Document::selectNetwork(doc, Document::RHS{"s"})), 3u);
    EXPECT_EQ(Document::selectNetwork(doc, Document::Net{}), Network::empty());
}

TEST(Document, SelectNetworkOfAMissingRuleFails) {
    // Caught by hand, because EXPECT_THROW checks only the type and the message matters here too.
    try {
        Document::selectNetwork(withRules(), Document::RHS{"r1"});
        FAIL() << "no failure";
    } catch (const Common::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "This shouldn't happen because << r1 >> must be a rule.");
    }
    // The Ex form throws when the rule is missing, while plain updateSelNetwork gives the document
    // back unchanged, as the next test shows. Code that passes a canvas to the Ex form needs the
    // rule to exist.
    EXPECT_THROW(Document::updateSelNetworkEx([](const Net& n) { return std::make_pair(0, n); },
                                              Document::LHS{"x"}, withRules()),
                 Common::RuntimeError);
}

TEST(Document, UpdateSelNetworkChangesTheFirstRuleOfANameOnly) {
    const Doc doc = withRules();
    const Doc left = Document::updateSelNetwork(addOne, Document::LHS{"r"}, doc);
    // The left side grows from 1 node to 2, while the right side of the same rule, the later "r"
    // and the main net stay as they were.
    EXPECT_EQ(sizeOf(left.docRules.list()[0].ruleLHS), 2u);
    EXPECT_EQ(left.docRules.list()[0].ruleRHS, nodes(1));
    EXPECT_EQ(left.docRules.list()[2], doc.docRules.list()[2]);
    EXPECT_EQ(left.docNetwork, doc.docNetwork);
    const Doc right = Document::updateSelNetwork(addOne, Document::RHS{"r"}, doc);
    EXPECT_EQ(sizeOf(right.docRules.list()[0].ruleRHS), 2u);
    EXPECT_EQ(right.docRules.list()[2], doc.docRules.list()[2]);
    EXPECT_EQ(Document::updateSelNetwork(addOne, Document::RHS{"x"}, doc), doc);
    // The starting document still has its single node after these updates, so they did not change
    // it in place.
    EXPECT_EQ(sizeOf(doc.docRules.list()[0].ruleLHS), 1u);
}

TEST(Document, UpdateSelNetworkExGivesTheValue) {
    const Doc doc = withRules();
    // addNode returns the new node's number with the net, which is the pair this function expects:
    // the number is handed back and the net stored. The first "r" already has one node, so the new
    // one is 2; the empty main net gives 1 further down.
    auto [n, changed] = Document::updateSelNetworkEx(
        [](const Net& net) { return Network::addNode("circle", kPalette, net); },
        Document::LHS{"r"}, doc);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(sizeOf(changed.docRules.list()[0].ruleLHS), 2u);
    EXPECT_EQ(changed.docRules.list()[2], doc.docRules.list()[2]);
    auto [m, main] = Document::updateSelNetworkEx(
        [](const Net& net) { return Network::addNode("circle", kPalette, net); }, Document::Net{},
        doc);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(main.docNetwork, nodes(1));
    // A function that returns the net untouched leaves an equal document, and its value still
    // comes through.
    auto [k, same] =
        Document::updateNetworkEx([](const Net& net) { return std::make_pair(7, net); }, doc);
    EXPECT_EQ(k, 7);
    EXPECT_EQ(same, doc);
}

TEST(Document, RemoveMappingElemWithNode) {
    const Doc doc = withRules({{1, 1}, {3, 2}, {3, 4}}, {{3, 3}, {2, 5}});
    // On a left side the first number of a pair is compared, so node 3 removes both (3, 2) and (3,
    // 4). The second "r" keeps its (3, 3), as only the first rule of the name is changed.
    const Doc left = Document::removeMappingElemWithNode(Document::LHS{"r"}, 3, doc);
    EXPECT_EQ(left.docRules.list()[0].ruleMaps, (Mapping{{1, 1}}));
    EXPECT_EQ(left.docRules.list()[2].ruleMaps, (Mapping{{3, 3}, {2, 5}}));
    // On a right side the second number counts: node 2 removes (3, 2), while (3, 4) stays.
    const Doc right = Document::removeMappingElemWithNode(Document::RHS{"r"}, 2, doc);
    EXPECT_EQ(right.docRules.list()[0].ruleMaps, (Mapping{{1, 1}, {3, 4}}));
    // The main net has no mapping and "x" is not a rule, so both calls leave the document as it
    // is, without an exception.
    EXPECT_EQ(Document::removeMappingElemWithNode(Document::Net{}, 1, doc), doc);
    EXPECT_EQ(Document::removeMappingElemWithNode(Document::LHS{"x"}, 1, doc), doc);
    // With a single rule "r", the same pairs are now reachable: node 3 on the right removes (3, 3)
    // and leaves (2, 5).
    const Doc second = Document::setRules(
        INRules::INRules({INRule::construct("r", nodes(1), nodes(1), {{3, 3}, {2, 5}})}), doc);
    EXPECT_EQ(Document::removeMappingElemWithNode(Document::RHS{"r"}, 3, second)
                  .docRules.list()[0]
                  .ruleMaps,
              (Mapping{{2, 5}}));
}

TEST(Document, PaletteAndRules) {
    const Palette::Symbol box{"box", {Shape::circle(), {}, std::nullopt}};
    const Doc doc = Document::joinPalette(Palette::Palette({box}), Document::empty());
    EXPECT_EQ(Palette::shapesNames(doc.docPalette), (std::vector<std::string>{"circle", "box"}));
    // Both joined symbols are already there by name, so nothing is added and the existing order
    // stays.
    const Doc again =
        Document::joinPalette(Palette::Palette({box, Palette::empty().symbols()[0]}), doc);
    EXPECT_EQ(Palette::shapesNames(again.docPalette), (std::vector<std::string>{"circle", "box"}));
    // setPalette replaces the palette outright, even by one without symbols.
    EXPECT_EQ(Document::setPalette(Palette::Palette(), doc).docPalette, Palette::Palette());
    const Doc ruled = Document::updateRules(
        [](const INRules::INRules& r) { return INRules::addNewEmptyRule("Rule 1", {}, {}, {}, r); },
        doc);
    EXPECT_EQ(INRules::rulesNames(ruled.docRules), (std::vector<std::string>{"Rule 1"}));
    EXPECT_EQ(doc.docRules.size(), 0u);
}
