/*
 * Moves each voice's position forward by the number of frames asked for, without reading any audio
 * data. States are matched by index to the Voice kept between calls and to the VoiceReport that is
 * read afterwards.
 */
#include "audio/NullEngine.h"

#include <algorithm>
#include <cstring>

namespace platform {

void NullEngine::Render(std::span<const VoiceState> states, std::size_t frames, std::int16_t* out) {
    if (_voices.size() < states.size()) {
        _voices.resize(states.size());
        _reports.resize(states.size());
    }
    const auto played = static_cast<std::int64_t>(frames);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const VoiceState& state = states[i];
        Voice& voice = _voices[i];
        VoiceReport& report = _reports[i];
        if (state.generation != voice.generation) {
            // A new start from the beginning.
            voice.generation = state.generation;
            voice.play = PlayState::Stopped;
            report = VoiceReport{state.generation, 0, false};
            if (state.play != PlayState::Stopped && state.clip) {
                voice.play = PlayState::Playing;
                voice.samples = state.clip->samples;
            }
        }
        // A voice that has stopped or ended stays so until its generation changes, whatever play
        // state is asked for.
        if (voice.play == PlayState::Stopped || report.ended) continue;
        if (state.play == PlayState::Stopped) {
            voice.play = PlayState::Stopped;
            report.position = 0;
            continue;
        }
        voice.play = state.play;
        if (voice.play != PlayState::Playing) continue;
        report.position += played;
        if (report.position < voice.samples) continue;
        // With 1000 samples, position 900 and a step of 480, a loop goes on at 380, while a voice
        // without one ends at 0. The check on samples keeps the modulo from dividing by zero.
        if (state.loop && voice.samples > 0) {
            report.position %= voice.samples;
        } else {
            report.position = 0;
            report.ended = true;
            voice.play = PlayState::Stopped;
        }
    }
    if (out) std::memset(out, 0, frames * AudioFormat::kBytesPerFrame);
}

}  // namespace platform
