#include "framework/behaviours/AutoDestructObject.h"

#include "scene/Runtime.h"
#include "tween/Tweens.h"

namespace Halcor {

void AutoDestructObject::OnEnabled() {
    // Each enabling starts a delay of its own beside those still running; the ones that ran out leave.
    std::erase_if(_tweens, [](const platform::Tween& tween) { return !tween.IsActive(); });
    platform::Tween tween = platform::Tweens::DelayedCall(_delay, [this] { Destruct(); });
    tween.SetUnscaledTime(true).SetOwner(*this);
    _tweens.push_back(std::move(tween));
}

void AutoDestructObject::Destruct() {
    if (_deactiveOnly) {
        CacheSceneObject().SetActive(false);
    } else {
        platform::Runtime::Current().Destroy(CacheSceneObject());
    }
}

void AutoDestructObject::OnDestroyed() {
    // Every pending call holds this component: none may run once it is gone.
    for (platform::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

}  // namespace Halcor
