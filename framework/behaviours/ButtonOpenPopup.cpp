/*
 * Listeners run before the popup is created, so one that throws prevents it.
 */
#include "framework/behaviours/ButtonOpenPopup.h"

#include "framework/popups/PopupHelper.h"

namespace Halcor {

void ButtonOpenPopup::Button_OnClick() {
    ButtonBase::Button_OnClick();
    PopupHelper::Create(_popup.Get());
}

}  // namespace Halcor
