/*
 * Keeps the tweens in two lists and steps them through a hook placed in the runtime. A new tween,
 * sequence or delayed call goes to the pending list and is returned as a handle; the next Update
 * moves it to the active list, steps it, then sweeps out what was killed or adopted by a sequence.
 * Until an update drops them, dead and nested entries stay listed, so counting and killing skip
 * them.
 */
#include "tween/TweenEngine.h"

#include "core/ContentError.h"
#include "core/Log.h"
#include "scene/Runtime.h"
#include "tween/SequenceCore.h"
#include "tween/ValueTween.h"

#include <stdexcept>

namespace platform {
namespace {

// The last pass of a delayed call: nothing to show, only time to take.
class WaitCore final : public detail::TweenCore {
public:
    explicit WaitCore(double seconds) : TweenCore(seconds, Ease::Linear) {}

protected:
    void Render(int, double, bool, bool) override {}
};

}  // namespace

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {
    _active.reserve(64);
    _pending.reserve(64);
    // The lambda holds this engine's address, so the destructor must take the hook out again.
    _runtime.Systems().tweens = [this](float scaledDelta, float unscaledDelta) {
        Update(scaledDelta, unscaledDelta);
    };
}

TweenEngine::~TweenEngine() {
    _runtime.Systems().tweens = nullptr;
    // Handles may outlive the engine: they read dead and do nothing.
    for (auto* list : {&_active, &_pending}) {
        for (const auto& core : *list) {
            core->KillQuietly();
            core->Release();
        }
    }
}

template <typename Core>
std::shared_ptr<Core> TweenEngine::Register(std::shared_ptr<Core> core) {
    // New tweens never go straight to the active list, so a callback that makes one during Update
    // cannot grow the list being stepped.
    _pending.push_back(core);
    return core;
}

template <TweenValue T>
Tween TweenEngine::To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                      float duration) {
    if (!getter || !setter) throw std::invalid_argument("a tween needs a getter and a setter");
    return Tween(Register(std::make_shared<detail::ValueTween<T>>(
        std::move(getter), std::move(setter), std::nullopt, end, duration, _defaultEase)));
}

template <TweenValue T>
Tween TweenEngine::Value(const T& from, const T& to, float duration, std::function<void(const T&)> setter) {
    if (!setter) throw std::invalid_argument("a tween needs a setter");
    // The getter may be null here because a start value is given, and Begin calls the getter only
    // without one.
    return Tween(Register(std::make_shared<detail::ValueTween<T>>(nullptr, std::move(setter), from, to,
                                                                  duration, _defaultEase)));
}

// The templates are defined in this source file, so other files can link only the kinds
// instantiated here; a new kind needs a TweenBlend specialization and a line below.
#define RILLWAY_TWEEN_VALUE_TYPE(T)                                                                        \
    template Tween TweenEngine::To<T>(std::function<T()>, std::function<void(const T&)>, const T&, float); \
    template Tween TweenEngine::Value<T>(const T&, const T&, float, std::function<void(const T&)>);
RILLWAY_TWEEN_VALUE_TYPE(float)
RILLWAY_TWEEN_VALUE_TYPE(int)
RILLWAY_TWEEN_VALUE_TYPE(vec2)
RILLWAY_TWEEN_VALUE_TYPE(vec3)
RILLWAY_TWEEN_VALUE_TYPE(quat)
RILLWAY_TWEEN_VALUE_TYPE(Color)
#undef RILLWAY_TWEEN_VALUE_TYPE

Sequence TweenEngine::NewSequence() {
    return Sequence(Register(std::make_shared<detail::SequenceCore>()));
}

Tween TweenEngine::DelayedCall(float seconds, std::function<void()> callback) {
    Tween call(Register(std::make_shared<WaitCore>(seconds)));
    call.OnComplete(std::move(callback));
    return call;
}

int TweenEngine::KillWhere(bool complete, const ObjectLife* owner) {
    int killed = 0;
    // Kill callbacks may make new tweens: walk by index over what exists now.
    for (auto* list : {&_active, &_pending}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            // Refers to the tween, not to its slot: a callback's push_back may move the vector's
            // storage, but the tween stays where it is.
            detail::TweenCore& core = *(*list)[i];
            if (core.IsKilled() || core.IsNested()) continue;
            if (owner && !core.OwnedBy(owner)) continue;
            core.Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::KillAll(const Object& owner, bool complete) {
    return KillWhere(complete, owner.Life().get());
}

int TweenEngine::KillAll(bool complete) {
    return KillWhere(complete, nullptr);
}

int TweenEngine::Count() const {
    int count = 0;
    for (const auto* list : {&_active, &_pending}) {
        for (const auto& core : *list) {
            // Adopted tweens stay listed until the next update: a new sequence that has just taken
            // in two new tweens makes three pending entries but counts as 1.
            if (!core->IsKilled() && !core->IsNested()) ++count;
        }
    }
    return count;
}

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
    // A callback that calls Update again returns here; a nested run would erase entries while the
    // outer loop is still indexing them.
    if (_updating) return;
    _updating = true;

    // Tweens made since the last update join now; those made from here on wait for the next one.
    for (auto& core : _pending) {
        if (core->IsKilled()) {
            core->Release();
        } else if (!core->IsNested()) {
            _active.push_back(std::move(core));
        }
    }
    _pending.clear();

    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *_active[i];
        // An earlier tween's callback in this same step may have killed this one or put it in a
        // sequence.
        if (core.IsKilled() || core.IsNested()) continue;
        try {
            core.Update(scaledDelta, unscaledDelta);
        } catch (const platform::ContentError&) {
            core.KillQuietly();
            throw;  // broken content ends the run
        } catch (const std::exception& error) {
            Log::Error("tween", "a tween's setter or callback failed, the tween is killed: {}", error.what());
            core.KillQuietly();
        } catch (...) {
            Log::Error("tween", "a tween's setter or callback failed, the tween is killed");
            core.KillQuietly();
        }
    }

    // Dead tweens leave (their handles keep reading dead); tweens taken into a sequence leave too.
    std::erase_if(_active, [](const std::shared_ptr<detail::TweenCore>& core) {
        if (core->IsKilled()) {
            // Release waits until the stepping loop is over, because a tween may be killed from
            // inside its own callback.
            core->Release();
            return true;
        }
        return core->IsNested();
    });
    _updating = false;
}

}  // namespace platform
