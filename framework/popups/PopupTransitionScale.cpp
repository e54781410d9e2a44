#include "framework/popups/PopupTransitionScale.h"

#include "framework/popups/PopupBehaviour.h"
#include "tween/Tweens.h"

namespace Halcor {

platform::Tween PopupTransitionScale::ConstructTransition(PopupBehaviour& popup) {
    if (_target.Empty()) _target = &popup.CacheSceneObject();
    platform::Transform& target = _target->GetTransform();
    // x and y start small; z stays as the template has it until the tween moves it to the end scale.
    const platform::vec3 scale = target.LocalScale();
    target.SetLocalScale({_startScale, _startScale, scale.z});
    return platform::Tweens::Scale(target, _endScale, popup.OpenDuration() * _scaleDurationRatio).SetEase(_ease);
}

}  // namespace Halcor
