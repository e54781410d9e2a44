// Routines: frame-stepped tasks written as C++20 coroutines. A routine waits with co_await on
// NextFrame(), Seconds(s) (scaled time), RealSeconds(s), Until(condition), or another routine.
// They run on the main thread at the routines step of the frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Object;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from inside another one starts it and waits until it has finished.
    struct Awaiter {
        Routine* child;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    Handle _handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, {}}}; }
// Waits for this many seconds of scaled time: it does not move while the time scale is 0.
inline detail::WaitAwaiter Seconds(double seconds) { return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}}; }
// Waits for this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
// Waits until the condition holds; it is tested once per frame from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

// A handle to a started routine; it can stop it and tell whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool Running() const;
    void Stop();

private:
    std::shared_ptr<RoutineState> _state;
};

}  // namespace platform
