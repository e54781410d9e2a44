// Runs the routines of one runtime: starts them, resumes each when its wait is over, stops them with
// their owner, and destroys finished coroutine frames.
#pragma once

#include "scene/Object.h"
#include "scene/Routine.h"

#include <memory>
#include <vector>

namespace platform {

struct RoutineState {
    Routine::Handle handle;
    std::shared_ptr<ObjectLife> ownerLife;  // empty for routines without an owner
    const Object* owner = nullptr;
    RoutineWait wait;
    long long waitFrame = 0;  // frame in which the wait began
    double waitStart = 0.0;   // clock reading (scaled or real) when the wait began
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    bool running = false;  // inside resume right now
    bool finished = false;
    bool stopped = false;
};

struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : _time(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine, runs it to its first wait, and returns its state (finished already if it never waited).
    std::shared_ptr<RoutineState> Start(Routine routine, const Object* owner);
    // Resumes every routine whose wait is over. Called once per frame.
    void Step();
    // Stops every routine owned by `owner`.
    void StopOwnedBy(const Object* owner);
    void StopAll();
    std::size_t Count() const { return _routines.size(); }

    static RoutineScheduler* Current();

private:
    friend struct Routine::Awaiter;
    friend struct detail::WaitAwaiter;

    std::shared_ptr<RoutineState> Start(Routine routine, std::shared_ptr<ObjectLife> ownerLife, const Object* owner);
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool WaitOver(const RoutineState& state) const;
    void BeginWait(RoutineState& state, RoutineWait wait) const;

public:
    // Marks a routine (and the routine it waits on) finished; its frame is freed once it is not running.
    static void Finish(RoutineState& state);

private:
    const TimeState* _time;

    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<std::shared_ptr<RoutineState>> _stepping;
};

}  // namespace platform
