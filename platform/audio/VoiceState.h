// What the game asks of one voice (a source's playback) and what the mixer reports back. The game
// writes the wanted state during the frame; the audio step hands every voice's state to the engine
// at once, which is how sources started in the same frame start on the same sample.
#pragma once

#include "audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class PlayState : std::uint8_t { Stopped, Playing, Paused };

struct VoiceState {
    std::shared_ptr<const ClipInfo> clip;
    // Grows with every start from the beginning: a new generation restarts the voice.
    std::uint32_t generation = 0;
    PlayState play = PlayState::Stopped;
    float gain = 1.0f;  // volume, 0 while muted
    bool loop = false;
};

struct VoiceReport {
    std::uint32_t generation = 0;  // the start this report is about
    std::int64_t position = 0;     // frames into the clip
    bool ended = false;            // that start played its clip to the end and stopped
};

}  // namespace platform
