/*
 * Appends the player's scanned songs to the catalogue, giving one list in which a position is a
 * menu place. MenuSongs and Refused run Build first, and PlaceOf does so through MenuSongs;
 * OwnSongAt only reads what is already built. The result is kept in static state until its inputs
 * change or Reset is called.
 */
#include "songs/OwnSongs.h"

#include "songs/SongFactory.h"

#include "core/Log.h"
#include "io/DataFolder.h"

#include <algorithm>

namespace Lyrant {

std::filesystem::path OwnSongs::Folder() { return platform::DataFolder::Path() / "songs"; }

void OwnSongs::Build() {
    // The catalogue is compared by address and size, not by content. Files added to the same
    // folder later are not noticed until Reset.
    const std::vector<SongConfig>& catalogue = SongFactory::SongConfigs();
    const std::filesystem::path folder = Folder();
    // Read again only when the data folder or the catalogue changed (a test's own, or a reset).
    if (_built && _builtFolder == folder && _builtCatalogue == &catalogue && _catalogueSize == catalogue.size()) return;
    OwnSongScan scan = OwnSongScan::Read(folder);
    _menuSongs = catalogue;
    int number = 0;
    // Own songs are numbered on from the highest catalogue number, not from the count: numbers 1,
    // 2 and 5 make the first own song 6.
    for (const SongConfig& song : catalogue) number = std::max(number, song.Index());
    for (OwnSong& own : scan.songs) {
        std::vector<std::string> stems;
        for (const auto& stem : own.stems) stems.push_back(stem.string());
        _menuSongs.push_back(SongConfig::OwnSong(++number, std::move(own.title), std::move(own.artist), own.folder, std::move(stems)));
    }
    _refused = std::move(scan.refused);
    _built = true;
    _builtFolder = folder;
    _builtCatalogue = &catalogue;
    _catalogueSize = catalogue.size();
    // The loop moved strings out of the scanned songs but left the vector's elements, so empty()
    // still tells whether there were any.
    if (!scan.songs.empty() || !_refused.empty()) {
        platform::Log::Info("songs", "{} of the player's songs from {}, {} refused", _menuSongs.size() - catalogue.size(),
                            folder.string(), _refused.size());
    }
}

const std::vector<SongConfig>& OwnSongs::MenuSongs() {
    Build();
    return _menuSongs;
}

const std::vector<RefusedSong>& OwnSongs::Refused() {
    Build();
    return _refused;
}

const SongConfig* OwnSongs::OwnSongAt(int place) {
    // Does not start a scan. With 10 catalogue songs and 2 own ones, places 10 and 11 give a song,
    // while 9 and 12 give null.
    if (!_built || place < static_cast<int>(_catalogueSize) || place >= static_cast<int>(_menuSongs.size())) return nullptr;
    // The pointer holds until the next rebuild or Reset.
    return &_menuSongs[static_cast<std::size_t>(place)];
}

int OwnSongs::PlaceOf(const SongConfig& song) {
    const std::vector<SongConfig>& songs = MenuSongs();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (songs[i].Index() == song.Index()) return static_cast<int>(i);
    }
    return -1;
}

void OwnSongs::Reset() {
    _built = false;
    _builtFolder.clear();
    _builtCatalogue = nullptr;
    _catalogueSize = 0;
    _menuSongs.clear();
    _refused.clear();
}

}  // namespace Lyrant
