/*
 * Fills in the switches a block lacks, testing each separately so that present ones survive.
 */
#include "game/flow/DataSettings.h"

namespace Rillway {

void DataSettings::Init() {
    if (!_soundEnabled) _soundEnabled.emplace(true);
    if (!_musicEnabled) _musicEnabled.emplace(true);
    if (!_vibrationEnabled) _vibrationEnabled.emplace(true);
}

}  // namespace Rillway
