// The tool's work queue: tasks run on a fixed number of threads, a running task may queue more, and
// the first error stops the rest and comes back out of Run().
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace songmaker {

// Worker threads take tasks from the front of one deque under a mutex and run them with it
// released, so a task can call Push itself. A worker leaves when the queue is empty and no task is
// running, because a running one may still add work. The first tasks therefore have to be queued
// before Run, which otherwise returns at once.
class Pool {
public:
    explicit Pool(int jobs) : _jobs(jobs) {}
    void Push(std::function<void()> task, bool urgent = false) {
        std::lock_guard lock(_mutex);
        // Urgent tasks pushed one after another come out in reverse order.
        if (urgent) _tasks.push_front(std::move(task));
        else _tasks.push_back(std::move(task));
        _wake.notify_one();
    }
    void Run() {
        std::vector<std::thread> threads;
        for (int i = 0; i < _jobs; ++i) threads.emplace_back([this] { Work(); });
        for (auto& thread : threads) thread.join();
        if (_error) std::rethrow_exception(_error);
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return !_tasks.empty() || _busy == 0 || _error; });
                if (_error || (_tasks.empty() && _busy == 0)) {
                    _wake.notify_all();
                    return;
                }
                task = std::move(_tasks.front());
                _tasks.pop_front();
                // Raised under the same lock as the pop; otherwise another worker could see an
                // empty queue with nobody busy and leave early.
                ++_busy;
            }
            try {
                task();
            } catch (...) {
                std::lock_guard lock(_mutex);
                if (!_error) _error = std::current_exception();
            }
            std::lock_guard lock(_mutex);
            --_busy;
            // Wakes all waiting workers, since this may have been the last task or the one that
            // failed.
            _wake.notify_all();
        }
    }

    int _jobs;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    int _busy = 0;
    std::exception_ptr _error;
};

}  // namespace songmaker
