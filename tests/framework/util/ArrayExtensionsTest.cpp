/*
 * Tests element access, resizing and random picking on vectors, with the array and list helpers
 * held to the same results where both are called. Accessors hand out references and throw on an
 * empty collection. GetUniue deals out shuffled passes over the source until the requested count
 * is reached; its order is pinned down by feeding it fixed bytes in place of its usual random
 * source.
 */
#include "framework/util/ArrayExtensions.h"

#include "ByteFeed.h"
#include "framework/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using Halcor::ArrayExtensions;
using Halcor::ListExtensions;

namespace {

const std::vector<std::string> kABC{"a", "b", "c"};

TEST(ArrayExtensionsTest, ClampedAccessForArraysAndLists) {
    struct Case {
        std::ptrdiff_t index;
        std::string expected;
    };
    // Indices below 0 land on the first element and those from 3 up on the last.
    const Case cases[] = {{-5, "a"}, {-1, "a"}, {0, "a"}, {1, "b"}, {2, "c"}, {3, "c"}, {100, "c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ArrayExtensions::GetClamp(kABC, c.index), c.expected);
        EXPECT_EQ(ListExtensions::GetClamp(kABC, c.index), c.expected);
    }
    EXPECT_EQ(ArrayExtensions::First(kABC), "a");
    EXPECT_EQ(ArrayExtensions::Last(kABC), "c");
    EXPECT_EQ(ListExtensions::First(kABC), "a");
    EXPECT_EQ(ListExtensions::Last(kABC), "c");
}

TEST(ArrayExtensionsTest, AccessGivesTheElementItselfForWriting) {
    std::vector<int> values{1, 2, 3};
    ArrayExtensions::Last(values) = 30;
    // -4 clamps to index 0, so the write lands on the first element.
    ListExtensions::GetClamp(values, -4) = 10;
    EXPECT_EQ(values, (std::vector<int>{10, 2, 30}));
}

TEST(ArrayExtensionsTest, AccessToAnEmptyCollectionThrows) {
    std::vector<int> empty;
    EXPECT_THROW(ArrayExtensions::First(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::Last(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetClamp(empty, 0), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::GetRandom(empty), std::out_of_range);
}

TEST(ArrayExtensionsTest, GetRandomReachesEveryElement) {
    std::set<std::string> seen;
    // With even draws, the chance that 200 of them miss one of three elements is about 2 in 10^35,
    // so this does not fail by luck.
    for (int i = 0; i < 200; ++i) seen.insert(ArrayExtensions::GetRandom(kABC));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(ArrayExtensionsTest, MaintainSizeKeepsAMatchingArrayAndReplacesAnyOther) {
    std::vector<std::string> same = kABC;
    // Compared afterwards to show that no new buffer was allocated; equal contents alone would not
    // tell.
    const std::string* storage = same.data();
    EXPECT_EQ(&ArrayExtensions::MaintainSize(same, 3), &same);
    EXPECT_EQ(same.data(), storage) << "a matching array keeps its storage";
    EXPECT_EQ(same, kABC);

    std::vector<std::string> grown = kABC;
    ArrayExtensions::MaintainSize(grown, 5);
    EXPECT_EQ(grown, (std::vector<std::string>{"a", "b", "c", "", ""}));

    std::vector<std::string> shrunk = kABC;
    ArrayExtensions::MaintainSize(shrunk, 2);
    EXPECT_EQ(shrunk, (std::vector<std::string>{"a", "b"}));
}

TEST(ArrayExtensionsTest, GetUniueTakesEveryElementOnceBeforeAnyRepeats) {
    const std::vector<int> source{10, 20, 30, 40};
    const std::multiset<int> all(source.begin(), source.end());

    std::vector<int> four = ArrayExtensions::GetUniue(source, 4);
    EXPECT_EQ(std::multiset<int>(four.begin(), four.end()), all);

    std::vector<int> ten = ArrayExtensions::GetUniue(source, 10);
    ASSERT_EQ(ten.size(), 10u);
    // Ten out of four is two full passes and two elements of a third. Putting each pass into a
    // multiset ignores its order, which is random here.
    EXPECT_EQ(std::multiset<int>(ten.begin(), ten.begin() + 4), all);
    EXPECT_EQ(std::multiset<int>(ten.begin() + 4, ten.begin() + 8), all) << "each pass is a new shuffle";
    for (int value : ten) EXPECT_TRUE(all.contains(value));
}

TEST(ArrayExtensionsTest, GetUniueShufflesTheIndicesAgainAtEachSeam) {
    // Each pass over three indices takes two draws (k for n = 3, then for n = 2).
    // First pass: [0 1 2], k = 1 swaps 1 and 2, k = 0 swaps 0 and 1: [2 0 1].
    // Second pass: k = 2 and k = 1 swap nothing, so the order stays [2 0 1]; started afresh from
    // [0 1 2] it would have stayed [0 1 2].
    util_tests::ByteFeed feed({1, 0, 2, 1});
    const std::vector<char> source{'a', 'b', 'c'};
    EXPECT_EQ(ArrayExtensions::GetUniue(source, 5, feed.Source()),
              (std::vector<char>{'c', 'a', 'b', 'c', 'a'}));
    // Exactly four draws: the second pass is shuffled in full although just two of its elements
    // are taken.
    EXPECT_TRUE(feed.Exhausted());
}

TEST(ArrayExtensionsTest, GetUniueOfAnEmptyArrayIsEmptyForNoneAndAnErrorOtherwise) {
    const std::vector<int> empty;
    EXPECT_TRUE(ArrayExtensions::GetUniue(empty, 0).empty());
    // Asking for none needs no source element; asking for three cannot be met, and is an invalid
    // argument, not the out_of_range of the accessors.
    EXPECT_THROW(ArrayExtensions::GetUniue(empty, 3), std::invalid_argument);
}

}  // namespace
