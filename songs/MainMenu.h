// The main menu: it loads the selected song when it opens and plays that song's melody stem in a loop
// as the menu's music; the load of the song the player then picks (in the song-loading popup) stops
// it, as the game scene is on its way.
#pragma once

#include "audio/AudioSource.h"
#include "core/TypeName.h"
#include "framework/singletons/Singleton.h"

namespace Lyrant {

class MainMenu : public Halcor::Singleton<MainMenu> {
    RW_TYPE_NAME("Lyrant.MainMenu");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The stem the menu plays: the melody.
    static constexpr int BackgroundStem = 4;

    void SongLoader_OnLoadSongComplete();
    // The menu's music while it plays, or null.
    platform::AudioSource* Background() const { return _asBackground.Get(); }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<platform::AudioSource> _asBackground;
    bool _listening = false;
};

}  // namespace Lyrant
