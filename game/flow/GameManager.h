// Starts a game: on its first frame it freezes time behind the tutorial popup, and when the popup is
// gone, however it went, it lets time flow and broadcasts Game_Start, once per game scene.
#pragma once

#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"

namespace Rillway {

class GameManager : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.GameManager");

public:
    void PopupTutorial_OnClosed();
    bool Started() const { return _started; }

protected:
    void OnFirstFrame() override;

private:
    bool _started = false;
};

}  // namespace Rillway
