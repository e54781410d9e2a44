/*
 * Turns a list of drum hits into audio, synthesising each drum from sines, square waves and
 * filtered noise. RenderDrums looks up the kit's tone once, then walks the hits and gives each a
 * take number, a cache key and a noise source seeded from the same two numbers. The function for
 * that drum sets up its oscillators, envelopes and filters and passes Sounds a lambda that
 * computes one sample per call. That state moves on with each call, so the samples must be
 * computed in order from the first. Velocity stays outside the lambdas as a separate level, so one
 * take can serve loud and soft hits alike.
 */
#include "Instruments.h"

#include "Dsp.h"
#include "Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace songmaker {
namespace {

// Pitches and hatBright are in Hz, sweeps and decays in seconds, and kickDrive is the gain into
// tanh. ToneOf fills the struct by position, so reordering the fields would silently reassign its
// numbers.
struct KitTone {
    double kickStart, kickEnd, kickSweep, kickDecay, kickDrive;
    double snareTone, snareDecay;
    double hatBright;
};

KitTone ToneOf(DrumKit kit) {
    switch (kit) {
        case DrumKit::HipHop: return {130, 46, 0.045, 0.42, 1.6, 175, 0.16, 7000};
        case DrumKit::House: return {150, 50, 0.03, 0.26, 2.2, 190, 0.14, 8500};
        case DrumKit::HalfTime: return {120, 44, 0.05, 0.45, 1.3, 165, 0.22, 6500};
        case DrumKit::Synthwave: return {160, 48, 0.035, 0.3, 2.0, 180, 0.26, 8000};
        case DrumKit::Funk: return {140, 52, 0.03, 0.24, 1.8, 200, 0.12, 8000};
        case DrumKit::Pop: return {145, 50, 0.035, 0.3, 1.8, 190, 0.15, 8000};
    }
    // Reached only if kit holds a value outside the enumerators. It differs from Pop only in
    // kickStart, 140 instead of 145.
    return {140, 50, 0.035, 0.3, 1.8, 190, 0.15, 8000};
}

// Six detuned square waves: the metal of hats and cymbals.
class Metal {
public:
    // The table is in Hz at scale 1; dividing by the sample rate gives cycles per sample. Crash
    // passes 1.55, which lifts the top wave from 800 to 1240 Hz.
    explicit Metal(double scale) {
        static constexpr std::array<double, 6> kRatios{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (std::size_t i = 0; i < kRatios.size(); ++i) _increments[i] = kRatios[i] * scale / kSampleRate;
    }
    double Next() {
        double sum = 0.0;
        for (std::size_t i = 0; i < _phases.size(); ++i) {
            _phases[i].Advance(_increments[i]);
            // Reads the phase after Advance has moved it, not the value Advance returns. All six
            // start at phase 0, so the first sample is the full 1.0, and the sum then moves in
            // steps of a third between -1 and 1.
            sum += _phases[i].phase < 0.5 ? 1.0 : -1.0;
        }
        return sum / 6.0;
    }

private:
    std::array<Phasor, 6> _phases{};
    std::array<double, 6> _increments{};
};

// A sine whose pitch falls from kickStart towards kickEnd. For HipHop it starts at 130 Hz and is
// near 77 Hz after 0.045 s (46 + 84 / e), on its way to 46.
void Kick(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, const KitTone& tone, Noise& noise) {
    Phasor phase;
    Decay amp(tone.kickDecay), click(0.0025), sweep(tone.kickSweep);
    // Dividing by tanh(drive) brings a full-scale body back to 1, so more drive changes the shape
    // of the wave and not its peak.
    const double norm = std::tanh(tone.kickDrive);
    // Six time constants leave e^-6, about 0.25 percent of the level, so the cut at the end is not
    // heard.
    out.Cached(key, start, SecondsToSamples(tone.kickDecay * 6), velocity, [&](std::int64_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = tone.kickEnd + (tone.kickStart - tone.kickEnd) * sweep.Next();
        const double body = Sine(phase, hz / kSampleRate) * amp.Next();
        const double attack = std::min(1.0, t / 0.0015);
        // The attack ramp sits inside the tanh, so the drive eases in over 1.5 ms. The noise click
        // is added after it and stays undistorted, gone within a few milliseconds.
        return std::tanh(tone.kickDrive * body * attack) / norm + noise.Next() * click.Next() * 0.25;
    });
}

void Snare(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, const KitTone& tone, Noise& noise) {
    Phasor a, b;
    // The shell fades in 0.05 s, faster than the snareDecay of any kit (0.12 s at least), so the
    // length below can depend on snareDecay alone.
    Decay toneAmp(0.05), noiseAmp(tone.snareDecay), dropEnv(0.01);
    Svf band;
    band.Set(2200, 0.7);
    OnePole body;
    body.Set(600);
    out.Cached(key, start, SecondsToSamples(tone.snareDecay * 6), velocity * 0.8, [&](std::int64_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Starts both shell tones a fifth sharp in frequency and lets them settle in about 10 ms:
        // 210 Hz falling to 175 for HipHop.
        const double drop = 1.0 + 0.2 * dropEnv.Next();
        const double shell = (Sine(a, tone.snareTone * drop / kSampleRate) * 0.6 +
                              Sine(b, tone.snareTone * 1.8 * drop / kSampleRate) * 0.25) *
                             toneAmp.Next();
        // Drawn once so that both filters shape the same noise. A second call to Next would feed
        // them different samples.
        const double n = noise.Next();
        const double wires = (band.Band(n) * 1.4 + body.High(n) * 0.35) * noiseAmp.Next();
        return (shell + wires) * std::min(1.0, t / 0.001);
    });
}

void Clap(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, Noise& noise) {
    Svf band;
    band.Set(1300, 1.1);
    out.Cached(key, start, SecondsToSamples(0.9), velocity * 0.9, [&](std::int64_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = 0.0;
        // Three short bursts 9 ms apart, then a longer tail from 27 ms. Taking the maximum instead
        // of the sum keeps the envelope at 1 or below: at 9 ms the first burst has fallen to about
        // 0.17 and the second lifts it back to 1.
        for (double burst : {0.0, 0.009, 0.018}) {
            if (t >= burst) env = std::max(env, std::exp(-(t - burst) / 0.005));
        }
        if (t >= 0.027) env = std::max(env, 0.8 * std::exp(-(t - 0.027) / 0.13));
        return band.Band(noise.Next()) * env * 2.2;
    });
}

void Rim(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, Noise& noise) {
    Phasor a, b;
    Decay amp(0.012);
    Svf band;
    band.Set(3000, 2.0);
    out.Cached(key, start, SecondsToSamples(0.1), velocity * 0.5, [&](std::int64_t) {
        const double e = amp.Next();
        return (Sine(a, 1700.0 / kSampleRate) * 0.6 +
                Sine(b, 820.0 / kSampleRate) * 0.4 + band.Band(noise.Next()) * 0.8) *
               e;
    });
}

// Serves both hats. The decay also sets the length, 0.21 s for the closed hat and 1.32 s for the
// open one; they are separate Drum values, so their keys differ too.
void Hat(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, double decay, double bright, Noise& noise) {
    Metal metal(1.0);
    Svf band;
    band.Set(bright * 1.2, 0.9);
    OnePole low;
    low.Set(bright * 0.75);
    Decay amp(decay);
    out.Cached(key, start, SecondsToSamples(decay * 6), velocity * 0.42, [&](std::int64_t i) {
        // The band filter and then the highpass at three quarters of hatBright remove the low
        // fundamentals of the square waves and leave the fizz.
        const double source = metal.Next() * 0.7 + noise.Next() * 0.4;
        const double t = static_cast<double>(i) / kSampleRate;
        return low.High(band.Band(source)) * amp.Next() * std::min(1.0, t / 0.0008) * 2.0;
    });
}

void Shaker(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, Noise& noise) {
    Svf band;
    band.Set(6500, 1.3);
    out.Cached(key, start, SecondsToSamples(0.25), velocity * 0.35, [&](std::int64_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A soft 10 ms rise, unlike the near-instant start of the other drums. The 0.25 s length
        // is six time constants of the fall after it.
        const double env = t < 0.01 ? t / 0.01 : std::exp(-(t - 0.01) / 0.04);
        return band.Band(noise.Next()) * env * 1.6;
    });
}

void Crash(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, Noise& noise) {
    Metal metal(1.55);
    OnePole low;
    low.Set(4500);
    Svf band;
    band.Set(9000, 0.6);
    Decay amp(1.1);
    out.Cached(key, start, SecondsToSamples(6.0), velocity * 0.3, [&](std::int64_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double source = metal.Next() * 0.5 + noise.Next() * 0.7;
        return (low.High(source) * 0.6 + band.Band(source) * 0.5) * amp.Next() * std::min(1.0, t / 0.002);
    });
}

void Tom(Sounds& out, std::uint64_t key, std::int64_t start, double velocity, double hz, Noise& noise) {
    Phasor phase;
    Decay amp(0.22), hit(0.01), bend(0.02);
    out.Cached(key, start, SecondsToSamples(1.3), velocity * 0.75, [&](std::int64_t) {
        // The pitch starts at one and a half times hz and settles within a few hundredths of a
        // second: 147 Hz down to 98 for the low tom.
        const double f = hz * (1.0 + 0.5 * bend.Next());
        return Sine(phase, f / kSampleRate) * amp.Next() + noise.Next() * hit.Next() * 0.2;
    });
}

}  // namespace

void RenderDrums(const std::vector<Hit>& hits, DrumKit kit, double samplesPerBeat, Samples& samples) {
    const KitTone tone = ToneOf(kit);
    Sounds out(samples);
    // Four takes of each drum, struck in turn, so that repeated hits are not all the same sound.
    std::array<int, 10> struck{};
    for (const Hit& hit : hits) {
        const std::int64_t at = StartSample(hit.beat, samplesPerBeat);
        const int drum = static_cast<int>(hit.drum);
        // The index relies on struck having one slot for each of the ten Drum values. The fifth
        // hit of a drum comes back to take 0.
        const int take = struck[static_cast<std::size_t>(drum)]++ % 4;
        // The kit is not part of the key; it is fixed for the whole call, and so is this Sounds
        // object.
        const std::uint64_t key = Sounds::Key(drum, take);
        // The seed depends only on drum and take, so equal keys mean equal noise. The largest drum
        // offset, 9 * 131 = 1179, is below 7919, so no two pairs share a seed. Noise is all that
        // tells the takes apart.
        Noise noise(static_cast<std::uint32_t>(0xC0FFEE + drum * 131 + take * 7919));
        switch (hit.drum) {
            case Drum::Kick: Kick(out, key, at, hit.velocity, tone, noise); break;
            case Drum::Snare: Snare(out, key, at, hit.velocity, tone, noise); break;
            case Drum::Clap: Clap(out, key, at, hit.velocity, noise); break;
            case Drum::Rim: Rim(out, key, at, hit.velocity, noise); break;
            case Drum::HatClosed: Hat(out, key, at, hit.velocity, 0.035, tone.hatBright, noise); break;
            case Drum::HatOpen: Hat(out, key, at, hit.velocity, 0.22, tone.hatBright, noise); break;
            case Drum::Shaker: Shaker(out, key, at, hit.velocity, noise); break;
            case Drum::Crash: Crash(out, key, at, hit.velocity, noise); break;
            case Drum::TomLow: Tom(out, key, at, hit.velocity, 98.0, noise); break;
            case Drum::TomHigh: Tom(out, key, at, hit.velocity, 146.0, noise); break;
        }
    }
}

}  // namespace songmaker
