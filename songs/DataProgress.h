// The song template's progress block: the selected song (a 0-based place in the catalogue) and a
// record per song, keyed by the song's slot (its catalogue number - 1), made on first reading. The
// player's own songs keep theirs apart, keyed by their folder's name, so that neither a catalogue that
// grows nor a renumbering can hand one song's best score to another.
#pragma once

#include "songs/SongData.h"

#include "core/TypeName.h"
#include "framework/persistence/HDataBlock.h"
#include "serialize/KeyedArchive.h"

#include <cstdint>
#include <map>
#include <string>

namespace Lyrant {

class SongConfig;

class DataProgress : public Halcor::HDataBlock {
    RW_TYPE_NAME("Lyrant.DataProgress");

public:
    int SongIndex() const { return _songIndex; }
    void SetSongIndex(int songIndex) { _songIndex = songIndex; }

    // The record of slot `index` (a negative index: the selected song's, which is an own song's record
    // when the selection is one), created with the defaults when there is none yet. The reference
    // stays valid for the block's life.
    SongData& GetSongData(int index = -1);
    // The record of the player's own song in the folder `folder`, created when there is none yet.
    SongData& GetOwnSongData(const std::string& folder) { return _ownSongDatas[folder]; }
    // The record of `song`, a catalogue song's or an own song's.
    SongData& GetSongData(const SongConfig& song);
    const std::map<std::int32_t, SongData>& SongDatas() const { return _songDatas; }
    const std::map<std::string, SongData>& OwnSongDatas() const { return _ownSongDatas; }

    // A block stored without records keeps an empty map; loaded records stay.
    void Init() override {}

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_songIndex", _songIndex), platform::Field("_songDatas", _songDatas),
                platform::Field("_ownSongDatas", _ownSongDatas));
    }

private:
    std::int32_t _songIndex = 0;
    std::map<std::int32_t, SongData> _songDatas;
    std::map<std::string, SongData> _ownSongDatas;  // a block saved before own songs existed has none
};

}  // namespace Lyrant
