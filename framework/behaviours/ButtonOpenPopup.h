// A stock button that opens a popup from its popup template when clicked, above everything else
// under the scene's popup root.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"
#include "scene/SceneObject.h"

namespace Halcor {

class ButtonOpenPopup : public ButtonBase {
    RW_TYPE_NAME("Halcor.ButtonOpenPopup");

public:
    // Raises OnButtonClick, then opens a popup from `_popup`; fails when there is no template.
    void Button_OnClick() override;

    const platform::Ref<platform::SceneObject>& Popup() const { return _popup; }

    static void Describe(platform::StructFields<ButtonOpenPopup>& fields) {
        fields.Field("popup", &ButtonOpenPopup::_popup);
    }

private:
    platform::Ref<platform::SceneObject> _popup;  // an object template
};

}  // namespace Halcor
