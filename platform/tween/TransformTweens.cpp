// The transform shortcuts of the Tweens facade: each a value tween over a transform's getter and
// setter, owned by the transform's scene object.
#include "scene/SceneObject.h"
#include "tween/Tweens.h"

namespace platform {
namespace {

// The getters and setters hold a plain Transform pointer, and the owner set here guards it: the
// core checks the owner before each seek and kills the tween once it is destroyed. Giving the
// returned tween another owner ties it to that object's lifetime instead. T is named by the
// callers because it cannot be deduced from a lambda.
template <typename T>
Tween Owned(Transform& target, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
            float duration) {
    return Tweens::Engine()
        .To<T>(std::move(getter), std::move(setter), end, duration)
        .SetOwner(static_cast<const Object&>(target.Owner()));
}

}  // namespace

Tween Tweens::Move(Transform& target, const vec3& end, float duration) {
    Transform* t = &target;
    return Owned<vec3>(
        target, [t] { return t->Position(); }, [t](const vec3& value) { t->SetPosition(value); }, end,
        duration);
}

// Differs from Move only in the space: end must be given in the space of LocalPosition.
Tween Tweens::LocalMove(Transform& target, const vec3& end, float duration) {
    Transform* t = &target;
    return Owned<vec3>(
        target, [t] { return t->LocalPosition(); }, [t](const vec3& value) { t->SetLocalPosition(value); },
        end, duration);
}

Tween Tweens::MoveY(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Owned<float>(
        target, [t] { return t->Position().y; },
        [t](const float& y) {
            // Read afresh at every step, so changes that other code makes to x and z meanwhile are
            // kept. From (1, 2, 3), a y of 5 writes (1, 5, 3).
            vec3 position = t->Position();
            position.y = y;
            t->SetPosition(position);
        },
        end, duration);
}

Tween Tweens::LocalMoveY(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Owned<float>(
        target, [t] { return t->LocalPosition().y; },
        [t](const float& y) {
            vec3 position = t->LocalPosition();
            position.y = y;
            t->SetLocalPosition(position);
        },
        end, duration);
}

Tween Tweens::Scale(Transform& target, const vec3& end, float duration) {
    Transform* t = &target;
    return Owned<vec3>(
        target, [t] { return t->LocalScale(); }, [t](const vec3& value) { t->SetLocalScale(value); }, end,
        duration);
}

Tween Tweens::Scale(Transform& target, float end, float duration) {
    return Scale(target, vec3(end), duration);
}

// The end is converted once, here, and the tween runs between two rotations, not between angles.
// Whole turns are therefore lost: 370 degrees about one axis ends in the same orientation as 10.
Tween Tweens::Rotate(Transform& target, const vec3& endDegrees, float duration) {
    Transform* t = &target;
    return Owned<quat>(
        target, [t] { return t->Rotation(); }, [t](const quat& value) { t->SetRotation(value); },
        EulerToRotation(endDegrees), duration);
}

// Takes degrees as Rotate does, but reads and writes the local rotation.
Tween Tweens::LocalRotate(Transform& target, const vec3& endDegrees, float duration) {
    Transform* t = &target;
    return Owned<quat>(
        target, [t] { return t->LocalRotation(); }, [t](const quat& value) { t->SetLocalRotation(value); },
        EulerToRotation(endDegrees), duration);
}

}  // namespace platform
