// Shuffling fed by the system's cryptographic random source: a Fisher-Yates shuffle from the end whose
// every index is drawn without bias from random bytes. The byte source can be replaced, for tests.
#pragma once

#include "core/TypeName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Halcor {

// Yields one random byte per call.
using ByteSource = std::function<std::uint8_t()>;

struct CryptoShuffle {
    RW_TYPE_NAME("Halcor.CryptoShuffle");

    // The system's cryptographic random bytes.
    static const ByteSource& SystemBytes();

    // A uniform index in [0, n), n > 0. It reads the fewest bytes k for which 256^k - 1 >= n as one
    // big-endian value v and, with max = 256^k - 1, draws again while v >= max - (max mod n); otherwise
    // the index is v mod n. Below 256 elements that is one byte per draw.
    static std::size_t DrawIndex(std::size_t n, const ByteSource& bytes = SystemBytes());

    // Shuffles in place: while n > 1, swap element n - 1 with a drawn index k in [0, n), then n -= 1.
    template <typename T>
    static void Shuffle(std::vector<T>& items, const ByteSource& bytes = SystemBytes()) {
        std::size_t n = items.size();
        while (n > 1) {
            std::size_t k = DrawIndex(n, bytes);
            --n;
            std::iter_swap(items.begin() + static_cast<std::ptrdiff_t>(k),
                           items.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
};

}  // namespace Halcor
