// Sound to mp3 bytes with libmp3lame, at a constant or variable bit rate, with the encoder's tag frame rewritten at
// the end so that decoders know the exact length (the encoder's delay and padding are skipped).
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rillway_tools {

struct Mp3Settings {
    int sampleRate = 44100;
    int channels = 1;        // 1: mono; 2: interleaved stereo
    int kilobitsPerSecond = 64;  // constant bit rate; 56 or more, or the tag frame has no room
    int vbrQuality = -1;         // 0 (best) to 9: variable bit rate instead, whose tag frame always fits
    int quality = 2;             // the encoder's effort, 0 (best, slowest) to 9 (fastest)
};

// `samples` are in -1 to 1 (clipped beyond), interleaved when stereo. Throws std::runtime_error.
std::vector<std::uint8_t> EncodeMp3(std::span<const float> samples, const Mp3Settings& settings);

// The encoder library's version ("3.100"): with the settings, it decides the bytes.
std::string EncoderVersion();

}  // namespace rillway_tools
