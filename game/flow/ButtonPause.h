// The pause button of the game scene: a click freezes time under the pause popup, and time flows again
// once the popup is gone.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"
#include "scene/SceneObject.h"

namespace Rillway {

class ButtonPause : public Halcor::ButtonBase {
    RW_TYPE_NAME("Rillway.ButtonPause");

public:
    void Button_OnClick() override;
    void Popup_OnClosed();

    static void Describe(platform::StructFields<ButtonPause>& fields) { fields.Field("popup", &ButtonPause::_popup); }

private:
    platform::Ref<platform::SceneObject> _popup;
};

}  // namespace Rillway
