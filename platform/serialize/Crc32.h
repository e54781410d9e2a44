// CRC-32 (the IEEE polynomial of zip and PNG) over a run of bytes, as the saved-block frame checks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// `previous` continues a checksum over several runs; start from 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

}  // namespace platform
