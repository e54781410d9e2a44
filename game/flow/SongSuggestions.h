// The song rows of the win and lose popups: as many distinct songs as there are rows, drawn at random
// from the catalogue (a song repeats only when there are more rows than songs), row i showing song i.
#pragma once

#include "scene/Object.h"

#include <vector>

namespace Lyrant {
class SongItemUI;
}

namespace Rillway {

void FillSongSuggestions(const std::vector<platform::Ref<Lyrant::SongItemUI>>& rows);

}  // namespace Rillway
