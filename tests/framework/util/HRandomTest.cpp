/*
 * Checks the random helpers by drawing thousands of times and comparing the counts with the
 * expected share. The fixture seeds the shared engine before each test, so the draws do not depend
 * on which tests ran earlier.
 */
#include "framework/util/HRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>

using Halcor::HRandom;

namespace test_enums {

// The values have gaps, so a draw that picked some number between 1 and 9 instead of a declared
// value would show up as an extra key.
enum class Gap { A = 1, B = 4, C = 9 };

// The unnamed parameter only selects this overload, and lets a call be resolved through the
// namespace of the enum.
inline std::array<std::pair<Gap, const char*>, 3> EnumNames(Gap) {
    return {{{Gap::A, "A"}, {Gap::B, "B"}, {Gap::C, "C"}}};
}

}  // namespace test_enums

namespace {

// Runs on a fixed seed and puts the shared source back as it was afterwards.
class HRandomTest : public ::testing::Test {
protected:
    HRandomTest() : _saved(platform::Random::Engine()) { platform::Random::Seed(20240611); }
    ~HRandomTest() override { platform::Random::Engine() = _saved; }

private:
    std::mt19937_64 _saved;
};

constexpr int kDraws = 4000;

TEST_F(HRandomTest, BoolComparesAgainstTheProbability) {
    int never = 0;
    int always = 0;
    int quarter = 0;
    for (int i = 0; i < kDraws; ++i) {
        never += HRandom::Bool(0.0f);
        always += HRandom::Bool(1.0f);
        quarter += HRandom::Bool(0.25f);
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, kDraws);
    // About 1000 of the 4000 draws, give or take 200.
    EXPECT_NEAR(quarter, kDraws / 4, kDraws / 20);
}

TEST_F(HRandomTest, SignsAreOneOrMinusOneWithEqualChance) {
    int plusFloat = 0;
    int plusInt = 0;
    for (int i = 0; i < kDraws; ++i) {
        float f = HRandom::SignFloat();
        int n = HRandom::SignInt();
        ASSERT_TRUE(f == 1.0f || f == -1.0f) << f;
        ASSERT_TRUE(n == 1 || n == -1) << n;
        plusFloat += f > 0.0f;
        plusInt += n > 0;
    }
    EXPECT_NEAR(plusFloat, kDraws / 2, kDraws / 20);
    EXPECT_NEAR(plusInt, kDraws / 2, kDraws / 20);
}

TEST_F(HRandomTest, EnumValueDrawsOnlyDeclaredValuesAndEachOfThem) {
    std::map<test_enums::Gap, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[HRandom::EnumValue<test_enums::Gap>()];
    ASSERT_EQ(counts.size(), 3u);
    for (auto value : {test_enums::Gap::A, test_enums::Gap::B, test_enums::Gap::C}) {
        EXPECT_NEAR(counts[value], kDraws / 3, kDraws / 20) << static_cast<int>(value);
    }
}

}  // namespace
