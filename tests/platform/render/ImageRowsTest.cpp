/*
 * Checks that flipping an image reverses the order of its rows, leaves the bytes within each row
 * alone, and undoes itself when repeated.
 */
#include "render/ImageRows.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// For the sizes used here each byte is unique, at most 6 * 16 + 7 = 103, so a misplaced byte
// shows.
std::vector<std::uint8_t> Rows(std::size_t height, std::size_t rowBytes) {
    std::vector<std::uint8_t> pixels(height * rowBytes);
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t i = 0; i < rowBytes; ++i) pixels[row * rowBytes + i] = static_cast<std::uint8_t>(row * 16 + i);
    }
    return pixels;
}

TEST(ImageRowsTest, ReversesTheRowsAndKeepsEachRowIntact) {
    // Odd heights have a middle row that must stay put; a height of 1 has nothing to swap.
    for (std::size_t height : {1u, 2u, 3u, 4u, 7u}) {
        auto pixels = Rows(height, 8);
        FlipRows(pixels, 8, height);
        auto original = Rows(height, 8);
        for (std::size_t row = 0; row < height; ++row) {
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_EQ(pixels[row * 8 + i], original[(height - 1 - row) * 8 + i]) << "height " << height;
            }
        }
    }
}

TEST(ImageRowsTest, FlippingTwiceGivesTheImageBack) {
    auto pixels = Rows(5, 12);
    FlipRows(pixels, 12, 5);
    FlipRows(pixels, 12, 5);
    EXPECT_EQ(pixels, Rows(5, 12));
}

}  // namespace
}  // namespace platform
