// The timeline every tween shares: delay, passes and loops, direction, play state, callbacks and the
// owner check. Value tweens and sequences derive from it and say what a point of the timeline looks
// like; handles (Tween, Sequence) and the engine drive it.
#pragma once

#include "scene/Object.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::detail {

class TweenCore {
public:
    TweenCore(double passDuration, Ease ease);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings ----
    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }
    void SetTimeScale(float scale);
    void SetOwner(const Object& owner) { _owner = owner.Life(); }
    void SetOnUpdate(std::function<void()> callback);
    void SetOnComplete(std::function<void()> callback);
    void SetOnRewind(std::function<void()> callback);
    void SetOnKill(std::function<void()> callback);

    // ---- Control (no effect once killed, or on a tween inside a sequence) ----
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Complete();
    void Kill(bool complete);
    // Killed without any callback: the owner is gone, or the engine ends.
    void KillQuietly();

    // ---- State ----
    bool IsKilled() const { return _killed; }
    bool IsPlaying() const { return _playing && !_killed; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasBegun() const { return _begun; }
    bool IsInfinite() const { return _loops < 0 && _passDuration > 0.0; }
    double Elapsed(bool includeLoops) const;
    double Duration(bool includeLoops) const;
    int CompletedLoops() const;
    bool OwnedBy(const ObjectLife* life) const { return _owner && _owner.get() == life; }
    bool OwnerDestroyed() const { return _owner && !_owner->object; }

    // ---- Driven by the engine, once per frame, for tweens that stand on their own ----
    void Update(float scaledDelta, float unscaledDelta);
    // Drops getters, setters, callbacks and children once the tween is dead and nothing of it runs.
    virtual void Release();

    // ---- Driven by the sequence that holds this tween ----
    // Takes the tween into `parent`: its delay becomes part of its place; infinite loops become one.
    void AdoptInto(TweenCore& parent);
    TweenCore* Parent() const { return _parent; }
    double Delay() const { return _delay; }
    double TotalDuration() const;
    // Moves to a point of the own timeline, moving forward or backward, firing the tween's callbacks
    // (update, complete, rewind) when asked.
    void SeekAsChild(double time, bool forward, bool fireCallbacks);

protected:
    // The first time the tween moves forward: capture start values.
    virtual void Begin() {}
    // Shows the point `localTime` of pass `loop` (0-based), reached moving forward or backward.
    virtual void Render(int loop, double localTime, bool forward, bool fireCallbacks) = 0;
    // Sequences: the playhead stands before the start of a pass again (a new restart pass).
    virtual void BeforeStart() {}
    // Sequences render every pass they cross; a value tween shows only where it ends.
    virtual bool RendersEveryPass() const { return false; }
    // Sequences: the tweens inside die with the sequence.
    virtual void KillChildren() {}

    double PassDuration() const { return _passDuration; }
    void SetPassDuration(double duration) { _passDuration = duration; }
    Ease GetEase() const { return _ease; }
    LoopType GetLoopType() const { return _loopType; }
    void Fire(std::function<void()>& callback);

private:
    // Moves the playhead to `time` of the whole timeline; false when the owner is gone.
    bool Seek(double time, bool forward, bool fireCallbacks);
    void RenderPass(int loop, double position, bool forward, bool fireCallbacks);
    void CompleteNow(bool mayAutoKill);
    void Finish(bool mayAutoKill);
    bool AtStart() const { return !_complete && _elapsed <= 0.0; }

    // Settings.
    double _passDuration;
    Ease _ease;
    double _delay = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _autoKill = true;
    bool _unscaled = false;
    float _timeScale = 1.0f;
    std::shared_ptr<ObjectLife> _owner;
    TweenCore* _parent = nullptr;

    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    std::function<void()> _onRewind;
    std::function<void()> _onKill;
    std::uint32_t _callbackEdits = 0;  // tells a running callback whether it was replaced meanwhile

    // State.
    double _delayElapsed = 0.0;
    double _elapsed = 0.0;   // on the whole timeline, delay excluded
    double _position = 0.0;  // within the current pass
    int _loop = 0;
    bool _delayDone = false;
    bool _begun = false;
    bool _playing = true;
    bool _backwards = false;
    bool _complete = false;
    bool _killed = false;
};

}  // namespace platform::detail
