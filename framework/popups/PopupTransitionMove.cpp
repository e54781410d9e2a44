/*
 * Puts the target at its start position and builds the eased tween to the end position; without a
 * target it returns an empty tween.
 */
#include "framework/popups/PopupTransitionMove.h"

#include "framework/popups/PopupBehaviour.h"
#include "scene/SceneObject.h"
#include "tween/Tweens.h"

namespace Halcor {

platform::Tween PopupTransitionMove::ConstructTransition(PopupBehaviour& popup) {
    platform::RectTransform* target = _target.Get();
    if (!target) return {};
    // Set before the tween is built, so its getter starts from this position.
    target->SetAnchoredPosition(_startPos);
    return platform::Tweens::To([target] { return target->AnchoredPosition(); },
                                [target](const platform::vec2& position) { target->SetAnchoredPosition(position); },
                                _endPos, popup.OpenDuration() * _durationRatio)
        .SetEase(_ease)
        .SetOwner(target->Owner());
}

}  // namespace Halcor
