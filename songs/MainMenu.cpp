#include "songs/MainMenu.h"

#include "songs/LoadSongHandler.h"
#include "songs/SongLoader.h"

#include "framework/audio/AudioHelper.h"
#include "scene/Runtime.h"

namespace Lyrant {

void MainMenu::OnFirstFrame() {
    SongLoader::OnLoadSongComplete += Callback<>::Of(this, &MainMenu::SongLoader_OnLoadSongComplete);
    _listening = true;
    SongLoader::Load(-1);
}

void MainMenu::SongLoader_OnLoadSongComplete() {
    if (_asBackground) {
        _asBackground->Stop();
        return;
    }
    // A song picked before the menu's own load came through (a first start that downloads) is on its
    // way to the game: no menu music for it.
    if (platform::Runtime::Current().FindObjectOfType<LoadSongHandler>()) return;
    platform::AudioClip* melody = SongLoader::GetTrack(BackgroundStem);
    if (!melody) return;
    platform::AudioSource& source = Halcor::AudioHelper::PlayMusic(melody);
    source.SetLoop(true);
    _asBackground = &source;
}

void MainMenu::OnDestroyed() {
    Singleton<MainMenu>::OnDestroyed();
    if (_listening) SongLoader::OnLoadSongComplete -= Callback<>::Of(this, &MainMenu::SongLoader_OnLoadSongComplete);
    if (_asBackground) _asBackground->Stop();
}

}  // namespace Lyrant
