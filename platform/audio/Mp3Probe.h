// A quick check that an mp3 file is whole and playable, cheap enough for the frame: its first frame
// header and the encoder's tag frame (the Xing or Info frame that LAME writes) are read, the stream's
// length in bytes that the tag gives must match the file's, and the first frames must decode. A file
// cut short, padded or not an mp3 at all fails; the full decode is left to the player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct Mp3Facts {
    std::uint64_t fileBytes = 0;
    std::uint64_t leadingTagBytes = 0;          // an ID3v2 tag before the first frame
    std::uint64_t trailingTagBytes = 0;         // an ID3v1 tag at the end
    std::optional<std::uint32_t> tagFrames;     // frames the encoder's tag counts
    std::optional<std::uint32_t> tagBytes;      // the stream's length the encoder's tag gives
};

class Mp3Probe {
public:
    // Throws AudioError naming the file and what is wrong with it.
    static Mp3Facts Check(const std::filesystem::path& file);
    // What the file's start says of it, without judging it: throws AudioError only when the file cannot
    // be read or does not start with an mp3 frame.
    static Mp3Facts ReadFacts(const std::filesystem::path& file);
    // Whether the encoder's tag counts the frames of exactly this file: then the tag's length is the
    // file's, and it need not be read through to be measured.
    static bool TagIsWhole(const Mp3Facts& facts);
};

}  // namespace platform
