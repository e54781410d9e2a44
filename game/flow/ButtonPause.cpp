/*
 * Stops the game's time scale while a popup it created is open, and sets it back to 1 from that
 * popup's OnClosed callback. Clicks and the application's pause notice both end in Pause(), but
 * only the notice is filtered, by the ride flag that the messenger events keep.
 */
#include "game/flow/ButtonPause.h"

#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "framework/popups/PopupHelper.h"
#include "scene/Time.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void ButtonPause::OnFirstFrame() {
    Messenger::AddListener(GameEvent::Game_Start, Callback<>::Of(this, &ButtonPause::GameEvent_GameStart));
    Messenger::AddListener(GameEvent::Game_End, Callback<>::Of(this, &ButtonPause::GameEvent_GameEnd));
    Messenger::AddListener(GameEvent::Game_Revive, Callback<>::Of(this, &ButtonPause::GameEvent_GameRevive));
}

void ButtonPause::OnDestroyed() {
    // These must mirror the listeners added in OnFirstFrame, matched by the same object and
    // method.
    Messenger::RemoveListener(GameEvent::Game_Start, Callback<>::Of(this, &ButtonPause::GameEvent_GameStart));
    Messenger::RemoveListener(GameEvent::Game_End, Callback<>::Of(this, &ButtonPause::GameEvent_GameEnd));
    Messenger::RemoveListener(GameEvent::Game_Revive, Callback<>::Of(this, &ButtonPause::GameEvent_GameRevive));
    // The popup may outlive this button, so its callback to this object has to go too.
    if (Halcor::PopupBehaviour* popup = OpenPopup()) popup->OnClosed -= Callback<>::Of(this, &ButtonPause::Popup_OnClosed);
    ButtonBase::OnDestroyed();
}

void ButtonPause::Button_OnClick() {
    ButtonBase::Button_OnClick();
    Pause();
}

void ButtonPause::Pause() {
    platform::Time::SetTimeScale(0.0f);
    Halcor::PopupBehaviour& popup = Halcor::PopupHelper::Create(_popup.Get());
    popup.OnClosed += Callback<>::Of(this, &ButtonPause::Popup_OnClosed);
    _openPopup = &popup;
}

void ButtonPause::Popup_OnClosed() {
    _openPopup = nullptr;
    platform::Time::SetTimeScale(1.0f);
}

// A notice with paused false returns at once, so coming back leaves time frozen until the popup
// closes.
void ButtonPause::OnApplicationPause(bool paused) {
    // Only a ride in motion: not behind the tutorial, under a popup that already froze it, or at its end.
    if (!paused || !_rideRunning || OpenPopup() || platform::Time::TimeScale() == 0.0f) return;
    Pause();
}

}  // namespace Rillway
