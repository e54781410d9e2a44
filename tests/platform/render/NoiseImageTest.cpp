/*
 * Checks that the tiling noise image has cells times texels on a side, that its opposite edges
 * meet as smoothly as inner neighbours, that its values use most of the byte range, and that the
 * same arguments give the same image.
 */
#include "render/NoiseImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

TEST(NoiseImageTest, TilesWithoutASeamAndSpreadsOverTheRange) {
    const int cells = 8;
    const int texels = 8;
    const int size = cells * texels;
    const std::vector<std::uint8_t> image = TilingValueNoise(cells, texels);
    ASSERT_EQ(image.size(), static_cast<std::size_t>(size * size));
    auto at = [&](int x, int y) { return static_cast<int>(image[static_cast<std::size_t>(y * size + x)]); };
    // Across the wrap the image changes no more than between any two neighbours inside it.
    int inside = 0;
    int across = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x + 1 < size; ++x) inside = std::max(inside, std::abs(at(x + 1, y) - at(x, y)));
        // When the image repeats, column 63 is followed by column 0, and row 63 by row 0.
        across = std::max(across, std::abs(at(0, y) - at(size - 1, y)));
        across = std::max(across, std::abs(at(y, 0) - at(y, size - 1)));
    }
    EXPECT_LE(across, inside);
    // A flat image would pass the seam check with 0 on both sides.
    EXPECT_GT(inside, 0);
    auto [low, high] = std::minmax_element(image.begin(), image.end());
    EXPECT_LT(*low, 40);
    EXPECT_GT(*high, 215);
    EXPECT_EQ(image, TilingValueNoise(cells, texels)) << "the same image every time";
    EXPECT_NE(image, TilingValueNoise(cells, texels, 2)) << "another seed, another image";
}

}  // namespace
}  // namespace platform
