// The song template's catalogue of shared sounds: the click every scaling button plays
// (SingletonAssets/Lyrant.AudioFactory).
#pragma once

#include "audio/AudioClip.h"
#include "framework/singletons/SingletonAsset.h"

namespace Lyrant {

class AudioFactory : public Halcor::SingletonAsset<AudioFactory> {
    RW_TYPE_NAME("Lyrant.AudioFactory");

public:
    static platform::AudioClip* ButtonClick();

    static void Describe(platform::StructFields<AudioFactory>& fields) {
        fields.Field("buttonClick", &AudioFactory::_buttonClick);
    }

private:
    platform::Ref<platform::AudioClip> _buttonClick;
};

}  // namespace Lyrant
