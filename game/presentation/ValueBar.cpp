#include "game/presentation/ValueBar.h"

#include "scene/SceneObject.h"
#include "tween/Tweens.h"

namespace Rillway {

void ValueBar::Construct(int value) {
    _value = value;
    Show(value);
}

void ValueBar::AddValue(int addValue, float delayDuration, float duration) {
    const int from = _value;
    _value += addValue;
    const int to = _value;
    // Every delay belongs to the label's object, so none outlives it.
    _delayTween = platform::Tweens::DelayedCall(delayDuration, [this, from, to, duration] { EaseValue(from, to, duration); })
                      .SetUnscaledTime(true)
                      .SetOwner(Owner());
}

void ValueBar::EaseValue(int startValue, int endValue, float duration) {
    _easeValueTween.Kill();
    const std::string* clip = endValue > startValue ? &StrAnimPlus : endValue < startValue ? &StrAnimMinus : nullptr;
    _easeValueTween = platform::Tweens::Value<int>(startValue, endValue, duration,
                                                   [this, clip](const int& value) {
                                                       Show(value);
                                                       if (clip) PlayCountClip(*clip);
                                                   })
                          .SetUnscaledTime(true)
                          .SetOwner(Owner());
}

void ValueBar::Show(int value) {
    if (platform::UiText* text = _txtValue.Get()) text->SetText(std::to_string(value));
}

void ValueBar::PlayCountClip(const std::string& clipName) {
    platform::Animation* animation = _animation.Get();
    if (!animation) return;
    // Play starts a clip over: asked at every step, a clip shorter than the count would never get past
    // its first frame. A clip that is already playing goes on; one that has ended starts again.
    if (!animation->IsPlaying(clipName)) animation->Play(clipName);
}

void ValueBar::OnDestroyed() {
    _easeValueTween.Kill();
    _delayTween.Kill();
}

}  // namespace Rillway
