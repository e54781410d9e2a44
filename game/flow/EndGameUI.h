// The mark of the end-of-game popups (the revive offer, the countdown, the win and the lose popups):
// an empty behaviour on their roots, by which the autoplay and the run's report know them.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Rillway {

class EndGameUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.EndGameUI");
};

}  // namespace Rillway
