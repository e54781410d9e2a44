// The demo songs. Titles and artists are the game's own inventions.
#include "Plan.h"

namespace songmaker {

// Builds the list once, on the first call, and hands out the same const vector from then on, so
// references to the songs stay valid while the program runs. Each song is filled in field by field
// in its own block and copied into the list. The key, form and chord strings are plain text that
// nothing here checks: a slip in them compiles, and Arrange is the step that throws for a bad
// plan.
const std::vector<SongPlan>& Catalogue() {
    // Initialisation of a function-local static is thread-safe and runs once. The lambda is there
    // so that the vector can be filled step by step and still be const.
    static const std::vector<SongPlan> songs = [] {
        std::vector<SongPlan> list;
        {
            // A fresh plan for each block, so a field left unset keeps the default of SongPlan and
            // never inherits a value from the song above.
            SongPlan s;
            s.id = "tidewater";
            s.title = "Tidewater";
            s.artist = "Marlow Reed";
            s.key = "A minor";
            s.bpm = 100;
            // Only this song and midnight-ferry set a swing; the others leave the field at its
            // default.
            s.swing = 0.3;
            s.form = "AABBAABBCCBBA";
            s.verse = "Am7 Fmaj7 C G";
            s.chorus = "Fmaj7 G Em7 Am7";
            // The E is a major chord, so it brings in G sharp, a note outside the natural A minor
            // scale. Every progression in this list names four chords, the same number as
            // kBarsPerBlock.
            s.bridge = "Dm7 Am7 Fmaj7 E";
            s.drums = DrumKit::HipHop;
            s.bassSound = BassSound::Sine;
            s.bassLine = BassLine::HipHop;
            s.chordSound = ChordSound::EPiano;
            s.arpSound = ArpSound::MusicBox;
            s.arpFigure = ArpFigure::Broken;
            // Two steps a beat at 100 bpm puts the arpeggio notes 0.3 s apart. A MusicBox note is
            // rendered for 4.5 s whatever its length, so about fifteen of them overlap.
            s.arpStepsPerBeat = 2;
            s.leadSound = LeadSound::Flute;
            s.leadCentre = 74;
            s.seed = 101;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "copper-kites";
            s.title = "Copper Kites";
            s.artist = "The Lantern Club";
            s.key = "D major";
            s.bpm = 124;
            s.form = "AABBAABBCCBBAABB";
            s.verse = "D A Bm G";
            s.chorus = "G A F#m Bm";
            // A is written twice to keep the count at four when the harmony stays where it is. The
            // same is done in the bridges that end F F, Gm Gm, G G and B B.
            s.bridge = "Em G A A";
            s.drums = DrumKit::House;
            s.bassSound = BassSound::Synth;
            s.bassLine = BassLine::Offbeat;
            s.chordSound = ChordSound::Stab;
            s.arpSound = ArpSound::Pluck;
            s.arpFigure = ArpFigure::UpDown;
            s.arpStepsPerBeat = 4;
            s.leadSound = LeadSound::Saw;
            s.leadCentre = 74;
            s.seed = 202;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "lantern-drift";
            s.title = "Lantern Drift";
            s.artist = "Juno Vale";
            s.key = "F major";
            s.bpm = 88;
            s.form = "AABBAABCCBB";
            s.verse = "F Dm Bb C";
            s.chorus = "Bb C Am Dm";
            // Csus4 holds an F where the plain C after it has an E, so one voice steps down while
            // the root stays.
            s.bridge = "Gm Bb Csus4 C";
            // In ToneOf this kit has the longest kick decay (0.45 s) and the lowest resting pitch
            // (44 Hz).
            s.drums = DrumKit::HalfTime;
            s.bassSound = BassSound::Sine;
            s.bassLine = BassLine::Long;
            s.chordSound = ChordSound::Pad;
            s.arpSound = ArpSound::Harp;
            s.arpFigure = ArpFigure::Up;
            s.arpStepsPerBeat = 4;
            s.leadSound = LeadSound::Whistle;
            s.leadCentre = 72;
            s.seed = 303;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "neon-heron";
            s.title = "Neon Heron";
            s.artist = "Kite Theory";
            s.key = "E minor";
            s.bpm = 132;
            s.form = "AABBAABBCCAABBBB";
            s.verse = "Em C G D";
            s.chorus = "C D Bm Em";
            s.bridge = "Am C D B";
            s.drums = DrumKit::Synthwave;
            s.bassSound = BassSound::Synth;
            s.bassLine = BassLine::Drive;
            s.chordSound = ChordSound::Pad;
            s.arpSound = ArpSound::Pluck;
            s.arpFigure = ArpFigure::Up;
            // Four steps a beat is the sixteenth grid of Figure.h. At 132 bpm a step lasts about
            // 0.114 s, well inside the 1.2 s for which a Pluck note is rendered, so the notes run
            // into each other.
            s.arpStepsPerBeat = 4;
            s.leadSound = LeadSound::Square;
            s.leadCentre = 71;
            s.seed = 404;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "saltglass";
            s.title = "Saltglass";
            s.artist = "Osprey Lane";
            s.key = "Bb major";
            s.bpm = 108;
            s.form = "AABBAABBCCAABB";
            s.verse = "Bb Gm7 Eb F";
            s.chorus = "Eb F Dm7 Gm7";
            s.bridge = "Cm7 Eb F F";
            // The Funk row of ToneOf has the shortest kick and snare decays of the kits, 0.24 s
            // and 0.12 s.
            s.drums = DrumKit::Funk;
            s.bassSound = BassSound::Pluck;
            s.bassLine = BassLine::Funk;
            s.chordSound = ChordSound::Organ;
            s.arpSound = ArpSound::Bell;
            s.arpFigure = ArpFigure::Pinky;
            s.arpStepsPerBeat = 2;
            s.leadSound = LeadSound::Saw;
            s.leadCentre = 72;
            s.seed = 505;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "midnight-ferry";
            s.title = "Midnight Ferry";
            s.artist = "Nightjar";
            s.key = "G minor";
            s.bpm = 92;
            s.swing = 0.22;
            s.form = "AABBAABBCCBB";
            s.verse = "Gm Eb Bb F";
            // D is major here, so its F sharp lies outside the natural G minor scale, as the D
            // sharp of the B chord does in neon-heron.
            s.chorus = "Cm Gm Eb D";
            s.bridge = "Eb F Gm Gm";
            s.drums = DrumKit::HipHop;
            s.bassSound = BassSound::Sine;
            s.bassLine = BassLine::Roots;
            s.chordSound = ChordSound::Pad;
            s.arpSound = ArpSound::Bell;
            s.arpFigure = ArpFigure::Broken;
            s.arpStepsPerBeat = 2;
            s.leadSound = LeadSound::Square;
            s.leadCentre = 70;
            s.seed = 606;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "paper-comets";
            s.title = "Paper Comets";
            s.artist = "Pella and the Tides";
            s.key = "C major";
            s.bpm = 116;
            s.form = "AABBAABBCCBBAAB";
            s.verse = "C G Am F";
            s.chorus = "F G C Am";
            s.bridge = "Dm F G G";
            s.drums = DrumKit::Pop;
            s.bassSound = BassSound::Synth;
            s.bassLine = BassLine::Roots;
            s.chordSound = ChordSound::EPiano;
            s.arpSound = ArpSound::Pluck;
            s.arpFigure = ArpFigure::Pinky;
            s.arpStepsPerBeat = 4;
            s.leadSound = LeadSound::Saw;
            s.leadCentre = 76;
            s.seed = 707;
            list.push_back(s);
        }
        {
            SongPlan s;
            s.id = "glass-orchard";
            s.title = "Glass Orchard";
            s.artist = "Wren Hollow";
            s.key = "E major";
            s.bpm = 104;
            s.form = "AABBAABBCCBBB";
            s.verse = "E B C#m A";
            s.chorus = "A B G#m C#m";
            s.bridge = "F#m A B B";
            s.drums = DrumKit::Pop;
            s.bassSound = BassSound::Pluck;
            s.bassLine = BassLine::Roots;
            s.chordSound = ChordSound::Organ;
            s.arpSound = ArpSound::Harp;
            s.arpFigure = ArpFigure::UpDown;
            s.arpStepsPerBeat = 4;
            s.leadSound = LeadSound::Flute;
            s.leadCentre = 76;
            // The seeds in this list are all different; give a new song one of its own.
            s.seed = 808;
            list.push_back(s);
        }
        return list;
    }();
    return songs;
}

}  // namespace songmaker
