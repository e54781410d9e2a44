// Writes the notes of a song's five parts from its plan: drum hits for the groove, a bass line, chord
// voicings, an arpeggio, and a melody over soft bell chords.
#pragma once

#include "Figure.h"
#include "Music.h"
#include "Plan.h"

#include <vector>

namespace songmaker {

enum class Drum { Kick, Snare, Clap, Rim, HatClosed, HatOpen, Shaker, Crash, TomLow, TomHigh };

struct Hit {
    Drum drum = Drum::Kick;
    double beat = 0.0;
    double velocity = 1.0;
};

struct Arrangement {
    int bars = 0;
    std::vector<Hit> drums;
    std::vector<Note> bass, chords, arpeggio, melody, bells;
};

// Throws std::invalid_argument naming the song and what is wrong with its plan.
Arrangement Arrange(const SongPlan& plan);

}  // namespace songmaker
