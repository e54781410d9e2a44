#include "audio/Mp3Probe.h"

#include "audio/AudioFormat.h"
#include "audio/Mp3Decoder.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// How far into the file the first frame may start after a leading ID3v2 tag, and how much of the
// start is read to find it and its tag frame.
constexpr std::size_t kHeadBytes = 16 * 1024;
// Frames decoded to show that the sound itself decodes.
constexpr std::size_t kDecodedFrames = 4 * 1152;
// The shortest layer III frame: 8 kbit/s at 24 kHz (MPEG 2) takes 24 bytes.
constexpr std::uint64_t kSmallestFrameBytes = 24;

// Whether the stream's bytes can hold as many frames as the encoder's tag counts.
bool TagCountFits(const Mp3Facts& facts) {
    const std::uint64_t stream = facts.fileBytes - facts.leadingTagBytes - facts.trailingTagBytes;
    return !facts.tagFrames || *facts.tagFrames <= stream / kSmallestFrameBytes + 1;
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

struct FrameHeader {
    bool mpeg1 = false;
    bool mono = false;
    bool crc = false;
};

// A layer III frame header at `bytes`, or nothing.
std::optional<FrameHeader> ReadFrameHeader(const unsigned char* bytes) {
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (bytes[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
    const int layer = (bytes[1] >> 1) & 3;    // 1: layer III
    const int bitrate = bytes[2] >> 4;
    const int rate = (bytes[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3) return std::nullopt;
    return FrameHeader{version == 3, (bytes[3] >> 6) == 3, (bytes[1] & 1) == 0};
}

}  // namespace

Mp3Facts Mp3Probe::ReadFacts(const std::filesystem::path& file) {
    auto fail = [&file](const std::string& why) { return AudioError(file.string() + " " + why); };

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw fail("cannot be read");
    Mp3Facts facts;
    if (std::fseek(in.get(), 0, SEEK_END) != 0) throw fail("cannot be read");
    const long size = std::ftell(in.get());
    if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) throw fail("cannot be read");
    facts.fileBytes = static_cast<std::uint64_t>(size);

    std::vector<unsigned char> head(kHeadBytes);
    head.resize(std::fread(head.data(), 1, head.size(), in.get()));
    std::size_t at = 0;
    if (head.size() >= 10 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') {
        // The tag's size is written in four 7-bit bytes; a footer adds 10 more.
        const std::uint64_t tagSize = (std::uint64_t{head[6] & 0x7Fu} << 21) | (std::uint64_t{head[7] & 0x7Fu} << 14) |
                                      (std::uint64_t{head[8] & 0x7Fu} << 7) | (head[9] & 0x7Fu);
        facts.leadingTagBytes = 10 + tagSize + ((head[5] & 0x10) ? 10 : 0);
        if (facts.leadingTagBytes + 4 > head.size()) throw fail("has a leading tag too large to look past");
        at = static_cast<std::size_t>(facts.leadingTagBytes);
    }
    if (head.size() < at + 4) throw fail("is too short to be an mp3 file (" + std::to_string(facts.fileBytes) + " bytes)");
    const std::optional<FrameHeader> header = ReadFrameHeader(head.data() + at);
    if (!header) throw fail("does not start with an mp3 frame");

    // The encoder's tag frame sits in the first frame, after the side information.
    const std::size_t sideInfo = header->mpeg1 ? (header->mono ? 17 : 32) : (header->mono ? 9 : 17);
    const std::size_t tagAt = at + 4 + (header->crc ? 2 : 0) + sideInfo;
    if (head.size() >= tagAt + 16) {
        const std::string id(reinterpret_cast<const char*>(head.data() + tagAt), 4);
        if (id == "Xing" || id == "Info") {
            const std::uint32_t flags = BigEndian32(head.data() + tagAt + 4);
            std::size_t field = tagAt + 8;
            if (flags & 1) {
                facts.tagFrames = BigEndian32(head.data() + field);
                field += 4;
            }
            if (flags & 2) facts.tagBytes = BigEndian32(head.data() + field);
        }
    }
    if (facts.tagBytes && facts.fileBytes - facts.leadingTagBytes == std::uint64_t{*facts.tagBytes} + 128) {
        // An ID3v1 tag of 128 bytes may close the file.
        std::array<char, 3> mark{};
        facts.trailingTagBytes = std::fseek(in.get(), -128, SEEK_END) == 0 && std::fread(mark.data(), 1, 3, in.get()) == 3 &&
                                         mark[0] == 'T' && mark[1] == 'A' && mark[2] == 'G'
                                     ? 128
                                     : 0;
    }
    return facts;
}

bool Mp3Probe::TagIsWhole(const Mp3Facts& facts) {
    return facts.tagFrames && *facts.tagFrames > 0 && TagCountFits(facts) && facts.tagBytes &&
           facts.fileBytes - facts.leadingTagBytes - facts.trailingTagBytes == *facts.tagBytes;
}

Mp3Facts Mp3Probe::Check(const std::filesystem::path& file) {
    auto fail = [&file](const std::string& why) { return AudioError(file.string() + " " + why); };
    const Mp3Facts facts = ReadFacts(file);
    if (facts.tagFrames && *facts.tagFrames == 0) throw fail("holds no sound (its tag counts 0 frames)");
    if (!TagCountFits(facts)) {
        throw fail("is damaged: its tag counts " + std::to_string(*facts.tagFrames) + " frames, more than its " +
                   std::to_string(facts.fileBytes) + " bytes can hold");
    }
    if (facts.tagBytes && !TagIsWhole(facts)) {
        const std::uint64_t stream = facts.fileBytes - facts.leadingTagBytes;
        throw fail("holds " + std::to_string(stream) + " bytes of sound where its tag says " +
                   std::to_string(*facts.tagBytes) + (stream < *facts.tagBytes ? ": it is cut short" : ""));
    }

    Mp3Decoder decoder;
    decoder.Open(file);
    std::vector<std::int16_t> samples(kDecodedFrames * AudioFormat::kChannels);
    const std::size_t decoded = decoder.Read(samples.data(), kDecodedFrames);
    if (!decoder.Error().empty()) throw fail("does not decode: " + decoder.Error());
    if (decoded == 0) throw fail("holds no sound");
    return facts;
}

}  // namespace platform
