#include "framework/behaviours/AutoDestructObject.h"

#include "scene/Runtime.h"
#include "tween/Tweens.h"

namespace Halcor {

void AutoDestructObject::OnEnabled() {
    // Each enabling starts a delay of its own; every one of them belongs to the object, so none can
    // reach it once it is gone.
    _tween = platform::Tweens::DelayedCall(_delay, [this] { Destruct(); });
    _tween.SetUnscaledTime(true).SetOwner(CacheSceneObject());
}

void AutoDestructObject::Destruct() {
    if (_deactiveOnly) {
        CacheSceneObject().SetActive(false);
    } else {
        platform::Runtime::Current().Destroy(CacheSceneObject());
    }
}

void AutoDestructObject::OnDestroyed() { _tween.Kill(); }

}  // namespace Halcor
