// A popup transition that spawns a full-screen background directly below the popup: it fades in to
// its colour with the opening, dims and blocks everything behind the popup, and closes the popup when
// clicked (when the popup allows closing).
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "framework/popups/PopupTransition.h"
#include "scene/SceneObject.h"

namespace Halcor {

class PopupTransitionBackground : public PopupTransition {
    RW_TYPE_NAME("Halcor.PopupTransitionBackground");

public:
    platform::Tween ConstructTransition(PopupBehaviour& popup) override;
    void SpawnBackground(PopupBehaviour& popup);

    void Background_OnClick();
    void Popup_OnShow();
    void Popup_OnClose();

    // The background object, while it exists.
    platform::SceneObject* Background() const { return _objBG.Get(); }

    static void Describe(platform::StructFields<PopupTransitionBackground>& fields) {
        fields.Field("closeOnClick", &PopupTransitionBackground::_closeOnClick)
            .Field("color", &PopupTransitionBackground::_color)
            .Field("fadeDurationRatio", &PopupTransitionBackground::_fadeDurationRatio);
    }

protected:
    void OnDestroyed() override;

private:
    void SetButtonInteractable(bool interactable);

    bool _closeOnClick = true;
    platform::Color _color{0.0f, 0.0f, 0.0f, 0.6f};
    float _fadeDurationRatio = 0.5f;
    platform::Ref<PopupBehaviour> _popup;
    platform::Ref<platform::SceneObject> _objBG;
};

}  // namespace Halcor
