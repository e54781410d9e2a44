// The lose popup's content: rows of songs to play next, drawn from the catalogue when the popup is
// made. Its buttons (play again, back to the menu) are the stock scene buttons of its template.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Rillway {

class LoseGameUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.LoseGameUI");
};

}  // namespace Rillway
