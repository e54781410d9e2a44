// What the player has done with one song: the best stars and score, and whether it was unlocked
// (by a rewarded video, or by being played). Kept per song in the progress block.
#pragma once

#include "serialize/KeyedArchive.h"

#include <cstdint>

namespace Lyrant {

class SongData {
public:
    int Star() const { return _star; }
    void SetStar(int star) { _star = star; }
    int Highscore() const { return _highscore; }
    void SetHighscore(int highscore) { _highscore = highscore; }
    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked) { _unlocked = unlocked; }

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_star", _star), platform::Field("_highscore", _highscore),
                platform::Field("_unlocked", _unlocked));
    }

private:
    std::int32_t _star = 0;
    std::int32_t _highscore = 0;
    bool _unlocked = false;
};

}  // namespace Lyrant
