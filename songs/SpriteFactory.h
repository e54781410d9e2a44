// The song template's images (SingletonAssets/Lyrant.SpriteFactory): a small star earned or not, and
// the song row's button as a play button or as an unlock-by-video button.
#pragma once

#include "assets/FieldChecks.h"
#include "framework/singletons/SingletonAsset.h"
#include "render/Sprite.h"

namespace Lyrant {

// An image's path through this class: Describe ties the asset's field to a reference, CheckFields
// refuses the asset if that reference is empty, and a static getter hands the sprite out through
// Required().
class SpriteFactory : public Halcor::SingletonAsset<SpriteFactory> {
    RW_TYPE_NAME("Lyrant.SpriteFactory");

public:
    static platform::Sprite* StarSmallOn() { return Required()._starSmallOn.Get(); }
    static platform::Sprite* StarSmallOff() { return Required()._starSmallOff.Get(); }
    static platform::Sprite* SongPlay() { return Required()._songPlay.Get(); }
    static platform::Sprite* SongUnlockAds() { return Required()._songUnlockAds.Get(); }

    static void Describe(platform::StructFields<SpriteFactory>& fields) {
        // These names are the keys in the asset's JSON. A new image needs its field here, a check
        // in CheckFields under the same spelling, so that the error points at the right key, and a
        // getter.
        fields.Field("starSmallOn", &SpriteFactory::_starSmallOn)
            .Field("starSmallOff", &SpriteFactory::_starSmallOff)
            .Field("songPlay", &SpriteFactory::_songPlay)
            .Field("songUnlockAds", &SpriteFactory::_songUnlockAds);
    }

    // Every image is set.
    void CheckFields(platform::FieldChecks& checks) const {
        // A key left out of the asset leaves its reference empty, which ends in an error such as
        // "songUnlockAds: must name an image".
        checks.Require(!_starSmallOn.Empty(), "starSmallOn", "must name an image");
        checks.Require(!_starSmallOff.Empty(), "starSmallOff", "must name an image");
        checks.Require(!_songPlay.Empty(), "songPlay", "must name an image");
        checks.Require(!_songUnlockAds.Empty(), "songUnlockAds", "must name an image");
    }

private:

    platform::Ref<platform::Sprite> _starSmallOn;
    platform::Ref<platform::Sprite> _starSmallOff;
    platform::Ref<platform::Sprite> _songPlay;
    platform::Ref<platform::Sprite> _songUnlockAds;
};

}  // namespace Lyrant
