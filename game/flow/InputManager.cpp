#include "game/flow/InputManager.h"

#include "framework/events/Messenger.h"
#include "core/Log.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void InputManager::OnCreate() {
    // Panel and manager live and die with the game scene, so the listeners are never removed.
    if (!_touchPanel) {
        platform::Log::Error("Input", "the input manager on {0} has no touch panel", Owner().Name());
        return;
    }
    _touchPanel->OnPointerDown += TouchPanel::PointerCallback::Of(this, &InputManager::TouchPanel_OnPointerDown);
    _touchPanel->OnPointerUp += TouchPanel::PointerCallback::Of(this, &InputManager::TouchPanel_OnPointerUp);
}

void InputManager::TouchPanel_OnPointerDown(const platform::PointerEvent&) {
    Messenger::Broadcast(GameEvent::Input_HoldStart);
}

void InputManager::TouchPanel_OnPointerUp(const platform::PointerEvent&) {
    Messenger::Broadcast(GameEvent::Input_HoldEnd);
}

}  // namespace Rillway
