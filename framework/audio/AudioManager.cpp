/*
 * Keeps a pool of sources and a stored volume for each channel. Playing takes a source from the
 * pool, gives it the stored volume and the clip, then starts it. Setting a volume stores it for
 * later plays and writes it to the sources already pooled.
 */
#include "framework/audio/AudioManager.h"

#include "scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Halcor {
namespace {
// NaN passes through std::clamp unchanged, since its comparisons are false, so it is turned into
// silence first.
float Clamp01(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void AudioManager::OnCreate() {
    platform::Runtime::Current().DontDestroyOnLoad(Owner());
    Pools();
}

AudioManager& AudioManager::Pools() {
    if (!_soundPool) {
        _soundPool = std::make_unique<AudioPool>(nullptr, GetTransform(), _initSoundPool);
        _musicPool = std::make_unique<AudioPool>(nullptr, GetTransform(), _initMusicPool);
        // Both pools must exist before this call: the setters come back through Pools(), where the
        // sound pool, now set, ends the recursion.
        SetMusicVolume(_musicVolume);
        SetSoundVolume(_soundVolume);
    }
    return *this;
}

void AudioManager::SetChannelVolume(AudioPool& pool, float volume) {
    for (const auto& source : pool.Pool()) {
        if (platform::AudioSource* live = source.Get()) live->SetVolume(volume);
    }
}

void AudioManager::SetSoundVolume(float volume) {
    _soundVolume = Clamp01(volume);
    SetChannelVolume(SoundPool(), _soundVolume);
}

void AudioManager::SetMusicVolume(float volume) {
    _musicVolume = Clamp01(volume);
    SetChannelVolume(MusicPool(), _musicVolume);
}

platform::AudioSource& AudioManager::Play(AudioPool& pool, float volume, platform::AudioClip* clip) {
    platform::AudioSource& source = pool.GetItem();
    // A source the pool has just added learns the channel's volume here, before it plays.
    source.SetVolume(volume);
    source.SetClip(clip);
    source.Play();
    return source;
}

platform::AudioSource& AudioManager::PlaySound(platform::AudioClip* clip) { return Play(SoundPool(), _soundVolume, clip); }

platform::AudioSource& AudioManager::PlayMusic(platform::AudioClip* clip) { return Play(MusicPool(), _musicVolume, clip); }

}  // namespace Halcor
