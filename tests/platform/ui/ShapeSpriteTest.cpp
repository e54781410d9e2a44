#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "ui/ShapeSprite.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace {

using namespace platform;

class ShapeSpriteTest : public ::testing::Test {
protected:
    ShapeSpriteTest() { TypeRegistry::Global().Register<ShapeSprite>(); }
    ShapeSprite& Load(const char* path, const char* document) {
        assets.Write(path, document);
        auto* sprite = platform::AssetDatabase::Of(runtime).Load<ShapeSprite>(path);
        EXPECT_NE(sprite, nullptr);
        return *sprite;
    }
    static std::array<int, 4> Pixel(const Sprite& sprite, int x, int y) {
        const OverlayImage& image = *sprite.Pixels();
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(ShapeSpriteTest, AnOutlinedPanelHasItsFillInsideItsOutlineAndClearCorners) {
    const ShapeSprite& panel = Load("Sprites/Panel", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect",
        "width": 40, "height": 20, "radius": 8, "color": "#ff0000", "outlineColor": "#0000ff", "outline": 3})");
    ASSERT_TRUE(panel.Pixels());
    EXPECT_EQ(panel.TextureWidth(), 40);
    EXPECT_EQ(panel.TextureHeight(), 20);
    EXPECT_EQ(panel.Rect().width, 40.0f);
    EXPECT_EQ(panel.Pivot(), vec2(20.0f, 10.0f));
    EXPECT_EQ(Pixel(panel, 20, 10), (std::array<int, 4>{255, 0, 0, 255})) << "the fill";
    EXPECT_EQ(Pixel(panel, 20, 1), (std::array<int, 4>{0, 0, 255, 255})) << "the outline at the top edge";
    EXPECT_EQ(Pixel(panel, 38, 10), (std::array<int, 4>{0, 0, 255, 255})) << "the outline at the right edge";
    EXPECT_EQ(Pixel(panel, 0, 0)[3], 0) << "a rounded corner";
}

TEST_F(ShapeSpriteTest, ShapesCoverTheirMiddleAndShadeDarkensDownwards) {
    const ShapeSprite& star = Load("Sprites/Star", R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 64,
        "height": 10, "color": "#ffcc00", "shade": 0.5})");
    EXPECT_EQ(star.TextureHeight(), 64) << "round shapes are as high as they are wide";
    EXPECT_EQ(Pixel(star, 32, 32)[3], 255);
    EXPECT_EQ(Pixel(star, 2, 2)[3], 0) << "between the tips";
    EXPECT_GE(Pixel(star, 32, 2)[0], 250) << "the top tip is nearly the full colour";
    EXPECT_NEAR(Pixel(star, 32, 50)[0], 255 * (1.0 - 0.5 * 50 / 63), 1.0) << "lower rows are darker";

    const ShapeSprite& ring = Load("Sprites/Ring", R"({"type": "platform.ShapeSprite", "shape": "Ring", "width": 50, "thickness": 6})");
    EXPECT_EQ(Pixel(ring, 25, 25)[3], 0) << "the hole";
    EXPECT_EQ(Pixel(ring, 25, 2)[3], 255);
    EXPECT_EQ(Pixel(ring, 25, 2)[0], 255) << "white unless coloured";
}

// A number picture: its image fits the glyph's ink with the outline grown around it.
TEST_F(ShapeSpriteTest, ATextPictureFitsItsInkWithTheOutlineAround) {
    const ShapeSprite& zero = Load("Sprites/Zero", R"({"type": "platform.ShapeSprite", "shape": "Text", "text": "0",
        "height": 100, "color": "#ff0000", "outlineColor": "#0000ff", "outline": 4})");
    const int width = zero.TextureWidth();
    const int height = zero.TextureHeight();
    EXPECT_GT(height, 60) << "a digit's ink is most of the font's size";
    EXPECT_LT(height, 100);
    EXPECT_LT(width, height);
    EXPECT_EQ(Pixel(zero, 0, 0)[3], 0) << "the oval leaves the corners clear";
    EXPECT_EQ(Pixel(zero, width / 2, height / 2)[3], 0) << "and its hole";
    // Along the middle row from the left: the outline's colour first, then the fill.
    int x = 0;
    while (x < width / 2 && Pixel(zero, x, height / 2)[3] < 255) ++x;
    EXPECT_LE(x, 2) << "the ink reaches the image's edge, padded only by the outline";
    EXPECT_EQ(Pixel(zero, x + 1, height / 2), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(zero, x + 8, height / 2), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(ShapeSpriteTest, OversizedOrEmptyDocumentsFailNamingTheirField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("shape": "Text", "text": "")", "text"},
        {R"("shape": "Text", "text": "123456789")", "text"},
        {R"("shape": "Text", "text": "3", "height": 600)", "height"},
        {R"("shape": "Text", "text": "3", "outline": 20)", "outline"},
        {R"("shape": "Disc", "width": 100000)", "width"},
        {R"("shape": "RoundedRect", "height": 0)", "height"}};
    int n = 0;
    for (const auto& [fields, field] : cases) {
        const std::string path = "Sprites/Bad" + std::to_string(n++);
        assets.Write(path, std::string(R"({"type": "platform.ShapeSprite", )") + fields + "}");
        try {
            platform::AssetDatabase::Of(runtime).Load<ShapeSprite>(path);
            ADD_FAILURE() << fields;
        } catch (const platform::AssetError& error) {
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
}

TEST_F(ShapeSpriteTest, AnIconIsDrawnOnTheShapeInItsOwnColour) {
    const ShapeSprite& play = Load("Sprites/Play", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect",
        "width": 100, "height": 100, "radius": 20, "color": "#00ff00", "icon": "Play", "iconColor": "#ffffff", "iconSize": 0.8})");
    EXPECT_EQ(Pixel(play, 50, 50), (std::array<int, 4>{255, 255, 255, 255})) << "the sign's middle";
    EXPECT_EQ(Pixel(play, 50, 14), (std::array<int, 4>{0, 255, 0, 255})) << "above the sign's tip on the right";
    EXPECT_EQ(Pixel(play, 78, 50)[1], 255);
    EXPECT_EQ(Pixel(play, 78, 50)[0], 255) << "the tip points right";
    EXPECT_EQ(Pixel(play, 33, 50)[0], 255) << "inside its upright left edge";
    EXPECT_EQ(Pixel(play, 27, 50)[0], 0) << "outside it";
    EXPECT_EQ(Pixel(play, 33, 20)[0], 0) << "above its top left corner";

    const ShapeSprite& video = Load("Sprites/Video", R"({"type": "platform.ShapeSprite", "shape": "Disc", "width": 100,
        "color": "#ff0000", "icon": "Video", "iconColor": "#0000ff", "iconSize": 1})");
    EXPECT_EQ(Pixel(video, 35, 50), (std::array<int, 4>{0, 0, 255, 255})) << "the camera's body";
    EXPECT_EQ(Pixel(video, 85, 50)[2], 255) << "its lens";
    EXPECT_EQ(Pixel(video, 50, 90), (std::array<int, 4>{255, 0, 0, 255})) << "the disc below it";

    EXPECT_THROW(Load("Sprites/Tiny", R"({"type": "platform.ShapeSprite", "icon": "Play", "iconSize": 0})"), std::runtime_error);
}

}  // namespace
