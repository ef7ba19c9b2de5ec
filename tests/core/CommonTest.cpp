#include <gtest/gtest.h>

#include "Common.h"

TEST(Common, InternalErrorNamesModuleAndFunction) {
    try {
        Common::internalError("Network", "getNode", "illegal node number");
        FAIL() << "no error raised";
    } catch (const Common::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Network.getNode: illegal node number");
    }
}

TEST(Common, UserErrorText) {
    EXPECT_STREQ(Common::UserError("bad input").what(), "user error (bad input)");
}
