/*
 * Fills a square byte image with lattice noise that repeats without a seam. Each texel finds the
 * cell its centre falls in, hashes that cell's four corners to values and blends them with
 * smoothed weights. Nothing is kept between calls, so equal arguments give an equal image.
 */
#include "render/NoiseImage.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A lattice value in [0, 1] from an integer hash of the wrapped lattice point.
float LatticeValue(int x, int y, int cells, std::uint32_t seed) {
    // The second modulo brings negative remainders back into range: with 4 cells, -1 becomes 3. A
    // 4 becomes 0, which is what joins the last cell to the first.
    auto wrap = [cells](int i) { return static_cast<std::uint32_t>(((i % cells) + cells) % cells); };
    std::uint32_t h = wrap(x) * 0x8da6b343u ^ wrap(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

}  // namespace

std::vector<std::uint8_t> TilingValueNoise(int cells, int texelsPerCell, std::uint32_t seed) {
    // At least one cell, because the wrap divides by this count.
    cells = std::max(cells, 1);
    texelsPerCell = std::max(texelsPerCell, 1);
    const int size = cells * texelsPerCell;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The texel's centre, in lattice cells.
            const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(texelsPerCell);
            const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(texelsPerCell);
            const int ix = static_cast<int>(std::floor(px));
            const int iy = static_cast<int>(std::floor(py));
            const float fx = px - static_cast<float>(ix);
            const float fy = py - static_cast<float>(iy);
            // The weight is flat at both ends, so cell borders show no crease; 0.25 becomes 0.0625
            // * 2.5 = 0.15625.
            const float ux = fx * fx * (3.0f - 2.0f * fx);
            const float uy = fy * fy * (3.0f - 2.0f * fy);
            const float bottom = std::lerp(LatticeValue(ix, iy, cells, seed), LatticeValue(ix + 1, iy, cells, seed), ux);
            const float top = std::lerp(LatticeValue(ix, iy + 1, cells, seed), LatticeValue(ix + 1, iy + 1, cells, seed), ux);
            const float value = std::lerp(bottom, top, uy);
            image[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace platform
