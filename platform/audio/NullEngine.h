// The mixer of a run without sound: no device and no decoding, only positions that advance by the
// frames of each step, wrap on a loop and end with the clip. A headless run stays fast with it.
#pragma once

#include "audio/AudioEngine.h"

#include <vector>

namespace platform {

class NullEngine final : public AudioEngine {
public:
    std::string_view Backend() const override { return "null"; }
    void Render(std::span<const VoiceState> states, std::size_t frames, std::int16_t* out) override;
    std::span<const VoiceReport> Reports() const override { return _reports; }

private:
    struct Voice {
        std::uint32_t generation = 0;
        PlayState play = PlayState::Stopped;
        std::int64_t samples = 0;
    };
    std::vector<Voice> _voices;
    std::vector<VoiceReport> _reports;
};

}  // namespace platform
