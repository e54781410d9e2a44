/*
 * Lays out a block as magic, version, tag length, tag, payload length, payload and checksum, with
 * numbers stored low byte first. Unwrap walks the same layout, and the order of its checks
 * matters: each length is bounded before it is used to find the next field. It returns a view into
 * the caller's bytes, not a copy.
 */
#include "serialize/BlockFrame.h"

#include "serialize/Crc32.h"

#include <cstring>
#include <string>

namespace platform {
namespace {
constexpr std::uint8_t kMagic[4] = {'R', 'W', 'S', 'B'};

// Shifting fixes the byte order whatever the machine's own: 0x0102 is stored as 02 01.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
std::uint16_t Get16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
}  // namespace

std::vector<std::uint8_t> BlockFrame::Wrap(std::string_view tag, std::span<const std::uint8_t> payload) {
    if (tag.empty() || tag.size() > kMaxTag) throw FrameError("a block's type tag must have 1 to 255 characters");
    if (payload.size() > kMaxPayload) {
        throw FrameError("a block of " + std::to_string(payload.size()) + " bytes is above the limit of " +
                         std::to_string(kMaxPayload));
    }
    std::vector<std::uint8_t> out;
    out.reserve(kOverhead + tag.size() + payload.size());
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    Put16(out, kVersion);
    Put16(out, static_cast<std::uint16_t>(tag.size()));
    out.insert(out.end(), tag.begin(), tag.end());
    Put32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    // The checksum is worked out before Put32 appends it, so it covers everything from the magic
    // to the payload's end but not itself.
    Put32(out, Crc32(out));
    return out;
}

std::span<const std::uint8_t> BlockFrame::Unwrap(std::span<const std::uint8_t> bytes, std::string_view tag) {
    // From here on the fixed fields at offsets 0 to 7 can be read without running past the end.
    if (bytes.size() < kOverhead) throw FrameError("too short for a saved block");
    if (bytes.size() > kMaxSize) throw FrameError("too long for a saved block");
    const std::uint8_t* at = bytes.data();
    if (std::memcmp(at, kMagic, sizeof kMagic) != 0) throw FrameError("not a saved block");
    const std::uint16_t version = Get16(at + 4);
    if (version != kVersion) throw FrameError("saved block format " + std::to_string(version) + " is not known");
    const std::size_t tagLength = Get16(at + 6);
    // The overhead counts the payload length and checksum that follow the tag, so passing this
    // also keeps the read at 8 + tagLength in bounds.
    if (tagLength == 0 || tagLength > kMaxTag || kOverhead + tagLength > bytes.size()) {
        throw FrameError("bad type tag length");
    }
    const std::string_view stored(reinterpret_cast<const char*>(at + 8), tagLength);
    const std::size_t payloadLength = Get32(at + 8 + tagLength);
    // The sizes must match exactly, so extra bytes at the end are refused as well as missing ones.
    // A 3-character tag and a 10-byte payload need 16 + 3 + 10 = 29 bytes.
    if (payloadLength > kMaxPayload || kOverhead + tagLength + payloadLength != bytes.size()) {
        throw FrameError("the payload length does not match the file");
    }
    const std::size_t checked = bytes.size() - 4;
    if (Crc32(bytes.first(checked)) != Get32(at + checked)) throw FrameError("checksum mismatch");
    // The tag is compared only once the bytes are known to be intact.
    if (stored != tag) throw FrameError("holds a " + std::string(stored) + ", not a " + std::string(tag));
    // The 12 is the magic, version and both lengths. The view is valid only while the storage
    // behind `bytes` lives.
    return bytes.subspan(12 + tagLength, payloadLength);
}

}  // namespace platform
