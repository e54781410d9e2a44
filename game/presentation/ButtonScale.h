// Press feedback for a button: its target grows while a press that began on it is held over it and
// shrinks back when the pointer slides off or lets go, each way at one steady speed on real time.
// A click plays the click sound, also on a button that is not interactable.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"
#include "ui/Button.h"
#include "ui/PointerEvents.h"

namespace Rillway {

class ButtonScale : public platform::Behaviour,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler,
                    public platform::IPointerEnterHandler,
                    public platform::IPointerExitHandler,
                    public platform::IPointerClickHandler {
    RW_TYPE_NAME("Rillway.ButtonScale");

public:
    // Towards the pressed scale, and back to the resting one, over the share of the way still to go.
    void PlayIn();
    void PlayOut();

    bool IsDown() const { return _isDown; }
    platform::Transform& Target() const;
    const platform::Tween& ScaleTween() const { return _scaleTween; }

    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnPointerEnter(const platform::PointerEvent& event) override;
    void OnPointerExit(const platform::PointerEvent& event) override;
    void OnPointerClick(const platform::PointerEvent& event) override;

    static void Describe(platform::StructFields<ButtonScale>& fields) {
        fields.Field("targetTransform", &ButtonScale::_targetTransform)
            .Field("scaleValue", &ButtonScale::_scaleValue)
            .Field("scaleDuration", &ButtonScale::_scaleDuration);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override { _scaleTween.Kill(); }

private:
    bool Interactable() const { return _button && _button->IsInteractable(); }
    void ScaleTo(float scale, float share);
    // The song template's click sound, through the sound channel.
    void PlayClickSound();

    platform::Ref<platform::SceneObject> _targetTransform;  // none: this object
    platform::vec2 _scaleValue{1.0f, 1.1f};                 // x: at rest, y: pressed
    float _scaleDuration = 0.1f;                            // seconds for the whole way
    bool _isDown = false;
    platform::Ref<platform::Button> _button;
    platform::Tween _scaleTween;
};

}  // namespace Rillway
