// The game's catalogues: object templates, materials, images and sounds handed out by role. Each is
// one data asset (SingletonAssets/Rillway.<Name>); callers read the static properties.
#pragma once

#include "audio/AudioClip.h"
#include "framework/singletons/SingletonAsset.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "scene/SceneObject.h"

#include <vector>

namespace Rillway {

using TemplateRef = platform::Ref<platform::SceneObject>;

// Holds references to shared assets in five catalogues that are built alike: private references, a
// Describe that pairs each one with a field name, and static getters that go through Required() to
// the one asset. The getters hand out plain pointers or a reference to a list, so callers get the
// shared asset itself and not a copy. A new entry needs all three parts: the member, its line in
// Describe and its getter.
class EffectFactory : public Halcor::SingletonAsset<EffectFactory> {
    RW_TYPE_NAME("Rillway.EffectFactory");

public:
    static platform::SceneObject* WaterImpact() { return Required()._waterImpact.Get(); }
    static platform::SceneObject* Die() { return Required()._die.Get(); }
    static platform::SceneObject* Hit() { return Required()._hit.Get(); }
    static platform::SceneObject* CollectCoin() { return Required()._collectCoin.Get(); }

    static void Describe(platform::StructFields<EffectFactory>& fields) {
        fields.Field("waterImpact", &EffectFactory::_waterImpact)
            .Field("die", &EffectFactory::_die)
            .Field("hit", &EffectFactory::_hit)
            .Field("collectCoin", &EffectFactory::_collectCoin);
    }

private:
    TemplateRef _waterImpact;
    TemplateRef _die;
    TemplateRef _hit;
    TemplateRef _collectCoin;
};

// Kept apart from the object templates because its entry is a material, used as it is and not
// instantiated.
class MaterialFactory : public Halcor::SingletonAsset<MaterialFactory> {
    RW_TYPE_NAME("Rillway.MaterialFactory");

public:
    // Each caller gets the same material, so a change made through this pointer shows wherever
    // that material is used.
    static platform::Material* Track() { return Required()._track.Get(); }

    static void Describe(platform::StructFields<MaterialFactory>& fields) {
        fields.Field("track", &MaterialFactory::_track);
    }

private:
    platform::Ref<platform::Material> _track;
};

// Templates for the slide's objects and for the popups. A getter creates nothing: the caller
// instantiates what it gets and places the copy itself.
class BlueprintFactory : public Halcor::SingletonAsset<BlueprintFactory> {
    RW_TYPE_NAME("Rillway.BlueprintFactory");

public:
    static platform::SceneObject* LastJumpGround() { return Required()._lastJumpGround.Get(); }
    static platform::SceneObject* Coin() { return Required()._coin.Get(); }
    // The lists are returned by reference and stay owned by the catalogue. An entry is a reference
    // that can be empty, so check the result of Get() before instantiating it, as CloudSpawner
    // does with its own list.
    static const std::vector<TemplateRef>& Clouds() { return Required()._clouds; }
    static const std::vector<TemplateRef>& DecorMediums() { return Required()._decorMediums; }
    static const std::vector<TemplateRef>& DecorBigs() { return Required()._decorBigs; }
    static platform::SceneObject* PopupLoseGame() { return Required()._popupLoseGame.Get(); }
    static platform::SceneObject* PopupWinGame() { return Required()._popupWinGame.Get(); }
    static platform::SceneObject* PopupTutorial() { return Required()._popupTutorial.Get(); }
    static platform::SceneObject* PopupRevive() { return Required()._popupRevive.Get(); }
    static platform::SceneObject* PopupCountDown() { return Required()._popupCountDown.Get(); }
    static platform::SceneObject* TrackGround() { return Required()._trackGround.Get(); }

    // Single templates and whole lists are described through the same call, each under its own
    // name. The name is separate from the member's, so renaming a member leaves the described name
    // as it was.
    static void Describe(platform::StructFields<BlueprintFactory>& fields) {
        fields.Field("lastJumpGround", &BlueprintFactory::_lastJumpGround)
            .Field("coin", &BlueprintFactory::_coin)
            .Field("clouds", &BlueprintFactory::_clouds)
            .Field("decorMediums", &BlueprintFactory::_decorMediums)
            .Field("decorBigs", &BlueprintFactory::_decorBigs)
            .Field("popupLoseGame", &BlueprintFactory::_popupLoseGame)
            .Field("popupWinGame", &BlueprintFactory::_popupWinGame)
            .Field("popupTutorial", &BlueprintFactory::_popupTutorial)
            .Field("popupRevive", &BlueprintFactory::_popupRevive)
            .Field("popupCountDown", &BlueprintFactory::_popupCountDown)
            .Field("trackGround", &BlueprintFactory::_trackGround);
    }

private:
    // A reference starts out empty, and its getter then gives null until the field has been
    // filled.
    TemplateRef _lastJumpGround;
    TemplateRef _coin;
    std::vector<TemplateRef> _clouds;
    std::vector<TemplateRef> _decorMediums;
    std::vector<TemplateRef> _decorBigs;
    TemplateRef _popupLoseGame;
    TemplateRef _popupWinGame;
    TemplateRef _popupTutorial;
    TemplateRef _popupRevive;
    TemplateRef _popupCountDown;
    TemplateRef _trackGround;
};

// The two images are separate assets, so the caller picks one by the state it wants to show.
class SpriteFactory : public Halcor::SingletonAsset<SpriteFactory> {
    RW_TYPE_NAME("Rillway.SpriteFactory");

public:
    static platform::Sprite* StarOn() { return Required()._starOn.Get(); }
    static platform::Sprite* StarOff() { return Required()._starOff.Get(); }

    static void Describe(platform::StructFields<SpriteFactory>& fields) {
        fields.Field("starOn", &SpriteFactory::_starOn).Field("starOff", &SpriteFactory::_starOff);
    }

private:
    platform::Ref<platform::Sprite> _starOn;
    platform::Ref<platform::Sprite> _starOff;
};

// Hands out the clip alone; playing it is left to the caller.
class AudioFactory : public Halcor::SingletonAsset<AudioFactory> {
    RW_TYPE_NAME("Rillway.AudioFactory");

public:
    static platform::AudioClip* SfxWin() { return Required()._sfxWin.Get(); }

    static void Describe(platform::StructFields<AudioFactory>& fields) {
        fields.Field("sfxWin", &AudioFactory::_sfxWin);
    }

private:
    platform::Ref<platform::AudioClip> _sfxWin;
};

}  // namespace Rillway
