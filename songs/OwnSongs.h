// The songs the menu offers: the catalogue's, then the player's own from the data folder's songs/
// (read once, at first use), and the own folders that were refused with their reasons. A place in this
// list is what the selection holds; own songs take numbers past every catalogue number, so that they
// never meet a catalogue song's saved progress.
#pragma once

#include "songs/OwnSongScan.h"
#include "songs/SongConfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Lyrant {

class OwnSongs {
public:
    // The folder the player's songs are read from: "songs" in the persistent data folder.
    static std::filesystem::path Folder();

    // The catalogue's songs in their order, then the player's own by folder name.
    static const std::vector<SongConfig>& MenuSongs();
    static const std::vector<RefusedSong>& Refused();
    // The player's own song at place `place` of MenuSongs, or null (a catalogue song, or none there).
    // Null too before the list was read, so that the saved progress needs no catalogue.
    static const SongConfig* OwnSongAt(int place);
    // The place of `song` in MenuSongs, found by its number; -1 when it is not there.
    static int PlaceOf(const SongConfig& song);

    // Forgets the list: the next use reads the catalogue and the folder again.
    static void Reset();

private:
    static void Build();

    static inline bool _built = false;
    static inline std::filesystem::path _builtFolder;
    static inline const std::vector<SongConfig>* _builtCatalogue = nullptr;
    static inline std::size_t _catalogueSize = 0;
    static inline std::vector<SongConfig> _menuSongs;
    static inline std::vector<RefusedSong> _refused;
};

}  // namespace Lyrant
