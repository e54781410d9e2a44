// A 16-bit stereo WAV file at the mixing rate, written as the mix is made. The header's sizes are
// brought up to date every second of sound and at the end, so a run that dies still leaves a file
// that plays up to about its last second.
#pragma once

#include "audio/AudioFormat.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace platform {

class WavWriter {
public:
    // Creates or truncates `file`; throws AudioError when it cannot be written.
    explicit WavWriter(const std::filesystem::path& file);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(const std::int16_t* frames, std::size_t count);
    // Finishes the header and closes the file; later writes are dropped.
    void Close();
    std::int64_t Frames() const { return _frames; }
    const std::filesystem::path& File() const { return _file; }

private:
    void WriteHeader();

    std::filesystem::path _file;
    std::FILE* _out = nullptr;
    std::int64_t _frames = 0;
    std::int64_t _framesAtHeader = 0;
    bool _failed = false;
};

}  // namespace platform
