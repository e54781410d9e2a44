// The static event bus: one callback slot per GameEvent value. The first listener fixes a slot's
// signature until the slot is empty again; a mismatch is an InvalidCastError. Every slot is emptied
// at each scene load, after the scene's creation steps and before its first frame.
#pragma once

#include "framework/events/Callback.h"
#include "framework/events/GameEvent.h"

#include <any>
#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {
class Scene;
enum class LoadSceneMode;
}  // namespace platform

namespace Halcor {

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Messenger {
public:
    template <typename... Args>
        requires(sizeof...(Args) <= 3)
    static void AddListener(GameEvent gameEvent, const Callback<Args...>& handler) {
        std::any& slot = Slot(gameEvent);
        const Callback<Args...>& current = View<Args...>(gameEvent, slot);
        Store(slot, current + handler);
    }

    template <typename... Args>
        requires(sizeof...(Args) <= 3)
    static void RemoveListener(GameEvent gameEvent, const Callback<Args...>& handler) {
        std::any& slot = Slot(gameEvent);
        const Callback<Args...>& current = View<Args...>(gameEvent, slot);
        Store(slot, current - handler);
    }

    // Calls the event's listeners now, in the order they were added, with these arguments. An event
    // that nobody listens to costs one empty-slot test.
    template <typename... Args>
        requires(sizeof...(Args) <= 3)
    static void Broadcast(GameEvent gameEvent, const Args&... args) {
        std::any& slot = Slot(gameEvent);
        if (!slot.has_value()) return;
        Callback<std::decay_t<Args>...> value = View<std::decay_t<Args>...>(gameEvent, slot);
        value(args...);
    }

    static void MarkAsPermanent(GameEvent gameEvent);
    // Empties every slot that is not marked permanent.
    static void Cleanup();
    // Run once at start-up, before the first scene loads: cleans the bus at every scene load.
    static void RuntimeInit();
    static void SceneLoadedCallback(platform::Scene& scene, platform::LoadSceneMode mode);

    // For tests and tools: how many listeners an event has.
    static bool HasListeners(GameEvent gameEvent) { return Slot(gameEvent).has_value(); }

private:
    static std::array<std::any, GameEventCount>& EventTable();
    static std::vector<int>& PermanentMessages();
    static std::any& Slot(GameEvent gameEvent);
    [[noreturn]] static void SignatureMismatch(GameEvent gameEvent);

    template <typename... Args>
    static const Callback<Args...>& View(GameEvent gameEvent, const std::any& slot) {
        static const Callback<Args...> empty;
        if (!slot.has_value()) return empty;
        const auto* typed = std::any_cast<Callback<Args...>>(&slot);
        if (!typed) SignatureMismatch(gameEvent);
        return *typed;
    }

    template <typename... Args>
    static void Store(std::any& slot, Callback<Args...> value) {
        if (value.Empty()) {
            slot.reset();
        } else {
            slot = std::move(value);
        }
    }
};

}  // namespace Halcor
