// The pause button of the game scene: a click freezes time under the pause popup, and time flows again
// once the popup is gone. While a ride is running, the application going to the background (on the
// desktop: the window losing focus) presses it too, so that a player who switches away comes back to
// a frozen ride.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"
#include "framework/events/Callback.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/SceneObject.h"

namespace Rillway {

class ButtonPause : public Halcor::ButtonBase {
    RW_TYPE_NAME("Rillway.ButtonPause");

public:
    void Button_OnClick() override;
    void Popup_OnClosed();

    // From Game_Start until Game_End, and again from Game_Revive.
    bool RideRunning() const { return _rideRunning; }
    // The pause popup this button opened, while it is open.
    Halcor::PopupBehaviour* OpenPopup() const { return _openPopup.Get(); }

    static void Describe(platform::StructFields<ButtonPause>& fields) { fields.Field("popup", &ButtonPause::_popup); }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    // Freezes time and opens the popup.
    void Pause();
    void GameEvent_GameStart() { _rideRunning = true; }
    void GameEvent_GameEnd() { _rideRunning = false; }
    void GameEvent_GameRevive() { _rideRunning = true; }

    platform::Ref<platform::SceneObject> _popup;
    platform::Ref<Halcor::PopupBehaviour> _openPopup;
    bool _rideRunning = false;
};

}  // namespace Rillway
