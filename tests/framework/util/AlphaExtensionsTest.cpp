/*
 * Sets an alpha of 0.25 on an image, a sprite visual and a text label through their extension
 * helpers and checks that red, green and blue stay as they were while alpha alone changes.
 */
#include "framework/util/AlphaExtensions.h"

#include <gtest/gtest.h>

using platform::Color;

namespace {

TEST(AlphaExtensionsTest, EachVisualKeepsItsColourAndTakesTheAlpha) {
    const Color tint{0.1f, 0.2f, 0.3f, 1.0f};
    const Color faded{0.1f, 0.2f, 0.3f, 0.25f};

    platform::Image image;
    image.SetColor(tint);
    Halcor::ImageExtensions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), faded);

    platform::SpriteVisual visual;
    visual.SetColor(tint);
    Halcor::SpriteVisualExtensions::SetAlpha(visual, 0.25f);
    EXPECT_EQ(visual.GetColor(), faded);

    platform::TextLabel label;
    label.SetColor(tint);
    Halcor::TextLabelExtensions::SetAlpha(label, 0.25f);
    EXPECT_EQ(label.GetColor(), faded);
}

}  // namespace
