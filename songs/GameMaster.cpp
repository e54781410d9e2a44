/*
 * Ties the saved switches to the audio and haptics systems and the application's life to saving.
 * Init creates the component's object, pushes each switch's present value through its handler and
 * then subscribes that same handler for later changes. The component's own callbacks keep its
 * object across scenes, start the ads and save the blocks.
 */
#include "songs/GameMaster.h"

#include "songs/AdsManager.h"
#include "songs/DataManager.h"

#include "framework/audio/AudioHelper.h"
#include "haptics/Haptics.h"
#include "scene/Runtime.h"

#include <string>

namespace Lyrant {

void GameMaster::Init() {
    platform::Runtime::Current().CreateObject(std::string(TypeName)).AddComponent<GameMaster>();

    DataSettings& settings = DataManager::DataSettings();
    // The blocks live for the process; a second launch in the same process (tests) must not stack
    // a second copy of each listener.
    const Callback<bool> sound(&SoundEnabled_OnDataChanged);
    const Callback<bool> music(&MusicEnabled_OnDataChanged);
    const Callback<bool> vibration(&VibrationEnabled_OnDataChanged);
    // The handlers are called by hand because the events report changes only, so a stored "off"
    // would otherwise go unheard until the player flipped the switch.
    SoundEnabled_OnDataChanged(settings.SoundEnabled().Data());
    MusicEnabled_OnDataChanged(settings.MusicEnabled().Data());
    settings.SoundEnabled().OnDataChanged -= sound;
    settings.SoundEnabled().OnDataChanged += sound;
    settings.MusicEnabled().OnDataChanged -= music;
    settings.MusicEnabled().OnDataChanged += music;

    VibrationEnabled_OnDataChanged(settings.VibrationEnabled().Data());
    settings.VibrationEnabled().OnDataChanged -= vibration;
    settings.VibrationEnabled().OnDataChanged += vibration;
}

// A switch that is off means volume 0, not stopped playback.
void GameMaster::SoundEnabled_OnDataChanged(bool enabled) { Halcor::AudioHelper::SetSoundVolume(enabled ? 1.0f : 0.0f); }

void GameMaster::MusicEnabled_OnDataChanged(bool enabled) { Halcor::AudioHelper::SetMusicVolume(enabled ? 1.0f : 0.0f); }

void GameMaster::VibrationEnabled_OnDataChanged(bool enabled) { platform::Haptics::SetEnabled(enabled); }

void GameMaster::OnCreate() {
    platform::Runtime::Current().DontDestroyOnLoad(Owner());
    platform::Time::SetTargetFrameRate(60);
}

void GameMaster::OnFirstFrame() { AdsManager::Init(); }

void GameMaster::OnApplicationPause(bool paused) {
    // Mobile systems may end an application in the background without a quit call, so going there
    // saves too.
    if (paused) DataManager::Save();
}

void GameMaster::OnApplicationQuit() { DataManager::Save(); }

}  // namespace Lyrant
