// A counter label: it holds a target value and counts the label towards it on real time, at once or
// after a delay, in whole steps, playing its animation player's clip "Plus" while it counts up and
// "Minus" while it counts down.
#pragma once

#include "anim/Animation.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"
#include "ui/UiText.h"

#include <string>

namespace Rillway {

class ValueBar : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ValueBar");

public:
    // The clips of the label's animation player for counting up and down.
    static inline const std::string StrAnimPlus = "Plus";
    static inline const std::string StrAnimMinus = "Minus";

    // Sets the value and shows it at once.
    void Construct(int value);
    // Raises the value by `addValue` (which may be negative) at once; after `delayDuration` seconds of
    // real time the label counts from the old value to the new one over `duration` seconds.
    void AddValue(int addValue, float delayDuration, float duration);
    // Counts the label from `startValue` to `endValue` over `duration` seconds of real time, replacing
    // a running count. Every step keeps the clip of the count's direction playing and the others
    // stopped; a count that goes nowhere plays neither.
    void EaseValue(int startValue, int endValue, float duration);

    int Value() const { return _value; }

    static void Describe(platform::StructFields<ValueBar>& fields) {
        fields.Field("txtValue", &ValueBar::_txtValue).Field("animation", &ValueBar::_animation);
    }

protected:
    void OnDestroyed() override;

    int _value = 0;

private:
    void Show(int value);
    void PlayCountClip(const std::string& clipName);

    platform::Ref<platform::UiText> _txtValue;
    platform::Ref<platform::Animation> _animation;  // may be none
    platform::Tween _easeValueTween;
    platform::Tween _delayTween;
};

}  // namespace Rillway
