/*
 * Shows a boolean setting as a sprite and a sliding knob. The first frame measures the end
 * positions and draws the stored value; each click writes the opposite value and draws what the
 * setting then holds. Both go through the same update, which replaces a slide still running.
 */
#include "game/presentation/ButtonToggle.h"

#include "core/ContentError.h"
#include "scene/SceneObject.h"
#include "tween/Tweens.h"

#include <cmath>
#include <stdexcept>

namespace Rillway {

Halcor::HData<bool>& ButtonToggle::RequireSetting() const {
    Halcor::HData<bool>* setting = Setting();
    if (!setting) throw std::logic_error("a switch without a setting: \"" + Name() + "\" needs one of its kinds");
    return *setting;
}

void ButtonToggle::OnFirstFrame() {
    // A template that left them out cannot show a switch at all.
    if (!_image || !_switchDot) {
        throw platform::ContentError("the switch \"" + Name() + "\" needs both its image and its switchDot");
    }
    // Must be read before the first update, which slides the knob to plus or minus this value. The
    // absolute value lets the template place the knob on either side.
    _switchPosX = std::abs(_switchDot->AnchoredPosition().x);
    UpdateToggle(RequireSetting().Data());
    _tween.Complete();
}

void ButtonToggle::OnDestroyed() {
    _tween.Kill();
    ButtonBase::OnDestroyed();
}

void ButtonToggle::Button_OnClick() {
    ButtonBase::Button_OnClick();
    Halcor::HData<bool>& setting = RequireSetting();
    setting.SetData(!setting.Data());
    UpdateToggle(setting.Data());
}

void ButtonToggle::UpdateToggle(bool isOn) {
    if (_image) _image->SetSprite(isOn ? _sprOn : _sprOff);
    _tween.Kill();
    platform::RectTransform* dot = _switchDot.Get();
    if (!dot) return;
    const float target = isOn ? _switchPosX : -_switchPosX;
    // From -30 to 30 is 60 units, 0.15 seconds at a speed of 400; a knob caught at 0 needs half
    // that.
    const float duration = std::abs(dot->AnchoredPosition().x - target) / SwitchSpeed;
    _tween = platform::Tweens::To([dot] { return dot->AnchoredPosition().x; },
                                  [dot](const float& x) { dot->SetAnchoredPosition({x, dot->AnchoredPosition().y}); },
                                  target, duration)
                 .SetUnscaledTime(true)
                 .SetOwner(dot->Owner());
}

}  // namespace Rillway
