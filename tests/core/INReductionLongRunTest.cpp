// Long runs of every strategy through the undoable store, as the window makes them: the final
// document must be the very file that earlier versions of the reduction wrote (same nodes, edges,
// numbers, positions and names), and the undo history must lead back through every state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/Ackermann.h"
#include "../support/StoreReduction.h"
#include "../support/UnaryArithmetic.h"
#include "DocumentFile.h"
#include "INReduction.h"
#include "PersistentDocument.h"

namespace {

namespace PDoc = PersistentDocument;
namespace R = INReduction;
using Doc = Document::Document;
using Net = Network::Network;

std::string fileText(const Doc& doc) {
    const DocumentFile::Written w = DocumentFile::toString(doc);
    EXPECT_TRUE(w.ok()) << w.refusal;
    return w.text.value_or("");
}

std::filesystem::path referencePath(const std::string& name) {
    return std::filesystem::path(RAVELLES_TEST_DATA) / "reduction" / (name + ".xml");
}

// The reference text; when it differs, the text made now is left in the working directory.
void expectReference(const std::string& name, const std::string& text) {
    std::ifstream in(referencePath(name), std::ios::binary);
    std::stringstream reference;
    reference << in.rdbuf();
    if (in && reference.str() == text) return;
    std::ofstream(name + ".actual.xml", std::ios::binary) << text;
    ADD_FAILURE() << name << ": the document differs from " << referencePath(name)
                  << " (what this run made is in " << name << ".actual.xml)";
}

// Several jobs side by side, each with its own interface agent.
Net manyJobs() {
    Net net;
    for (int i = 0; i < 12; ++i) {
        net = unary::job("Mult", 60 + i, 0, net).second;
        net = unary::job(i % 3 ? "Mult" : "Add", 2 + i % 3, 1 + i % 4, net).second;
        net = unary::job("Mult", 0, 20 + i, net).second;
    }
    return net;
}

// The edge a user picks for "Manual selection": an active pair spread over the whole list.
int pickedPair(const Doc& d, long long step) {
    const auto pairs = R::activePairs(d.docPalette, d.docNetwork);
    return pairs[static_cast<std::size_t>(step * 7919) % pairs.size()];
}

struct Case {
    std::string name;
    std::string strategy;
    Doc start;
    long long steps;  // at most
};

}  // namespace

TEST(ReductionLongRun, TheFinalDocumentAndEveryUndoStateAreThoseOfEarlierVersions) {
    const Case cases[] = {
        {"random-many-jobs", "Random", unary::document(manyJobs()), 4000},
        {"wrinf-one-job", "WRINF", unary::document(unary::job("Mult", 700, 0, Net()).second), 1900},
        {"manual-many-jobs", "Manual selection", unary::document(manyJobs()), 4000},
        {"random-ackermann", "Random", ackermann::document(3, 3), 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Doc& start = c.start;
        auto h = storerun::storeOf(start);
        R::ActivePairs pairs;
        std::vector<Doc> states{start};  // before every 97th step, its edge selected
        long long steps = 0;
        while (steps < c.steps) {
            if (c.strategy == "Manual selection") {
                const Doc d = PDoc::getDocument(h);
                if (R::activePairs(d.docPalette, d.docNetwork).empty()) break;
                PDoc::superficialSetDocument(
                    Document::setSelection(
                        Document::EdgeSelection{Document::Net{}, pickedPair(d, steps)}, d),
                    h);
            }
            Doc before;
            if (!storerun::step(c.strategy, h, pairs, &before)) break;
            if (steps % 97 == 0 && steps > 0) states.push_back(before);
            ++steps;
        }
        EXPECT_GT(steps, 1000);
        const Doc end = PDoc::getDocument(h);
        expectReference(c.name, fileText(end));

        // Back to the start, one "reduce" entry per step, through the states met on the way.
        const PDoc::PD& record = PDoc::getRecord(h);
        ASSERT_EQ(record.history.size(), static_cast<std::size_t>(steps));
        for (const auto& entry : record.history) EXPECT_EQ(entry.message, "reduce");
        for (long long k = steps - 1; k >= 0; --k) {
            PDoc::undo(h);
            if (k % 97 != 0 || k == 0) continue;
            const Doc& expected = states[static_cast<std::size_t>(k / 97)];
            ASSERT_EQ(PDoc::getDocument(h), expected) << "before step " << k;
            ASSERT_EQ(fileText(PDoc::getDocument(h)), fileText(expected)) << "before step " << k;
        }
        EXPECT_TRUE(PDoc::getRecord(h).history.empty());
        EXPECT_EQ(PDoc::getDocument(h).docNetwork, start.docNetwork);
        EXPECT_EQ(fileText(PDoc::getDocument(h)), fileText(start));
        while (!PDoc::getRecord(h).future.empty()) PDoc::redo(h);
        EXPECT_EQ(PDoc::getDocument(h).docNetwork, end.docNetwork);
        EXPECT_EQ(fileText(PDoc::getDocument(h)), fileText(end));
    }
}

namespace {

// The step of the store as it was made before the store could rewrite its net in place: the
// rewritten document is a copy, and the history entry the difference of the two.
bool copyingStep(const std::string& strategy, const PDoc::PersistentDocument& h,
                 R::ActivePairs& pairs) {
    const std::optional<R::RuleChosen> rule = storerun::chooseStep(strategy, h, pairs);
    if (!rule) return false;
    PDoc::updateDocument(
        "reduce",
        [&](const Doc& current) {
            R::Rewritten done = R::applyRule(*rule, current, std::move(pairs));
            pairs = std::move(done.pairs);
            return std::move(done.document);
        },
        h);
    return true;
}

}  // namespace

TEST(ReductionLongRun, RewritingInPlaceLeavesTheStatesOfTheCopyingStep) {
    const Case cases[] = {
        {"random-many-jobs", "Random", unary::document(manyJobs()), 3000},
        {"random-ackermann", "Random", ackermann::document(3, 3), 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto inPlace = storerun::storeOf(c.start), copying = storerun::storeOf(c.start);
        R::ActivePairs pairs, copyingPairs;
        long long steps = 0;
        while (steps < c.steps && storerun::step(c.strategy, inPlace, pairs)) {
            ASSERT_TRUE(copyingStep(c.strategy, copying, copyingPairs));
            ++steps;
        }
        EXPECT_GT(steps, 1000);
        ASSERT_EQ(PDoc::getDocument(inPlace), PDoc::getDocument(copying));
        EXPECT_EQ(PDoc::getDocument(inPlace).docNetwork.indexEntries(),
                  PDoc::getDocument(copying).docNetwork.indexEntries());
        EXPECT_EQ(fileText(PDoc::getDocument(inPlace)), fileText(PDoc::getDocument(copying)));
        for (long long k = 0; k < steps; ++k) {
            PDoc::undo(inPlace);
            PDoc::undo(copying);
            ASSERT_EQ(PDoc::getDocument(inPlace), PDoc::getDocument(copying)) << "undo " << k;
        }
        EXPECT_EQ(PDoc::getDocument(inPlace).docNetwork, c.start.docNetwork);
        EXPECT_EQ(PDoc::getDocument(inPlace).docNetwork.indexEntries(),
                  c.start.docNetwork.indexEntries());
        while (!PDoc::getRecord(inPlace).future.empty()) PDoc::redo(inPlace);
        while (!PDoc::getRecord(copying).future.empty()) PDoc::redo(copying);
        EXPECT_EQ(PDoc::getDocument(inPlace), PDoc::getDocument(copying));
    }
}
