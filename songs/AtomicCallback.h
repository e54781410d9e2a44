// A Callback field that is also a public event: adding and removing are safe against concurrent
// callers (the new value is built from the old one and stored only if the field still holds the old
// one, retrying otherwise), and plain assignment replaces the whole value.
#pragma once

#include "framework/events/Callback.h"

#include <atomic>
#include <memory>

namespace Lyrant {

template <typename... Args>
class AtomicCallback {
public:
    using Value = Callback<Args...>;

    AtomicCallback() : _value(std::make_shared<const Value>()) {}

    void Add(const Value& listener) { Update([&listener](const Value& old) { return old + listener; }); }
    void Remove(const Value& listener) { Update([&listener](const Value& old) { return old - listener; }); }
    AtomicCallback& operator+=(const Value& listener) {
        Add(listener);
        return *this;
    }
    AtomicCallback& operator-=(const Value& listener) {
        Remove(listener);
        return *this;
    }
    AtomicCallback& operator=(const Value& value) {
        _value.store(std::make_shared<const Value>(value));
        return *this;
    }

    Value Get() const { return *_value.load(); }
    // Empties the field and returns what it held, in one step.
    Value Take() { return *_value.exchange(std::make_shared<const Value>()); }
    bool Empty() const { return _value.load()->Empty(); }

private:
    template <typename F>
    void Update(F&& change) {
        std::shared_ptr<const Value> old = _value.load();
        for (;;) {
            auto next = std::make_shared<const Value>(change(*old));
            if (_value.compare_exchange_weak(old, next)) return;
        }
    }

    std::atomic<std::shared_ptr<const Value>> _value;
};

}  // namespace Lyrant
