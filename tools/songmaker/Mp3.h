// The stems' mp3 files: written through the tools' mp3 encoder (mono, constant bit rate, the encoder's
// tag frame rewritten so decoders know the exact length), and read back through libmpg123 in gapless
// mode for the check that every stem gives back exactly the samples that went in.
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

// Encodes and writes the file; returns its size in bytes. Throws std::runtime_error on failure.
std::uintmax_t WriteMp3(const std::filesystem::path& file, const Samples& samples, const Mp3Settings& settings);

// Decodes the whole file in gapless mode at 44.1 kHz mono. Throws std::runtime_error on failure.
Samples DecodeMp3(const std::filesystem::path& file);

// The encoder library's version, part of what decides the bytes of a song.
std::string EncoderVersion();

}  // namespace songmaker
