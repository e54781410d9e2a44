// How instruments play into a looping stem: voices rendered sample by sample and added in, with the
// renders of voices that sound the same every time kept for reuse.
#pragma once

#include "Dsp.h"
#include "Effects.h"
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace songmaker {

inline std::int64_t StartSample(double beat, double samplesPerBeat) { return std::llround(beat * samplesPerBeat); }
inline std::int64_t SecondsToSamples(double seconds) { return static_cast<std::int64_t>(seconds * kSampleRate); }

// Voices played into a stem. A voice that sounds the same every time it starts at a pitch (and, for
// held notes, a length) is rendered once and then mixed in at each note's strength: most notes of a
// song are repeats, and this keeps the rendering quick.
class Sounds {
public:
    explicit Sounds(Samples& out) : _out(out) {}

    // Calls `voice(i)` for `count` samples and adds what it returns from `start` on. The last few
    // milliseconds fade out, so a voice cut off while it still rings does not click.
    template <typename Voice>
    void Play(std::int64_t start, std::int64_t count, double gain, Voice&& voice) {
        Add(start, gain, Render(count, voice));
    }
    // The same, but renders `voice` only the first time `key` is asked for.
    template <typename Voice>
    void Cached(std::uint64_t key, std::int64_t start, std::int64_t count, double gain, Voice&& voice) {
        auto found = _cache.find(key);
        if (found == _cache.end()) found = _cache.emplace(key, Render(count, voice)).first;
        Add(start, gain, found->second);
    }

    static std::uint64_t Key(int kind, int pitch, std::int64_t length = 0) {
        return (static_cast<std::uint64_t>(kind) << 56) | (static_cast<std::uint64_t>(pitch & 0xFF) << 40) |
               (static_cast<std::uint64_t>(length) & 0xFFFFFFFFFFull);
    }

private:
    template <typename Voice>
    static std::vector<float> Render(std::int64_t count, Voice& voice) {
        std::vector<float> rendered(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
        const std::int64_t fade = std::min<std::int64_t>(2048, count / 4 + 1);
        for (std::int64_t i = 0; i < count; ++i) {
            const double tail = std::min<double>(1.0, static_cast<double>(count - i) / static_cast<double>(fade));
            rendered[static_cast<std::size_t>(i)] = static_cast<float>(tail * voice(i));
        }
        return rendered;
    }
    void Add(std::int64_t start, double gain, const std::vector<float>& voice) {
        const auto size = static_cast<std::int64_t>(_out.size());
        std::int64_t index = ((start % size) + size) % size;
        const auto g = static_cast<float>(gain);
        for (float value : voice) {
            _out[static_cast<std::size_t>(index)] += g * value;
            if (++index == size) index = 0;
        }
    }

    Samples& _out;
    std::unordered_map<std::uint64_t, std::vector<float>> _cache;
};

// The gate of a note (how long it is held) and the envelope it drives.
struct Gate {
    std::int64_t held;
    std::int64_t total;
};
inline Gate GateOf(const Note& note, double samplesPerBeat, double releaseSeconds) {
    const auto held = std::max<std::int64_t>(1, std::llround(note.length * samplesPerBeat));
    return {held, held + SecondsToSamples(releaseSeconds * 5.0)};
}

}  // namespace songmaker
