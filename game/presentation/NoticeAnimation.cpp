/*
 * Reads the outcome, starts the pops and builds two independent tweens, all in the first frame, so
 * the trigger has to be fired on the animator before then to count. Each tween is made only if the
 * object has the component it drives. Both handles are kept so that destruction can kill whatever
 * is still running.
 */
#include "game/presentation/NoticeAnimation.h"

#include "framework/behaviours/AutoTransform.h"
#include "render/Animator.h"
#include "scene/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"
#include "ui/UiGroup.h"

#include <functional>

namespace Rillway {

namespace {

// Depth first: an object's own components start before those of its children.
void PlayAutoTransforms(platform::SceneObject& object) {
    for (Halcor::AutoTransform* pop : object.GetComponents<Halcor::AutoTransform>()) pop->Play();
    for (platform::Transform* child : object.GetTransform().Children()) PlayAutoTransforms(child->Owner());
}

}  // namespace

void NoticeAnimation::OnFirstFrame() {
    platform::SceneObject& notice = CacheSceneObject();
    // With no animator or no fired trigger, _miss stays false and the notice drifts up as a
    // success.
    if (auto* animator = notice.GetComponent<platform::Animator>(); animator && !animator->FiredTriggers().empty()) {
        _miss = animator->FiredTriggers().back() == "Miss";
    }
    PlayAutoTransforms(notice);

    if (auto* rect = notice.GetComponent<platform::RectTransform>()) {
        platform::Ref<platform::RectTransform> target(rect);
        // From y 10 the default distances end at 90 after a success and at -30 after a miss; x is
        // unchanged.
        const platform::vec2 end = rect->AnchoredPosition() + platform::vec2(0.0f, _miss ? -_sink : _rise);
        _move = platform::Tweens::To([target] { return target ? target->AnchoredPosition() : platform::vec2(0.0f); },
                                     [target](const platform::vec2& at) {
                                         if (target) target->SetAnchoredPosition(at);
                                     },
                                     end, _moveDuration)
                    .SetEase(_moveEase)
                    .SetOwner(notice);
    }
    if (auto* group = notice.GetComponent<platform::UiGroup>()) {
        platform::Ref<platform::UiGroup> target(group);
        // By default the fade ends 0.9 s after it is set up, just before the one-second drift does
        // at normal time scale.
        _fade = platform::Tweens::To([target] { return target ? target->Alpha() : 0.0f; },
                                     [target](const float& alpha) {
                                         if (target) target->SetAlpha(alpha);
                                     },
                                     0.0f, _fadeDuration)
                    .SetDelay(_fadeDelay)
                    .SetEase(platform::Ease::InQuad)
                    .SetUnscaledTime(true)
                    .SetOwner(notice);
    }
}

void NoticeAnimation::OnDestroyed() {
    _move.Kill();
    _fade.Kill();
}

}  // namespace Rillway
