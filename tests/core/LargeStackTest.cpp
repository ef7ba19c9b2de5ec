#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LargeStack.h"

namespace {

// Depth-first count of the frames of a recursion n calls deep.
int depth(int n) {
    volatile char frame[512];
    frame[0] = 1;
    return n == 0 ? frame[0] - 1 : depth(n - 1) + frame[0];
}

TEST(LargeStack, ARecursionDeeperThanTheCallersStackRunsAndGivesItsResult) {
    // About 50 MB of frames: more than the 8 MB of a usual main thread.
    EXPECT_EQ(LargeStack::call(std::size_t(256) << 20, [] { return depth(100000); }), 100000);
}

TEST(LargeStack, WhatTheActionRaisesIsRaisedToTheCaller) {
    try {
        LargeStack::run(std::size_t(1) << 20, [] { throw std::invalid_argument("inside"); });
        ADD_FAILURE() << "nothing raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "inside");
    }
}

TEST(LargeStack, AStackThatCannotBeHadIsReported) {
    EXPECT_THROW(LargeStack::run(std::size_t(1) << 62, [] {}), LargeStack::Unavailable);
}

}  // namespace
