/*
 * The base call comes first, so a throwing listener keeps the address from opening.
 */
#include "framework/behaviours/ButtonOpenURL.h"

#include "io/UrlOpener.h"

namespace Halcor {

void ButtonOpenURL::Button_OnClick() {
    ButtonBase::Button_OnClick();
    platform::UrlOpener::Open(_strURL);
}

}  // namespace Halcor
