// Marks its own transform as the popup root at its creation: the UI container of a scene under which
// popups are created. The last one created wins.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Halcor {

class PopupRootSetter : public platform::Behaviour {
    RW_TYPE_NAME("Halcor.PopupRootSetter");

protected:
    void OnCreate() override;
};

}  // namespace Halcor
