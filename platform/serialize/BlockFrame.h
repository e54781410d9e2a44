// The checked frame around a saved block: magic, frame version, the stored type's tag, the payload's
// length (never above a cap) and a CRC-32 over all of it. The deserializer only ever sees a payload
// whose frame has checked out, so a damaged file is rejected before any of its bytes are trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BlockFrame {
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxTag = 255;
    // Saved blocks hold a few values each; a payload above this is not one of ours.
    static constexpr std::size_t kMaxPayload = 1u << 20;
    // magic, version, tag length, payload length, CRC
    static constexpr std::size_t kOverhead = 4 + 2 + 2 + 4 + 4;
    static constexpr std::size_t kMaxSize = kOverhead + kMaxTag + kMaxPayload;

    static std::vector<std::uint8_t> Wrap(std::string_view tag, std::span<const std::uint8_t> payload);
    // The payload inside `bytes`; throws FrameError saying what did not check out.
    static std::span<const std::uint8_t> Unwrap(std::span<const std::uint8_t> bytes, std::string_view tag);
};

}  // namespace platform
