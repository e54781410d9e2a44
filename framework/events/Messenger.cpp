/*
 * Backs the bus's templates with one process-wide table of std::any slots, indexed by event value,
 * and a list of the events that survive cleaning. The header's add, remove and broadcast calls
 * reach the table through Slot, which checks the range. Once RuntimeInit has subscribed, each
 * scene load runs Cleanup, so an event whose listeners must outlive a load has to be marked
 * permanent beforehand.
 */
#include "framework/events/Messenger.h"

#include "scene/Runtime.h"

#include <algorithm>

namespace Halcor {

std::string_view ToString(GameEvent gameEvent) {
    switch (gameEvent) {
        case GameEvent::Game_Start: return "Game_Start";
        case GameEvent::Game_End: return "Game_End";
        case GameEvent::Game_AddScore: return "Game_AddScore";
        case GameEvent::Game_ReviveBegin: return "Game_ReviveBegin";
        case GameEvent::Game_Revive: return "Game_Revive";
        case GameEvent::Player_JumpUp: return "Player_JumpUp";
        case GameEvent::Player_Landing: return "Player_Landing";
        case GameEvent::Player_Die: return "Player_Die";
        case GameEvent::Player_HitEnemy: return "Player_HitEnemy";
        case GameEvent::Player_LastJumpStart: return "Player_LastJumpStart";
        case GameEvent::Player_LastJumpDistance: return "Player_LastJumpDistance";
        case GameEvent::Player_LastJumpEnd: return "Player_LastJumpEnd";
        case GameEvent::Input_HoldStart: return "Input_HoldStart";
        case GameEvent::Input_HoldEnd: return "Input_HoldEnd";
    }
    // Reached by a value cast from outside the enumerators, such as 14.
    return "unknown event";
}

// Built on the first call, so a listener added during static initialisation still finds a
// constructed table.
std::array<std::any, GameEventCount>& Messenger::EventTable() {
    static std::array<std::any, GameEventCount> table;
    return table;
}

std::vector<int>& Messenger::PermanentMessages() {
    static std::vector<int> permanent;
    return permanent;
}

std::any& Messenger::Slot(GameEvent gameEvent) {
    auto index = static_cast<std::size_t>(gameEvent);
    // A negative value wraps to a huge size_t, so this one comparison rejects both -1 and 14.
    if (index >= static_cast<std::size_t>(GameEventCount)) {
        throw std::out_of_range("no such game event: " + std::to_string(static_cast<int>(gameEvent)));
    }
    return EventTable()[index];
}

void Messenger::SignatureMismatch(GameEvent gameEvent) {
    throw InvalidCastError("the listeners of " + std::string(ToString(gameEvent)) +
                           " take other arguments than this call passes");
}

void Messenger::MarkAsPermanent(GameEvent gameEvent) { PermanentMessages().push_back(static_cast<int>(gameEvent)); }

void Messenger::Cleanup() {
    auto& table = EventTable();
    const auto& permanent = PermanentMessages();
    for (int index = 0; index < static_cast<int>(table.size()); ++index) {
        // With only Game_End marked, the list holds 1: slot 1 is kept, and the other 13 lose their
        // listeners and with them their signature.
        if (std::find(permanent.begin(), permanent.end(), index) == permanent.end()) {
            table[static_cast<std::size_t>(index)].reset();
        }
    }
}

void Messenger::RuntimeInit() { platform::Runtime::Current().sceneLoaded.Subscribe(&Messenger::SceneLoadedCallback); }

void Messenger::SceneLoadedCallback(platform::Scene& /*scene*/, platform::LoadSceneMode /*mode*/) { Cleanup(); }

}  // namespace Halcor
