// AudioManager: the two channels of the game's sound, each a pool of audio sources on an object that
// survives scene loads: sounds (effects, three sources to begin with) and music (three). Every
// source of a channel plays at the channel's volume, also the sources a pool adds later. Created by
// AudioHelper, never placed in a scene.
#pragma once

#include "framework/audio/AudioPool.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"

#include <memory>

namespace Halcor {

class AudioManager : public platform::Behaviour {
    RW_TYPE_NAME("Halcor.AudioManager");

public:
    // Clamped to 0 to 1, then set on every source of the channel.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }

    // Plays `clip` on a free source of the channel and returns the source, which stays the pool's:
    // its user may loop, mute, pause, resume or stop it, but not destroy it or change its volume.
    // Nothing else of the source is reset from its previous use.
    platform::AudioSource& PlaySound(platform::AudioClip* clip);
    platform::AudioSource& PlayMusic(platform::AudioClip* clip);

    AudioPool& SoundPool() {
        Pools();
        return *_soundPool;
    }
    AudioPool& MusicPool() {
        Pools();
        return *_musicPool;
    }

protected:
    void OnCreate() override;

private:
    // The pools, made at creation (or at first use, should creation be held back).
    AudioManager& Pools();
    static void SetChannelVolume(AudioPool& pool, float volume);
    static platform::AudioSource& Play(AudioPool& pool, float volume, platform::AudioClip* clip);

    int _initSoundPool = 3;
    int _initMusicPool = 3;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::unique_ptr<AudioPool> _soundPool;
    std::unique_ptr<AudioPool> _musicPool;
};

}  // namespace Halcor
