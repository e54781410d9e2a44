/*
 * Folds bytes into a CRC-32 one table lookup at a time, with the table worked out at compile time.
 */
#include "serialize/Crc32.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();
}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous) {
    // Undoes the closing inversion of the call before, so chained runs give the checksum of their
    // joined bytes; an empty run returns `previous`.
    std::uint32_t c = previous ^ 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) c = kTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace platform
