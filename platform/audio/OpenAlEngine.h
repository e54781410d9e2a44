// The mixer on OpenAL Soft's loopback device: each voice is an OpenAL source fed by a queue of
// buffers that its mp3 decoder refills, and the mix is rendered on demand, a run of frames at a
// time, so it follows whatever clock drives it (the simulated one headless, the sound device's in a
// window). Voices are refilled before every piece of the mix and cannot run dry; a loop seeks the
// decoder back to the start. Gain changes, pauses and stops ramp over a few milliseconds.
#pragma once

#include "audio/AudioEngine.h"
#include "audio/Mp3Decoder.h"

#include <array>
#include <memory>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class OpenAlEngine final : public AudioEngine {
public:
    static constexpr std::size_t kBufferFrames = 4096;  // one buffer of a voice's queue
    static constexpr std::size_t kQueueBuffers = 4;     // about 370 ms queued per voice
    static constexpr std::size_t kMaxPiece = 1024;      // frames mixed between two refills
    static constexpr std::size_t kRampFrames = 256;     // about 6 ms of gain ramp

    // Opens the loopback device; throws AudioError when OpenAL cannot give one.
    OpenAlEngine();
    ~OpenAlEngine() override;
    OpenAlEngine(const OpenAlEngine&) = delete;
    OpenAlEngine& operator=(const OpenAlEngine&) = delete;

    std::string_view Backend() const override { return "openal"; }
    void Render(std::span<const VoiceState> states, std::size_t frames, std::int16_t* out) override;
    std::span<const VoiceReport> Reports() const override { return _reports; }

private:
    struct Voice;
    void Apply(std::span<const VoiceState> states);
    bool Start(Voice& voice, const VoiceState& state);
    void StopNow(Voice& voice);
    void Refill(Voice& voice);
    std::size_t Decode(Voice& voice, std::int16_t* out, std::size_t frames);
    void FinishRamp();
    void Report(std::size_t index);
    void SetGain(Voice& voice, float gain);

    ALCdevice_struct* _device = nullptr;
    ALCcontext_struct* _context = nullptr;
    std::vector<std::unique_ptr<Voice>> _voices;
    std::vector<VoiceReport> _reports;
    std::vector<std::int16_t> _decoded;   // one buffer's worth, for the decoders
    std::vector<std::int16_t> _discard;   // the mix of a piece nobody listens to
    std::vector<unsigned> _batch;         // sources to start or resume together
    bool _ramping = false;                // the next piece is a gain ramp
};

}  // namespace platform
