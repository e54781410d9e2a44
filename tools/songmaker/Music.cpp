/*
 * Parses note, chord and key names into pitch classes and semitone intervals, and answers
 * questions about pitches against them. The parsers share one note-name reader that reports how
 * much text it used, so each caller decides what may follow the name. Pitch classes stay within 0
 * to 11 by wrapping through PitchClass, while the nearest-tone functions turn them back into MIDI
 * pitches close to a given note. Text that cannot be parsed is reported by std::invalid_argument.
 */
#include "Music.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace songmaker {
namespace {

// Semitones above C. Only capitals count as letters, which leaves a small b free to mean flat.
int LetterClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Reads a note name from the front of `text`; returns its length in characters.
std::size_t ReadNoteName(std::string_view text, int& pitchClass) {
    // A length of 0 means no note name was found, and `pitchClass` is then left as it was.
    if (text.empty() || LetterClass(text[0]) < 0) return 0;
    pitchClass = LetterClass(text[0]);
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        // The wrap matters at the octave's edges: Cb is 0 - 1, giving 11, and B# is 11 + 1, giving
        // 0.
        pitchClass = PitchClass(pitchClass + (text[1] == '#' ? 1 : -1));
        used = 2;
    }
    return used;
}

}  // namespace

Chord ParseChord(std::string_view name) {
    Chord chord;
    chord.name = std::string(name);
    const std::size_t used = ReadNoteName(name, chord.root);
    if (used == 0) throw std::invalid_argument("chord \"" + chord.name + "\" does not start with a note name");
    // What follows the note name must match a quality exactly: "Bbmaj7" uses two characters for
    // root 10 and leaves "maj7".
    const std::string_view quality = name.substr(used);
    if (quality.empty()) chord.intervals = {0, 4, 7};
    else if (quality == "m") chord.intervals = {0, 3, 7};
    else if (quality == "7") chord.intervals = {0, 4, 7, 10};
    else if (quality == "maj7") chord.intervals = {0, 4, 7, 11};
    else if (quality == "m7") chord.intervals = {0, 3, 7, 10};
    else if (quality == "add9") chord.intervals = {0, 4, 7, 14};
    else if (quality == "madd9") chord.intervals = {0, 3, 7, 14};
    else if (quality == "sus2") chord.intervals = {0, 2, 7};
    else if (quality == "sus4") chord.intervals = {0, 5, 7};
    else throw std::invalid_argument("chord \"" + chord.name + "\" has an unknown quality");
    return chord;
}

std::vector<Chord> ParseChords(std::string_view line) {
    std::vector<Chord> chords;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;
        // Blanks at the end of the line leave `end` equal to `at`, so no empty name reaches
        // ParseChord.
        if (end > at) chords.push_back(ParseChord(line.substr(at, end - at)));
        at = end;
    }
    return chords;
}

int ParsePitchClass(std::string_view name) {
    int pitchClass = 0;
    // The name has to use up the whole text: "Am" reads one character of two and is refused.
    if (ReadNoteName(name, pitchClass) != name.size()) {
        throw std::invalid_argument("\"" + std::string(name) + "\" is not a note name");
    }
    return pitchClass;
}

Key ParseKey(std::string_view name) {
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos) throw std::invalid_argument("key \"" + std::string(name) + "\" needs a mode");
    Key key;
    key.name = std::string(name);
    key.tonic = ParsePitchClass(name.substr(0, blank));
    const std::string_view mode = name.substr(blank + 1);
    if (mode != "major" && mode != "minor") throw std::invalid_argument("key \"" + key.name + "\" is not major or minor");
    key.minor = mode == "minor";
    return key;
}

std::vector<int> ScaleOver(const Key& key, const Chord& chord) {
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    std::vector<int> scale;
    for (int step : key.minor ? kMinor : kMajor) scale.push_back(PitchClass(key.tonic + step));
    for (int interval : chord.intervals) {
        const int tone = PitchClass(chord.root + interval);
        // Tones already in the scale leave it unchanged. For E major in A minor, E and B are
        // present but G# (8) is not: G (7) and A (9) both go, leaving 0, 2, 4, 5, 8, 11.
        if (std::find(scale.begin(), scale.end(), tone) != scale.end()) continue;
        // Drop the scale's neighbours a semitone away and take the chord's tone.
        std::erase_if(scale, [tone](int pc) { return PitchClass(pc - tone) == 1 || PitchClass(tone - pc) == 1; });
        scale.push_back(tone);
    }
    // The result ascends from C, not from the key's tonic.
    std::sort(scale.begin(), scale.end());
    return scale;
}

bool InChord(const Chord& chord, int pitch) {
    for (int interval : chord.intervals) {
        if (PitchClass(chord.root + interval) == PitchClass(pitch)) return true;
    }
    return false;
}

int NearestWithClass(int pitchClass, int near) {
    // Puts the class into the octave that holds `near`. The closest match may lie in the next one:
    // for class 0 near 71 the base is 60, but 72 wins. `pitchClass` must already be 0 to 11.
    const int base = near - PitchClass(near) + pitchClass;
    int best = base;
    for (int candidate : {base - 12, base, base + 12}) {
        // A tie arises at six semitones: class 0 near 66 finds 60 and 72 equally far and takes 72.
        if (std::abs(candidate - near) < std::abs(best - near) ||
            (std::abs(candidate - near) == std::abs(best - near) && candidate > best)) {
            best = candidate;
        }
    }
    return best;
}

int NearestChordTone(const Chord& chord, int pitch) {
    // The root is the first candidate to beat. Over C major, pitch 62 starts with 60, then E at 64
    // is just as near and higher, so 64 is returned.
    int best = NearestWithClass(PitchClass(chord.root), pitch);
    for (int interval : chord.intervals) {
        const int candidate = NearestWithClass(PitchClass(chord.root + interval), pitch);
        if (std::abs(candidate - pitch) < std::abs(best - pitch) ||
            (std::abs(candidate - pitch) == std::abs(best - pitch) && candidate > best)) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace songmaker
