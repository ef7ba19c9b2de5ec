/*
 * Builds an interaction net for a pair of arguments, reduces it until no active pair is left, and
 * reads the number back from the agent that start returned. A plain recursive function supplies
 * the expected values, and a last check sends the document through its text form.
 */
#include <gtest/gtest.h>

#include "../support/Ackermann.h"
#include "DocumentFile.h"
#include "INReduction.h"

namespace {

// Recurses without a net, so it is an independent reference: valueOf(1, 2) passes through 2 and 3
// to 4. Both arguments must be non-negative, or the recursion misses its end.
int valueOf(int m, int n) {
    if (m == 0) return n + 1;
    if (n == 0) return valueOf(m - 1, 1);
    return valueOf(m - 1, valueOf(m, n - 1));
}

}  // namespace

TEST(Ackermann, SmallArgumentsReduceToTheirValue) {
    for (auto [m, n] : {std::pair{0, 0}, {0, 3}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 1}}) {
        const auto [out, net] = ackermann::start(m, n);
        const auto run = INReduction::runReduction("Random", true, ackermann::document(net));
        EXPECT_EQ(ackermann::value(run.document.docNetwork, out), valueOf(m, n))
            << "A(" << m << ", " << n << ")";
        EXPECT_TRUE(
            INReduction::activePairs(ackermann::palette(), run.document.docNetwork).empty());
    }
}

TEST(Ackermann, ThreeFiveTakesItsKnownNumberOfSteps) {
    const auto [out, net] = ackermann::start(3, 5);
    const auto run = INReduction::runReduction("Random", true, ackermann::document(net));
    EXPECT_EQ(run.steps, 64024);
    EXPECT_EQ(ackermann::value(run.document.docNetwork, out), 253);
    // The result and the interface agent are all that is left.
    EXPECT_EQ(run.document.docNetwork.nodes().size(), 255u);
}

TEST(Ackermann, DocumentReadsBackFromItsFile) {
    const Document::Document doc = ackermann::document(3, 5);
    const auto written = DocumentFile::toString(doc);
    // A refusal must stop the test here, because the next step dereferences the text.
    ASSERT_TRUE(written.ok()) << written.refusal;
    const auto read = DocumentFile::fromString(*written.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.document, doc);
}
