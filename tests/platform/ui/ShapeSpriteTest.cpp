/*
 * Loads shape sprites from small JSON documents written to a temporary asset folder and inspects
 * the result. Good documents are checked by reading single pixels at points whose colour follows
 * from the geometry, and by comparing the size reported at load with the size of the image. Bad
 * documents must fail the load with an error that names the field. One test loads the same
 * description through a second runtime to show that drawn pixels are shared across runtimes.
 */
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
#include <vector>

namespace {

using namespace platform;

class ShapeSpriteTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the type is registered after the runtime exists
    // but before a test loads its first sprite.
    ShapeSpriteTest() { TypeRegistry::Global().Register<ShapeSprite>(); }
    // Writes the document and then loads it by the same path. An exception from the load passes
    // through to the caller, which the icon test relies on for its bad size.
    ShapeSprite& Load(const std::string& path, const std::string& document) {
        assets.Write(path, document);
        auto* sprite = platform::AssetDatabase::Of(runtime).Load<ShapeSprite>(path);
        EXPECT_NE(sprite, nullptr);
        return *sprite;
    }
    // Reads one pixel as red, green, blue, alpha, four bytes each in row order. Row 0 is the top
    // of the picture. The position is not checked, so it must lie inside the image.
    static std::array<int, 4> Pixel(const Sprite& sprite, int x, int y) {
        const OverlayImage& image = *sprite.Pixels();
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                static_cast<std::size_t>(x)) *
                               4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    // Must stay declared before the runtime, whose initialiser asks it for the root folder; it is
    // also destroyed after the runtime.
    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(ShapeSpriteTest, AnOutlinedPanelHasItsFillInsideItsOutlineAndClearCorners) {
    const ShapeSprite& panel =
        Load("Sprites/Panel", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect",
        "width": 40, "height": 20, "radius": 8, "color": "#ff0000", "outlineColor": "#0000ff", "outline": 3})");
    ASSERT_TRUE(panel.Pixels());
    EXPECT_EQ(panel.TextureWidth(), 40);
    EXPECT_EQ(panel.TextureHeight(), 20);
    EXPECT_EQ(panel.Rect().width, 40.0f);
    EXPECT_EQ(panel.Pivot(), vec2(20.0f, 10.0f));
    EXPECT_EQ(Pixel(panel, 20, 10), (std::array<int, 4>{255, 0, 0, 255})) << "the fill";
    // With an outline of 3 the top band is rows 0 to 2 and the right band columns 37 to 39, so row
    // 1 and column 38 fall within them.
    EXPECT_EQ(Pixel(panel, 20, 1), (std::array<int, 4>{0, 0, 255, 255})) << "the outline at the top edge";
    EXPECT_EQ(Pixel(panel, 38, 10), (std::array<int, 4>{0, 0, 255, 255})) << "the outline at the right edge";
    // The middle of pixel (0, 0) is about 10.6 from the corner centre (8, 8), beyond the radius of
    // 8.
    EXPECT_EQ(Pixel(panel, 0, 0)[3], 0) << "a rounded corner";
}

TEST_F(ShapeSpriteTest, ShapesCoverTheirMiddleAndShadeDarkensDownwards) {
    const ShapeSprite& star =
        Load("Sprites/Star", R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 64,
        "height": 10, "color": "#ffcc00", "shade": 0.5})");
    // The document's height of 10 is ignored here; the width of 64 sets both sides.
    EXPECT_EQ(star.TextureHeight(), 64) << "round shapes are as high as they are wide";
    EXPECT_EQ(Pixel(star, 32, 32)[3], 255);
    EXPECT_EQ(Pixel(star, 2, 2)[3], 0) << "between the tips";
    // Row 2 is shaded by 1 - 0.5 * 2 / 63, about 0.984, which leaves red at about 251.
    EXPECT_GE(Pixel(star, 32, 2)[0], 250) << "the top tip is nearly the full colour";
    // The shade runs linearly from the first row to the last, 63. Row 50 keeps about 0.603 of the
    // colour, so red is near 154.
    EXPECT_NEAR(Pixel(star, 32, 50)[0], 255 * (1.0 - 0.5 * 50 / 63), 1.0) << "lower rows are darker";

    const ShapeSprite& ring = Load(
        "Sprites/Ring", R"({"type": "platform.ShapeSprite", "shape": "Ring", "width": 50, "thickness": 6})");
    EXPECT_EQ(Pixel(ring, 25, 25)[3], 0) << "the hole";
    // The ring's band runs from radius 19 to 25, and this pixel is about 22.5 from the centre.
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
    // x is now the first fully opaque pixel; softer edge pixels were skipped. Had the row held no
    // ink, the loop would have stopped at half the width and failed here.
    EXPECT_LE(x, 2) << "the ink reaches the image's edge, padded only by the outline";
    EXPECT_EQ(Pixel(zero, x + 1, height / 2), (std::array<int, 4>{0, 0, 255, 255}));
    // Eight pixels further in is past the 4-pixel outline and inside the digit's stroke.
    EXPECT_EQ(Pixel(zero, x + 8, height / 2), (std::array<int, 4>{255, 0, 0, 255}));
}

// A sprite is sized when it loads and drawn when first shown: the size it gave the layout must be
// the size of the pixels drawn later, text (whose image fits its ink) and shapes alike.
TEST_F(ShapeSpriteTest, TheSizeGivenAtLoadIsTheSizeOfThePixelsDrawnLater) {
    // The list leans on awkward sizes: a blank that has no ink, an outline larger than the text's
    // height, odd widths whose pivot ends in a half, and a ring whose given height does not count.
    const std::vector<std::string> shapes = {
        R"("shape": "Text", "text": "1", "height": 80)",
        R"("shape": "Text", "text": "+88", "height": 57, "outline": 3)",
        R"("shape": "Text", "text": "-", "height": 9, "outline": 16)",
        R"("shape": "Text", "text": " ", "height": 40)",
        R"("shape": "Ring", "width": 33, "height": 7, "thickness": 5, "outline": 2)",
        R"("shape": "RoundedRect", "width": 41, "height": 13, "radius": 6)",
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i]);
        // A path of its own for each case keeps an earlier sprite from being handed back.
        const ShapeSprite& sprite =
            Load("Sprites/Sized" + std::to_string(i), R"({"type": "platform.ShapeSprite", )" + shapes[i] + "}");
        // Size and pivot have to be read before the first call to Pixels(), which is what draws
        // the image. Read afterwards, they could no longer show a size that changed on drawing.
        const int width = sprite.TextureWidth();
        const int height = sprite.TextureHeight();
        const vec2 pivot = sprite.Pivot();
        ASSERT_TRUE(sprite.Pixels());
        EXPECT_EQ(sprite.Pixels()->width, width);
        EXPECT_EQ(sprite.Pixels()->height, height);
        EXPECT_EQ(sprite.Rect().width, static_cast<float>(width));
        // The pivot must not move once the pixels exist, since a layout may already have used it.
        EXPECT_EQ(sprite.Pivot(), pivot);
        EXPECT_EQ(pivot, vec2(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f));
    }
}

TEST_F(ShapeSpriteTest, OversizedOrEmptyDocumentsFailNamingTheirField) {
    // Text has tighter bounds than the other shapes: a height of 600 and an outline of 20 fail
    // here, though both lie within the general limits of 2048 and 128.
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
            // Reached when the load wrongly succeeds. It records a failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << fields;
        } catch (const platform::AssetError& error) {
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
}

TEST_F(ShapeSpriteTest, AShapeDrawnOnceIsTakenAgainByEveryLaterLoad) {
    constexpr const char* kStar =
        R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 48, "color": "#ffcc00",
        "outlineColor": "#884400", "outline": 3})";
    const ShapeSprite& first = Load("Sprites/Star", kStar);
    // Another runtime on other assets, as a later game would be.
    testing_support::TempAssets otherAssets;
    otherAssets.Write("Sprites/Same", kStar);
    otherAssets.Write("Sprites/Other",
                      R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 48, "color": "#ffcc01",
        "outlineColor": "#884400", "outline": 3})");
    otherAssets.Write("Sprites/WithIcon",
                      R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 48, "color": "#ffcc00",
        "outlineColor": "#884400", "outline": 3, "icon": "Play", "iconColor": "#0000ff"})");
    // A separate runtime and asset folder rule out the database's own record of loaded assets as
    // the source of the shared pixels.
    Runtime other{platform::AssetDatabase::At(otherAssets.Root())};
    auto* same = platform::AssetDatabase::Of(other).Load<ShapeSprite>("Sprites/Same");
    auto* differs = platform::AssetDatabase::Of(other).Load<ShapeSprite>("Sprites/Other");
    ASSERT_TRUE(same && differs);
    // This compares which image is held, not its contents, so an identical picture drawn a second
    // time would fail.
    EXPECT_EQ(same->Pixels(), first.Pixels()) << "the same pixels, not drawn again";
    EXPECT_EQ(same->Pivot(), first.Pivot());
    EXPECT_NE(differs->Pixels(), first.Pixels()) << "any field that differs draws anew";
    // The two fills are one step of blue apart, #ffcc00 against #ffcc01, so the middle pixel
    // differs by 1 in a single channel.
    EXPECT_NE(Pixel(*differs, 24, 24), Pixel(first, 24, 24));
    auto* withIcon = platform::AssetDatabase::Of(other).Load<ShapeSprite>("Sprites/WithIcon");
    ASSERT_TRUE(withIcon);
    EXPECT_NE(Pixel(*withIcon, 24, 24), Pixel(first, 24, 24)) << "an icon is part of what was drawn";
    // Number pictures of one look differ by their characters alone.
    otherAssets.Write("Sprites/One", R"({"type": "platform.ShapeSprite", "shape": "Text", "text": "1", "height": 80})");
    otherAssets.Write("Sprites/Two", R"({"type": "platform.ShapeSprite", "shape": "Text", "text": "2", "height": 80})");
    // These files were written after the runtime was made and are still found, because a document
    // is read when it is asked for.
    auto* one = platform::AssetDatabase::Of(other).Load<ShapeSprite>("Sprites/One");
    auto* two = platform::AssetDatabase::Of(other).Load<ShapeSprite>("Sprites/Two");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one->Pixels(), two->Pixels()) << "a text is part of what was drawn";
    EXPECT_NE(one->TextureWidth(), two->TextureWidth()) << "each picture fits its own ink";
}

// A size or a count without bounds was drawn as it stood: a star 8510 pixels wide held the loader for
// minutes (the fuzz target found it). Each field out of its bounds fails the load, naming it.
TEST_F(ShapeSpriteTest, SizesAndCountsOutOfBoundsFailTheLoadNamingTheField) {
    // The extreme values sit at the edge of their types: 2147483647 is the largest 32-bit int, and
    // 3e38 is still a finite float, so the range check itself has to turn them away.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("shape": "Star", "width": 8510)", "width: must be from 1 to 2048 pixels, got 8510"},
        {R"("shape": "Disc", "width": 0)", "width: must be from 1 to 2048 pixels, got 0"},
        {R"("width": 64, "height": 2147483647)", "height: must be from 1 to 2048 pixels"},
        {R"("shape": "Star", "points": 1073741824)", "points: a star has 3 to 64 points, got 1073741824"},
        {R"("shape": "Star", "points": 2)", "points: a star has 3 to 64 points, got 2"},
        {R"("outline": 3e38)", "outline: must be from 0 to 128"},
        {R"("outline": -1)", "outline: must be from 0 to 128"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "Sprites/Bad" + std::to_string(i);
        assets.Write(path, R"({"type": "platform.ShapeSprite", )" + cases[i].first + "}");
        try {
            AssetDatabase::Of(runtime).Load(path);
            ADD_FAILURE() << "loaded: " << cases[i].first;
        } catch (const AssetError& error) {
            // The expected text joins file, field and reason, as in "Sprites/Bad0.json: width:
            // must be from 1 to 2048 pixels, got 8510". It is searched for within the message, so
            // other words may surround it.
            EXPECT_NE(std::string(error.what()).find(path + ".json: " + cases[i].second), std::string::npos)
                << error.what();
        }
    }
    // The largest bounds still load.
    const ShapeSprite& large = Load("Sprites/Large", R"({"type": "platform.ShapeSprite", "width": 2048, "height": 1,
                                                       "outline": 0})");
    // Asking for the pixels makes the sprite draw, so the bounds are shown to hold for drawing as
    // well as for loading. Width is at its maximum, height and outline at their minimum.
    EXPECT_EQ(large.Pixels()->width, 2048);
}

TEST_F(ShapeSpriteTest, AnIconIsDrawnOnTheShapeInItsOwnColour) {
    const ShapeSprite& play = Load("Sprites/Play", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect",
        "width": 100, "height": 100, "radius": 20, "color": "#00ff00", "icon": "Play", "iconColor": "#ffffff", "iconSize": 0.8})");
    EXPECT_EQ(Pixel(play, 50, 50), (std::array<int, 4>{255, 255, 255, 255})) << "the sign's middle";
    // The shape is pure green and the sign white, so green is 255 on both and red alone tells them
    // apart: 255 on the sign, 0 beside it.
    EXPECT_EQ(Pixel(play, 50, 14), (std::array<int, 4>{0, 255, 0, 255})) << "above the sign's tip on the right";
    EXPECT_EQ(Pixel(play, 78, 50)[1], 255);
    EXPECT_EQ(Pixel(play, 78, 50)[0], 255) << "the tip points right";
    EXPECT_EQ(Pixel(play, 33, 50)[0], 255) << "inside its upright left edge";
    // Together with the pixel at 33 this pins the sign's left edge between columns 27 and 33.
    EXPECT_EQ(Pixel(play, 27, 50)[0], 0) << "outside it";
    EXPECT_EQ(Pixel(play, 33, 20)[0], 0) << "above its top left corner";

    const ShapeSprite& video = Load("Sprites/Video", R"({"type": "platform.ShapeSprite", "shape": "Disc", "width": 100,
        "color": "#ff0000", "icon": "Video", "iconColor": "#0000ff", "iconSize": 1})");
    // Here the disc is red and the sign blue, so the blue channel marks the sign.
    EXPECT_EQ(Pixel(video, 35, 50), (std::array<int, 4>{0, 0, 255, 255})) << "the camera's body";
    EXPECT_EQ(Pixel(video, 85, 50)[2], 255) << "its lens";
    EXPECT_EQ(Pixel(video, 50, 90), (std::array<int, 4>{255, 0, 0, 255})) << "the disc below it";

    // A sign of size zero is refused, not drawn as nothing.
    EXPECT_THROW(Load("Sprites/Tiny", R"({"type": "platform.ShapeSprite", "icon": "Play", "iconSize": 0})"), std::runtime_error);
}

}  // namespace
