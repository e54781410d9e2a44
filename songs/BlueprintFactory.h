// The song template's object templates (SingletonAssets/Lyrant.BlueprintFactory): one row of the song
// list, the row of a song folder of the player's that was refused, and the song-loading popup.
#pragma once

#include "assets/FieldChecks.h"
#include "framework/singletons/SingletonAsset.h"
#include "scene/SceneObject.h"

namespace Lyrant {

class BlueprintFactory : public Halcor::SingletonAsset<BlueprintFactory> {
    RW_TYPE_NAME("Lyrant.BlueprintFactory");

public:
    static platform::SceneObject* SongItemUI() { return Required()._songItemUI.Get(); }
    static platform::SceneObject* RefusedSongUI() { return Required()._refusedSongUI.Get(); }
    static platform::SceneObject* PopupLoadSong() { return Required()._popupLoadSong.Get(); }

    static void Describe(platform::StructFields<BlueprintFactory>& fields) {
        fields.Field("songItemUI", &BlueprintFactory::_songItemUI).Field("popupLoadSong", &BlueprintFactory::_popupLoadSong)
            .Field("refusedSongUI", &BlueprintFactory::_refusedSongUI);
    }

    // Every template is set.
    void CheckFields(platform::FieldChecks& checks) const {
        checks.Require(!_songItemUI.Empty(), "songItemUI", "must name the song row's template");
        checks.Require(!_popupLoadSong.Empty(), "popupLoadSong", "must name the song-loading popup's template");
        checks.Require(!_refusedSongUI.Empty(), "refusedSongUI", "must name the template of a refused song's row");
    }

private:

    platform::Ref<platform::SceneObject> _songItemUI;
    platform::Ref<platform::SceneObject> _popupLoadSong;
    platform::Ref<platform::SceneObject> _refusedSongUI;
};

}  // namespace Lyrant
