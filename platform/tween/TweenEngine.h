// The tween engine of one runtime: it makes tweens, sequences and delayed calls, steps them once per
// frame at the runtime's tween step, and kills them by owner. Reach it with
// runtime.Extension<TweenEngine>(), or through the Tweens facade.
#pragma once

#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "tween/TweenValue.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Runtime;

class TweenEngine {
public:
    explicit TweenEngine(Runtime& runtime);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Every tween made here begins at the next tween update (also when made during one), reading
    // its start value then.

    // From the getter's value when the tween begins to `end` over `duration` seconds of one pass.
    template <TweenValue T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration);
    // From `from` to `to`: for progress values and counters that no getter reads.
    template <TweenValue T>
    Tween Value(const T& from, const T& to, float duration, std::function<void(const T&)> setter);
    // An empty sequence that plays as soon as it has content (an empty one completes at once).
    Sequence NewSequence();
    // Calls `callback` after `seconds` (scaled time unless set otherwise); pause, play and kill apply.
    Tween DelayedCall(float seconds, std::function<void()> callback);

    // Kills the tweens (not those inside sequences: their sequence decides) owned by `owner`, with or
    // without jumping to their end first. Returns how many.
    int KillAll(const Object& owner, bool complete = false);
    int KillAll(bool complete = false);
    // Live tweens that stand on their own (sequences count once).
    int Count() const;

    // The ease of every new tween that sets none; OutQuad unless changed.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // One step of every playing tween; the runtime calls it once per frame.
    void Update(float scaledDelta, float unscaledDelta);

private:
    template <typename Core>
    std::shared_ptr<Core> Register(std::shared_ptr<Core> core);
    int KillWhere(bool complete, const ObjectLife* owner);

    Runtime& _runtime;
    std::vector<std::shared_ptr<detail::TweenCore>> _active;   // in creation order
    std::vector<std::shared_ptr<detail::TweenCore>> _pending;  // made since the last update began
    Ease _defaultEase = Ease::OutQuad;
    bool _updating = false;
};

}  // namespace platform
