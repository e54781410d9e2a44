// Turns presses on the touch panel into the game's two hold events: a press broadcasts Input_HoldStart,
// the release of a press that began on the panel broadcasts Input_HoldEnd. Presses are not counted:
// two fingers give two starts, and lifting either gives an end.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "game/flow/TouchPanel.h"

namespace Rillway {

class InputManager : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.InputManager");

public:
    const platform::Ref<TouchPanel>& Panel() const { return _touchPanel; }
    void SetTouchPanel(platform::Ref<TouchPanel> panel) { _touchPanel = std::move(panel); }

    void TouchPanel_OnPointerDown(const platform::PointerEvent& event);
    void TouchPanel_OnPointerUp(const platform::PointerEvent& event);

    static void Describe(platform::StructFields<InputManager>& fields) {
        fields.Field("touchPanel", &InputManager::_touchPanel);
    }

protected:
    void OnCreate() override;

private:
    platform::Ref<TouchPanel> _touchPanel;
};

}  // namespace Rillway
