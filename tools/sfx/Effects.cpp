#include "sfx/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rillway_tools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Seconds(std::size_t frame) { return static_cast<double>(frame) / kEffectRate; }
std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kEffectRate)); }

// A raised-cosine rise from 0 to 1 over `length` seconds.
double Rise(double t, double length) {
    if (t >= length) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// Scales the sound so that its loudest sample is at `peak`.
void Normalise(std::vector<float>& sound, double peak) {
    float loudest = 0.0f;
    for (float s : sound) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const auto gain = static_cast<float>(peak / loudest);
    for (float& s : sound) s *= gain;
}

// A plucked, bell-like note: six partials, the higher ones dying sooner, with a soft attack and a
// touch of vibrato on long notes. Added into `out` from `start` seconds.
void PluckNote(std::vector<float>& out, double start, double frequency, double amplitude, double decay,
               double length) {
    const std::size_t first = Frames(start);
    const std::size_t count = std::min(Frames(length), out.size() > first ? out.size() - first : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = Seconds(i);
        const double vibrato = 1.0 + 0.0025 * std::sin(kTwoPi * 5.5 * t) * Rise(t, 0.25);
        double sample = 0.0;
        for (int k = 1; k <= 6; ++k) {
            const double partialDecay = decay / std::pow(k, 0.8);
            const double weight = 1.0 / std::pow(k, 1.4);
            sample += weight * std::exp(-t / partialDecay) * std::sin(kTwoPi * frequency * k * vibrato * t);
        }
        // The end of a note is faded so that no note stops on a click.
        const double tail = std::min(1.0, (length - t) / 0.03);
        out[first + i] += static_cast<float>(amplitude * Rise(t, 0.004) * tail * sample);
    }
}

// A soft held chord tone: a sine with a little second harmonic, slow in and out.
void PadNote(std::vector<float>& out, double start, double frequency, double amplitude, double length) {
    const std::size_t first = Frames(start);
    const std::size_t count = std::min(Frames(length), out.size() > first ? out.size() - first : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = Seconds(i);
        const double envelope = Rise(t, 0.08) * Rise(length - t, 0.40);
        const double sample = std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2.0 * frequency * t + 0.7);
        out[first + i] += static_cast<float>(amplitude * envelope * sample);
    }
}

// A small room: four feedback combs in parallel, then two all-pass filters (Schroeder's reverb).
std::vector<float> Room(const std::vector<float>& dry, double wet) {
    const double combDelays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    std::vector<float> sum(dry.size(), 0.0f);
    for (double delaySeconds : combDelays) {
        const std::size_t delay = Frames(delaySeconds);
        std::vector<float> line(dry.size(), 0.0f);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            line[i] = dry[i] + (i >= delay ? 0.72f * line[i - delay] : 0.0f);
            sum[i] += 0.25f * line[i];
        }
    }
    for (double delaySeconds : {0.005, 0.0017}) {
        const std::size_t delay = Frames(delaySeconds);
        std::vector<float> out(sum.size(), 0.0f);
        for (std::size_t i = 0; i < sum.size(); ++i) {
            const float delayedIn = i >= delay ? sum[i - delay] : 0.0f;
            const float delayedOut = i >= delay ? out[i - delay] : 0.0f;
            out[i] = -0.7f * sum[i] + delayedIn + 0.7f * delayedOut;
        }
        sum = std::move(out);
    }
    std::vector<float> mixed(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        mixed[i] = static_cast<float>((1.0 - wet) * dry[i] + wet * sum[i]);
    }
    return mixed;
}

}  // namespace

std::vector<float> MakeButtonClick() {
    // 70 ms: the drop's tone rises from 640 Hz to about 1500 Hz while it dies away over a few tens of
    // milliseconds; a faint octave above gives it a rounded edge. It begins on a 1.5 ms rise, so it
    // pops without a hard click.
    std::vector<float> sound(Frames(0.070), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = Seconds(i);
        const double frequency = 640.0 + 860.0 * (1.0 - std::exp(-t / 0.018));
        phase += kTwoPi * frequency / kEffectRate;
        const double envelope = Rise(t, 0.0015) * std::exp(-t / 0.016) * Rise(0.070 - t, 0.01);
        sound[i] = static_cast<float>(envelope * (std::sin(phase) + 0.18 * std::sin(2.0 * phase)));
    }
    Normalise(sound, 0.5);
    return sound;
}

std::vector<float> MakeWinFanfare() {
    // G4, C5, E5, G5 rising a tenth of a second apart, then C6 held over a soft C major chord, with
    // three high pings as it lands; 1.6 s in all with the room's tail.
    std::vector<float> sound(Frames(1.6), 0.0f);
    const double notes[] = {392.00, 523.25, 659.25, 783.99};
    for (int n = 0; n < 4; ++n) PluckNote(sound, 0.10 * n, notes[n], 0.55, 0.16, 0.30);
    PluckNote(sound, 0.40, 1046.50, 0.65, 0.40, 1.10);
    for (double pad : {261.63, 329.63, 392.00, 523.25}) PadNote(sound, 0.40, pad, 0.12, 1.05);
    const double pings[][2] = {{0.42, 2093.00}, {0.52, 2637.02}, {0.62, 3135.96}};
    for (const auto& ping : pings) PluckNote(sound, ping[0], ping[1], 0.12, 0.10, 0.40);
    sound = Room(sound, 0.22);
    // The room's tail fades out before the end.
    for (std::size_t i = 0; i < sound.size(); ++i) {
        sound[i] *= static_cast<float>(Rise(Seconds(sound.size() - i), 0.35));
    }
    Normalise(sound, 0.7);
    return sound;
}

}  // namespace rillway_tools
