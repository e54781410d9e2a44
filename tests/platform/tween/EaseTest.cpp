/*
 * Checks the easing curves, which map a time from 0 to 1 to a progress value. Some tests walk the
 * enum's name list, so a newly listed curve is covered without further work; others use tables of
 * known values and of related curves.
 */
#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using platform::Ease;
using platform::EaseAt;

namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (const auto& [ease, name] : EnumNames(Ease{})) eases.push_back(ease);
    return eases;
}

TEST(TweenEaseTest, NamesListEveryCurveOnce) {
    const auto eases = AllEases();
    // Relies on InOutBounce being the last value, counting from 0 without gaps. The size alone
    // would miss one curve listed twice in place of another, which the count below catches.
    ASSERT_EQ(eases.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        EXPECT_EQ(std::count(eases.begin(), eases.end(), static_cast<Ease>(i)), 1) << "curve " << i;
    }
}

// The ends are exact, and every curve's formula runs into them without a jump.
TEST(TweenEaseTest, EveryCurveMapsZeroToZeroAndOneToOne) {
    for (const auto& [ease, name] : EnumNames(Ease{})) {
        EXPECT_EQ(EaseAt(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseAt(ease, 1.0f), 1.0f) << name;
        // The tolerance leaves room for curves that start steeply: a circular out curve is already
        // at about 0.0014 here.
        EXPECT_NEAR(EaseAt(ease, 1e-6f), 0.0f, 0.01f) << name;
        EXPECT_NEAR(EaseAt(ease, 1.0f - 1e-6f), 1.0f, 0.01f) << name;
        EXPECT_EQ(EaseAt(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(EaseAt(ease, 1.5f), 1.0f) << name;
    }
}

// Quadratic in gives 0.5 squared, 0.25, and its out curve 1 - 0.25 = 0.75. Back and elastic out
// pass 1 at the middle, so results must not be clamped to 0 to 1.
TEST(TweenEaseTest, KnownMidpoints) {
    const std::pair<Ease, float> cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},    {Ease::InQuint, 0.03125f},     {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f}, {Ease::InExpo, 0.03125f},      {Ease::OutCirc, 0.8660254f},
        {Ease::OutBack, 1.0876975f},  {Ease::OutElastic, 1.015625f}, {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 0.234375f},
    };
    for (const auto& [ease, expected] : cases) {
        EXPECT_NEAR(EaseAt(ease, 0.5f), expected, 1e-5f) << static_cast<int>(ease);
    }
}

// An In curve is its Out curve turned half round; an InOut curve is symmetric about its middle.
TEST(TweenEaseTest, InMirrorsOutAndInOutIsSymmetric) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    // Each row is read by position: in, out, in-out. For the quadratic row at 0.3, in gives 0.09
    // and out at 0.7 gives 0.91; in-out gives 0.18 and 0.82, which add up to 1.
    for (const auto& family : families) {
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(EaseAt(family[0], t), 1.0f - EaseAt(family[1], 1.0f - t), 1e-5f)
                << static_cast<int>(family[0]) << " at " << t;
            EXPECT_NEAR(EaseAt(family[2], t) + EaseAt(family[2], 1.0f - t), 1.0f, 1e-5f)
                << static_cast<int>(family[2]) << " at " << t;
        }
    }
}

}  // namespace
