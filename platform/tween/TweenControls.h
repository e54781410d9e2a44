// What every tween handle offers: settings, play control, callbacks and queries. A handle stays safe
// after its tween is killed: queries then read inactive and every other call does nothing.
#pragma once

#include "tween/TweenCore.h"

#include <functional>
#include <memory>

namespace platform {

template <typename Self>
class TweenControls {
public:
    // ---- Queries ----
    // True from creation until the tween is killed (completing with auto-kill on kills it).
    bool IsActive() const { return _core && !_core->IsKilled(); }
    explicit operator bool() const { return IsActive(); }
    // Running (its delay included): neither paused, nor finished, nor back at the start, nor dead.
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    // It reached its end moving forward (and stays complete when killed afterwards).
    bool IsComplete() const { return _core && _core->IsComplete(); }
    // Seconds played, delay excluded: over all passes, or within the current pass.
    float Elapsed(bool includeLoops = true) const {
        return _core ? static_cast<float>(_core->Elapsed(includeLoops)) : 0.0f;
    }
    // Seconds of all passes (infinite for endless loops), or of one pass.
    float Duration(bool includeLoops = true) const {
        return _core ? static_cast<float>(_core->Duration(includeLoops)) : 0.0f;
    }
    int CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

    // ---- Settings: chain them right after creation; the tween begins at the next tween update ----
    // A new tween takes the engine's default ease (a sequence: Linear, easing its whole timeline).
    Self& SetEase(Ease ease) {
        return Apply([=](detail::TweenCore& core) { core.SetEase(ease); });
    }
    // Seconds before the first pass; only until the tween has begun. Inside a sequence it shifts its place.
    Self& SetDelay(float seconds) {
        return Apply([=](detail::TweenCore& core) { core.SetDelay(seconds); });
    }
    // Number of passes, -1 for endless. Inside a sequence endless becomes one pass.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([=](detail::TweenCore& core) { core.SetLoops(loops, type); });
    }
    // On (the default): killed and removed when complete. Off: stays, complete, and can be played back.
    Self& SetAutoKill(bool autoKill) {
        return Apply([=](detail::TweenCore& core) { core.SetAutoKill(autoKill); });
    }
    // Runs on unscaled (real) frame time, also while the global time scale is 0.
    Self& SetUnscaledTime(bool unscaled = true) {
        return Apply([=](detail::TweenCore& core) { core.SetUnscaledTime(unscaled); });
    }
    // The tween's own speed factor on top of its frame time.
    Self& SetTimeScale(float scale) {
        return Apply([=](detail::TweenCore& core) { core.SetTimeScale(scale); });
    }
    // The object the tween works for: KillAll(owner) reaches it, and once the owner is destroyed the
    // tween is killed quietly (no setter, no callback) at its next step.
    Self& SetOwner(const Object& owner) {
        return Apply([&owner](detail::TweenCore& core) { core.SetOwner(owner); });
    }

    // ---- Callbacks (one of each; setting one replaces the previous) ----
    // After every step that moved it.
    Self& OnUpdate(std::function<void()> callback) {
        return SetCallback(&detail::TweenCore::SetOnUpdate, callback);
    }
    // When it reaches its end moving forward.
    Self& OnComplete(std::function<void()> callback) {
        return SetCallback(&detail::TweenCore::SetOnComplete, callback);
    }
    // When playing backwards brings it back to its start.
    Self& OnRewind(std::function<void()> callback) {
        return SetCallback(&detail::TweenCore::SetOnRewind, callback);
    }
    // When it is killed (by Kill, KillAll or auto-kill). Not when killed quietly: its owner is gone,
    // the engine ends, or it sits in a sequence that dies.
    Self& OnKill(std::function<void()> callback) {
        return SetCallback(&detail::TweenCore::SetOnKill, callback);
    }

    // ---- Control (a tween inside a sequence follows its sequence and ignores these) ----
    void Pause() { Call(&detail::TweenCore::Pause); }
    // Resumes in the current direction; a finished tween stays finished.
    void Play() { Call(&detail::TweenCore::Play); }
    // Plays forward from where it stands.
    void PlayForward() { Call(&detail::TweenCore::PlayForward); }
    // Plays backwards from where it stands, towards the start; reaching it fires OnRewind.
    void PlayBackwards() { Call(&detail::TweenCore::PlayBackwards); }
    // Back to the start (the value shown at once), then forward again after the delay.
    void Restart() { Call(&detail::TweenCore::Restart); }
    // Jumps to the end: the setter gets the end value, then OnUpdate and OnComplete (then auto-kill).
    // Endless tweens have no end and ignore it.
    void Complete() { Call(&detail::TweenCore::Complete); }
    // Kills it; with `complete` it first jumps to the end (OnComplete; endless tweens have no end),
    // then OnKill.
    void Kill(bool complete = false) {
        if (_core) _core->Kill(complete);
    }

    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    template <typename F>
    Self& Apply(F&& change) {
        if (IsActive()) change(*_core);
        return static_cast<Self&>(*this);
    }
    Self& SetCallback(void (detail::TweenCore::*set)(std::function<void()>),
                      std::function<void()>& callback) {
        if (IsActive()) ((*_core).*set)(std::move(callback));
        return static_cast<Self&>(*this);
    }
    void Call(void (detail::TweenCore::*control)()) {
        if (_core) ((*_core).*control)();
    }

    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace platform
