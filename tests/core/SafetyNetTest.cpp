/*
 * Checks the last barrier for exceptions. runCaught runs an action and returns the text of its
 * failure, or nothing if it succeeds; stdoutLine and dialogText then wrap such a text for the
 * console and the user. The wording is compared exactly.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "SafetyNet.h"

TEST(SafetyNet, FailureTexts) {
    auto textOf = [](auto raise) { return SafetyNet::runCaught(raise); };
    EXPECT_EQ(textOf([] { Common::internalError("Network", "getNode", "illegal node number"); }),
              "Network.getNode: illegal node number");
    EXPECT_EQ(textOf([] { throw Common::UserError("no such rule"); }), "user error (no such rule)");
    EXPECT_EQ(textOf([] { throw Common::IOError("a.txt: open: No such file or directory"); }),
              "a.txt: open: No such file or directory");
    EXPECT_EQ(textOf([] { throw std::out_of_range("map::at"); }), "map::at");
    // A thrown value that is not a standard exception has no message, so a fixed text replaces it;
    // the null exception pointer below gets the same one.
    EXPECT_EQ(textOf([] { throw 42; }), "unknown exception");
    EXPECT_EQ(textOf([] {}), std::nullopt);
    EXPECT_EQ(SafetyNet::failureText(nullptr), "unknown exception");
}

TEST(SafetyNet, LineAndDialog) {
    std::string text = "Network.getNode: illegal node number";
    EXPECT_EQ(SafetyNet::stdoutLine(text),
              "SafetyNet exception: Network.getNode: illegal node number\n");
    EXPECT_EQ(SafetyNet::dialogText(text),
              "An exception occurred; please report the following text exactly to the makers: \n\n"
              "Network.getNode: illegal node number\n\n"
              "Please save the document under a different name and quit Ravelles.");
    EXPECT_EQ(SafetyNet::kDialogTitle, "Exception");
}

TEST(SafetyNet, WhatTheActionDidBeforeFailingStays) {
    int changed = 0;
    // The action writes through a reference and then throws. Catching undoes nothing, and the
    // second call must report its own text, not the first.
    auto first = SafetyNet::runCaught([&] {
        changed = 1;
        throw Common::RuntimeError("one");
    });
    auto second = SafetyNet::runCaught([&] { throw Common::RuntimeError("two"); });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(first, "one");
    EXPECT_EQ(second, "two");
}
