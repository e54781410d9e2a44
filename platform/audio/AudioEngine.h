// A mixer behind the audio sources. It takes up the wanted state of every voice, then plays a run of
// frames: every change found in one call lands on the same frame, so voices started, paused or
// resumed together stay sample-aligned. Positions advance by exactly the frames played.
#pragma once

#include "audio/VoiceState.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // "openal" or "null", as the run report names it.
    virtual std::string_view Backend() const = 0;

    // Applies `states` (one per voice, by index), then plays `frames` frames; the mix goes to `out`
    // (interleaved stereo) when it is given.
    virtual void Render(std::span<const VoiceState> states, std::size_t frames, std::int16_t* out) = 0;

    // One report per voice seen so far, by index, as of the end of the last Render.
    virtual std::span<const VoiceReport> Reports() const = 0;
};

}  // namespace platform
