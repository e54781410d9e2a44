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
    std::optional<std::uint32_t> tagFrames;     // frames the encoder's tag counts
    std::optional<std::uint32_t> tagBytes;      // the stream's length the encoder's tag gives
};

class Mp3Probe {
public:
    // Throws AudioError naming the file and what is wrong with it.
    static Mp3Facts Check(const std::filesystem::path& file);
};

}  // namespace platform
