// Work that other threads hand to the main thread: a queue of actions, guarded by its own lock, that
// this behaviour empties every frame. A task runs with the lock released, so it may queue more, which
// run in the same frame.
#pragma once

#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Velnora::Orbelkit {

class DoOnMainThread : public platform::Behaviour {
    RW_TYPE_NAME("Velnora.Orbelkit.DoOnMainThread");

public:
    static inline const InjectServiceAttribute InjectService{.Order = -10000};

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Safe from any thread.
    static void QueueOnMainThread(std::function<void()> action);
    // How many tasks wait.
    static std::size_t Pending();
    void Initial() {}

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    static inline std::mutex _lock;
    static inline std::deque<std::function<void()>> tasks;
};

}  // namespace Velnora::Orbelkit
