// A popup transition that moves a UI rectangle of the popup from a start to an end anchored position
// with the opening (and back with the closing).
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "framework/popups/PopupTransition.h"
#include "tween/Ease.h"
#include "ui/RectTransform.h"

namespace Halcor {

class PopupTransitionMove : public PopupTransition {
    RW_TYPE_NAME("Halcor.PopupTransitionMove");

public:
    platform::Tween ConstructTransition(PopupBehaviour& popup) override;

    static void Describe(platform::StructFields<PopupTransitionMove>& fields) {
        fields.Field("target", &PopupTransitionMove::_target)
            .Field("startPos", &PopupTransitionMove::_startPos)
            .Field("endPos", &PopupTransitionMove::_endPos)
            .Field("ease", &PopupTransitionMove::_ease)
            .Field("durationRatio", &PopupTransitionMove::_durationRatio);
    }

private:
    platform::Ref<platform::RectTransform> _target;
    platform::vec2 _startPos{0.0f, 0.0f};
    platform::vec2 _endPos{0.0f, 0.0f};
    platform::Ease _ease = platform::Ease::OutBack;
    float _durationRatio = 1.0f;
};

}  // namespace Halcor
