/*
 * Steps coroutines once per frame. Start takes over a routine's coroutine frame, lists its state
 * and resumes it until it first suspends; the awaiter then calls BeginWait, which stores the wait
 * with its starting frame number and clock. Step tests those waits and resumes the routines whose
 * wait is over. Finish marks a state and frees its coroutine frame, while the list entry stays
 * until a Step ends or StopAll clears the list.
 */
#include "scene/RoutineScheduler.h"

#include "core/ContentError.h"
#include "core/Log.h"
#include "scene/Time.h"

#include <algorithm>

namespace platform {
namespace {
thread_local RoutineScheduler* currentScheduler = nullptr;

// Makes a scheduler current for the duration of a resume, restoring the previous one afterwards.
class CurrentScope {
public:
    explicit CurrentScope(RoutineScheduler* scheduler) : _previous(currentScheduler) { currentScheduler = scheduler; }
    ~CurrentScope() { currentScheduler = _previous; }

private:
    RoutineScheduler* _previous;
};
}  // namespace

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, const Object* owner) {
    std::shared_ptr<ObjectLife> life = owner ? owner->Life() : nullptr;
    return Start(std::move(routine), std::move(life), owner);
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, std::shared_ptr<ObjectLife> ownerLife,
                                                      const Object* owner) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->ownerLife = std::move(ownerLife);
    // Only compared, not dereferenced; ownerLife tells whether the owner still exists.
    state->owner = owner;
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    state->handle.promise().state = state;
    // Listed before it runs, so a parent comes before the children it starts and sees a child's
    // normal end one Step later.
    _routines.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::BeginWait(RoutineState& state, RoutineWait wait) const {
    state.wait = std::move(wait);
    state.waitFrame = _time->frameCount;
    state.waitStart = state.wait.kind == RoutineWait::Kind::RealSeconds ? _time->realtimeSinceStartup : _time->time;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    CurrentScope scope(this);
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) {
        std::exception_ptr content;
        // The error is copied out of the promise, which Finish destroys with the frame.
        if (auto error = state->handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const ContentError&) {
                content = error;  // broken content ends the run, once the routine is put away
            } catch (const std::exception& e) {
                Log::Error("routines", "a routine failed: {}", e.what());
            } catch (...) {
                Log::Error("routines", "a routine failed");
            }
        }
        Finish(*state);
        if (content) std::rethrow_exception(content);
    } else if (state->finished) {
        Finish(*state);  // stopped from inside its own body: free the frame now that it has suspended
    }
}

bool RoutineScheduler::WaitOver(const RoutineState& state) const {
    // Absorbs rounding in summed frame times: Seconds(0.5) begun at 2.0 is over at 2.4999995, as
    // 0.4999995 + 0.000001 >= 0.5.
    constexpr double epsilon = 1e-6;
    const RoutineWait& wait = state.wait;
    // Even Seconds(0) waits for a later frame.
    bool laterFrame = _time->frameCount > state.waitFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return laterFrame;
        case RoutineWait::Kind::ScaledSeconds: return laterFrame && _time->time - state.waitStart + epsilon >= wait.seconds;
        case RoutineWait::Kind::RealSeconds:
            return laterFrame && _time->realtimeSinceStartup - state.waitStart + epsilon >= wait.seconds;
        // An empty condition never holds, so such a wait lasts until the routine is stopped.
        case RoutineWait::Kind::Until: return laterFrame && wait.condition && wait.condition();
        case RoutineWait::Kind::Child: return !state.child || state.child->finished;
    }
    return true;
}

void RoutineScheduler::Step() {
    // A resumed routine can start others, which grows _routines; the copy keeps this loop valid
    // and leaves the new ones for the next Step.
    _stepping.assign(_routines.begin(), _routines.end());
    for (auto& state : _stepping) {
        if (state->finished) continue;
        // A routine without an owner has no life block, so only a cleared block ends it.
        if (state->ownerLife && !state->ownerLife->object) {
            Finish(*state);
            continue;
        }
        bool over = false;
        try {
            over = WaitOver(*state);
        } catch (const ContentError&) {
            Finish(*state);
            throw;
        } catch (const std::exception& e) {
            Log::Error("routines", "a routine's wait condition failed: {}", e.what());
            Finish(*state);
            continue;
        }
        if (over) {
            // Dropped before the resume, as the body may await another routine and set a new
            // child.
            state->child.reset();
            Resume(state);
        }
    }
    _stepping.clear();
    std::erase_if(_routines, [](const auto& state) { return state->finished; });
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    if (state.child && !state.child->finished) Finish(*state.child);
    // A routine that stops itself is still executing in this frame; Resume calls Finish again once
    // it has suspended.
    if (state.handle && !state.running) {
        state.handle.destroy();
        state.handle = {};
    }
}

void RoutineScheduler::StopOwnedBy(const Object* owner) {
    if (!owner) return;
    for (auto& state : _routines) {
        if (state->owner == owner && !state->finished) Finish(*state);
    }
}

void RoutineScheduler::StopAll() {
    // Entries finished since the last Step are still listed; repeating Finish on them frees
    // nothing twice.
    for (auto& state : _routines) Finish(*state);
    _routines.clear();
}

}  // namespace platform
