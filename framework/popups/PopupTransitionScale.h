// A popup transition that scales a transform of the popup (the popup's own unless one is set) from a
// start to an end scale with the opening (and back with the closing).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/popups/PopupTransition.h"
#include "scene/SceneObject.h"
#include "tween/Ease.h"

namespace Halcor {

class PopupTransitionScale : public PopupTransition {
    RW_TYPE_NAME("Halcor.PopupTransitionScale");

public:
    platform::Tween ConstructTransition(PopupBehaviour& popup) override;

    static void Describe(platform::StructFields<PopupTransitionScale>& fields) {
        fields.Field("target", &PopupTransitionScale::_target)
            .Field("startScale", &PopupTransitionScale::_startScale)
            .Field("endScale", &PopupTransitionScale::_endScale)
            .Field("ease", &PopupTransitionScale::_ease)
            .Field("scaleDurationRatio", &PopupTransitionScale::_scaleDurationRatio);
    }

private:
    platform::Ref<platform::SceneObject> _target;  // the object whose transform scales
    float _startScale = 0.0f;
    float _endScale = 1.0f;
    platform::Ease _ease = platform::Ease::OutBack;
    float _scaleDurationRatio = 1.0f;
};

}  // namespace Halcor
