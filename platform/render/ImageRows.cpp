/*
 * Reverses the row order of an image in place by swapping rows from both ends inwards.
 */
#include "render/ImageRows.h"

#include <algorithm>
#include <cassert>

namespace platform {

void FlipRows(std::vector<std::uint8_t>& pixels, std::size_t rowBytes, std::size_t height) {
    assert(pixels.size() >= rowBytes * height);
    // Five rows swap 0 with 4 and 1 with 3, leaving row 2; heights 0 and 1 swap nothing.
    for (std::size_t top = 0, bottom = height; top + 1 < bottom; ++top) {
        --bottom;
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

}  // namespace platform
