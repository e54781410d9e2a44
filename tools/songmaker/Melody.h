// The melody: a four-bar phrase per section, written once and sung again each time the section comes
// back (a motif, its answer, the motif over the third chord, and an ending that either leads on or
// comes home to the tonic), and long stepping notes in the bridge.
#pragma once

#include "Dsp.h"
#include "Figure.h"
#include "Music.h"
#include "Plan.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace songmaker {

class MelodyWriter {
public:
    MelodyWriter(const SongPlan& plan, const Key& key, const std::map<char, std::vector<Chord>>& progressions,
                 Random& random)
        : _plan(plan), _key(key), _progressions(progressions), _random(random) {}

    // The notes of one four-bar block of section `letter`, in beats from the block's start, unswung;
    // `next` is the section that follows.
    std::vector<Note> Block(char letter, char next);

private:
    struct Phrase {
        std::vector<Note> open;   // ends on a tone that leads on
        std::vector<Note> close;  // ends on the tonic
    };

    const Chord& ChordAt(char letter, int barInBlock) const;
    std::vector<int> Ladder(const Chord& chord, int low, int high) const;
    static int IndexOf(const std::vector<int>& ladder, int pitch);
    std::vector<std::string_view> Rhythms(char letter) const;
    Phrase MakePhrase(char letter);
    std::vector<Note> BridgeLine();

    const SongPlan& _plan;
    const Key& _key;
    const std::map<char, std::vector<Chord>>& _progressions;
    Random& _random;
    std::map<char, Phrase> _phrases;
    std::optional<std::vector<Note>> _bridge;
};

}  // namespace songmaker
