// Drives a combo counter from the jumps: a good jump adds a combo step, a missed one resets the
// counter. Nothing else in the game calls the counter, so a scene that shows the combo timer carries one.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "game/flow/ComboManager.h"
#include "scene/Behaviour.h"

namespace Rillway {

class ComboCounterDriver : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ComboCounterDriver");

public:
    void GameEvent_PlayerJumpUp(bool success);

    static void Describe(platform::StructFields<ComboCounterDriver>& fields) {
        fields.Field("comboCounter", &ComboCounterDriver::_comboCounter);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<ComboCounter> _comboCounter;  // none: the counter on this object
    Callback<bool> _onJumpUp;
    bool _listening = false;
};

}  // namespace Rillway
