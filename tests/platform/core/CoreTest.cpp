/*
 * Pins the core helpers to exact results: rounding and root comparison at their numeric edges,
 * hashing, numbered formatting, random ranges and log capture. Most tests are plain calls checked
 * against fixed values. The random and log tests work through static calls, so there the order
 * counts: the generator is seeded before drawing, and the capture exists before the first message.
 */
#include "core/Fnv1a.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Random.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Only exact halves go to the even side: 1.5 and 2.5 both give 2, while 2.5001 is past the tie and
// gives 3.
TEST(RoundingTest, TiesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0}, {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (auto [value, expected] : cases) EXPECT_EQ(platform::RoundToInt(value), expected) << value;
}

// Converting a double outside the int range is undefined in C++, so these inputs need an answer of
// their own. The last one, 2147483646.6, rounds up to the largest int and still fits.
TEST(RoundingTest, ValuesBeyondTheIntRangeStopAtItsEndsAndNaNIsZero) {
    EXPECT_EQ(platform::RoundToInt(std::nan("")), 0);
    EXPECT_EQ(platform::RoundToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::RoundToInt(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::RoundToInt(2147483646.6), 2147483647);
}

// The answer must be the square root's own, to the bit, both far from the limit and within a few
// roundings of it, and for limits outside the range it shortcuts.
TEST(RoundingTest, SquareRootAboveAnswersAsTheRootDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    // The limits include ones whose square leaves the normal path: 1e200 squared overflows to
    // infinity, and a negative limit lies below every real root, 0 included. With NaN on either
    // side, as from the root of -1, the comparison is false.
    const double limits[] = {1e-7, 0.37, 1.0, 2.2e-3 * 100.0, 3e5, 1e150, 1e-150, 0.0, -1.0, 1e200, inf, std::nan("")};
    for (double limit : limits) {
        std::vector<double> squares = {0.0, -1.0, inf, std::nan(""), 1e-300, 1e300};
        const double around[] = {limit * limit, limit * limit * (1.0 + 1e-12), limit * limit * (1.0 - 1e-12),
                                 limit * limit * 1.5, limit * limit * 0.5};
        for (double centre : around) {
            double below = centre;
            double above = centre;
            // Step 0 adds the centre itself, and the five after it add the nearest representable
            // values on each side, where one wrong rounding would flip the answer.
            for (int step = 0; step < 6; ++step) {
                squares.push_back(below);
                squares.push_back(above);
                below = std::nextafter(below, -inf);
                above = std::nextafter(above, inf);
            }
        }
        // The squares whose root is the limit itself or its neighbours, however they were rounded.
        for (double root : {std::nextafter(limit, 0.0), limit, std::nextafter(limit, inf)}) {
            squares.push_back(root * root);
        }
        for (double squared : squares) {
            EXPECT_EQ(platform::SquareRootAbove(squared, limit), std::sqrt(squared) > limit)
                << "squared " << squared << ", limit " << limit;
        }
    }
}

TEST(Fnv1aTest, PublishedValuesAndASecondSeed) {
    using platform::Fnv1a;
    // With nothing added, the digest is the default starting value itself.
    EXPECT_EQ(Fnv1a().Hex(), "cbf29ce484222325");
    EXPECT_EQ(Fnv1a().Add("a").Hex(), "af63dc4c8601ec8c");  // the published FNV-1a 64 values
    EXPECT_EQ(Fnv1a().Add("foo").Value(), 0xdcb27518fed9d577ull);
    // Added in parts, the same as at once; another seed, another digest.
    EXPECT_EQ(Fnv1a().Add("fo").Add("o").Value(), Fnv1a().Add("foo").Value());
    EXPECT_NE(Fnv1a(1).Add("foo").Value(), Fnv1a().Add("foo").Value());
}

TEST(FormatTest, NumberedPlaceholders) {
    // Placeholders pick arguments by number, so they may come in any order and repeat. A width
    // after a comma is refused with an exception, not ignored.
    EXPECT_EQ(platform::FormatComposite("{0}_{1}", "song", 3), "song_3");
    EXPECT_EQ(platform::FormatComposite("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_THROW(platform::FormatComposite("{0,5}", 1), fmt::format_error);
}

TEST(RandomTest, SeedingRepeatsTheSequenceAndRangesHoldTheirEnds) {
    platform::Random::Seed(42);
    // The same seed must give the same 20 numbers again. The draws below continue that sequence.
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(platform::Random::Range(0, 1000));
    platform::Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(platform::Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    for (int i = 0; i < 1000; ++i) {
        // The int overload leaves out its upper end, so Range(3, 5) gives 3 or 4; the float check
        // allows both ends. An int range without width, 5 to 5, returns its start.
        int n = platform::Random::Range(3, 5);
        EXPECT_TRUE(n == 3 || n == 4);
        float f = platform::Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    EXPECT_EQ(platform::Random::Range(5, 5), 5);
    EXPECT_NEAR(glm::length(platform::Random::OnUnitSphere()), 1.0f, 1e-5f);
}

TEST(LogTest, CaptureSeesLevelsAndTags) {
    platform::LogCapture capture;
    platform::Log::Info("audio", "opened {}", "device");
    platform::Log::Warning("songs", "slow");
    platform::Log::Error("io", "lost {}", 3);
    // An ASSERT, because the indexing below needs the messages to be there.
    ASSERT_EQ(capture.Messages().size(), 3u);
    EXPECT_EQ(capture.Messages()[0].tag, "audio");
    EXPECT_EQ(capture.Messages()[0].text, "opened device");
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "lost 3"));
    // The text "lost" was logged, but as an error: Contains must match the level as well as the
    // text.
    EXPECT_FALSE(capture.Contains(platform::LogLevel::Info, "lost"));
}

}  // namespace
