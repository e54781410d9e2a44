// A switch button: a background that shows one sprite for on and another for off, and a knob that
// slides on real time between its two end positions, left of the centre for off and right for on, at
// one steady speed. A click flips the switch's setting, whose listeners act on it, then redraws. A
// switch opens in its end position, without sliding. The kinds of switch name their setting.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"
#include "framework/persistence/HData.h"
#include "render/Sprite.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Rillway {

class ButtonToggle : public Halcor::ButtonBase {
    RW_TYPE_NAME("Rillway.ButtonToggle");

public:
    // Canvas units per second at which the knob slides.
    static inline float SwitchSpeed = 400.0f;

    // Raises OnButtonClick, flips the setting, then shows its new value.
    void Button_OnClick() override;
    // Shows `isOn`: the background's sprite at once, the knob sliding from where it stands.
    void UpdateToggle(bool isOn);

    const platform::Tween& SwitchTween() const { return _tween; }
    float SwitchPosX() const { return _switchPosX; }

protected:
    // The setting that the switch shows and flips; none in the base class.
    virtual Halcor::HData<bool>* Setting() const { return nullptr; }

    // Reads the knob's end positions from where the template placed it, and shows the setting.
    void OnFirstFrame() override;
    void OnDestroyed() override;

    template <typename S>
    static void DescribeToggle(platform::StructFields<S>& fields) {
        fields.Field("image", static_cast<platform::Ref<platform::Image> S::*>(&ButtonToggle::_image))
            .Field("switchDot", static_cast<platform::Ref<platform::RectTransform> S::*>(&ButtonToggle::_switchDot))
            .Field("sprOn", static_cast<platform::Ref<platform::Sprite> S::*>(&ButtonToggle::_sprOn))
            .Field("sprOff", static_cast<platform::Ref<platform::Sprite> S::*>(&ButtonToggle::_sprOff));
    }

private:
    Halcor::HData<bool>& RequireSetting() const;

    platform::Ref<platform::Image> _image;
    platform::Ref<platform::RectTransform> _switchDot;
    platform::Ref<platform::Sprite> _sprOn;
    platform::Ref<platform::Sprite> _sprOff;
    platform::Tween _tween;
    float _switchPosX = 0.0f;
};

}  // namespace Rillway
