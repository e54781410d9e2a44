// The one format the audio module mixes in: 16-bit stereo frames at 44.1 kHz. Clips are decoded to
// it whatever their own rate and channels, and positions count frames of it ("samples").
#pragma once

#include <cstdint>
#include <stdexcept>

namespace platform {

struct AudioFormat {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(std::int16_t));
};

// A clip that cannot be opened or decoded, or a sound device that cannot be set up.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
