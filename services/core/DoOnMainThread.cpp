/*
 * Keeps one static queue that threads fill and the behaviour drains on its update, oldest task
 * first.
 */
#include "services/core/DoOnMainThread.h"

#include "services/core/Development.h"

#include "scene/Runtime.h"

namespace Velnora::Orbelkit {

void DoOnMainThread::QueueOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_lock);
    tasks.push_back(std::move(action));
}

std::size_t DoOnMainThread::Pending() {
    std::lock_guard lock(_lock);
    return tasks.size();
}

void DoOnMainThread::OnFirstFrame() { platform::Runtime::Current().DontDestroyOnLoad(Owner()); }

void DoOnMainThread::OnUpdate() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(_lock);
            if (tasks.empty()) return;
            // Moved out under the lock but run after this block: std::mutex is not recursive, so a
            // task that calls QueueOnMainThread must not find it held by its own thread.
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        try {
            task();
        } catch (const std::exception& error) {
            Development::Log(std::string("A main-thread task failed: ") + error.what(), LogType::Error);
        }
    }
}

}  // namespace Velnora::Orbelkit
