/*
 * Fills in the coin balance when the block has none.
 */
#include "game/flow/DataPlayer.h"

namespace Rillway {

void DataPlayer::Init() {
    if (!_coin) _coin.emplace(0);
}

}  // namespace Rillway
