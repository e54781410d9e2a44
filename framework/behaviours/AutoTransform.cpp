#include "framework/behaviours/AutoTransform.h"

#include "tween/Tweens.h"

namespace Halcor {

using platform::Tweens;

void AutoTransform::Play() {
    // Built once: a later Play resumes a paused tween and leaves a running or finished one alone.
    if (_tween.Core()) {
        _tween.Play();
        return;
    }
    _tween = Build();
    _tween.SetEase(_config.Ease()).SetLoops(_config.LoopTime(), _config.LoopType());
}

void AutoTransform::Pause() {
    if (_tween.Core()) _tween.Pause();
}

platform::Tween AutoTransform::Build() {
    platform::Transform& transform = CacheTransform();
    const float duration = _config.Duration();
    switch (_config.Type()) {
        case Type::Position:
            if (_config.IsLocal()) {
                transform.SetLocalPosition(_config.Start());
                return Tweens::LocalMove(transform, _config.End(), duration);
            }
            transform.SetPosition(_config.Start());
            return Tweens::Move(transform, _config.End(), duration);
        case Type::Rotation:
            // Rotation tweens turn the shortest way between the two orientations.
            if (_config.IsLocal()) {
                transform.SetLocalEulerAngles(_config.Start());
                return Tweens::LocalRotate(transform, _config.End(), duration);
            }
            transform.SetEulerAngles(_config.Start());
            return Tweens::Rotate(transform, _config.End(), duration);
        case Type::Scale:
            break;
    }
    transform.SetLocalScale(_config.Start());
    return Tweens::Scale(transform, _config.End(), duration);
}

}  // namespace Halcor
