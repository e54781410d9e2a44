// AudioHelper: the one door to the game's sound. It creates the audio manager on first use, on an
// object of its own named "Halcor.AudioManager" that survives scene loads, and forwards to it.
#pragma once

#include "framework/audio/AudioManager.h"

namespace Halcor {

class AudioHelper {
public:
    static AudioManager& Instance();
    // Whether the manager exists yet (without creating it).
    static bool HasInstance() { return !_instance.Empty(); }

    static void SetSoundVolume(float volume) { Instance().SetSoundVolume(volume); }
    static void SetMusicVolume(float volume) { Instance().SetMusicVolume(volume); }
    static platform::AudioSource& PlaySound(platform::AudioClip* clip) { return Instance().PlaySound(clip); }
    static platform::AudioSource& PlayMusic(platform::AudioClip* clip) { return Instance().PlayMusic(clip); }

private:
    static inline platform::Ref<AudioManager> _instance;
};

}  // namespace Halcor
