/*
 * Draws many random colours to check the bounds of their channels, then checks which channels the
 * setters touch.
 */
#include "framework/util/ColorExtensions.h"

#include <gtest/gtest.h>

using Halcor::ColorExtensions;
using platform::Color;

namespace {

TEST(ColorExtensionsTest, RandomColoursStayWithinTheClampAndTakeTheAlpha) {
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 500; ++i) {
        Color color;
        ColorExtensions::MakeRandomColor(color, 0.3f, 0.6f);
        for (float channel : {color.r, color.g, color.b}) {
            ASSERT_GE(channel, 0.3f);
            ASSERT_LE(channel, 1.0f);
            // Exact comparison works because a clamped channel takes the bound itself, not a value
            // near it.
            sawLow = sawLow || channel == 0.3f;
            sawHigh = sawHigh || channel == 1.0f;
        }
        ASSERT_EQ(color.a, 0.6f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "a point on the sphere times 3 reaches past both bounds";
}

TEST(ColorExtensionsTest, ALowerBoundAboveOneStillGivesAWellDefinedChannel) {
    // The bounds cross here, 1.5 below and 1 above, so no value lies between them and a channel
    // must come out as one of the two.
    for (int i = 0; i < 100; ++i) {
        Color color;
        ColorExtensions::MakeRandomColor(color, 1.5f);
        for (float channel : {color.r, color.g, color.b})
            ASSERT_TRUE(channel == 1.5f || channel == 1.0f) << channel;
        ASSERT_EQ(color.a, 1.0f);
    }
}

TEST(ColorExtensionsTest, ChannelSettersReplaceOnlyTheirChannel) {
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
    ColorExtensions::SetRed(color, 0.5f);
    ColorExtensions::SetGreen(color, 0.6f);
    ColorExtensions::SetBlue(color, 0.7f);
    ColorExtensions::SetAlpha(color, 0.8f);
    EXPECT_EQ(color, (Color{0.5f, 0.6f, 0.7f, 0.8f}));
    // This overload takes four values and replaces the whole colour, not just green.
    ColorExtensions::SetGreen(color, 0.0f, 0.1f, 0.2f, 0.3f);
    EXPECT_EQ(color, (Color{0.0f, 0.1f, 0.2f, 0.3f}));
}

}  // namespace
