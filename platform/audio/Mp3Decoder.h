// One mp3 file decoded a piece at a time into the mixing format (never whole), with libmpg123.
// Lengths are exact to the frame for files that carry an encoder's gapless tag.
#pragma once

#include "audio/AudioFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct mpg123_handle_struct;

namespace platform {

class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens `file` at its first frame; throws AudioError when it is not a decodable mp3.
    void Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return _open; }

    // Decodes up to `frames` frames (interleaved stereo) into `out` and returns how many it wrote;
    // fewer only at the end of the file or at a decoding error (then Error() says what).
    std::size_t Read(std::int16_t* out, std::size_t frames);
    bool AtEnd() const { return _atEnd; }
    const std::string& Error() const { return _error; }
    // Back to the first frame.
    void Rewind();

    // The file's length in frames of the mixing format; throws AudioError when it does not decode. A file
    // at the mixing rate whose encoder's tag counts exactly its frames is measured from the tag; any
    // other is read through.
    static std::int64_t Measure(const std::filesystem::path& file);

private:
    void OpenAt(const std::filesystem::path& file, long forcedRate);

    mpg123_handle_struct* _handle = nullptr;
    bool _open = false;
    bool _resampled = false;
    bool _atEnd = false;
    std::string _error;
};

}  // namespace platform
