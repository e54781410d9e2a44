/*
 * Owns coroutine frames until a scheduler takes them, and turns each co_await into a wait recorded
 * on the routine's state. The awaiters find that state through the promise and the scheduler
 * through Current(), which is set only while a routine is being resumed.
 */
#include "scene/Routine.h"

#include "scene/RoutineScheduler.h"

#include <stdexcept>

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Empty after Release(): the scheduler then frees the frame.
    if (_handle) _handle.destroy();
}

void Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    auto parentState = parent.promise().state.lock();
    if (!scheduler || !parentState) throw std::logic_error("a routine can only be awaited from a running routine");
    // The child runs to its first wait right here, under the parent's owner, so it stops with that
    // owner too.
    auto childState = scheduler->Start(std::move(*child), parentState->ownerLife, parentState->owner);
    childState->parent = parentState;
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    scheduler->BeginWait(*parentState, std::move(wait));
    parentState->child = std::move(childState);
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    auto state = handle.promise().state.lock();
    if (!scheduler || !state) throw std::logic_error("routine waits only work inside a started routine");
    scheduler->BeginWait(*state, std::move(wait));
}

bool RoutineHandle::Running() const { return _state && !_state->finished; }

void RoutineHandle::Stop() {
    // Finish can be repeated, so stopping a routine that has ended does nothing.
    if (_state) RoutineScheduler::Finish(*_state);
}

}  // namespace platform
