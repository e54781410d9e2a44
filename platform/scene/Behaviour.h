// A component that takes part in the frame: a first-frame hook before its first update, per-frame,
// after-update and physics-step hooks, application pause and quit, trigger contacts, and routines.
#pragma once

#include "scene/Component.h"
#include "scene/Routine.h"

#include <cstddef>

namespace platform {

class Collider;

// The runtime's lists of behaviours (BehaviourList.h), in which a behaviour has a slot each.
enum class BehaviourListId { Live, PendingStart, Update, LateUpdate, PhysicsStep };
inline constexpr std::size_t kBehaviourListCount = 5;

class Behaviour : public Component {
public:
    // Starts a routine owned by this behaviour: it runs now up to its first wait, and stops when the
    // behaviour's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool HasStarted() const { return _started; }

protected:
    friend class Runtime;
    friend class BehaviourList;

    // The frame's three repeated hooks do nothing unless overridden; a behaviour that reaches one of
    // these is not called for that hook again (none of its overrides may call them).
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() { _idleHooks |= kIdleUpdate; }
    virtual void OnLateUpdate() { _idleHooks |= kIdleLateUpdate; }
    virtual void OnPhysicsStep() { _idleHooks |= kIdlePhysicsStep; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerContact(Collider& /*other*/) {}

private:
    static constexpr unsigned char kIdleUpdate = 1;
    static constexpr unsigned char kIdleLateUpdate = 2;
    static constexpr unsigned char kIdlePhysicsStep = 4;

    bool _started = false;
    unsigned char _idleHooks = 0;
    int _slots[kBehaviourListCount] = {-1, -1, -1, -1, -1};  // by BehaviourListId; -1 when not in the list
};

}  // namespace platform
