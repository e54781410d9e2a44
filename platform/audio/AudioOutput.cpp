#include "audio/AudioOutput.h"

#include "audio/WavWriter.h"
#include "core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>

namespace platform {

AudioOutput::AudioOutput(AudioEngine& engine, WavWriter* capture) : _engine(engine), _capture(capture) {
    _device = alcOpenDevice(nullptr);
    if (!_device) throw AudioError("no sound device");
    const ALCint attributes[] = {ALC_FREQUENCY, AudioFormat::kSampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    _context = alcCreateContext(_device, attributes);
    if (!_context) {
        alcCloseDevice(_device);
        throw AudioError("the sound device cannot play");
    }
    alcSetThreadContext(_context);
    alGetError();
    alGenSources(1, &_source);
    alGenBuffers(static_cast<ALsizei>(kPieces), _buffers.data());
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    const bool ready = alGetError() == AL_NO_ERROR;
    alcSetThreadContext(nullptr);
    if (!ready) {
        alcDestroyContext(_context);
        alcCloseDevice(_device);
        throw AudioError("the sound device has no source to play on");
    }
    _piece.resize(kPieceFrames * AudioFormat::kChannels);
    _thread = std::thread([this] { Run(); });
}

AudioOutput::~AudioOutput() {
    _running = false;
    if (_thread.joinable()) _thread.join();
    alcSetThreadContext(_context);
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
    alDeleteBuffers(static_cast<ALsizei>(kPieces), _buffers.data());
    alcSetThreadContext(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void AudioOutput::Submit(std::span<const VoiceState> states) {
    std::lock_guard lock(_mutex);
    _submitted.assign(states.begin(), states.end());
}

void AudioOutput::Collect(std::vector<VoiceReport>& reports) {
    std::lock_guard lock(_mutex);
    reports.assign(_published.begin(), _published.end());
}

void AudioOutput::MixInto(unsigned buffer) {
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
    // The engine set its own context for the mix; the device's is needed again for its queue.
    alcSetThreadContext(_context);
    alBufferData(buffer, AL_FORMAT_STEREO16, _piece.data(),
                 static_cast<ALsizei>(_piece.size() * sizeof(std::int16_t)), AudioFormat::kSampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void AudioOutput::Run() {
    for (unsigned buffer : _buffers) MixInto(buffer);
    alcSetThreadContext(_context);
    alSourcePlay(_source);
    while (_running) {
        alcSetThreadContext(_context);
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            MixInto(buffer);
        }
        ALint state = AL_PLAYING;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            // The device played everything queued before the next piece was ready: start it again.
            ++_underruns;
            alSourcePlay(_source);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    alcSetThreadContext(nullptr);
}

}  // namespace platform
