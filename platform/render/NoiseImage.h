// A square, seamlessly tiling value-noise image (one byte per texel) for the water's ripples: random
// values on a lattice of `cells` by `cells`, wrapped at the edges and smoothly blended between lattice
// points, `texelsPerCell` texels to a cell. Filtered linearly it reads like noise computed per pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

std::vector<std::uint8_t> TilingValueNoise(int cells, int texelsPerCell, std::uint32_t seed = 1);

}  // namespace platform
