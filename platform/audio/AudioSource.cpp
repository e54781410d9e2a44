/*
 * Turns calls on a source into edits of its voice's state, which the mixer sees only at the next
 * AudioSystem::Step. OnCreate takes the voice, and OnDestroyed, the destructor or the system's own
 * end lets it go; without one, the other calls leave the mixer alone. Whether it plays is read
 * from that state, but its position comes from the mixer's report.
 */
#include "audio/AudioSource.h"

#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioSource::~AudioSource() {
    if (_system && _voice >= 0) _system->RemoveVoice(_voice);
}

void AudioSource::OnCreate() {
    // The described field can be filled without SetVolume, so its range is enforced here too;
    // clamp alone would let a NaN through.
    _volume = std::isfinite(_volume) ? std::clamp(_volume, 0.0f, 1.0f) : 1.0f;
    _system = &Runtime::Current().Extension<AudioSystem>();
    _voice = _system->AddVoice(*this);
    // AddVoice hands out a blank state, so loop and gain are copied in afterwards.
    VoiceState& state = _system->State(_voice);
    state.loop = _loop;
    UpdateGain();
}

void AudioSource::OnDestroyed() {
    if (_system && _voice >= 0) _system->RemoveVoice(_voice);
    _system = nullptr;
    _voice = -1;
}

void AudioSource::UpdateGain() {
    if (_system && _voice >= 0) _system->State(_voice).gain = _mute ? 0.0f : _volume;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    UpdateGain();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    UpdateGain();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_system && _voice >= 0) _system->State(_voice).loop = loop;
}

void AudioSource::Play() {
    if (!_system || _voice < 0 || !IsActiveAndEnabled()) {
        Log::Warning("audio", "\"{}\" cannot play: its audio source is not enabled on an active object", Owner().Name());
        return;
    }
    AudioClip* clip = _clip.Get();
    if (!clip) {
        Log::Warning("audio", "\"{}\" has no clip to play", Owner().Name());
        return;
    }
    VoiceState& state = _system->State(_voice);
    // Fetched before the generation and play state change: if this throws, both stay as they were.
    state.clip = clip->Info();
    // A new number marks a new start, even of the same clip; UnPause keeps the old one and so goes
    // on from its place.
    state.generation = _system->NextGeneration();
    state.play = PlayState::Playing;
    state.loop = _loop;
    UpdateGain();
}

void AudioSource::Pause() {
    if (!_system || _voice < 0) return;
    VoiceState& state = _system->State(_voice);
    if (state.play == PlayState::Playing) state.play = PlayState::Paused;
}

void AudioSource::UnPause() {
    if (!_system || _voice < 0) return;
    VoiceState& state = _system->State(_voice);
    if (state.play == PlayState::Paused) state.play = PlayState::Playing;
}

void AudioSource::Stop() {
    if (!_system || _voice < 0) return;
    _system->State(_voice).play = PlayState::Stopped;
}

bool AudioSource::IsPlaying() const { return _system && _voice >= 0 && _system->State(_voice).play == PlayState::Playing; }

bool AudioSource::IsPaused() const { return _system && _voice >= 0 && _system->State(_voice).play == PlayState::Paused; }

// A report counts only for the start it belongs to: if Play has just moved the voice to generation
// 8 and the report is still of 7, the answer is 0.
std::int64_t AudioSource::TimeSamples() const {
    if (!_system || _voice < 0) return 0;
    const VoiceState& state = _system->State(_voice);
    if (state.play == PlayState::Stopped) return 0;
    const VoiceReport* report = _system->Report(_voice);
    return report && report->generation == state.generation ? report->position : 0;
}

}  // namespace platform
