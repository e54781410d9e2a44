/*
 * Checks the sprite helpers for sizes, texture coordinates and pivots against numbers worked out
 * from one small shape. Shape fills in the texture size, rectangle, packing offset and bounds, and
 * the tests then vary the bounds centre, the flips or the texture size. Sizes and pivots follow
 * from the bounds, texture coordinates from the pixel values.
 */
#include "framework/util/SpriteExtensions.h"

#include "core/Log.h"

#include <gtest/gtest.h>

using platform::vec2;
using platform::vec3;
using Sprites = Halcor::SpriteExtensions;

namespace {

// A 64 x 32 pixel rectangle at (32, 16), packed with an offset of (2, 4), in a 256 x 128 texture; one
// world unit wide and half a unit high.
void Shape(platform::Sprite& sprite, vec3 boundsCenter) {
    sprite.SetTextureSize(256, 128);
    sprite.SetRect({32.0f, 16.0f, 64.0f, 32.0f});
    sprite.SetTextureRectOffset({2.0f, 4.0f});
    // The second vector holds half sizes, so the sprite measures 1 by 0.5.
    sprite.SetBounds({boundsCenter, {0.5f, 0.25f, 0.0f}});
}
const vec3 kPivotInCentre{0.0f, 0.0f, 0.0f};
// The pivot is the origin that the bounds centre is measured from, so a centre moved by exactly
// the half size puts it in the corner: 0.5 - 0.5 / 1 = 0 on x and 0.5 - 0.25 / 0.5 = 0 on y.
const vec3 kPivotBottomLeft{0.5f, 0.25f, 0.0f};

TEST(SpriteExtensionsTest, SizesAndAspect) {
    platform::Sprite sprite;
    Shape(sprite, kPivotInCentre);
    EXPECT_FLOAT_EQ(Sprites::GetWidth(sprite), 1.0f);
    EXPECT_FLOAT_EQ(Sprites::GetHeight(sprite), 0.5f);
    // Each target size is divided by the sprite's own: 2 / 1 = 2 and 2 / 0.5 = 4.
    EXPECT_EQ(Sprites::GetFitScale(sprite, 2.0f, 2.0f), vec3(2.0f, 4.0f, 0.0f));
    // The sides stand 2 to 1, so a width of 4 goes with a height of 2, and a height of 4 with a
    // width of 8.
    EXPECT_FLOAT_EQ(Sprites::GetFixedHeight(sprite, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(Sprites::GetFixedWidth(sprite, 4.0f), 8.0f);
}

TEST(SpriteExtensionsTest, TextureCoordinatesOfTheRectangle) {
    platform::Sprite sprite;
    Shape(sprite, kPivotInCentre);
    // The packing offset is added before dividing, 32 + 2 = 34 and 16 + 4 = 20 pixels. The spans
    // are 64 / 256 and 32 / 128, both 0.25. The divisors are powers of two, so the results are
    // exact and need no tolerance.
    const float left = 34.0f / 256.0f;
    const float right = left + 0.25f;
    const float bottom = 20.0f / 128.0f;
    const float top = bottom + 0.25f;

    vec2 uv0;
    vec2 uvSize;
    Sprites::GetUVs(&sprite, uv0, uvSize);
    EXPECT_EQ(uv0, vec2(left, bottom));
    EXPECT_EQ(uvSize, vec2(0.25f, 0.25f));

    struct Case {
        bool flipX;
        bool flipY;
        float left, top, right, bottom;
    };
    // A flip swaps two opposite edges and leaves the other pair alone.
    const Case cases[] = {{false, false, left, top, right, bottom},
                          {true, false, right, top, left, bottom},
                          {false, true, left, bottom, right, top},
                          {true, true, right, bottom, left, top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << ", flipY " << c.flipY);
        float l, t, r, b;
        Sprites::GetUVs(&sprite, l, t, r, b, c.flipX, c.flipY);
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(r, c.right);
        EXPECT_EQ(b, c.bottom);
    }

    vec2 corners[4];
    Sprites::GetUVs(&sprite, corners[0], corners[1], corners[2], corners[3]);
    EXPECT_EQ(corners[0], vec2(left, bottom));
    EXPECT_EQ(corners[1], vec2(left, top));
    EXPECT_EQ(corners[2], vec2(right, bottom));
    EXPECT_EQ(corners[3], vec2(right, top));
}

TEST(SpriteExtensionsTest, NoSpriteOrNoTexture) {
    platform::LogCapture capture;
    // Start values that the shape would not produce, so that an overwrite would show.
    vec2 uv0{7.0f};
    vec2 uvSize{8.0f};
    Sprites::GetUVs(nullptr, uv0, uvSize);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Can't get uvs, sprite is null"));
    EXPECT_EQ(uv0, vec2(7.0f)) << "left unchanged";
    EXPECT_EQ(uvSize, vec2(8.0f));

    platform::Sprite untextured;
    Shape(untextured, kPivotInCentre);
    untextured.SetTextureSize(0, 0);
    // Starting from 1 shows that the zeros are really written when the texture has no size to
    // divide by.
    float l = 1, t = 1, r = 1, b = 1;
    Sprites::GetUVs(&untextured, l, t, r, b);
    EXPECT_EQ(platform::vec4(l, t, r, b), platform::vec4(0.0f));
    Sprites::GetUVs(&untextured, uv0, uvSize);
    EXPECT_EQ(uv0, vec2(0.0f));
    EXPECT_EQ(uvSize, vec2(0.0f));
}

TEST(SpriteExtensionsTest, QuadsMoveOntoThePivot) {
    struct Case {
        const char* name;
        vec3 boundsCenter;
        bool flipX, flipY;
        vec2 pivot;
        platform::vec4 quad;  // left, top, right, bottom of a 4 x 2 quad around the origin
    };
    // The shift is (0.5 - pivot) times the size of the quad: for the bottom-left pivot 0.5 * 4 = 2
    // to the right and 0.5 * 2 = 1 up. A flip turns that shift round on its axis, so flipped on x
    // the quad runs from -4 to 0.
    const Case cases[] = {
        {"centre", kPivotInCentre, false, false, {0.5f, 0.5f}, {-2, 1, 2, -1}},
        {"bottom-left", kPivotBottomLeft, false, false, {0.0f, 0.0f}, {0, 2, 4, 0}},
        {"bottom-left, flipped on x", kPivotBottomLeft, true, false, {0.0f, 0.0f}, {-4, 2, 0, 0}},
        {"bottom-left, flipped on y", kPivotBottomLeft, false, true, {0.0f, 0.0f}, {0, 0, 4, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Sprite sprite;
        Shape(sprite, c.boundsCenter);
        EXPECT_EQ(Sprites::NormalizedPivot(sprite), c.pivot);
        float left = -2, top = 1, right = 2, bottom = -1;
        Sprites::FixPosByPivot(sprite, left, top, right, bottom, c.flipX, c.flipY);
        EXPECT_EQ(platform::vec4(left, top, right, bottom), c.quad);
    }
}

TEST(SpriteExtensionsTest, AFlatSpriteHasItsPivotInTheMiddle) {
    platform::Sprite sprite;
    // With no extent there is nothing to divide by, so the pivot falls back to the middle.
    sprite.SetBounds({vec3(0.0f), vec3(0.0f)});
    EXPECT_EQ(Sprites::NormalizedPivot(sprite), vec2(0.5f, 0.5f));
}

}  // namespace
