/*
 * Keeps two separate combo counts. ComboManager listens to Player_JumpUp itself, while
 * ComboCounter changes through AddCombo and ResetCombo and also runs down a clock in OnUpdate.
 */
#include "game/flow/ComboManager.h"

#include "framework/events/Messenger.h"
#include "scene/Time.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void ComboManager::OnFirstFrame() {
    _onJumpUp = Callback<bool>::Of(this, &ComboManager::GameEvent_PlayerJumpUp);
    Messenger::AddListener(GameEvent::Player_JumpUp, _onJumpUp);
    _listening = true;
}

void ComboManager::OnDestroyed() {
    if (_listening) Messenger::RemoveListener(GameEvent::Player_JumpUp, _onJumpUp);
}

void ComboManager::GameEvent_PlayerJumpUp(bool success) {
    _combo = success ? _combo + 1 : 0;
    OnComboChanged(_combo);
}

void ComboCounter::AddCombo() {
    // Refills the clock instead of adding to it: with a duration of 1, a step taken at 0.3 left
    // starts again from 1.
    _time = _duration;
    ++_combo;
    OnComboChanged(_combo);
}

void ComboCounter::ResetCombo() {
    _combo = 0;
    OnComboChanged(0);
}

void ComboCounter::OnUpdate() {
    if (_combo < 1) return;
    _time -= platform::Time::DeltaTime();
    // Sent before the expiry test, so the last share of a combo can fall slightly below 0. A
    // duration of 0 reports 0 instead of dividing by it.
    OnComboProgressChanged(_combo, _duration > 0.0f ? _time / _duration : 0.0f);
    if (_time < 0.0f) ResetCombo();
}

}  // namespace Rillway
