// A plain multicast notification for the runtime's own signals (scene loaded, application paused).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        _handlers.emplace_back(++_nextToken, std::move(handler));
        return _nextToken;
    }

    void Unsubscribe(Token token) {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }

    // Handlers added or removed while raising take effect from the next raise on.
    void Raise(Args... args) const {
        auto snapshot = _handlers;
        for (auto& [token, handler] : snapshot) handler(args...);
    }

    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

private:
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _nextToken = 0;
};

}  // namespace platform
