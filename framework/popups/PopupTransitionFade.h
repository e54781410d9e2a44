// A popup transition that fades the popup in: the alpha of the UI group on the popup's object runs
// from 0 to 1 with the opening (and back to 0 with the closing).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/popups/PopupTransition.h"

namespace Halcor {

class PopupTransitionFade : public PopupTransition {
    RW_TYPE_NAME("Halcor.PopupTransitionFade");

public:
    platform::Tween ConstructTransition(PopupBehaviour& popup) override;

    static void Describe(platform::StructFields<PopupTransitionFade>& fields) {
        fields.Field("fadeDurationRatio", &PopupTransitionFade::_fadeDurationRatio);
    }

private:
    float _fadeDurationRatio = 1.0f;
};

}  // namespace Halcor
