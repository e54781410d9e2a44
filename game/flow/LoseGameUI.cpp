/*
 * Creating the popup hands its serialized song rows to FillSongSuggestions.
 */
#include "game/flow/LoseGameUI.h"

#include "game/flow/SongSuggestions.h"

namespace Rillway {

void LoseGameUI::OnCreate() { FillSongSuggestions(_songItemUIs); }

}  // namespace Rillway
