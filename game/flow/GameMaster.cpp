/*
 * Connects the saved settings to the audio and haptics systems and ties saving to the
 * application's life cycle. Init creates the persistent object, whose callbacks handle frame rate
 * and saving, while the settings are followed by static handlers that need no instance.
 */
#include "game/flow/GameMaster.h"

#include "game/flow/DataManager.h"

#include "framework/audio/AudioHelper.h"
#include "haptics/Haptics.h"
#include "scene/Runtime.h"
#include "scene/Time.h"

#include <string>

namespace Rillway {

namespace {
constexpr int kTargetFrameRate = 60;

float VolumeOf(bool enabled) { return enabled ? 1.0f : 0.0f; }
}  // namespace

// Meant to run once: each further call would create another persistent object and attach the
// settings handlers again.
void GameMaster::Init() {
    platform::SceneObject& object = platform::Runtime::Current().CreateObject(std::string(TypeName));
    object.AddComponent<GameMaster>();
    InitAudio();
    InitVibration();
}

void GameMaster::InitAudio() {
    DataSettings& settings = DataManager::DataSettings();
    // The stored value is applied directly because OnDataChanged reports later changes; without
    // this a switch saved as off would have no effect at launch.
    Halcor::AudioHelper::SetSoundVolume(VolumeOf(settings.SoundEnabled().Data()));
    Halcor::AudioHelper::SetMusicVolume(VolumeOf(settings.MusicEnabled().Data()));
    settings.SoundEnabled().OnDataChanged += Callback<bool>(&GameMaster::SoundEnabled_OnDataChanged);
    settings.MusicEnabled().OnDataChanged += Callback<bool>(&GameMaster::MusicEnabled_OnDataChanged);
}

void GameMaster::InitVibration() {
    DataSettings& settings = DataManager::DataSettings();
    platform::Haptics::SetEnabled(settings.VibrationEnabled().Data());
    settings.VibrationEnabled().OnDataChanged += Callback<bool>(&GameMaster::VibrationEnabled_OnDataChanged);
}

void GameMaster::SoundEnabled_OnDataChanged(bool enabled) { Halcor::AudioHelper::SetSoundVolume(VolumeOf(enabled)); }
void GameMaster::MusicEnabled_OnDataChanged(bool enabled) { Halcor::AudioHelper::SetMusicVolume(VolumeOf(enabled)); }
void GameMaster::VibrationEnabled_OnDataChanged(bool enabled) { platform::Haptics::SetEnabled(enabled); }

void GameMaster::OnCreate() {
    // Without this the object would go with its scene, and later pauses and quits would no longer
    // save through it.
    platform::Runtime::Current().DontDestroyOnLoad(Owner());
    platform::Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameMaster::OnApplicationPause(bool paused) {
    // Saving here matters because a mobile system may end an application in the background without
    // a quit call.
    if (paused) DataManager::Save();
}

void GameMaster::OnApplicationQuit() { DataManager::Save(); }

}  // namespace Rillway
