/*
 * Checks that HData raises OnDataChanged once for each SetData that brings a different value, and
 * that a handler reading the data already finds the new one.
 */
#include "framework/persistence/HData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HDataTest, RaisesOnceForEachRealChangeAfterStoringIt) {
    Halcor::HData<bool> flag(true);
    std::vector<bool> seen;
    bool readInside = false;
    flag.OnDataChanged += Callback<bool>::From(&flag, [&](bool value) {
        seen.push_back(value);
        readInside = flag.Data();
    });
    flag.SetData(true);
    EXPECT_TRUE(seen.empty());
    flag.SetData(false);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(readInside);
    flag.SetData(false);
    flag.SetData(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    Halcor::HData<int> coins(0);
    int raised = 0;
    coins.OnDataChanged += Callback<int>::From(&coins, [&](int) { ++raised; });
    // 0 equals the starting value and the second 25 repeats the first, so these three calls raise
    // once.
    coins.SetData(0);
    coins.SetData(25);
    coins.SetData(25);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(coins.Data(), 25);
}

}  // namespace
