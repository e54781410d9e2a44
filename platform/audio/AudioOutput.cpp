/*
 * Mixes sound in pieces on a separate thread and queues them on the device. Submit and Collect
 * trade whole lists with that thread under the mutex, while MixAndQueue renders from its own copy
 * with the lock released. Run fills the queue before it starts playback, then tops it up until the
 * destructor clears the running flag.
 */
#include "audio/AudioOutput.h"

#include "audio/WavWriter.h"

#include <SDL.h>

#include <chrono>
#include <string>

namespace platform {
namespace {
constexpr Uint32 kPieceBytes = AudioOutput::kPieceFrames * AudioFormat::kChannels * sizeof(std::int16_t);
}  // namespace

AudioOutput::AudioOutput(AudioEngine& engine, WavWriter* capture) : _engine(engine), _capture(capture) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(std::string("no sound device (") + SDL_GetError() + ")");
    SDL_AudioSpec wanted{};
    wanted.freq = AudioFormat::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(AudioFormat::kChannels);
    wanted.samples = static_cast<Uint16>(kPieceFrames);
    wanted.callback = nullptr;  // fed with SDL_QueueAudio; SDL converts to what the device takes
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        const std::string why = SDL_GetError();
        // A constructor that throws never reaches the destructor, so the subsystem is given back
        // here, after the error text is copied.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("no sound device (" + why + ")");
    }
    _piece.resize(kPieceFrames * AudioFormat::kChannels);
    // Started last, because Run uses the device and the piece buffer at once.
    _thread = std::thread([this] { Run(); });
}

AudioOutput::~AudioOutput() {
    _running = false;
    // The thread queues to the device, so it must have ended before the device closes.
    if (_thread.joinable()) _thread.join();
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Submit(std::span<const VoiceState> states) {
    std::lock_guard lock(_mutex);
    _submitted.assign(states.begin(), states.end());
}

void AudioOutput::Collect(std::vector<VoiceReport>& reports) {
    std::lock_guard lock(_mutex);
    reports.assign(_published.begin(), _published.end());
}

void AudioOutput::MixAndQueue() {
    {
        std::lock_guard lock(_mutex);
        _mixing.assign(_submitted.begin(), _submitted.end());
    }
    _engine.Render(_mixing, kPieceFrames, _piece.data());
    {
        std::lock_guard lock(_mutex);
        const auto reports = _engine.Reports();
        _published.assign(reports.begin(), reports.end());
    }
    if (_capture) _capture->Write(_piece.data(), kPieceFrames);
    SDL_QueueAudio(_device, _piece.data(), kPieceBytes);
}

void AudioOutput::Run() {
    for (std::size_t i = 0; i < kPieces; ++i) MixAndQueue();
    SDL_PauseAudioDevice(_device, 0);
    while (_running) {
        Uint32 queued = SDL_GetQueuedAudioSize(_device);
        // The device played everything queued before the next piece was ready.
        if (queued == 0) ++_underruns;
        // Counts up from one reading of the queue: with 10000 bytes queued and a target of 16384,
        // two pieces of 4096 bring it to 18192.
        for (; queued < kPieces * kPieceBytes; queued += kPieceBytes) MixAndQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    SDL_PauseAudioDevice(_device, 1);
}

}  // namespace platform
