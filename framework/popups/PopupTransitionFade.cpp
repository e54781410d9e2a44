/*
 * Makes the UI group transparent and builds the tween to full alpha; without a group it returns an
 * empty tween.
 */
#include "framework/popups/PopupTransitionFade.h"

#include "framework/popups/PopupBehaviour.h"
#include "tween/Tweens.h"
#include "ui/UiGroup.h"

namespace Halcor {

platform::Tween PopupTransitionFade::ConstructTransition(PopupBehaviour& popup) {
    auto* group = GetComponent<platform::UiGroup>();
    if (!group) return {};
    // Takes effect at once, before the tween's first step.
    group->SetAlpha(0.0f);
    return platform::Tweens::To([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                                1.0f, popup.OpenDuration() * _fadeDurationRatio)
        .SetOwner(CacheSceneObject());
}

}  // namespace Halcor
