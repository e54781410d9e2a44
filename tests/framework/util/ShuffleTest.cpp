/*
 * Feeds chosen bytes into the shuffle and the index draw, so that each swap and each rejected
 * value can be worked out by hand. A draw reads as many bytes as its range needs, draws again when
 * the value falls in the tail that would favour low indices, and takes the rest modulo the range.
 * The feed throws when it runs dry and Exhausted shows that nothing was left over, so reading too
 * much and reading too little both fail.
 */
#include "framework/util/Shuffle.h"

#include "ByteFeed.h"
#include "framework/util/ArrayExtensions.h"
#include "framework/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

using Halcor::CryptoShuffle;
using util_tests::ByteFeed;

namespace {

TEST(ShuffleTest, SmallCollectionsTakeOneByteAStepAndRejectTheBiasedTail) {
    // n = 5: bound 255, so 255 is drawn again; 7 % 5 = 2, swap 2 and 4.
    // n = 4: bound 252, so 253 is drawn again; 9 % 4 = 1, swap 1 and 3.
    // n = 3: bound 255; 3 % 3 = 0, swap 0 and 2.
    // n = 2: bound 254, so 254 is drawn again; 1 % 2 = 1, swap 1 with itself.
    ByteFeed feed({255, 7, 253, 9, 3, 254, 1});
    std::vector<int> items{0, 1, 2, 3, 4};
    Halcor::ArrayExtensions::Shuffle(items, feed.Source());
    // Step by step: 0 1 2 3 4 becomes 0 1 4 3 2, then 0 3 4 1 2, then 4 3 0 1 2, and the last swap
    // changes nothing.
    EXPECT_EQ(items, (std::vector<int>{4, 3, 0, 1, 2}));
    EXPECT_TRUE(feed.Exhausted());

    // The first feed is used up, so the second run needs its own with the same bytes.
    ByteFeed sameFeed({255, 7, 253, 9, 3, 254, 1});
    std::vector<int> list{0, 1, 2, 3, 4};
    Halcor::ListExtensions::Shuffle(list, sameFeed.Source());
    EXPECT_EQ(list, items) << "lists shuffle the same way";
}

TEST(ShuffleTest, NoneOrOneElementIsLeftAloneWithoutDrawing) {
    // An empty feed throws on the first read, so getting through both calls proves that no byte
    // was drawn.
    ByteFeed feed({});
    std::vector<int> none;
    std::vector<int> one{42};
    CryptoShuffle::Shuffle(none, feed.Source());
    CryptoShuffle::Shuffle(one, feed.Source());
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(ShuffleTest, LargeRangesReadSeveralBytesBigEndianAndRejectTheTail) {
    struct Case {
        std::size_t n;
        std::vector<std::uint8_t> bytes;
        std::size_t expected;
    };
    // One byte cannot serve a range of 256: the bound 255 - 255 % 256 would be 0 and reject
    // everything. For the same reason 65536 needs a third byte.
    const Case cases[] = {
        {255, {255, 254}, 254},                              // still one byte; only 255 is rejected
        {256, {0xFF, 0x00, 0x01, 0x02}, 0x0102 % 256},       // two bytes; 65280 and above rejected
        {300, {0xFF, 0x78, 0x00, 0x05}, 5},                  // 65400 = 218 * 300 is the first rejected value
        {300, {0xFF, 0x77}, 65399 % 300},                    // the last accepted value
        {65536, {0xFF, 0x00, 0x00, 0x00, 0x01, 0x00}, 256},  // three bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ByteFeed feed(c.bytes);
        EXPECT_EQ(CryptoShuffle::DrawIndex(c.n, feed.Source()), c.expected);
        EXPECT_TRUE(feed.Exhausted());
    }
}

TEST(ShuffleTest, EveryTwoByteValueOnceGivesEachResidueEquallyOften) {
    std::vector<std::uint8_t> bytes;
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    bytes.insert(bytes.end(), {0x00, 0x07});  // lets the draw that meets the rejected tail finish
    ByteFeed feed(bytes);
    const auto source = feed.Source();

    constexpr std::size_t n = 300;
    constexpr std::size_t accepted = 65535 - 65535 % n;  // 65400 = 218 * 300
    std::array<int, n> counts{};
    // The values arrive in order from 0, so these 65400 draws meet no rejected value and take two
    // bytes each.
    for (std::size_t draw = 0; draw < accepted; ++draw) ++counts[CryptoShuffle::DrawIndex(n, source)];
    for (std::size_t residue = 0; residue < n; ++residue) EXPECT_EQ(counts[residue], 218) << residue;

    // This single draw passes over the 136 values from 65400 to 65535 before it reads 0x0007.
    EXPECT_EQ(CryptoShuffle::DrawIndex(n, source), 7u) << "every value from 65400 up is rejected";
    EXPECT_TRUE(feed.Exhausted());
}

TEST(ShuffleTest, ThreeHundredElementsFinishAsAPermutation) {
    std::vector<int> items(300);
    std::iota(items.begin(), items.end(), 0);
    const std::vector<int> original = items;
    // No source is given, so the resulting order is not known and only the set of elements can be
    // checked.
    CryptoShuffle::Shuffle(items);
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), original.begin(), original.end()));
}

}  // namespace
