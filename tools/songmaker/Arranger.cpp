/*
 * Turns a song plan into timed notes and drum hits, one block of bars for each letter of the
 * plan's form. The constructor parses and checks the chords of the three sections, then Write goes
 * through the form and has each part add its events to the same Arrangement, at beats counted from
 * the start of the song. Neighbouring letters shape the drum fills, the crashes, the bass's last
 * bar and the melody. The parts draw from a random source seeded by the plan, and the chord
 * voicing carries over from bar to bar, so the order of the calls is part of the result.
 */
#include "Arranger.h"

#include "Dsp.h"
#include "Figure.h"
#include "Melody.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string_view>

namespace songmaker {
namespace {

// Serves one plan and one Write(). It keeps a reference to the plan, which must outlive it, and
// both the random source and the last voicing move on as it works, so a second Write() would not
// start from the same state.
class Writer {
public:
    explicit Writer(const SongPlan& plan)
        : _plan(plan), _key(ParseKey(plan.key)), _random(plan.seed) {
        _progressions['A'] = ParseChords(plan.verse);
        _progressions['B'] = ParseChords(plan.chorus);
        _progressions['C'] = ParseChords(plan.bridge);
        // All three sections are checked, even one the form never uses. ChordAt relies on this
        // size when it indexes a progression by bar.
        for (auto& [letter, chords] : _progressions) {
            if (chords.size() != kBarsPerBlock) {
                throw std::invalid_argument(plan.id + ": section " + std::string(1, letter) + " needs four chords");
            }
        }
        for (char letter : plan.form) {
            if (!_progressions.contains(letter)) {
                throw std::invalid_argument(plan.id + ": form letter " + std::string(1, letter) + " is not A, B or C");
            }
        }
        if (plan.form.empty()) throw std::invalid_argument(plan.id + ": the form is empty");
    }

    Arrangement Write() {
        Arrangement song;
        song.bars = static_cast<int>(_plan.form.size()) * kBarsPerBlock;
        for (std::size_t block = 0; block < _plan.form.size(); ++block) {
            const char letter = _plan.form[block];
            // The form is treated as a ring, so the last block leads into the first. Adding the
            // size before subtracting 1 keeps the unsigned index from wrapping: with four blocks,
            // block 0 looks back to (0 + 4 - 1) % 4 = 3, and block 3 looks ahead to 0.
            const char previous = _plan.form[(block + _plan.form.size() - 1) % _plan.form.size()];
            const char next = _plan.form[(block + 1) % _plan.form.size()];
            const int firstBar = static_cast<int>(block) * kBarsPerBlock;
            WriteDrums(song, letter, previous, next, firstBar);
            WriteBass(song, letter, next, firstBar);
            WriteChords(song, letter, firstBar);
            WriteArpeggio(song, letter, firstBar);
            WriteMelody(song, letter, next, firstBar);
            WriteBells(song, letter, firstBar);
        }
        return song;
    }

private:
    // The beat of a sixteenth step of a bar, with the song's swing on every second step.
    double StepBeat(int bar, double step) const {
        double beat = bar * kBeatsPerBar + step / 4.0;
        // With four beats to a bar and a swing of 0.2, step 3 of bar 2 falls at 8 + 0.75 + 0.05 =
        // 8.8. The cast drops any fraction, so step 3.5 is swung as step 3 is.
        if (static_cast<int>(step) % 2 == 1) beat += _plan.swing / 4.0;
        return beat;
    }
    const Chord& ChordAt(char letter, int barInBlock) const {
        return _progressions.at(letter)[static_cast<std::size_t>(barInBlock)];
    }
    // Each call takes a new draw, so adding, removing or moving a call changes the values every
    // later one gets.
    double Humanise(double amount) { return _random.Bipolar() * amount; }

    // ---- Groove ----

    struct Kit {
        // One character for each sixteenth: a digit from 1 to 9 is a hit and its loudness, and
        // AddHits passes over the rest. A drum may stand in both maps, and then both figures sound
        // in the chorus, but within one map a second entry for the same drum would be ignored.
        std::map<Drum, std::string> bar;  // the steady bar
        std::map<Drum, std::string> lift;  // added in the chorus
    };

    Kit KitFor(DrumKit kit) const {
        switch (kit) {
            case DrumKit::HipHop:
                // Hits at steps 0, 7 and 10, which are beats 0, 1.75 and 2.5 of the bar before
                // swing.
                return {{{Drum::Kick, "9......7..8....."},
                         {Drum::Snare, "....9.......9..."},
                         {Drum::HatClosed, "7.5.7.5.7.5.7.56"},
                         {Drum::Rim, "...........3...2"}},
                        {{Drum::Shaker, "..4...4...4...4."}, {Drum::HatOpen, "..............5."}}};
            case DrumKit::House:
                return {{{Drum::Kick, "9...9...9...9..."},
                         {Drum::Clap, "....9.......9..."},
                         {Drum::HatOpen, "..6...6...6...6."},
                         {Drum::Shaker, "3232323232323232"}},
                        {{Drum::HatClosed, "5.4.5.4.5.4.5.4."}, {Drum::Rim, "...4.....4....4."}}};
            case DrumKit::HalfTime:
                // A single snare at step 8, the middle of the bar, gives the slow feel. The lift's
                // kick at step 6 is added to the steady ones at 0 and 10.
                return {{{Drum::Kick, "9.........6....."},
                         {Drum::Snare, "........8......."},
                         {Drum::HatClosed, "5.3.5.3.5.3.5.3."},
                         {Drum::Rim, "....3.......3..."}},
                        {{Drum::Shaker, "3434343434343434"}, {Drum::Kick, "......5........."}}};
            case DrumKit::Synthwave:
                return {{{Drum::Kick, "9.......9.6....."},
                         {Drum::Snare, "....9.......9..."},
                         {Drum::HatClosed, "6.5.6.5.6.5.6.5."}},
                        {{Drum::HatOpen, "..............6."}, {Drum::Clap, "....7.......7..."}, {Drum::Kick, "....7.......7..."}}};
            case DrumKit::Funk:
                return {{{Drum::Kick, "9.....8...9..6.."},
                         {Drum::Snare, "....9..3.3..9..4"},
                         {Drum::HatClosed, "6464646464646464"}},
                        {{Drum::HatOpen, "......5.......5."}, {Drum::Shaker, "..3...3...3...3."}}};
            case DrumKit::Pop:
                return {{{Drum::Kick, "9.......9.7....."},
                         {Drum::Snare, "....9.......9..."},
                         {Drum::HatClosed, "6.4.6.4.6.4.6.4."}},
                        {{Drum::Shaker, "3434343434343434"}, {Drum::HatOpen, "..............5."}}};
        }
        // A value that matches no case gets empty figures, which leaves only the crashes and
        // fills.
        return {};
    }

    void AddHits(Arrangement& song, Drum drum, std::string_view figure, int bar, int fromStep, int toStep,
                 double scale = 1.0) {
        for (const Step& s : ParseFigure(figure)) {
            // Takes steps from `fromStep` up to but not including `toStep`. Skipped steps make no
            // random draw.
            if (s.step < fromStep || s.step >= toStep || s.symbol < '1' || s.symbol > '9') continue;
            // An '8' at scale 0.8 gives 8 / 9 * 0.8, about 0.71, before the small random change.
            const double velocity = (s.symbol - '0') / 9.0 * scale * (1.0 + Humanise(0.06));
            // The kick stays exactly on its step as the anchor for the other drums. They may come
            // early as well as late, so the start is held at 0 or above for a hit on the song's
            // first beat.
            const double late = drum == Drum::Kick ? 0.0 : Humanise(0.006);
            song.drums.push_back({drum, std::max(0.0, StepBeat(bar, s.step) + late), velocity});
        }
    }

    void WriteDrums(Arrangement& song, char letter, char previous, char next, int firstBar) {
        const Kit kit = KitFor(_plan.drums);
        for (int i = 0; i < kBarsPerBlock; ++i) {
            const int bar = firstBar + i;
            const bool lastBar = i == kBarsPerBlock - 1;
            // Only a change of section gets a fill. The steady figures then stop at step 12,
            // leaving steps 12 to 15 to WriteFill so that the two do not overlap.
            const bool fill = lastBar && next != letter;
            const int end = fill ? 12 : kStepsPerBar;
            for (const auto& [drum, figure] : kit.bar) {
                // The bridge thins out: no kick for its first two bars, and softer hats.
                if (letter == 'C' && drum == Drum::Kick && i < 2) continue;
                const double scale = letter == 'C' && drum != Drum::Kick ? 0.8 : 1.0;
                AddHits(song, drum, figure, bar, 0, end, scale);
            }
            if (letter == 'B') {
                for (const auto& [drum, figure] : kit.lift) AddHits(song, drum, figure, bar, 0, end);
            }
            // A crash marks the first bar of a new section, except the bridge. In the form AAB the
            // first A follows B around the ring and gets one at 0.55, the second A gets none, and
            // B gets one at 0.8.
            if (i == 0 && letter != previous && letter != 'C') {
                song.drums.push_back({Drum::Crash, StepBeat(bar, 0), letter == 'B' ? 0.8 : 0.55});
            }
            if (fill) WriteFill(song, bar);
        }
    }

    // The last beat of a block before a new section: a snare run or a tom run.
    void WriteFill(Arrangement& song, int bar) {
        // Either the snare grows from 5 to 8 over the four steps, or the high tom plays steps 12
        // and 13 and the low tom 14 and 15. Both start on a kick, and the closed hat keeps the
        // eighths going.
        if (_random.Chance(0.5)) {
            AddHits(song, Drum::Snare, "............5678", bar, 12, 16);
            AddHits(song, Drum::Kick, "............9...", bar, 12, 16);
        } else {
            AddHits(song, Drum::TomHigh, "............87..", bar, 12, 16);
            AddHits(song, Drum::TomLow, "..............89", bar, 12, 16);
            AddHits(song, Drum::Kick, "............9...", bar, 12, 16);
        }
        AddHits(song, Drum::HatClosed, "............5.5.", bar, 12, 16, 0.8);
    }

    // ---- Bass ----

    std::string_view BassFigure(char letter, bool lastBar) const {
        // WriteBass reads the letters: R is the root, O the octave above, F the fifth and N a note
        // leading to the next chord. N stands only in the last-bar figures, so the bass pushes
        // from one block into the next.
        switch (_plan.bassLine) {
            case BassLine::Roots: return lastBar ? "R-R-R-R-R-R-F-N-" : "R-R-R-R-R-R-R-O-";
            case BassLine::Drive: return lastBar ? "RRRRRRRRRRRROOFN" : "R-R-R-R-R-R-R-R-";
            case BassLine::Offbeat: return lastBar ? "..R-..O-..R-..N-" : "..R-..O-..R-..O-";
            case BassLine::Funk: return lastBar ? "R-.RO..R.-R.F-N." : "R-.RO..R.-R.F-O.";
            case BassLine::Long:
                if (letter == 'B') return lastBar ? "R-----R-F---N---" : "R-----R-F-------";
                return lastBar ? "R-------F---N---" : "R-------F-------";
            case BassLine::HipHop: return lastBar ? "R-----.R..R---N-" : "R-----.R..R---O-";
        }
        return "R---------------";
    }

    int BassRoot(const Chord& chord) const {
        constexpr int kLow = 36;  // C2 and up: low enough to carry, high enough for small speakers
        // Folds any root into 36 to 47, so G becomes 36 + 7 = 43. The fifth then reaches 54 at
        // most and the octave 59.
        return kLow + PitchClass(chord.root - kLow);
    }

    void WriteBass(Arrangement& song, char letter, char next, int firstBar) {
        for (int i = 0; i < kBarsPerBlock; ++i) {
            const int bar = firstBar + i;
            const bool lastBar = i == kBarsPerBlock - 1;
            const Chord& chord = ChordAt(letter, i);
            // After the block's last bar comes the first chord of the next section, which may
            // belong to another progression.
            const Chord& following = lastBar ? ChordAt(next, 0) : ChordAt(letter, i + 1);
            const int root = BassRoot(chord);
            const int nextRoot = BassRoot(following);
            const int fifth = root + 7;
            // The bridge's first two bars use a sparser figure, matching the drums, which drop the
            // kick there. The Long line is sparse already and keeps its own.
            const std::string_view figure = letter == 'C' && _plan.bassLine != BassLine::Long && i < 2
                                                ? std::string_view("R-------R-----O-")
                                                : BassFigure(letter, lastBar);
            for (const Step& s : ParseFigure(figure)) {
                int pitch = root;
                switch (s.symbol) {
                    case 'O': pitch = root + 12; break;
                    case 'F': pitch = fifth; break;
                    case 'N':
                        // Lead into the next chord from a step below (or a semitone above).
                        pitch = nextRoot == root ? root + 12 : nextRoot > root ? nextRoot - 1 : nextRoot + 1;
                        break;
                    default: break;
                }
                const double accent = s.step % 4 == 0 ? 1.0 : 0.82;
                // Notes stop a little before their full length, so that repeated pitches are heard
                // apart: two steps last 0.46 of a beat, not 0.5.
                song.bass.push_back({StepBeat(bar, s.step), s.length / 4.0 * 0.92, pitch, accent * (1.0 + Humanise(0.05))});
            }
        }
    }

    // ---- Chords ----

    // The chord's tones as four voices near the last voicing, so the chords move smoothly.
    std::vector<int> Voice(const Chord& chord) {
        std::vector<int> classes;
        for (int interval : chord.intervals) classes.push_back(PitchClass(chord.root + interval));
        // A triad doubles its root to make a fourth voice.
        if (classes.size() == 3) classes.push_back(classes[0]);
        std::vector<int> voicing;
        if (_lastVoicing.empty()) {
            // The first chord is stacked upward from 55, each tone at the nearest place above the
            // one before. C major gives 60, 64, 67, 72.
            int pitch = 55;
            for (int pc : classes) {
                pitch = pitch + PitchClass(pc - pitch);
                voicing.push_back(pitch);
                pitch += 1;
            }
        } else {
            std::vector<int> targets = _lastVoicing;
            std::vector<bool> used(classes.size(), false);
            // Each old voice in turn, from the lowest, takes the nearest chord tone still free,
            // and on a tie the tone listed first. From 60, 64, 67, 72 to F major the voices go to
            // 60, 65, 69 and 77. The chord needs at least as many tones as there are old voices.
            for (int target : targets) {
                int bestIndex = -1, bestPitch = 0;
                for (std::size_t c = 0; c < classes.size(); ++c) {
                    if (used[c]) continue;
                    const int candidate = NearestWithClass(classes[c], target);
                    if (bestIndex < 0 || std::abs(candidate - target) < std::abs(bestPitch - target)) {
                        bestIndex = static_cast<int>(c);
                        bestPitch = candidate;
                    }
                }
                used[static_cast<std::size_t>(bestIndex)] = true;
                voicing.push_back(bestPitch);
            }
        }
        std::sort(voicing.begin(), voicing.end());
        // Keep the voicing in its middle register and without voices on top of each other.
        for (int& pitch : voicing) {
            while (pitch < 52) pitch += 12;
            while (pitch > 76) pitch -= 12;
        }
        // Moving voices by octaves can put them out of order, and std::unique removes only
        // neighbours that are equal, so the sort has to come first. In the F major example 77
        // drops to 65, which is already there, and 60, 65, 69 remain. That set is what the next
        // chord moves from.
        std::sort(voicing.begin(), voicing.end());
        voicing.erase(std::unique(voicing.begin(), voicing.end()), voicing.end());
        _lastVoicing = voicing;
        return voicing;
    }

    std::string_view ChordFigure(char letter) const {
        switch (_plan.chordSound) {
            case ChordSound::EPiano: return letter == 'B' ? "x-----x---x-----" : "x---------x-----";
            case ChordSound::Pad: return "x---------------";
            case ChordSound::Stab: return letter == 'C' ? "x---------------" : "..x-..x-..x-..x-";
            case ChordSound::Organ: return letter == 'C' ? "x-------x-------" : "x-..x-.x..x-.x..";
        }
        return "x---------------";
    }

    void WriteChords(Arrangement& song, char letter, int firstBar) {
        for (int i = 0; i < kBarsPerBlock; ++i) {
            const int bar = firstBar + i;
            // Call Voice once for each bar and in song order, since every call replaces the
            // voicing the next one starts from.
            const std::vector<int> voicing = Voice(ChordAt(letter, i));
            const bool sustained = _plan.chordSound == ChordSound::Pad;
            for (const Step& s : ParseFigure(ChordFigure(letter))) {
                // A pad is held for four beats whatever its figure says, while the other sounds
                // let go at nine tenths of the step length.
                const double length = sustained ? 4.0 : s.length / 4.0 * 0.9;
                const double velocity = (s.step % 4 == 0 ? 1.0 : 0.85) * (letter == 'C' ? 0.85 : 1.0);
                for (int pitch : voicing) {
                    // Every voice has its own small shift, so the chord is not struck as one
                    // block. The fixed 0.004 cancels the earliest shift, which keeps the first
                    // chord from starting before beat 0 as long as draws stay within -1 to 1.
                    song.chords.push_back({StepBeat(bar, s.step) + Humanise(0.004) + 0.004, length, pitch,
                                           velocity * (1.0 + Humanise(0.04))});
                }
            }
        }
    }

    // ---- Arpeggio ----

    std::vector<int> ArpTones(const Chord& chord) const {
        std::vector<int> tones;
        const int base = 60 + PitchClass(chord.root - 60);  // the root from C4 up
        std::vector<int> one;
        // Intervals of an octave or more are folded down, so a ninth (14) becomes 2. That can put
        // it below tones listed earlier, hence the sort.
        for (int interval : chord.intervals) one.push_back(base + (interval % 12));
        std::sort(one.begin(), one.end());
        for (int octave = 0; octave < 2; ++octave) {
            for (int pitch : one) tones.push_back(pitch + 12 * octave);
        }
        // One more tone closes the second octave. C major gives 60, 64, 67, 72, 76, 79, 84: seven
        // tones, or nine for a four-note chord.
        tones.push_back(one.front() + 24);
        return tones;
    }

    void WriteArpeggio(Arrangement& song, char letter, int firstBar) {
        const int stepsPerBeat = letter == 'C' ? 2 : _plan.arpStepsPerBeat;
        const int perBar = stepsPerBeat * kBeatsPerBar;
        // Sixteenths between notes: with four beats to a bar, 4 notes a beat give a stride of 1
        // and 2 give a stride of 2. The notes a beat must divide 4 evenly for the figure to fill
        // the bar. At stride 2 all steps are even, so the swing does not touch them.
        const int stride = 16 / perBar;
        for (int i = 0; i < kBarsPerBlock; ++i) {
            const int bar = firstBar + i;
            const std::vector<int> tones = ArpTones(ChordAt(letter, i));
            const int count = static_cast<int>(tones.size());
            for (int n = 0; n < perBar; ++n) {
                int index = 0;
                switch (_plan.arpFigure) {
                    case ArpFigure::Up: index = n % count; break;
                    // Climbs and comes back without repeating the top or the bottom: with seven
                    // tones the cycle is 12, n = 6 is the top, n = 7 gives index 5, n = 11 gives 1
                    // and n = 12 starts again at 0.
                    case ArpFigure::UpDown: {
                        const int cycle = 2 * (count - 1);
                        const int at = n % cycle;
                        index = at < count ? at : cycle - at;
                        break;
                    }
                    case ArpFigure::Broken: {
                        // Over C major this plays 60, 67, 64, 67, 72, 67, 64, 67. The min keeps
                        // the index inside a shorter list of tones.
                        static const int kOrder[] = {0, 2, 1, 2, 3, 2, 1, 2};
                        index = std::min(count - 1, kOrder[n % 8]);
                        break;
                    }
                    // Even notes return to the lowest tone, and odd ones climb through the others:
                    // indices 0, 1, 0, 2, 0, 3 and so on.
                    case ArpFigure::Pinky: index = n % 2 == 0 ? 0 : 1 + (n / 2) % (count - 1); break;
                }
                const int step = n * stride;
                const double accent = step % 4 == 0 ? 1.0 : 0.75;
                const double lift = letter == 'B' ? 1.0 : 0.85;
                song.arpeggio.push_back({StepBeat(bar, step), stride / 4.0 * 0.8, tones[static_cast<std::size_t>(index)],
                                         accent * lift * (1.0 + Humanise(0.08))});
            }
        }
    }

    // ---- Melody ----

    void WriteMelody(Arrangement& song, char letter, char next, int firstBar) {
        for (const Note& note : _melody.Block(letter, next)) {
            // Note beats count from the start of the block. Beat 5.5 is 1.5 beats into the second
            // bar, so it becomes step 6 there, and passing it through StepBeat gives the melody
            // the same swing as the other parts. The downbeat is loudest, then the other whole
            // beats, then the notes between.
            const double inBar = std::fmod(note.beat, 4.0);
            const double accent = inBar == 0.0 ? 1.0 : std::fmod(inBar, 1.0) == 0.0 ? 0.9 : 0.8;
            const int bar = firstBar + static_cast<int>(note.beat / 4.0);
            const double beat = StepBeat(bar, inBar * 4.0);
            song.melody.push_back({beat, note.length * 0.95, note.pitch, note.velocity * accent * (1.0 + Humanise(0.05))});
        }
    }

    // Soft bell chords under the melody, once a bar, so the melody's stem holds up on its own.
    void WriteBells(Arrangement& song, char letter, int firstBar) {
        for (int i = 0; i < kBarsPerBlock; ++i) {
            const Chord& chord = ChordAt(letter, i);
            const int root = 72 + PitchClass(chord.root - 72);
            const int fifth = root + 7;
            // The third goes an octave up, above the fifth, for an open sound: C major is 72, 79,
            // 88. The chord must have at least two intervals, with the third as the second one.
            const int third = root + chord.intervals[1] + 12;
            const double velocity = letter == 'C' ? 0.5 : 0.6;
            const double beat = (firstBar + i) * kBeatsPerBar;
            song.bells.push_back({beat, 3.5, root, velocity});
            // The small delays roll the chord upward. Nothing here draws a random number, so the
            // bells can be changed without disturbing the other parts.
            song.bells.push_back({beat + 0.02, 3.5, fifth, velocity * 0.8});
            song.bells.push_back({beat + 0.04, 3.5, third, velocity * 0.6});
            if (letter == 'B') song.bells.push_back({beat + 2.0, 1.5, fifth, velocity * 0.5});
        }
    }

    const SongPlan& _plan;
    Key _key;
    Random _random;
    std::map<char, std::vector<Chord>> _progressions;
    // Empty until the first chord of the song, which tells Voice to stack from scratch.
    std::vector<int> _lastVoicing;
    // Must stay the last member, because members are initialised in the order they are declared
    // and this one takes the four it needs from above. The progressions are still empty at that
    // point and are filled in the constructor's body.
    MelodyWriter _melody{_plan, _key, _progressions, _random};
};

}  // namespace

// A new Writer for each call starts the random source and the voicing afresh. The
// std::invalid_argument thrown for a bad plan passes on to the caller.
Arrangement Arrange(const SongPlan& plan) { return Writer(plan).Write(); }

}  // namespace songmaker
