// The glyph atlas: lines composed from its glyphs are the lines SDL2_ttf renders, and text that
// changes rasterises only glyphs never shown before.
#include "UiTestScene.h"

#include "ui/GlyphAtlas.h"
#include "ui/UiText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <vector>

namespace {

using namespace ui_testing;

class GlyphAtlasTest : public UiScene {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(UiText::DefaultFontPath())) {
            GTEST_SKIP() << "font " << UiText::DefaultFontPath() << " is not installed (fonts-dejavu-core)";
        }
    }
};

// SDL2_ttf's own rendering of the whole line, as coverage.
CoverageMask TtfLine(TTF_Font* font, const std::string& line) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    CoverageMask mask(rgba->w, rgba->h);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) mask.At(x, y) = pixels[y * rgba->pitch + x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return mask;
}

TEST_F(GlyphAtlasTest, ComposedLinesAreTheLinesSdlTtfRenders) {
    const std::string& path = UiText::DefaultFontPath();
    // What the game's labels show, with overhanging and accented glyphs.
    const std::string lines[] = {"1970",          "+1000",        "Great",    "Splash!",
                                 "COMBO",         "LAST JUMP",    "0m",       "Game over",
                                 "Are you sure?", "Tap to start", "AVAJ ffj", "Wy\xc3\xa4\xc3\xb6"};
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    ASSERT_EQ(TTF_WasInit() > 0 || TTF_Init() == 0, true);
    // The atlas keeps one face per file and sizes it for each request: sizes taken in turn, line by
    // line, must measure and draw as a face opened at each size does.
    const int sizes[] = {13, 30, 60, 85};
    std::vector<TTF_Font*> fonts;
    for (int size : sizes) {
        fonts.push_back(TTF_OpenFont(path.c_str(), size));
        ASSERT_NE(fonts.back(), nullptr);
    }
    for (const std::string& line : lines) {
        for (std::size_t s = 0; s < fonts.size(); ++s) {
            const int size = sizes[s];
            SCOPED_TRACE(line + " at " + std::to_string(size));
            const CoverageMask expected = TtfLine(fonts[s], line);
            ASSERT_EQ(atlas.LineWidth(path, size, line), expected.width);
            ASSERT_EQ(atlas.FontHeight(path, size), expected.height);
            ASSERT_EQ(atlas.LineSkip(path, size), TTF_FontLineSkip(fonts[s]));
            CoverageMask composed(expected.width, expected.height);
            atlas.StampLine(path, size, line, 0, 0, composed);
            EXPECT_EQ(composed.values, expected.values);

            // The outline of the line is the outline of its glyphs.
            CoverageMask padded(expected.width + 8, expected.height + 8);
            padded.MaxWith(expected, 4, 4);
            CoverageMask fill(padded.width, padded.height);
            CoverageMask outlined(padded.width, padded.height);
            atlas.StampLine(path, size, line, 4, 4, fill, &outlined, 4);
            EXPECT_EQ(outlined.values, Dilate(padded, 4).values);
        }
    }
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
}

// Each pixel takes the largest value within a disc of the radius, the disc being every offset with
// dx * dx + dy * dy <= radius * radius: pixel by pixel, the slow way.
CoverageMask DiscMaximum(const CoverageMask& source, int radius) {
    CoverageMask result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy <= radius * radius)
                        result.At(x, y) = std::max(result.At(x, y), source.Get(x + dx, y + dy));
                }
            }
        }
    }
    return result;
}

TEST(GlyphAtlasDilateTest, GrowsByTheDiscOfTheRadius) {
    std::mt19937 random(11);
    struct Case {
        int width;
        int height;
        int radius;
        int percentSet;  // of the pixels that get a value
    };
    const Case cases[] = {{1, 1, 0, 100}, {1, 1, 3, 100}, {7, 1, 2, 30}, {1, 9, 4, 30}, {12, 10, 1, 10},
                          {20, 17, 3, 5},  {31, 24, 5, 2},  {16, 16, 6, 1}, {9, 13, 8, 3},  {0, 5, 2, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " radius " + std::to_string(c.radius));
        CoverageMask source(c.width, c.height);
        for (std::uint8_t& value : source.values) {
            if (static_cast<int>(random() % 100) < c.percentSet) value = static_cast<std::uint8_t>(1 + random() % 255);
        }
        EXPECT_EQ(Dilate(source, c.radius).values, DiscMaximum(source, c.radius).values);
    }
}

// A line at a size, with its outline, as an atlas composes it.
struct StampedLine {
    CoverageMask fill;
    CoverageMask outlined;
};
StampedLine Stamp(GlyphAtlas& atlas, int pixelSize, const std::string& line) {
    const std::string& path = UiText::DefaultFontPath();
    constexpr int kOutline = 3;
    const int width = atlas.LineWidth(path, pixelSize, line) + 2 * kOutline;
    const int height = atlas.FontHeight(path, pixelSize) + 2 * kOutline;
    StampedLine stamped{CoverageMask(width, height), CoverageMask(width, height)};
    atlas.StampLine(path, pixelSize, line, kOutline, kOutline, stamped.fill, &stamped.outlined, kOutline);
    return stamped;
}

TEST_F(GlyphAtlasTest, KeepsWithinItsBudgetAndComposesTheSameLinesOnceGlyphsWent) {
    const std::string line = "Best 1234567890";
    constexpr std::size_t kBudget = 64 * 1024;
    GlyphAtlas atlas(kBudget);
    const StampedLine first = Stamp(atlas, 30, line);
    for (int size = 12; size < 90; ++size) {
        Stamp(atlas, size, line);
        // Within the budget, but for the line just composed, whose glyphs it keeps whole.
        GlyphAtlas alone;
        Stamp(alone, size, line);
        EXPECT_LE(atlas.KeptBytes(), kBudget + alone.KeptBytes()) << size;
    }
    const int rasterised = atlas.RasterisedCount();
    const StampedLine again = Stamp(atlas, 30, line);
    EXPECT_GT(atlas.RasterisedCount(), rasterised) << "the glyphs at 30 pixels went and came back";
    EXPECT_EQ(again.fill.values, first.fill.values);
    EXPECT_EQ(again.outlined.values, first.outlined.values);
    GlyphAtlas roomy;
    EXPECT_EQ(Stamp(roomy, 30, line).fill.values, first.fill.values);
}

TEST_F(GlyphAtlasTest, ACountCountingUpRasterisesNoGlyphTwice) {
    SceneObject& canvas = AddCanvas("Canvas");
    auto& label = AddRect("Score", canvas, {100, 100}, {600, 200}).AddComponent<UiText>();
    label.SetFontSize(77.0f);  // a size no other test uses
    label.SetOutline(Color::Black(), 5.0f);
    label.SetShadow({0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -5.0f});
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const int before = atlas.RasterisedCount();
    std::set<const OverlayImage*> images;
    for (int score = 0; score <= 400; score += 7) {
        label.SetText(std::to_string(score));
        OverlayList list;
        Ui().Draw(list);
        images.insert(label.Render(vec2(1.0f)).get());
    }
    // Ten digits, each as a glyph and grown by the outline.
    EXPECT_EQ(atlas.RasterisedCount() - before, 20);
    EXPECT_EQ(label.RenderCount(), 58);
    EXPECT_LT(images.size(), 10u) << "new text of the same size is drawn into the image the label had";
}

}  // namespace
