/*
 * Checks that toggling puts an absent item into the list of shown items and takes a present one
 * out, so that two toggles of the same item restore the starting value.
 */
#include <gtest/gtest.h>

#include "DisplayOptions.h"

using DisplayOptions::What;

TEST(DisplayOptions, Toggle) {
    const auto standard = DisplayOptions::standard();
    EXPECT_TRUE(standard.dpShowInfo.empty());
    const auto one = DisplayOptions::toggle(What::NodeLabel, standard);
    EXPECT_EQ(one.dpShowInfo, std::vector<What>{What::NodeLabel});
    EXPECT_EQ(DisplayOptions::toggle(What::NodeLabel, one), standard);
    const auto two = DisplayOptions::toggle(What::EdgeLabel, one);
    // A newly shown item goes to the front, not to the end: toggling EdgeLabel on {NodeLabel}
    // gives {EdgeLabel, NodeLabel}, and the vector comparison makes that order count.
    EXPECT_EQ(two.dpShowInfo, (std::vector<What>{What::EdgeLabel, What::NodeLabel}));
    EXPECT_EQ(DisplayOptions::toggle(What::NodeLabel, two).dpShowInfo,
              std::vector<What>{What::EdgeLabel});
    EXPECT_TRUE(DisplayOptions::isShown(What::EdgeLabel, two));
    EXPECT_FALSE(DisplayOptions::isShown(What::NodeInfo, two));
    // Only the first occurrence goes.
    const DisplayOptions::DP doubled{{What::EdgeInfo, What::NodeInfo, What::EdgeInfo}};
    EXPECT_EQ(DisplayOptions::toggle(What::EdgeInfo, doubled).dpShowInfo,
              (std::vector<What>{What::NodeInfo, What::EdgeInfo}));
}
