// Stock buttons that change scenes through the fading transition: one loads the scene with its build
// index, the other reloads the scene that is showing. A click during a transition still raises
// OnButtonClick; the transition drops the request.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"

namespace Halcor {

class ButtonLoadScene : public ButtonBase {
    RW_TYPE_NAME("Halcor.ButtonLoadScene");

public:
    void Button_OnClick() override;

    int SceneIndex() const { return _sceneIndex; }

    static void Describe(platform::StructFields<ButtonLoadScene>& fields) {
        fields.Field("sceneIndex", &ButtonLoadScene::_sceneIndex);
    }

private:
    int _sceneIndex = 0;
};

class ButtonReloadScene : public ButtonBase {
    RW_TYPE_NAME("Halcor.ButtonReloadScene");

public:
    void Button_OnClick() override;
};

}  // namespace Halcor
