// The song template's progress block: the selected song (a 0-based place in the catalogue) and a
// record per song, keyed by the song's slot (its catalogue number - 1), made on first reading.
#pragma once

#include "songs/SongData.h"

#include "core/TypeName.h"
#include "framework/persistence/HDataBlock.h"
#include "serialize/KeyedArchive.h"

#include <cstdint>
#include <map>

namespace Lyrant {

class DataProgress : public Halcor::HDataBlock {
    RW_TYPE_NAME("Lyrant.DataProgress");

public:
    int SongIndex() const { return _songIndex; }
    void SetSongIndex(int songIndex) { _songIndex = songIndex; }

    // The record of slot `index` (a negative index: the selected song's), created with the defaults
    // when there is none yet. The reference stays valid for the block's life.
    SongData& GetSongData(int index = -1);
    const std::map<std::int32_t, SongData>& SongDatas() const { return _songDatas; }

    // A block stored without records keeps an empty map; loaded records stay.
    void Init() override {}

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_songIndex", _songIndex), platform::Field("_songDatas", _songDatas));
    }

private:
    std::int32_t _songIndex = 0;
    std::map<std::int32_t, SongData> _songDatas;
};

}  // namespace Lyrant
