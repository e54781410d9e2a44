/*
 * Picks the map that holds a song's record: own songs by folder name, catalogue songs by slot.
 */
#include "songs/DataProgress.h"

#include "songs/OwnSongs.h"
#include "songs/SongConfig.h"

namespace Lyrant {

SongData& DataProgress::GetSongData(int index) {
    if (index < 0) {
        if (const SongConfig* own = OwnSongs::OwnSongAt(_songIndex)) return GetOwnSongData(own->Folder());
        index = _songIndex;
    }
    return _songDatas[index];
}

SongData& DataProgress::GetSongData(const SongConfig& song) {
    if (song.IsOwn()) return GetOwnSongData(song.Folder());
    // Catalogue numbers start at 1 and slots at 0, so song 3 has slot 2.
    return _songDatas[song.Index() - 1];
}

}  // namespace Lyrant
