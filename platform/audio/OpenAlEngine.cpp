/*
 * Turns the wanted voice states into OpenAL calls and mixes the requested frames in pieces. Render
 * first lets Apply start, stop, pause or change voices, then alternates refilling the queues with
 * rendering a piece, and at the end has Report work out where each voice is. Pauses and stops of a
 * playing voice take two steps: Apply sets the gain to zero and notes the pending change, and
 * FinishRamp carries it out once a short piece has been mixed. Voices, reports and states share
 * the same index.
 */
#include "audio/OpenAlEngine.h"

#include "core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace platform {

// One playback slot. Its source and buffers are made on the first start and kept for later ones;
// the clip, decoder and queue belong to the current start and are dropped by StopNow.
struct OpenAlEngine::Voice {
    struct Queued {
        ALuint buffer = 0;
        std::int64_t start = 0;  // clip position of its first frame
        std::int64_t frames = 0;
    };

    ALuint source = 0;
    std::array<ALuint, kQueueBuffers> buffers{};
    // A stack of the buffers not queued on the source; only the first freeCount entries count.
    std::array<ALuint, kQueueBuffers> freeBuffers{};
    std::size_t freeCount = 0;
    std::array<Queued, kQueueBuffers> queue{};  // in the order OpenAL plays them
    // The queue is a ring: entry k lies at (queueHead + k) % kQueueBuffers, so with head 3 the
    // second entry is at index 0.
    std::size_t queueHead = 0;
    std::size_t queueCount = 0;

    Mp3Decoder decoder;
    std::shared_ptr<const ClipInfo> clip;
    std::int64_t decodePosition = 0;  // clip position of the next frame the decoder gives
    std::int64_t passLength = 0;      // frames of one pass through the clip
    // Nothing more will be decoded, though queued buffers may still be playing.
    bool decoderDone = true;
    bool loop = false;

    // Starts at 0, so a state whose generation is still 0 starts nothing.
    std::uint32_t generation = 0;
    PlayState play = PlayState::Stopped;  // what OpenAL was told: playing, paused or stopped
    enum class Pending { None, Pause, Stop } pending = Pending::None;  // once the ramp is over
    float gain = 1.0f;                    // the gain wanted while playing
};

namespace {
// Sets the context for the calling thread alone, so a caller has to do this before its first
// OpenAL call on that thread.
ALCcontext* CurrentThreadContext(ALCcontext* context) {
    alcSetThreadContext(context);
    return context;
}
}  // namespace

OpenAlEngine::OpenAlEngine() {
    _device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!_device) throw AudioError("OpenAL cannot open a loopback device");
    // The destructor does not run when a constructor throws, so the device is closed by hand
    // before each throw from here on.
    if (!alcIsRenderFormatSupportedSOFT(_device, AudioFormat::kSampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(_device);
        throw AudioError("OpenAL's loopback device cannot mix 16-bit stereo at 44.1 kHz");
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            AudioFormat::kSampleRate,
                                 ALC_HRTF_SOFT,            ALC_FALSE,
                                 // No effects: every voice without send slots is smaller.
                                 ALC_MAX_AUXILIARY_SENDS,  0,
                                 0};
    _context = alcCreateContext(_device, attributes);
    if (!_context) {
        alcCloseDevice(_device);
        throw AudioError("OpenAL cannot set up mixing on its loopback device");
    }
    _decoded.resize(kBufferFrames * AudioFormat::kChannels);
    _discard.resize(kMaxPiece * AudioFormat::kChannels);
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, and the
// context must no longer be current when it is destroyed.
OpenAlEngine::~OpenAlEngine() {
    CurrentThreadContext(_context);
    for (auto& voice : _voices) {
        if (voice->source == 0) continue;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        alDeleteSources(1, &voice->source);
        alDeleteBuffers(static_cast<ALsizei>(kQueueBuffers), voice->buffers.data());
    }
    _voices.clear();
    alcSetThreadContext(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

// Apply runs once per call, before any mixing, so state changes take effect at the start of the
// requested run. A call for 2048 frames with a gain change mixes pieces of 256, 1024 and 768
// frames.
void OpenAlEngine::Render(std::span<const VoiceState> states, std::size_t frames, std::int16_t* out) {
    CurrentThreadContext(_context);
    Apply(states);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t piece = std::min(frames - done, _ramping ? kRampFrames : kMaxPiece);
        for (auto& voice : _voices) {
            if (voice->play != PlayState::Stopped) Refill(*voice);
        }
        // Without an output the mix is still rendered, because rendering is what moves the sources
        // forward.
        std::int16_t* target = out ? out + done * AudioFormat::kChannels : _discard.data();
        alcRenderSamplesSOFT(_device, target, static_cast<ALCsizei>(piece));
        if (_ramping) FinishRamp();
        done += piece;
    }
    for (std::size_t i = 0; i < _voices.size(); ++i) Report(i);
}

void OpenAlEngine::SetGain(Voice& voice, float gain) {
    alSourcef(voice.source, AL_GAIN, gain);
    // OpenAL Soft moves a source's gain to a new value across the next piece it mixes; keeping that
    // piece short makes the change a ramp of a few milliseconds rather than a click or a slow fade.
    _ramping = true;
}

// Compares each wanted state with what the voice is doing and acts on the difference. Sources to
// start or resume are gathered in _batch and played together after the loop.
void OpenAlEngine::Apply(std::span<const VoiceState> states) {
    while (_voices.size() < states.size()) _voices.push_back(std::make_unique<Voice>());
    if (_reports.size() < states.size()) _reports.resize(states.size());
    _batch.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const VoiceState& state = states[i];
        Voice& voice = *_voices[i];
        // A new generation cuts off whatever the voice was playing, without a ramp, and clears its
        // report before the new start is tried.
        if (state.generation != voice.generation) {
            voice.generation = state.generation;
            _reports[i] = VoiceReport{state.generation, 0, false};
            StopNow(voice);
            if (state.play == PlayState::Stopped || !state.clip) continue;
            if (!Start(voice, state)) {
                // A clip that cannot be opened or yields no frames is reported as ended at
                // position 0.
                _reports[i].ended = true;
                continue;
            }
            if (state.play == PlayState::Playing) {
                voice.play = PlayState::Playing;
                _batch.push_back(voice.source);
            } else {
                voice.play = PlayState::Paused;  // started and paused in one frame: ready at its first frame
            }
            continue;
        }
        // A stopped or ended voice ignores further requests until its generation changes.
        if (voice.play == PlayState::Stopped) continue;

        // The queue is still playing the clip's last buffers here, so the frames that the next
        // Refill decodes follow them without a gap. A decoder that stopped on an error is not
        // rewound.
        if (state.loop && !voice.loop && voice.decoderDone && voice.decoder.IsOpen() && voice.decoder.Error().empty()) {
            // Looping switched on after the last frame was decoded: go on from the start.
            voice.decoder.Rewind();
            voice.decodePosition = 0;
            voice.decoderDone = false;
        }
        voice.loop = state.loop;
        voice.gain = state.gain;

        switch (state.play) {
        case PlayState::Stopped:
            // A paused voice is already silent and can stop at once; a playing one fades out
            // first. A stop also replaces a pause that is still pending.
            if (voice.play == PlayState::Paused && voice.pending == Voice::Pending::None) {
                StopNow(voice);
            } else if (voice.pending != Voice::Pending::Stop) {
                voice.pending = Voice::Pending::Stop;
                SetGain(voice, 0.0f);
            }
            break;
        case PlayState::Paused:
            if (voice.play == PlayState::Playing && voice.pending == Voice::Pending::None) {
                voice.pending = Voice::Pending::Pause;
                SetGain(voice, 0.0f);
            }
            break;
        // A pending stop matches none of these branches, so asking to play again does not undo it;
        // that takes a new generation.
        case PlayState::Playing:
            if (voice.pending == Voice::Pending::Pause) {
                voice.pending = Voice::Pending::None;  // resumed before the pause took effect
                SetGain(voice, voice.gain);
            } else if (voice.play == PlayState::Paused) {
                // The gain of a paused source is zero, from the pause's ramp or from Start, so
                // raising it here fades the sound in.
                voice.play = PlayState::Playing;
                SetGain(voice, voice.gain);
                _batch.push_back(voice.source);
            } else if (voice.pending == Voice::Pending::None) {
                // Reading the gain back avoids a ramp, and the short piece that comes with it,
                // when nothing changed.
                ALfloat current = 0.0f;
                alGetSourcef(voice.source, AL_GAIN, &current);
                if (current != voice.gain) SetGain(voice, voice.gain);
            }
            break;
        }
    }
    // Every start and resume of this frame in one call: they begin on the same frame of the mix.
    if (!_batch.empty()) alSourcePlayv(static_cast<ALsizei>(_batch.size()), _batch.data());
}

// Gets a voice ready but does not play it: Apply sets its play state and starts the source. On
// false the voice is left stopped. Expects StopNow to have run before, so that the queue is empty.
bool OpenAlEngine::Start(Voice& voice, const VoiceState& state) {
    if (voice.source == 0) {
        // Clears any earlier error, so the check below sees only what these two calls caused.
        alGetError();
        alGenSources(1, &voice.source);
        alGenBuffers(static_cast<ALsizei>(kQueueBuffers), voice.buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("audio", "OpenAL has no source left for another sound");
            voice.source = 0;
            return false;
        }
        // The clip's two channels go straight to the output channels, and neither listener
        // position nor distance changes the sound.
        alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        voice.freeBuffers = voice.buffers;
        voice.freeCount = kQueueBuffers;
    }
    try {
        voice.decoder.Open(state.clip->file);
    } catch (const AudioError& error) {
        Log::Warning("audio", "cannot play {}", error.what());
        return false;
    }
    // Must be set before Refill, since Decode names the clip's file when decoding fails.
    voice.clip = state.clip;
    voice.passLength = state.clip->samples;
    voice.decodePosition = 0;
    voice.decoderDone = false;
    voice.loop = state.loop;
    voice.gain = state.gain;
    // The queue has to hold something before the source is played, because a source with an empty
    // queue stops immediately.
    Refill(voice);
    if (voice.queueCount == 0) {
        StopNow(voice);
        return false;
    }
    // A stopped source starts at the gain it is given, with no ramp from its last use.
    alSourcef(voice.source, AL_GAIN, state.play == PlayState::Playing ? state.gain : 0.0f);
    return true;
}

// Silences the voice at once and gives up its clip and decoder, but keeps the source and buffers.
// It leaves the report alone; callers set position and ended themselves.
void OpenAlEngine::StopNow(Voice& voice) {
    if (voice.source != 0 && (voice.play != PlayState::Stopped || voice.queueCount > 0)) {
        alSourceStop(voice.source);
        // Detaches the whole queue in one go, which OpenAL allows only on a source that is not
        // playing or paused. After that every buffer is free again.
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.freeBuffers = voice.buffers;
        voice.freeCount = kQueueBuffers;
    }
    voice.queueHead = 0;
    voice.queueCount = 0;
    voice.decoder.Close();
    voice.decoderDone = true;
    voice.clip.reset();
    voice.play = PlayState::Stopped;
    voice.pending = Voice::Pending::None;
}

// Fills out with up to the given number of frames and returns how many it got. A looping clip
// carries on from its start within the same buffer: a clip of 1000 frames fills 4096 with four
// passes and 96 frames of a fifth. Fewer come back once the clip is over or a read gives nothing.
std::size_t OpenAlEngine::Decode(Voice& voice, std::int16_t* out, std::size_t frames) {
    std::size_t filled = 0;
    while (filled < frames && !voice.decoderDone) {
        const std::size_t got = voice.decoder.Read(out + filled * AudioFormat::kChannels, frames - filled);
        filled += got;
        voice.decodePosition += static_cast<std::int64_t>(got);
        if (!voice.decoder.AtEnd()) {
            // A read that gives nothing without reaching the end would otherwise repeat forever.
            if (got == 0) break;
            continue;
        }
        if (!voice.decoder.Error().empty()) {
            Log::Warning("audio", "{} stopped decoding: {}", voice.clip->file.string(), voice.decoder.Error());
            // Requiring a position above zero keeps a clip without any frames from being rewound
            // endlessly.
            voice.decoderDone = true;
        } else if (voice.loop && voice.decodePosition > 0) {
            // The loop seeks the decoder: the next frame is the clip's first, in the same stream.
            voice.passLength = voice.decodePosition;
            voice.decoder.Rewind();
            voice.decodePosition = 0;
        } else {
            voice.decoderDone = true;
        }
    }
    return filled;
}

// Takes back the buffers that have been played, then decodes into free ones until the queue is
// full or the clip is over. Buffers come back in the order they were queued, so moving queueHead
// on by one for each keeps the ring matched to the source.
void OpenAlEngine::Refill(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && voice.queueCount > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        voice.queueHead = (voice.queueHead + 1) % kQueueBuffers;
        --voice.queueCount;
        voice.freeBuffers[voice.freeCount++] = buffer;
    }
    while (voice.queueCount < kQueueBuffers && voice.freeCount > 0 && !voice.decoderDone) {
        // Noted before Decode, which moves decodePosition on and may wrap it to the start.
        const std::int64_t start = voice.decodePosition;
        const std::size_t frames = Decode(voice, _decoded.data(), kBufferFrames);
        if (frames == 0) break;
        const ALuint buffer = voice.freeBuffers[--voice.freeCount];
        alBufferData(buffer, AL_FORMAT_STEREO16, _decoded.data(),
                     static_cast<ALsizei>(frames * AudioFormat::kBytesPerFrame), AudioFormat::kSampleRate);
        alSourceQueueBuffers(voice.source, 1, &buffer);
        voice.queue[(voice.queueHead + voice.queueCount) % kQueueBuffers] =
            Voice::Queued{buffer, start, static_cast<std::int64_t>(frames)};
        ++voice.queueCount;
    }
}

// Runs after the ramp's piece is mixed, when the gains have arrived at zero, so pausing or
// stopping makes no click. Apply has already played its batch, so the list can be reused.
void OpenAlEngine::FinishRamp() {
    _ramping = false;
    _batch.clear();
    for (auto& voice : _voices) {
        if (voice->pending == Voice::Pending::Pause) {
            voice->pending = Voice::Pending::None;
            voice->play = PlayState::Paused;
            _batch.push_back(voice->source);
        } else if (voice->pending == Voice::Pending::Stop) {
            StopNow(*voice);
        }
    }
    // Pauses of one frame take effect together, so the voices resume as aligned as they were.
    if (!_batch.empty()) alSourcePausev(static_cast<ALsizei>(_batch.size()), _batch.data());
}

// Works out the clip position from the source's offset and the queue. Once a voice is stopped only
// its position is reset, so ended stays set until the next start.
void OpenAlEngine::Report(std::size_t index) {
    Voice& voice = *_voices[index];
    VoiceReport& report = _reports[index];
    if (voice.play == PlayState::Stopped) {
        report.position = 0;
        return;
    }
    ALint state = AL_STOPPED;
    ALint offset = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
    if (state == AL_STOPPED && voice.play == PlayState::Playing) {
        // The queue played out: that was the clip's end (refills keep it from running dry before).
        StopNow(voice);
        report.position = 0;
        report.ended = true;
        return;
    }
    // The offset counts from the first buffer still queued, including any played since the last
    // refill, so whole buffers are subtracted until it falls inside one.
    std::int64_t left = offset;
    std::int64_t position = 0;
    for (std::size_t k = 0; k < voice.queueCount; ++k) {
        const Voice::Queued& queued = voice.queue[(voice.queueHead + k) % kQueueBuffers];
        position = queued.start + std::min(left, queued.frames);
        if (left < queued.frames) break;
        left -= queued.frames;
    }
    // A buffer that spans the loop point runs past the clip's length. With a clip of 10000 frames,
    // a queue starting at 4096 and an offset of 7096, the second buffer starts at 8192 and 3000
    // frames of it are played: 11192 wraps to 1192.
    report.position = voice.passLength > 0 ? position % voice.passLength : position;
}

}  // namespace platform
