/*
 * Checks the small built-in font: which characters have a glyph, that no two digits look alike,
 * and that text becomes quads of the right number, size and place in an overlay list.
 */
#include "render/PixelFont.h"

#include <gtest/gtest.h>

namespace platform::pixelfont {
namespace {

TEST(PixelFontTest, EveryStatisticsCharacterHasAGlyph) {
    for (char c : std::string_view("0123456789.MSDC")) EXPECT_NE(Glyph(c), nullptr) << c;
    EXPECT_EQ(Glyph('?'), nullptr);
    // The same pointer: lower case shares the glyph of the capital.
    EXPECT_EQ(Glyph('m'), Glyph('M'));
}

TEST(PixelFontTest, DigitsAreDistinct) {
    for (char a = '0'; a <= '9'; ++a) {
        for (char b = static_cast<char>(a + 1); b <= '9'; ++b) {
            // The views compare the five bytes of the glyphs, not their addresses, and the given
            // length keeps a zero byte from ending them early.
            EXPECT_NE(std::string_view(reinterpret_cast<const char*>(Glyph(a)), 5),
                      std::string_view(reinterpret_cast<const char*>(Glyph(b)), 5))
                << a << " and " << b;
        }
    }
}

TEST(PixelFontTest, TextAddsOneQuadPerLitSquareAtItsPlace) {
    OverlayList list;
    int squares = AddText(list, "1 8", vec2(10.0f, 20.0f), 2.0f, Color::White());
    EXPECT_EQ(squares, 8 + 13);  // "1" lights 8 squares, "8" 13, the space none
    ASSERT_EQ(list.BatchCount(), 1u);
    const auto& vertices = list.Batches()[0].vertices;
    // Two separate triangles for a square, with no shared vertices.
    EXPECT_EQ(vertices.size(), static_cast<std::size_t>(squares) * 6);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const OverlayVertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, 10.0f);  // the "1"'s foot reaches its left column
    EXPECT_FLOAT_EQ(minY, 20.0f);
    EXPECT_FLOAT_EQ(maxY, 30.0f);  // five rows of two pixels
    // The width ends at the last lit square, with no gap counted after the last character.
    EXPECT_FLOAT_EQ(maxX, 10.0f + TextWidth("1 8", 2.0f));
}

}  // namespace
}  // namespace platform::pixelfont
