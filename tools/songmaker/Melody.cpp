#include "Melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace songmaker {
namespace {

// The answer's and the ending's rhythms: fewer notes, a long one last.
std::vector<std::string_view> Answers() {
    return {"x---x-----------", "x-x-x-------....", "x-----x---------", "x---x---x-------"};
}
std::vector<std::string_view> Endings() {
    return {"x---x---x-------", "x-x-x-------....", "x-------x-------", "x---x-x-x-------"};
}

}  // namespace

const Chord& MelodyWriter::ChordAt(char letter, int barInBlock) const {
    return _progressions.at(letter)[static_cast<std::size_t>(barInBlock)];
}

// The pitches a melody may use over `chord`, from low to high.
std::vector<int> MelodyWriter::Ladder(const Chord& chord, int low, int high) const {
    const std::vector<int> scale = ScaleOver(_key, chord);
    std::vector<int> ladder;
    for (int pitch = low; pitch <= high; ++pitch) {
        if (std::find(scale.begin(), scale.end(), PitchClass(pitch)) != scale.end()) ladder.push_back(pitch);
    }
    return ladder;
}
int MelodyWriter::IndexOf(const std::vector<int>& ladder, int pitch) {
    int best = 0;
    for (int i = 0; i < static_cast<int>(ladder.size()); ++i) {
        if (std::abs(ladder[static_cast<std::size_t>(i)] - pitch) < std::abs(ladder[static_cast<std::size_t>(best)] - pitch)) best = i;
    }
    return best;
}

// Rhythms of one bar, sparser for faster songs.
std::vector<std::string_view> MelodyWriter::Rhythms(char letter) const {
    if (letter == 'B') {
        // The chorus sings out: fewer, longer notes.
        return {"x---x---x-----x-", "x-----x-x-------", "x---x-----x-x---", "x-----x---x-----",
                "x---x-x---------", "x-x-x-------x---"};
    }
    if (_plan.bpm >= 120) {
        return {"x---x---x-x-x---", "x-----x-x---x---", "x---x-x---x-x---", "x-----x---x-x---",
                "x---x---x---x-x-", "..x-x---x-----x-"};
    }
    if (_plan.bpm >= 100) {
        return {"x-x-x---x-x-x---", "x--x--x-x---x---", "x---x-x-x-x-x---", "x-x---x-x-x-x---",
                "x--x--x---x-x---", "..x-x-x-x---x---"};
    }
    return {"x-x-x---x-xxx---", "x--x--x-x-x-x-x-", "x-xxx---x-x-x---", "x--x--x---x-xx--",
            "x-x-x-x-x---x-x-", "..xxx-x-x--x----"};
}
// One four-bar phrase: a motif, its answer, the motif again over the third chord, and an ending.
MelodyWriter::Phrase MelodyWriter::MakePhrase(char letter) {
    const int centre = _plan.leadCentre + (letter == 'B' ? 4 : 0);
    const int low = centre - 7, high = centre + 9;
    const auto rhythms = Rhythms(letter);
    const auto motifSteps = ParseFigure(rhythms[static_cast<std::size_t>(_random.Below(static_cast<int>(rhythms.size())))]);
    const auto answerSteps = ParseFigure(Answers()[static_cast<std::size_t>(_random.Below(4))]);
    const auto endSteps = ParseFigure(Endings()[static_cast<std::size_t>(_random.Below(4))]);

    // The motif follows one of a few well-tried shapes, as steps along the ladder from its first
    // note (a chord tone), with one step of it moved for a little surprise.
    static const std::vector<std::vector<int>> kShapes{
        {0, 1, 2, 1, 0, -1, 0, 1},  {0, 2, 4, 2, 1, 0, 1, 2},   {0, 4, 3, 2, 1, 2, 0, 1},
        {0, -1, 0, 2, 1, 0, -1, 0}, {0, 1, 0, -2, -1, 0, 1, 2}, {0, -1, -2, -3, -2, -1, 0, 1},
        {0, 2, 1, 3, 2, 4, 3, 2},   {0, 3, 2, 1, 0, 1, -1, 0},  {0, 1, 2, 4, 3, 2, 1, 0},
    };
    std::vector<int> shape = kShapes[static_cast<std::size_t>(_random.Below(static_cast<int>(kShapes.size())))];
    shape.resize(std::max(shape.size(), motifSteps.size()), shape.back());
    if (motifSteps.size() > 3) {
        const auto at = static_cast<std::size_t>(2 + _random.Below(static_cast<int>(motifSteps.size()) - 2));
        shape[at] += _random.Chance(0.5) ? 1 : -1;
    }

    auto add = [](std::vector<Note>& out, int barInBlock, const Step& step, int pitch) {
        out.push_back({barInBlock * kBeatsPerBar + step.step / 4.0, step.length / 4.0, pitch, 1.0});
    };
    // The motif over a bar's chord, from the chord tone nearest `startPitch`. Notes on the bar's two
    // strong beats move to a chord tone in the direction the shape goes; no note repeats the one
    // before unless the shape does.
    auto writeMotif = [&](std::vector<Note>& out, int barInBlock, int startPitch) {
        const Chord& chord = ChordAt(letter, barInBlock);
        const auto ladder = Ladder(chord, low - 2, high + 2);
        const int top = static_cast<int>(ladder.size()) - 1;
        const int first = IndexOf(ladder, NearestChordTone(chord, startPitch));
        int previous = -1;
        for (std::size_t n = 0; n < motifSteps.size(); ++n) {
            const int direction = n == 0 ? 0 : shape[n] > shape[n - 1] ? 1 : shape[n] < shape[n - 1] ? -1 : 0;
            int at = std::clamp(first + shape[n], 0, top);
            if (motifSteps[n].step % 8 == 0) {
                while (!InChord(chord, ladder[static_cast<std::size_t>(at)]) && at > 0 && at < top) at += direction >= 0 ? 1 : -1;
            }
            if (previous >= 0 && direction != 0 && ladder[static_cast<std::size_t>(at)] == previous) at = std::clamp(at + direction, 0, top);
            previous = ladder[static_cast<std::size_t>(at)];
            add(out, barInBlock, motifSteps[n], previous);
        }
        return previous;
    };
    // Notes that walk from `from` and land on `goal` with the last one. A line that would get there
    // too soon goes one step past the goal and turns back onto it.
    auto writeTowards = [&](std::vector<Note>& out, int barInBlock, const std::vector<Step>& steps, int from, int goal) {
        const Chord& chord = ChordAt(letter, barInBlock);
        const auto ladder = Ladder(chord, low - 4, high + 2);
        const int top = static_cast<int>(ladder.size()) - 1;
        int at = IndexOf(ladder, from);
        const int target = IndexOf(ladder, goal);
        for (std::size_t n = 0; n < steps.size(); ++n) {
            const int remaining = static_cast<int>(steps.size() - n);
            const int gap = target - at;
            if (remaining == 1) {
                at = target;
            } else if (std::abs(gap) <= 1 && remaining == 2) {
                at = target + (gap > 0 ? 1 : gap < 0 ? -1 : (_random.Chance(0.5) ? 1 : -1));
            } else if (gap == 0) {
                at += _random.Chance(0.5) ? 1 : -1;
            } else {
                // Leave at least one step for the last note.
                const int size = std::clamp((std::abs(gap) - 1 + remaining - 2) / (remaining - 1), 1, 2);
                at += gap > 0 ? size : -size;
            }
            at = std::clamp(at, 0, top);
            add(out, barInBlock, steps[n], ladder[static_cast<std::size_t>(at)]);
        }
    };
    // A chord tone of `chord` at least a tone away from `from`, up or down.
    auto otherChordTone = [&](const Chord& chord, int from, int direction) {
        for (int distance = 2; distance <= 9; ++distance) {
            const int candidate = from + direction * distance;
            if (InChord(chord, candidate) && candidate >= low && candidate <= high) return candidate;
        }
        return NearestChordTone(chord, from);
    };

    std::vector<Note> body;
    const int motifEnd = writeMotif(body, 0, centre + (letter == 'B' ? 2 : 0));
    // The answer turns against the motif and rests on a chord tone of the second bar.
    const int motifDirection = motifEnd >= body.front().pitch ? -1 : 1;
    writeTowards(body, 1, answerSteps, motifEnd, otherChordTone(ChordAt(letter, 1), motifEnd, motifDirection));
    writeMotif(body, 2, body.front().pitch + (_random.Chance(0.5) ? 0 : 2));
    const int from = body.back().pitch;
    const Chord& fourth = ChordAt(letter, 3);
    Phrase phrase{body, body};
    // Open: come to rest on the fifth (or third) of the last chord; close: on the key's tonic where
    // the last chord holds it, else on the chord's root.
    const int openClass = PitchClass(fourth.root + fourth.intervals[fourth.intervals.size() > 2 ? 2 : 1]);
    const int tonicClass = InChord(fourth, _key.tonic) ? _key.tonic : fourth.root;
    auto within = [&](int pitch) {
        while (pitch > high) pitch -= 12;
        while (pitch < low - 2) pitch += 12;
        return pitch;
    };
    writeTowards(phrase.open, 3, endSteps, from, within(NearestWithClass(openClass, from)));
    writeTowards(phrase.close, 3, endSteps, from, within(NearestWithClass(tonicClass, from - 2)));
    return phrase;
}

// The bridge's melody: long notes that step through the chords, softer.
std::vector<Note> MelodyWriter::BridgeLine() {
    std::vector<Note> line;
    int pitch = _plan.leadCentre - 2;
    for (int i = 0; i < kBarsPerBlock; ++i) {
        const Chord& chord = ChordAt('C', i);
        for (int half = 0; half < 2; ++half) {
            const auto ladder = Ladder(chord, _plan.leadCentre - 9, _plan.leadCentre + 7);
            int at = IndexOf(ladder, pitch);
            if (half == 1) at = std::clamp(at + (_random.Chance(0.6) ? 1 : -1), 0, static_cast<int>(ladder.size()) - 1);
            pitch = NearestChordTone(chord, ladder[static_cast<std::size_t>(at)]);
            line.push_back({i * 4.0 + half * 2.0, 1.9, pitch, 0.8});
        }
    }
    return line;
}


std::vector<Note> MelodyWriter::Block(char letter, char next) {
    if (letter == 'C') {
        if (!_bridge) _bridge = BridgeLine();
        return *_bridge;
    }
    auto found = _phrases.find(letter);
    if (found == _phrases.end()) found = _phrases.emplace(letter, MakePhrase(letter)).first;
    return next == letter ? found->second.open : found->second.close;
}

}  // namespace songmaker
