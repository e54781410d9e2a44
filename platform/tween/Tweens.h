// The static face of the current runtime's tween engine, in the words behaviours use: value tweens
// through a getter and a setter, sequences, delayed calls, transform moves, scales and turns, and
// killing by owner.
#pragma once

#include "scene/Runtime.h"
#include "scene/Transform.h"
#include "tween/TweenEngine.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace platform {

class Tweens {
    template <typename Getter>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

public:
    static TweenEngine& Engine() { return Runtime::Current().Extension<TweenEngine>(); }

    // From the getter's value when the tween begins to `end`; the value kind (float, int, vec2, vec3,
    // quat, Color) is what the getter returns. Fades and fills are this over a float setter.
    template <std::invocable Getter, typename Setter>
    requires TweenValue<ValueOf<Getter>> && std::invocable < Setter&, const ValueOf<Getter>
    & > static Tween To(Getter getter, Setter setter, const ValueOf<Getter>& end, float duration) {
        using T = ValueOf<Getter>;
        return Engine().To<T>(std::function<T()>(std::move(getter)),
                              std::function<void(const T&)>(std::move(setter)), end, duration);
    }
    // From `from` to `to`, for progress values and counters.
    template <TweenValue T>
    static Tween Value(const T& from, const std::type_identity_t<T>& to, float duration,
                       std::type_identity_t<std::function<void(const T&)>> setter) {
        return Engine().Value<T>(from, to, duration, std::move(setter));
    }
    static platform::Sequence Sequence() { return Engine().NewSequence(); }
    static Tween DelayedCall(float seconds, std::function<void()> callback) {
        return Engine().DelayedCall(seconds, std::move(callback));
    }

    // Tweens of a transform; each is owned by the transform's scene object, so it stops with it.
    static Tween Move(Transform& target, const vec3& end, float duration);
    static Tween LocalMove(Transform& target, const vec3& end, float duration);
    // One axis of the world or local position; the other two stay as they are at every step.
    static Tween MoveY(Transform& target, float end, float duration);
    static Tween LocalMoveY(Transform& target, float end, float duration);
    // The local scale, to a vector or to the same value on all three axes.
    static Tween Scale(Transform& target, const vec3& end, float duration);
    static Tween Scale(Transform& target, float end, float duration);
    // To Euler angles in degrees, turning the shortest way.
    static Tween Rotate(Transform& target, const vec3& endDegrees, float duration);
    static Tween LocalRotate(Transform& target, const vec3& endDegrees, float duration);

    static int KillAll(const Object& owner, bool complete = false) {
        return Engine().KillAll(owner, complete);
    }
    static int KillAll(bool complete = false) { return Engine().KillAll(complete); }

    static Ease DefaultEase() { return Engine().DefaultEase(); }
    static void SetDefaultEase(Ease ease) { Engine().SetDefaultEase(ease); }
};

}  // namespace platform
