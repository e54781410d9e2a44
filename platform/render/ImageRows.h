// Pixel rows between OpenGL's bottom-up order and the top-down order of image files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Reverses the order of the rows of a `height`-row image of `rowBytes` bytes per row, in place.
void FlipRows(std::vector<std::uint8_t>& pixels, std::size_t rowBytes, std::size_t height);

}  // namespace platform
