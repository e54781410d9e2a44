/*
 * Builds one endlessly looping tween sequence that repaints the label between its own colour and
 * the same colour at zero alpha. Without a label on the object nothing is built.
 */
#include "game/presentation/BlinkTextScript.h"

#include "scene/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/UiText.h"

namespace Rillway {

void BlinkTextScript::OnCreate() {
    platform::UiText* label = Owner().GetComponent<platform::UiText>();
    if (!label) return;
    const platform::Color shown = label->GetColor();
    platform::Color hidden = shown;
    hidden.a = 0.0f;

    // The sequence can outlast the label, so the paint step holds a reference it can test.
    platform::Ref<platform::UiText> target(label);
    auto paint = [target](const platform::Color& color) {
        if (target) target->SetColor(color);
    };
    _sequence.Kill();
    _sequence = platform::Tweens::Sequence();
    // With the default timings one cycle is 0 + 0.5 + 0.5 + 0.5 = 1.5 seconds.
    _sequence.AppendInterval(_fadeInDelay)
        .Append(platform::Tweens::Value<platform::Color>(hidden, shown, _fadeInDuration, paint).SetEase(_ease))
        .AppendInterval(_fadeOutDelay)
        .Append(platform::Tweens::Value<platform::Color>(shown, hidden, _fadeOutDuration, paint).SetEase(_ease));
    _sequence.SetLoops(-1, platform::LoopType::Restart).SetUnscaledTime(true).SetOwner(Owner());
    // The first fade-in starts from transparent.
    label->SetColor(hidden);
}

}  // namespace Rillway
