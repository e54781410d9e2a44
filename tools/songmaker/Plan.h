// What one song is to be: its title and artist, key, tempo and form, the chords of its sections and
// the sounds and figures of its five parts. The arranger writes the notes from this; the catalogue
// holds one plan per song.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace songmaker {

enum class DrumKit { HipHop, House, HalfTime, Synthwave, Funk, Pop };
enum class BassSound { Sine, Synth, Pluck };
enum class BassLine { Roots, Drive, Offbeat, Funk, Long, HipHop };
enum class ChordSound { EPiano, Pad, Stab, Organ };
enum class ArpSound { Pluck, Bell, Harp, MusicBox };
enum class ArpFigure { Up, UpDown, Broken, Pinky };
enum class LeadSound { Saw, Square, Flute, Whistle };

struct SongPlan {
    std::string id;  // folder name of the song's files
    std::string title;
    std::string artist;
    std::string key;  // "A minor"
    double bpm = 120.0;
    double swing = 0.0;  // how late every second sixteenth comes, as a fraction of a sixteenth
    // One letter per four-bar block: A verse, B chorus, C bridge.
    std::string form;
    std::string verse, chorus, bridge;  // four chords each, one per bar
    DrumKit drums = DrumKit::Pop;
    BassSound bassSound = BassSound::Synth;
    BassLine bassLine = BassLine::Roots;
    ChordSound chordSound = ChordSound::Pad;
    ArpSound arpSound = ArpSound::Pluck;
    ArpFigure arpFigure = ArpFigure::Up;
    int arpStepsPerBeat = 2;  // 2: eighths, 4: sixteenths
    LeadSound leadSound = LeadSound::Saw;
    int leadCentre = 72;  // MIDI note the verse melody moves around
    std::uint64_t seed = 1;
};

// The stems every song is made of, in stem order.
inline const std::array<const char*, 5> kStemParts{"groove", "bass", "chords", "arpeggio", "melody"};

const std::vector<SongPlan>& Catalogue();

}  // namespace songmaker
