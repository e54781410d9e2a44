/*
 * Holds a Player_JumpUp subscription from the first frame until destruction and turns each result
 * into a call on a ComboCounter. The counter's own clock can end a combo between two jumps, so its
 * current value is asked for at each miss.
 */
#include "game/flow/ComboCounterDriver.h"

#include "framework/events/Messenger.h"
#include "scene/SceneObject.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void ComboCounterDriver::OnCreate() {
    if (!_comboCounter) _comboCounter = Owner().GetComponent<ComboCounter>();
}

void ComboCounterDriver::OnFirstFrame() {
    _onJumpUp = Callback<bool>::Of(this, &ComboCounterDriver::GameEvent_PlayerJumpUp);
    Messenger::AddListener(GameEvent::Player_JumpUp, _onJumpUp);
    _listening = true;
}

void ComboCounterDriver::OnDestroyed() {
    if (_listening) Messenger::RemoveListener(GameEvent::Player_JumpUp, _onJumpUp);
}

void ComboCounterDriver::GameEvent_PlayerJumpUp(bool success) {
    ComboCounter* counter = _comboCounter.Get();
    if (!counter) return;
    if (success) {
        counter->AddCombo();
    } else if (counter->Combo() > 0) {
        counter->ResetCombo();
    }
}

}  // namespace Rillway
