/*
 * Draws unbiased indices for the shuffle by rejection: random bytes form a number, and one that
 * would favour the low indices is discarded and drawn again.
 */
#include "framework/util/Shuffle.h"

#include "core/Random.h"

#include <limits>
#include <stdexcept>

namespace Halcor {

static_assert(std::numeric_limits<std::size_t>::digits <= 64, "an index must fit in eight bytes");

const ByteSource& CryptoShuffle::SystemBytes() {
    static const ByteSource bytes = [] { return platform::CryptoRandomByte(); };
    return bytes;
}

std::size_t CryptoShuffle::DrawIndex(std::size_t n, const ByteSource& bytes) {
    if (n == 0) throw std::invalid_argument("cannot draw an index from an empty range");
    const std::uint64_t count = n;
    // The largest value of `byteCount` bytes; eight bytes cover every count.
    int byteCount = 1;
    std::uint64_t max = 0xFF;
    while (max < count) {
        ++byteCount;
        max = (max << 8) | 0xFF;
    }
    // [0, bound) holds every residue equally often.
    const std::uint64_t bound = max - max % count;
    // For n = 10 one byte is read and bound is 255 - 5 = 250: values 250 to 255 are redrawn, and 0
    // to 249 give each index 25 times.
    for (;;) {
        std::uint64_t value = 0;
        for (int i = 0; i < byteCount; ++i) value = (value << 8) | bytes();
        if (value < bound) return static_cast<std::size_t>(value % count);
    }
}

}  // namespace Halcor
