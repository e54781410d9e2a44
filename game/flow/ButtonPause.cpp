#include "game/flow/ButtonPause.h"

#include "framework/popups/PopupBehaviour.h"
#include "framework/popups/PopupHelper.h"
#include "scene/Time.h"

namespace Rillway {

void ButtonPause::Button_OnClick() {
    ButtonBase::Button_OnClick();
    platform::Time::SetTimeScale(0.0f);
    Halcor::PopupBehaviour& popup = Halcor::PopupHelper::Create(_popup.Get());
    popup.OnClosed += Callback<>::Of(this, &ButtonPause::Popup_OnClosed);
}

void ButtonPause::Popup_OnClosed() { platform::Time::SetTimeScale(1.0f); }

}  // namespace Rillway
