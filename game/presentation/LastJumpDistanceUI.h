// The last jump's distance label: hidden until the last jump starts, then counting up live in whole
// metres while the rider flies, and keeping the last value after the landing.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"
#include "ui/UiText.h"

#include <string>

namespace Rillway {

class LastJumpDistanceUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.LastJumpDistanceUI");

public:
    static inline const std::string DistanceFormat = "{0}m";

    void GameEvent_PlayerJumpDistance(float distance);

    static void Describe(platform::StructFields<LastJumpDistanceUI>& fields) {
        fields.Field("txtMain", &LastJumpDistanceUI::_txtMain);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<platform::UiText> _txtMain;
    Callback<float> _onJumpDistance;
    bool _listening = false;
};

}  // namespace Rillway
