// The SDK's callback lists: a value that is null or an ordered list of handlers. Adding appends,
// removing takes out the last occurrence of the removed value's list, and invoking calls each handler
// in order. A handler made from a function or from an object's method equals any other made the same
// way, so it can be removed again by making it anew.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Velnora::Orbelkit {

template <typename... Args>
class Action {
public:
    struct Handler {
        const void* target = nullptr;
        std::type_index kind = typeid(void);
        std::uint64_t key[2] = {0, 0};  // the function or method pointer's bytes, or a unique number
        std::function<void(Args...)> call;

        bool operator==(const Handler& other) const {
            return target == other.target && kind == other.kind && key[0] == other.key[0] && key[1] == other.key[1];
        }
    };

    Action() = default;
    Action(std::nullptr_t) {}
    Action(void (*function)(Args...)) {
        if (function) Set({Make(nullptr, function, function)});
    }
    template <typename C>
    static Action Of(C* target, void (C::*method)(Args...)) {
        return Action({Make(target, method, [target, method](Args... args) { (target->*method)(args...); })});
    }
    // Any callable, owned by `target`; only this value and its copies remove it again.
    template <typename F>
    static Action From(const void* target, F&& function) {
        static std::atomic<std::uint64_t> next{1};
        Handler handler;
        handler.target = target;
        handler.kind = typeid(Action);
        handler.key[0] = next++;
        handler.call = std::forward<F>(function);
        return Action({std::move(handler)});
    }

    bool Empty() const { return !_handlers; }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

    friend Action operator+(const Action& a, const Action& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        std::vector<Handler> joined = *a._handlers;
        joined.insert(joined.end(), b._handlers->begin(), b._handlers->end());
        return Action(std::move(joined));
    }
    friend Action operator-(const Action& a, const Action& b) {
        if (a.Empty() || b.Empty() || b.Count() > a.Count()) return a;
        const auto& list = *a._handlers;
        const auto& run = *b._handlers;
        for (std::size_t start = list.size() - run.size() + 1; start-- > 0;) {
            if (std::equal(run.begin(), run.end(), list.begin() + static_cast<std::ptrdiff_t>(start))) {
                std::vector<Handler> rest(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(start));
                rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(start + run.size()), list.end());
                return Action(std::move(rest));
            }
        }
        return a;
    }
    Action& operator+=(const Action& other) { return *this = *this + other; }
    Action& operator-=(const Action& other) { return *this = *this - other; }

    // Calls every handler in order; an error from one stops the call and propagates.
    void operator()(Args... args) const {
        auto handlers = _handlers;
        if (!handlers) return;
        for (const auto& handler : *handlers) handler.call(args...);
    }
    // Calls every handler in order, each on its own: a handler's error goes to `onError` and the next
    // handler is still called.
    template <typename OnError>
    void InvokeEach(OnError&& onError, Args... args) const {
        auto handlers = _handlers;
        if (!handlers) return;
        for (const auto& handler : *handlers) {
            try {
                handler.call(args...);
            } catch (const std::exception& error) {
                onError(error);
            }
        }
    }

private:
    explicit Action(std::vector<Handler> handlers) { Set(std::move(handlers)); }
    void Set(std::vector<Handler> handlers) {
        if (handlers.empty()) {
            _handlers.reset();
        } else {
            _handlers = std::make_shared<const std::vector<Handler>>(std::move(handlers));
        }
    }
    template <typename Pointer, typename F>
    static Handler Make(const void* target, Pointer pointer, F&& call) {
        static_assert(sizeof(Pointer) <= 2 * sizeof(std::uint64_t));
        Handler handler;
        handler.target = target;
        handler.kind = typeid(Pointer);
        std::memcpy(handler.key, &pointer, sizeof(Pointer));
        handler.call = std::forward<F>(call);
        return handler;
    }

    std::shared_ptr<const std::vector<Handler>> _handlers;
};

}  // namespace Velnora::Orbelkit
