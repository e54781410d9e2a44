/*
 * Hands out the shared click clip from the required catalogue asset.
 */
#include "songs/AudioFactory.h"

namespace Lyrant {

platform::AudioClip* AudioFactory::ButtonClick() { return Required()._buttonClick.Get(); }

}  // namespace Lyrant
