// The song template's object templates (SingletonAssets/Lyrant.BlueprintFactory): one row of the song
// list, and the song-loading popup.
#pragma once

#include "assets/FieldChecks.h"
#include "framework/singletons/SingletonAsset.h"
#include "scene/SceneObject.h"

namespace Lyrant {

class BlueprintFactory : public Halcor::SingletonAsset<BlueprintFactory> {
    RW_TYPE_NAME("Lyrant.BlueprintFactory");

public:
    static platform::SceneObject* SongItemUI() { return Required()._songItemUI.Get(); }
    static platform::SceneObject* PopupLoadSong() { return Required()._popupLoadSong.Get(); }

    static void Describe(platform::StructFields<BlueprintFactory>& fields) {
        fields.Field("songItemUI", &BlueprintFactory::_songItemUI).Field("popupLoadSong", &BlueprintFactory::_popupLoadSong);
    }

    // Both templates are set.
    void CheckFields(platform::FieldChecks& checks) const {
        checks.Require(!_songItemUI.Empty(), "songItemUI", "must name the song row's template");
        checks.Require(!_popupLoadSong.Empty(), "popupLoadSong", "must name the song-loading popup's template");
    }

private:

    platform::Ref<platform::SceneObject> _songItemUI;
    platform::Ref<platform::SceneObject> _popupLoadSong;
};

}  // namespace Lyrant
