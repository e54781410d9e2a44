// A component that plays a clip: volume, mute, loop, play, pause, resume and stop, whether it plays
// and where it is in its clip. Everything asked of a source during a frame takes effect at that
// frame's audio step, together with every other source's, so sources started in one frame start on
// the same sample. Mute is a gain of 0 (the source plays on, silently), and a loop restarts the
// clip in the same stream, so sources that started together stay together.
#pragma once

#include "assets/FieldCodec.h"
#include "audio/AudioClip.h"
#include "core/TypeName.h"
#include "scene/Component.h"

#include <cstdint>

namespace platform {

class AudioSystem;

class AudioSource : public Component {
    RW_TYPE_NAME("platform.AudioSource");

public:
    ~AudioSource() override;

    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    float Volume() const { return _volume; }
    // Clamped to 0 to 1.
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // Plays the clip from its start (restarting it if it plays); needs a clip and an enabled source.
    // Throws AudioError when the clip's file does not decode.
    void Play();
    // Pause keeps the place, UnPause goes on from it; Stop goes back to the start.
    void Pause();
    void UnPause();
    void Stop();
    // From Play or UnPause until it is paused, stopped or its clip ends.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Frames into the clip, as of the last audio step (0 before the first one after Play).
    std::int64_t TimeSamples() const;
    float Time() const { return static_cast<float>(TimeSamples()) / AudioFormat::kSampleRate; }

    static void Describe(StructFields<AudioSource>& fields) {
        fields.Field("clip", &AudioSource::_clip)
            .Field("volume", &AudioSource::_volume)
            .Field("mute", &AudioSource::_mute)
            .Field("loop", &AudioSource::_loop);
    }

protected:
    void OnCreate() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override;

private:
    friend class AudioSystem;
    void UpdateGain();

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    AudioSystem* _system = nullptr;
    int _voice = -1;
};

}  // namespace platform
