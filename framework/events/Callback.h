// The Callback family: immutable multicast callables with zero to four arguments. A value is empty or an
// ordered list of listeners; a listener is a (target, operation) pair, and two listeners are equal when
// both match. Combining appends, removing takes out the last matching run, invoking calls in order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace callback_detail {

// Identifies an operation: the bytes of a function or member-function pointer with its type, or a
// unique number for a callable that has no name of its own.
struct OperationKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    std::type_index type = typeid(void);
    std::uint64_t unique = 0;

    bool operator==(const OperationKey& other) const {
        return type == other.type && unique == other.unique && bytes == other.bytes;
    }

    template <typename Pointer>
    static OperationKey Of(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        OperationKey key;
        std::memcpy(key.bytes.data(), &pointer, sizeof(Pointer));
        key.type = typeid(Pointer);
        return key;
    }

    static OperationKey Unique() {
        static std::atomic<std::uint64_t> next{1};
        OperationKey key;
        key.unique = next++;
        return key;
    }
};

}  // namespace callback_detail

template <typename... Args>
class Callback {
    static_assert(sizeof...(Args) <= 4, "a Callback takes at most four arguments");

public:
    struct Listener {
        const void* target = nullptr;
        callback_detail::OperationKey operation;
        std::function<void(Args...)> call;

        bool operator==(const Listener& other) const { return target == other.target && operation == other.operation; }
    };

    // The empty value.
    Callback() = default;
    Callback(std::nullptr_t) {}

    // A free function: no target, the function itself as the operation.
    Callback(void (*function)(Args...)) {
        if (function) {
            Set({Listener{nullptr, callback_detail::OperationKey::Of(function), function}});
        }
    }

    // A member function of an object: equal to any other value made from the same object and method.
    template <typename C>
    static Callback Of(C* target, void (C::*method)(Args...)) {
        return Callback({Listener{static_cast<const void*>(target), callback_detail::OperationKey::Of(method),
                                  [target, method](Args... args) { (target->*method)(args...); }}});
    }

    // Any callable, owned by `target`; it has an identity of its own, so only this value (and copies
    // of it) removes it again.
    template <typename F>
    static Callback From(const void* target, F&& function) {
        return Callback({Listener{target, callback_detail::OperationKey::Unique(),
                                  std::function<void(Args...)>(std::forward<F>(function))}});
    }

    bool Empty() const { return !_listeners; }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const { return _listeners ? _listeners->size() : 0; }

    // The first value's listeners followed by the second's.
    friend Callback operator+(const Callback& a, const Callback& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        std::vector<Listener> joined = *a._listeners;
        joined.insert(joined.end(), b._listeners->begin(), b._listeners->end());
        return Callback(std::move(joined));
    }

    // The first value without the last contiguous run equal to the second's list; unchanged when there
    // is no such run.
    friend Callback operator-(const Callback& a, const Callback& b) {
        if (a.Empty() || b.Empty()) return a;
        const auto& list = *a._listeners;
        const auto& run = *b._listeners;
        if (run.size() > list.size()) return a;
        for (std::size_t start = list.size() - run.size() + 1; start-- > 0;) {
            if (std::equal(run.begin(), run.end(), list.begin() + static_cast<std::ptrdiff_t>(start))) {
                std::vector<Listener> rest(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(start));
                rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(start + run.size()), list.end());
                return Callback(std::move(rest));
            }
        }
        return a;
    }

    Callback& operator+=(const Callback& other) { return *this = *this + other; }
    Callback& operator-=(const Callback& other) { return *this = *this - other; }

    bool operator==(const Callback& other) const {
        if (Empty() || other.Empty()) return Empty() == other.Empty();
        return *_listeners == *other._listeners;
    }

    // Calls every listener in order with the same arguments. The list is the one this value held when
    // the call began; an error from a listener stops the call and propagates.
    void operator()(Args... args) const {
        auto listeners = _listeners;
        if (!listeners) return;
        for (const auto& listener : *listeners) listener.call(args...);
    }
    void Invoke(Args... args) const { (*this)(args...); }

private:
    explicit Callback(std::vector<Listener> listeners) { Set(std::move(listeners)); }
    void Set(std::vector<Listener> listeners) {
        if (listeners.empty()) {
            _listeners.reset();
        } else {
            _listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
        }
    }

    std::shared_ptr<const std::vector<Listener>> _listeners;
};
