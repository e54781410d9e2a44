// The music the arranger writes in: notes on a beat grid, keys, scales and chords written as names
// ("Am7", "F#m", "Bbmaj7", "Gsus4").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace songmaker {

// One note: when it starts and how long it lasts, in beats from the start of the song.
struct Note {
    double beat = 0.0;
    double length = 0.0;
    int pitch = 60;  // MIDI note number
    double velocity = 1.0;
};

struct Chord {
    int root = 0;                // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, the root (0) first
    std::string name;
};

// Parses a chord name; throws std::invalid_argument naming the chord when it cannot.
Chord ParseChord(std::string_view name);
// A line of chord names separated by blanks, one chord per bar.
std::vector<Chord> ParseChords(std::string_view line);
// Parses a key such as "A minor" or "Bb major": the tonic pitch class.
int ParsePitchClass(std::string_view name);

struct Key {
    int tonic = 0;
    bool minor = false;
    std::string name;  // "A minor"
};
Key ParseKey(std::string_view name);

// The pitch classes of the key's scale, with the chord's own tones put in where they differ from it
// (the raised seventh of a major V in a minor key): what a melody may use over that chord.
std::vector<int> ScaleOver(const Key& key, const Chord& chord);

inline int PitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }
bool InChord(const Chord& chord, int pitch);
// The chord tone nearest `pitch` (ties go up), at any octave.
int NearestChordTone(const Chord& chord, int pitch);
// The chord's tone with this pitch class nearest `near`.
int NearestWithClass(int pitchClass, int near);

}  // namespace songmaker
