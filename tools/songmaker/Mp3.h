// Mono mp3 files through libmp3lame, and the check that reads them back through libmpg123. The
// encoder's tag frame (the LAME/Info frame with the encoder delay and padding) is rewritten once the
// stream is done, so a gapless decoder gives back exactly the samples that went in.
#pragma once

#include "Effects.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace songmaker {

struct Mp3Settings {
    int kilobitsPerSecond = 64;
    int quality = 5;  // lame's 0 (best, slowest) to 9
};

struct Mp3Tags {
    std::string title;
    std::string artist;
    std::string album;
};

// Encodes and writes the file; returns its size in bytes. Throws std::runtime_error on failure.
std::uintmax_t WriteMp3(const std::filesystem::path& file, const Samples& samples, const Mp3Tags& tags,
                        const Mp3Settings& settings);

// Decodes the whole file in gapless mode at 44.1 kHz mono. Throws std::runtime_error on failure.
Samples DecodeMp3(const std::filesystem::path& file);

// The encoder library's version, part of what decides the bytes of a song.
std::string EncoderVersion();

}  // namespace songmaker
