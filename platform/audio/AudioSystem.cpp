/*
 * Owns the voices and drives the mixer once per runtime audio step. Open picks the engine and
 * where its samples go; Step turns elapsed time into frames and either mixes them itself or trades
 * states and reports with the device's thread. States, sources and reports share one index, the
 * voice number, and generations tell one start on a voice from the next.
 */
#include "audio/AudioSystem.h"

#include "audio/AudioOutput.h"
#include "audio/AudioSource.h"
#include "audio/NullEngine.h"
#include "audio/OpenAlEngine.h"
#include "audio/WavWriter.h"
#include "core/Log.h"
#include "scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Frames mixed per engine call when the frame's samples go to the capture.
constexpr std::size_t kMixPiece = 4096;
}  // namespace

// The silent engine is there from the start, so Step and Backend work before any Open.
AudioSystem::AudioSystem(Runtime& runtime)
    : _runtime(runtime), _engine(std::make_unique<NullEngine>()), _origin(runtime.GetTime().realtimeSinceStartup) {
    _runtime.Systems().audio = [this] { Step(); };
}

// The runtime's hook holds this object, so it is cleared first. Sources may outlive the system,
// and their destructors would call RemoveVoice on it if they kept the pointer.
AudioSystem::~AudioSystem() {
    _runtime.Systems().audio = nullptr;
    Close();
    for (AudioSource* source : _sources) {
        if (source) {
            source->_system = nullptr;
            source->_voice = -1;
        }
    }
}

void AudioSystem::Open(const AudioSettings& settings) {
    Close();
    if (settings.capture) _capture = std::make_unique<WavWriter>(*settings.capture);
    if (!settings.device && !_capture) return;
    std::unique_ptr<AudioEngine> engine;
    try {
        engine = std::make_unique<OpenAlEngine>();
    } catch (const AudioError& error) {
        // A requested capture cannot be made without this engine, so the error goes to the caller;
        // with only a device wanted, the run goes on silently.
        if (_capture) {
            _capture.reset();
            throw;
        }
        Log::Warning("audio", "{}; playing without sound", error.what());
        return;
    }
    if (settings.device) {
        try {
            _output = std::make_unique<AudioOutput>(*engine, _capture.get());
        } catch (const AudioError& error) {
            Log::Info("audio", "{}: playing without sound", error.what());
            // Without a device, a capture is still mixed, on the game's clock.
            if (!_capture) return;
        }
    }
    // Moving the pointer leaves the engine object where it is, so the reference the output's
    // thread already holds stays good.
    _engine = std::move(engine);
}

void AudioSystem::Close() {
    _output.reset();  // stops the thread before the engine it mixes with goes
    if (_capture) {
        _capture->Close();
        _capture.reset();
    }
    if (_engine->Backend() != "null") _engine = std::make_unique<NullEngine>();
}

int AudioSystem::DeviceUnderruns() const { return _output ? _output->Underruns() : 0; }

int AudioSystem::AddVoice(AudioSource& source) {
    int voice = 0;
    if (!_freeVoices.empty()) {
        voice = _freeVoices.back();
        _freeVoices.pop_back();
        _sources[static_cast<std::size_t>(voice)] = &source;
    } else {
        voice = static_cast<int>(_states.size());
        _sources.push_back(&source);
        _states.emplace_back();
    }
    // A fresh generation: whatever the voice played for its last owner stops at the next step.
    VoiceState& state = _states[static_cast<std::size_t>(voice)];
    state = VoiceState{};
    state.generation = NextGeneration();
    return voice;
}

// A voice already free is ignored, so it cannot enter the free list twice and be given to two
// sources. A voice of -1 becomes a huge index and fails the range check.
void AudioSystem::RemoveVoice(int voice) {
    const auto index = static_cast<std::size_t>(voice);
    if (index >= _sources.size() || !_sources[index]) return;
    _sources[index] = nullptr;
    _states[index] = VoiceState{};
    _states[index].generation = NextGeneration();
    _freeVoices.push_back(voice);
}

// Null for a voice added since the reports were last taken.
const VoiceReport* AudioSystem::Report(int voice) const {
    const auto index = static_cast<std::size_t>(voice);
    return index < _reports.size() ? &_reports[index] : nullptr;
}

void AudioSystem::Mix(std::size_t frames) {
    if (!_capture) {
        _engine->Render(_states, frames, nullptr);
        return;
    }
    _mix.resize(kMixPiece * AudioFormat::kChannels);
    std::size_t done = 0;
    // Runs at least once, so with 0 frames the engine still takes up the states. 10000 frames go
    // as 4096, 4096 and 1808.
    do {
        const std::size_t piece = std::min(kMixPiece, frames - done);
        _engine->Render(_states, piece, _mix.data());
        _capture->Write(_mix.data(), piece);
        done += piece;
    } while (done < frames);
}

void AudioSystem::Step() {
    const double seconds = _runtime.GetTime().realtimeSinceStartup - _origin;
    // Rounds the total time, not each step, so errors do not add up: steps of 1/64 s are 689.0625
    // frames, and 16 of them give 11025, where rounding each would give 11024.
    const auto now = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * AudioFormat::kSampleRate));
    const std::size_t frames = now > _clock ? static_cast<std::size_t>(now - _clock) : 0;
    // Never runs backwards; a time at or before the clock yields 0 frames.
    _clock = std::max(_clock, now);

    if (_output) {
        _output->Submit(_states);
        _output->Collect(_reports);
    } else {
        Mix(frames);
        const auto reports = _engine->Reports();
        _reports.assign(reports.begin(), reports.end());
    }
    // A start that played its clip to the end frees its source.
    for (std::size_t i = 0; i < _states.size() && i < _reports.size(); ++i) {
        VoiceState& state = _states[i];
        // The generation must match, or the end of an earlier start would stop a Play made since
        // that report.
        if (_reports[i].ended && _reports[i].generation == state.generation && state.play != PlayState::Stopped) {
            state.play = PlayState::Stopped;
        }
    }
}

}  // namespace platform
