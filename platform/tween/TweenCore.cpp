#include "tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace platform::detail {

TweenCore::TweenCore(double passDuration, Ease ease)
    : _passDuration(std::max(0.0, passDuration)), _ease(ease) {}

TweenCore::~TweenCore() = default;

// ---- Settings ----

void TweenCore::SetDelay(float seconds) {
    if (_parent || _begun) return;
    _delay = std::max(0.0, static_cast<double>(seconds));
    _delayDone = false;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (_parent) return;
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void TweenCore::SetTimeScale(float scale) {
    _timeScale = std::max(0.0f, scale);
}

void TweenCore::SetOnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    ++_callbackEdits;
}
void TweenCore::SetOnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    ++_callbackEdits;
}
void TweenCore::SetOnRewind(std::function<void()> callback) {
    _onRewind = std::move(callback);
    ++_callbackEdits;
}
void TweenCore::SetOnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    ++_callbackEdits;
}

void TweenCore::Fire(std::function<void()>& callback) {
    if (!callback) return;
    // The callback runs from a local so that it may replace its own slot (or kill its tween) safely.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    const std::uint32_t edits = _callbackEdits;
    running();
    if (_callbackEdits == edits) callback = std::move(running);
}

// ---- Control ----

void TweenCore::Pause() {
    if (_killed || _parent) return;
    _playing = false;
}

void TweenCore::Play() {
    if (_killed || _parent) return;
    if (_backwards ? AtStart() : _complete) return;
    _playing = true;
}

void TweenCore::PlayForward() {
    if (_killed || _parent) return;
    _backwards = false;
    if (!_complete) _playing = true;
}

void TweenCore::PlayBackwards() {
    if (_killed || _parent) return;
    _backwards = true;
    _playing = !AtStart();
}

void TweenCore::Restart() {
    if (_killed || _parent) return;
    if (_begun) {
        if (OwnerDestroyed()) {
            KillQuietly();
            return;
        }
        // Straight back to the start of the first pass, without callbacks.
        _loop = 0;
        RenderPass(0, 0.0, false, false);
        BeforeStart();
        if (_killed) return;
    }
    _loop = 0;
    _position = 0.0;
    _elapsed = 0.0;
    _delayElapsed = 0.0;
    _delayDone = false;
    _complete = false;
    _backwards = false;
    _playing = true;
}

void TweenCore::Complete() {
    if (_killed || _parent || _complete) return;
    CompleteNow(true);
}

void TweenCore::CompleteNow(bool mayAutoKill) {
    if (IsInfinite()) return;  // an endless tween has no end to jump to
    _delayDone = true;
    _backwards = false;
    if (!Seek(TotalDuration(), true, true)) return;
    Fire(_onUpdate);
    if (!_killed) Finish(mayAutoKill);
}

void TweenCore::Kill(bool complete) {
    if (_killed || _parent) return;
    if (complete && !_complete) {
        CompleteNow(false);
        if (_killed) return;
    }
    _killed = true;
    _playing = false;
    KillChildren();
    Fire(_onKill);
}

void TweenCore::KillQuietly() {
    if (_killed) return;
    _killed = true;
    _playing = false;
    KillChildren();
}

void TweenCore::Release() {
    _onUpdate = nullptr;
    _onComplete = nullptr;
    _onRewind = nullptr;
    _onKill = nullptr;
    _owner.reset();
}

// ---- State ----

double TweenCore::TotalDuration() const {
    if (_passDuration <= 0.0) return 0.0;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _passDuration * _loops;
}

double TweenCore::Elapsed(bool includeLoops) const {
    return includeLoops ? _elapsed : _position;
}

double TweenCore::Duration(bool includeLoops) const {
    return includeLoops ? TotalDuration() : _passDuration;
}

int TweenCore::CompletedLoops() const {
    if (_complete) return _passDuration <= 0.0 ? 1 : _loops;
    return _loop;
}

// ---- The timeline ----

void TweenCore::Update(float scaledDelta, float unscaledDelta) {
    if (_killed || !_playing || _parent) return;
    if (OwnerDestroyed()) {
        KillQuietly();
        return;
    }
    double delta = static_cast<double>(_unscaled ? unscaledDelta : scaledDelta) * _timeScale;
    // A clock that did not move takes no step: no value is set and no callback runs, so a tween of a
    // paused game (time scale 0) stands exactly where it was until time flows again.
    if (!(delta > 0.0)) return;

    if (_backwards) {
        _complete = false;
        const double target = std::max(0.0, _elapsed - delta);
        if (!Seek(target, false, true)) return;
        Fire(_onUpdate);
        if (target <= 0.0 && !_killed && _backwards) {
            _playing = false;
            Fire(_onRewind);
        }
        return;
    }

    if (!_delayDone) {
        _delayElapsed += delta;
        if (_delayElapsed < _delay) return;
        delta = _delayElapsed - _delay;
        _delayDone = true;
    }
    const bool infinite = IsInfinite();
    const double total = TotalDuration();
    const double target = infinite ? _elapsed + delta : std::min(total, _elapsed + delta);
    if (!Seek(target, true, true)) return;
    Fire(_onUpdate);
    if (!infinite && target >= total && !_killed && !_backwards) Finish(true);
}

void TweenCore::Finish(bool mayAutoKill) {
    _complete = true;
    _playing = false;
    Fire(_onComplete);
    // The completion callback may have restarted or reversed the tween: then it lives on.
    if (mayAutoKill && _autoKill && !_killed && _complete && !_playing) Kill(false);
}

bool TweenCore::Seek(double time, bool forward, bool fireCallbacks) {
    if (OwnerDestroyed()) {
        KillQuietly();
        return false;
    }
    if (!_begun) {
        if (!forward) return true;  // nothing shown yet, so nothing to take back
        _begun = true;
        Begin();
    }

    // The pass and the position in it; the very end belongs to the last pass.
    int loop = 0;
    double position = 0.0;
    if (_passDuration > 0.0) {
        const int passes = _loops < 0 ? INT_MAX : _loops;
        const double whole = std::floor(time / _passDuration);
        if (whole >= static_cast<double>(passes)) {
            loop = passes - 1;
            position = _passDuration;
        } else {
            loop = static_cast<int>(whole);
            position = std::clamp(time - whole * _passDuration, 0.0, _passDuration);
        }
    }

    const bool restarts = _loopType != LoopType::Yoyo;
    const bool everyPass = RendersEveryPass();
    // A loop much faster than the step would play through millions of passes in one call: only the
    // last kMaxPassesPerSeek are played through, the ones before them are passed over.
    constexpr int kMaxPassesPerSeek = 1000;
    if (loop - _loop > kMaxPassesPerSeek) _loop = loop - kMaxPassesPerSeek;
    if (_loop - loop > kMaxPassesPerSeek) _loop = loop + kMaxPassesPerSeek;
    while (_loop < loop) {
        if (everyPass) RenderPass(_loop, _passDuration, true, fireCallbacks);
        ++_loop;
        _position = 0.0;
        if (everyPass && restarts) {
            // A restart pass begins from the start: take back what the previous pass showed.
            RenderPass(_loop, 0.0, false, false);
            BeforeStart();
        }
        if (_killed) return false;
    }
    while (_loop > loop) {
        if (everyPass) RenderPass(_loop, 0.0, false, fireCallbacks);
        --_loop;
        _position = _passDuration;
        if (everyPass && restarts) {
            // Going back into a restart pass: everything of it stands at its end.
            BeforeStart();
            RenderPass(_loop, _passDuration, true, false);
        }
        if (_killed) return false;
    }
    RenderPass(_loop, position, forward, fireCallbacks);
    _position = position;
    _elapsed = time;
    return !_killed;
}

void TweenCore::RenderPass(int loop, double position, bool forward, bool fireCallbacks) {
    const bool mirrored = _loopType == LoopType::Yoyo && loop % 2 == 1;
    if (mirrored) {
        Render(loop, _passDuration - position, !forward, fireCallbacks);
    } else {
        Render(loop, position, forward, fireCallbacks);
    }
}

// ---- Inside a sequence ----

void TweenCore::AdoptInto(TweenCore& parent) {
    _parent = &parent;
    if (_loops < 0) _loops = 1;
    _delayDone = true;
    _playing = false;
}

void TweenCore::SeekAsChild(double time, bool forward, bool fireCallbacks) {
    if (_killed) return;
    const double total = TotalDuration();
    // Nothing moved; only a tween without length still has an end to reach or leave.
    if (_begun && time == _elapsed && (total > 0.0 || forward == _complete)) return;
    if (!_begun && !forward) return;
    const bool wasAway = _complete || _elapsed > 0.0;
    if (!Seek(time, forward, fireCallbacks)) return;
    if (fireCallbacks) Fire(_onUpdate);
    if (forward && time >= total) {
        if (!_complete) {
            _complete = true;
            if (fireCallbacks) Fire(_onComplete);
        }
    } else {
        _complete = false;
        if (!forward && time <= 0.0 && wasAway && fireCallbacks) Fire(_onRewind);
    }
}

}  // namespace platform::detail
