/*
 * Draws one song for each row and binds them by index.
 */
#include "game/flow/SongSuggestions.h"

#include "songs/SongFactory.h"
#include "songs/SongItemUI.h"

#include "framework/util/ArrayExtensions.h"

namespace Rillway {

void FillSongSuggestions(const std::vector<platform::Ref<Lyrant::SongItemUI>>& rows) {
    if (rows.empty()) return;
    // Indexing songs[i] below relies on the draw returning as many songs as there are rows.
    const std::vector<Lyrant::SongConfig> songs = Halcor::ArrayExtensions::GetUniue(Lyrant::SongFactory::SongConfigs(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A null row is skipped and its song goes unshown.
        if (Lyrant::SongItemUI* row = rows[i].Get()) row->Construct(songs[i]);
    }
}

}  // namespace Rillway
