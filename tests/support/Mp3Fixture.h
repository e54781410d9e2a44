// Sound clips made by the tests themselves: tones and noise of an exact length, written as mp3 files
// through the project's encoder (lengths decode exact), and read back as WAV captures.
#pragma once

#include "mp3/Mp3Encoder.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<float> Tone(std::size_t frames, double frequency, double amplitude, int rate = 44100) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    }
    return samples;
}

// Noise from a fixed seed: every sample differs from its neighbours, so a shift of one sample shows.
inline std::vector<float> Noise(std::size_t frames, double amplitude, std::uint32_t seed = 1) {
    std::vector<float> samples(frames);
    std::uint32_t state = seed;
    for (float& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(amplitude * (static_cast<double>(state >> 8) / 8388608.0 - 1.0));
    }
    return samples;
}

inline std::filesystem::path WriteMp3(const std::filesystem::path& file, const std::vector<float>& samples,
                                      int rate = 44100, int channels = 1) {
    const auto bytes = rillway_tools::EncodeMp3(samples, {rate, channels, 128, -1});
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// The bytes of an mp3 file whose encoder's tag (Xing or Info) counts `frames` frames, as a damaged tag
// may; the file must carry a tag with a frame count.
inline std::string WithTagFrames(std::string bytes, std::uint32_t frames) {
    std::size_t at = bytes.find("Xing");
    if (at == std::string::npos) at = bytes.find("Info");
    if (at == std::string::npos || bytes.size() < at + 12 || !(bytes[at + 7] & 1)) {
        throw std::runtime_error("no encoder's tag with a frame count");
    }
    for (int i = 0; i < 4; ++i) bytes[at + 8 + i] = static_cast<char>(frames >> (24 - 8 * i));
    return bytes;
}

// The left channel of a 16-bit stereo WAV file, with the frame count its header gives.
struct Capture {
    std::int64_t headerFrames = 0;
    std::vector<std::int16_t> left;
};

inline Capture ReadCapture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        throw std::runtime_error("not a WAV file: " + file.string());
    }
    auto get32 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    Capture capture;
    capture.headerFrames = get32(40) / 4;
    const std::size_t frames = (bytes.size() - 44) / 4;
    capture.left.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        capture.left[i] = static_cast<std::int16_t>(bytes[44 + 4 * i] | (bytes[45 + 4 * i] << 8));
    }
    return capture;
}

}  // namespace testing_support
