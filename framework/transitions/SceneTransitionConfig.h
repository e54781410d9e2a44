// The timing and the overlay of scene transitions: how long the overlay fades in, how long it stays
// covering the screen before the new scene may appear, how long it fades out, and the overlay's
// template. One data asset (SingletonAssets/Halcor.SceneTransitionConfig).
#pragma once

#include "framework/singletons/SingletonAsset.h"

#include "assets/FieldCodec.h"
#include "scene/SceneObject.h"

namespace Halcor {

class SceneTransitionConfig : public SingletonAsset<SceneTransitionConfig> {
    RW_TYPE_NAME("Halcor.SceneTransitionConfig");

public:
    static float FadeInDuration() { return Required()._fadeInDuration; }
    static float LoadingDuration() { return Required()._loadingDuration; }
    static float FadeOutDuration() { return Required()._fadeOutDuration; }
    // The overlay: a scene object carrying a SceneTransitionManager and a legacy animation player
    // with the clips "FadeIn" and "FadeOut".
    static platform::SceneObject* Template() { return Required()._template.Get(); }

    static void Describe(platform::StructFields<SceneTransitionConfig>& fields) {
        fields.Field("fadeInDuration", &SceneTransitionConfig::_fadeInDuration)
            .Field("loadingDuration", &SceneTransitionConfig::_loadingDuration)
            .Field("fadeOutDuration", &SceneTransitionConfig::_fadeOutDuration)
            .Field("template", &SceneTransitionConfig::_template);
    }

private:
    float _fadeInDuration = 0.2f;
    float _loadingDuration = 0.5f;
    float _fadeOutDuration = 0.2f;
    platform::Ref<platform::SceneObject> _template;
};

}  // namespace Halcor
