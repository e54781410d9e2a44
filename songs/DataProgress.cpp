#include "songs/DataProgress.h"

namespace Lyrant {

SongData& DataProgress::GetSongData(int index) {
    if (index < 0) index = _songIndex;
    return _songDatas[index];
}

}  // namespace Lyrant
