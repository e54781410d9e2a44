// The audio of one runtime: its sources' voices, the mixer, and the audio step of the frame, which
// hands every voice's state to the mixer at once and plays the frame's samples. The clock is the
// runtime's real time since start-up: the simulated time headless, real time in a window, or the
// sound device's own pace when there is one. Without a device (or headless) the mixer is the silent
// one, whose positions still advance; a capture file makes it OpenAL's, mixing every sample.
#pragma once

#include "audio/AudioEngine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class AudioOutput;
class AudioSource;
class Runtime;
class WavWriter;

struct AudioSettings {
    // Play on the system's sound device; when it cannot be opened the run goes on without sound.
    bool device = false;
    // Write everything the player would hear to this WAV file.
    std::optional<std::filesystem::path> capture;
};

class AudioSystem {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Chooses the mixer; throws AudioError when the capture file cannot be written. Sources keep
    // what they play only across an Open made before they start.
    void Open(const AudioSettings& settings);
    // Ends the capture file and stops the device; the mixer becomes the silent one.
    void Close();

    // "openal" or "null".
    std::string_view Backend() const { return _engine->Backend(); }
    bool HasDevice() const { return _output != nullptr; }
    // Times the device played everything it had before the next piece was mixed.
    int DeviceUnderruns() const;
    // Frames of the audio clock so far.
    std::int64_t Clock() const { return _clock; }

    // The audio step: every voice's state to the mixer, then this frame's samples.
    void Step();

    // ---- Used by sources ----
    int AddVoice(AudioSource& source);
    void RemoveVoice(int voice);
    VoiceState& State(int voice) { return _states[static_cast<std::size_t>(voice)]; }
    const VoiceState& State(int voice) const { return _states[static_cast<std::size_t>(voice)]; }
    const VoiceReport* Report(int voice) const;
    // A generation number no start has had yet.
    std::uint32_t NextGeneration() { return ++_generation; }

private:
    void Mix(std::size_t frames);

    Runtime& _runtime;
    std::unique_ptr<AudioEngine> _engine;
    std::unique_ptr<WavWriter> _capture;
    std::unique_ptr<AudioOutput> _output;
    std::vector<VoiceState> _states;
    std::vector<VoiceReport> _reports;
    std::vector<AudioSource*> _sources;  // by voice; null for a free voice
    std::vector<int> _freeVoices;
    std::vector<std::int16_t> _mix;
    std::uint32_t _generation = 0;
    double _origin = 0.0;       // runtime seconds at the clock's frame 0
    std::int64_t _clock = 0;
};

}  // namespace platform
