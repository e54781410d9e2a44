/*
 * Synthesises the pitched parts of a song: bass, chords, arpeggio, melody and bells. Each renderer
 * walks its notes, turns the pitch into cycles per sample, sets up fresh oscillators, envelopes
 * and filters, and hands Sounds a lambda that computes one sample per call. Chords, arpeggio and
 * bells go through Cached, so everything that shapes their sound must follow from the key, with
 * velocity applied only as a level. Bass and melody go through Play, because their sound can also
 * depend on velocity or on the notes around them. The lambdas hold references to locals, so they
 * are usable only within the call that receives them.
 */
#include "Instruments.h"

#include "Dsp.h"
#include "Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace songmaker {
namespace {

// A slow vibrato that fades in after the note has sounded a while.
double Vibrato(double t, double depthSemitones, double rate = 5.2) {
    // No vibrato for the first 0.18 s, then a rise to full depth at 0.53 s, so short notes stay
    // straight.
    const double fade = std::clamp((t - 0.18) / 0.35, 0.0, 1.0);
    // SinCycles takes cycles, so rate is in Hz. At full depth 0.22 the pitch swings by about 1.3
    // percent either way.
    const double semitones = depthSemitones * fade * SinCycles(rate * t);
    return 1.0 + semitones * 0.057762265;  // 2^(s/12) for these small s
}

// A phase to start a voice at, fixed for its pitch (so the voice's render can be reused).
double StartPhase(int pitch) {
    // Unsigned multiplication wraps, which is well defined and scatters neighbouring pitches: 60,
    // 64 and 67 give phases of about 0.08, 0.55 and 0.41. Dropping the low 8 bits leaves 24, so
    // the result is always below 1.
    const auto mixed = static_cast<std::uint32_t>(pitch) * 2654435761u;
    return static_cast<double>(mixed >> 8) / static_cast<double>(1u << 24);
}

}  // namespace

// Every note is rendered afresh, since the Synth and Pluck filters open further for harder notes
// and a render could not be reused at another velocity.
void RenderBass(const std::vector<Note>& notes, BassSound sound, double samplesPerBeat, Samples& samples) {
    Sounds out(samples);
    for (const Note& note : notes) {
        const double hz = MidiToHz(note.pitch);
        // Cycles per sample, the unit that the oscillators expect: 55 Hz gives about 0.00125.
        const double inc = hz / kSampleRate;
        const Gate gate = GateOf(note, samplesPerBeat, 0.05);
        const std::int64_t at = StartSample(note.beat, samplesPerBeat);
        switch (sound) {
            case BassSound::Sine: {
                // One phasor for each oscillator, because every Sine, Saw or Square call advances
                // its own. Sharing one would make it run too fast.
                Phasor a, b, c;
                Adsr amp(0.006, 0.35, 0.75, 0.05);
                out.Play(at, gate.total, note.velocity * 0.9, [&](std::int64_t i) {
                    // The release starts at the sample where the held part ends; gate.total leaves
                    // room after it for the fade.
                    if (i == gate.held) amp.Release();
                    // Overtones, so the line is heard on small speakers too.
                    const double v = Sine(a, inc) + 0.3 * Sine(b, 2 * inc) + 0.1 * Sine(c, 3 * inc);
                    // The envelope multiplies after the tanh, so the tone keeps the same colour
                    // while the note fades.
                    return std::tanh(1.6 * v) * amp.Next();
                });
                break;
            }
            case BassSound::Synth: {
                Phasor a, b;
                Adsr amp(0.003, 0.25, 0.7, 0.05);
                Decay sweep(0.12);
                Svf filter;
                out.Play(at, gate.total, note.velocity * 0.8, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    // Set computes a tangent, so it runs only every 16 samples, about 0.36 ms. It
                    // must run at i = 0, as an Svf that was never set has a zero coefficient and
                    // its lowpass output is silent. At velocity 1 the cutoff starts at 1620 Hz and
                    // has dropped to about 735 after 0.12 s.
                    if (i % 16 == 0) filter.Set(220.0 + 1400.0 * note.velocity * sweep.Level(), 1.3);
                    // Level only reads the envelope, so it has to be stepped here on every sample,
                    // outside the 16-sample branch.
                    sweep.Next();
                    const double v = Saw(a, inc) * 0.65 + Sine(b, inc) * 0.6;
                    return filter.Low(v) * amp.Next();
                });
                break;
            }
            case BassSound::Pluck: {
                Phasor a, b;
                Adsr amp(0.002, 0.18, 0.45, 0.04);
                Decay sweep(0.07);
                Svf filter;
                out.Play(at, gate.total, note.velocity * 0.9, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    if (i % 16 == 0) filter.Set(260.0 + 2200.0 * note.velocity * sweep.Level(), 2.2);
                    sweep.Next();
                    // The narrow pulse gives the hollow edge, and the sine at the same pitch keeps
                    // the low end solid when the filter closes.
                    const double v = Square(a, inc, 0.35) * 0.5 + Sine(b, inc) * 0.6;
                    return filter.Low(v) * amp.Next();
                });
                break;
            }
        }
    }
}

void RenderChords(const std::vector<Note>& notes, ChordSound sound, double samplesPerBeat, Samples& samples) {
    Sounds out(samples);
    for (const Note& note : notes) {
        const double hz = MidiToHz(note.pitch);
        const double inc = hz / kSampleRate;
        const std::int64_t at = StartSample(note.beat, samplesPerBeat);
        // The length is in the key because it decides where the release falls: two notes of one
        // pitch but different lengths are different sounds. It is rounded to whole samples, so
        // tiny differences in the beat arithmetic still match.
        const std::uint64_t key = Sounds::Key(static_cast<int>(sound), note.pitch, std::llround(note.length * samplesPerBeat));
        switch (sound) {
            case ChordSound::EPiano: {
                // The last argument equals the release time of the Adsr below, as in the other
                // chord sounds. Change the two together, or the tail is cut short or padded.
                const Gate gate = GateOf(note, samplesPerBeat, 0.25);
                Phasor carrier, modulator, tine;
                Adsr amp(0.002, 1.4, 0.3, 0.25);
                Decay index(0.5), tineAmp(0.04);
                out.Cached(key, at, gate.total, note.velocity * 0.3, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    // The modulation depth starts at 1.65 radians and falls towards 0.25, so the
                    // note opens bright and mellows as it rings.
                    const double mod = Sine(modulator, inc) * (0.25 + 1.4 * index.Next());
                    // Timed from the start of the note and not of the song, which keeps the render
                    // the same wherever the chord falls.
                    const double tremolo = 1.0 + 0.12 * SinCycles(4.6 * t);
                    // The depth is in radians and SinCycles takes cycles, hence the division by
                    // two pi.
                    const double v = SinCycles(carrier.Advance(inc) + mod / kTwoPi) +
                                     Sine(tine, 7.0 * inc) * 0.12 * tineAmp.Next();
                    return v * amp.Next() * tremolo;
                });
                break;
            }
            case ChordSound::Pad: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.7);
                std::array<Phasor, 3> saws{};
                // Spread starting phases, so the three saws do not jump together at the first
                // sample.
                saws[1].phase = 0.33;
                saws[2].phase = 0.71;
                // 9 cents down and 8 up. The uneven spread makes the two beats differ: around 440
                // Hz they run at about 2.3 and 2.0 per second, so the shimmer does not settle into
                // one pulse.
                const std::array<double, 3> detune{std::pow(2.0, -9.0 / 1200), 1.0, std::pow(2.0, 8.0 / 1200)};
                Adsr amp(0.45, 1.5, 0.75, 0.7);
                Svf filter;
                out.Cached(key, at, gate.total, note.velocity * 0.16, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    // The cutoff drifts between 600 and 1600 Hz over about nine seconds, slowly
                    // enough that an update every 32 samples is smooth.
                    if (i % 32 == 0) filter.Set(1100.0 + 500.0 * SinCycles(0.11 * t), 0.8);
                    double v = 0.0;
                    for (std::size_t s = 0; s < saws.size(); ++s) v += Saw(saws[s], inc * detune[s]);
                    return filter.Low(v) * amp.Next();
                });
                break;
            }
            case ChordSound::Stab: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.08);
                // Each voice of the chord starts at its own phase, so the stab's edges do not all
                // line up into one spike.
                Phasor a{StartPhase(note.pitch)}, b{StartPhase(note.pitch + 50)};
                Adsr amp(0.003, 0.2, 0.35, 0.08);
                Decay sweep(0.09);
                Svf filter;
                out.Cached(key, at, gate.total, note.velocity * 0.22, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    // Opens at 3900 Hz and closes towards 700 with a time constant of 0.09 s,
                    // which gives the stab its bite.
                    if (i % 16 == 0) filter.Set(700.0 + 3200.0 * sweep.Level(), 1.2);
                    sweep.Next();
                    // The two saws sit about 7 cents either side of the note.
                    const double v = Saw(a, inc * 0.996) + Saw(b, inc * 1.004);
                    return filter.Low(v) * amp.Next();
                });
                break;
            }
            case ChordSound::Organ: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.06);
                std::array<Phasor, 4> bars{};
                static constexpr std::array<double, 4> kHarmonics{1.0, 2.0, 3.0, 4.0};
                static constexpr std::array<double, 4> kLevels{1.0, 0.6, 0.35, 0.2};
                Adsr amp(0.008, 0.3, 0.8, 0.06);
                out.Cached(key, at, gate.total, note.velocity * 0.2, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    // One wobble scales all four harmonics, so they stay in exact ratio and the
                    // pitch moves as a whole, by 0.2 percent.
                    const double wobble = 1.0 + 0.002 * SinCycles(6.3 * t);
                    double v = 0.0;
                    for (std::size_t h = 0; h < bars.size(); ++h) v += Sine(bars[h], inc * kHarmonics[h] * wobble) * kLevels[h];
                    // The levels add up to 2.15 at most, and the tanh holds that below 1.
                    return std::tanh(0.9 * v) * amp.Next();
                });
                break;
            }
        }
    }
}

// Every sound here has a fixed length and no release, and note.length is never read. Notes ring on
// over the ones that follow, and the sound and pitch are enough for the key.
void RenderArpeggio(const std::vector<Note>& notes, ArpSound sound, double samplesPerBeat, Samples& samples) {
    Sounds out(samples);
    for (const Note& note : notes) {
        const double hz = MidiToHz(note.pitch);
        const double inc = hz / kSampleRate;
        const std::int64_t at = StartSample(note.beat, samplesPerBeat);
        const std::uint64_t key = Sounds::Key(static_cast<int>(sound), note.pitch);
        switch (sound) {
            case ArpSound::Pluck: {
                Phasor a, b;
                Decay amp(0.22), sweep(0.06);
                Svf filter;
                out.Cached(key, at, SecondsToSamples(1.2), note.velocity * 0.3, [&](std::int64_t i) {
                    if (i % 16 == 0) filter.Set(500.0 + 4000.0 * sweep.Level(), 1.4);
                    sweep.Next();
                    const double t = static_cast<double>(i) / kSampleRate;
                    const double v = Saw(a, inc) * 0.6 + Square(b, inc * 1.003) * 0.4;
                    // Neither wave starts at zero, so the 2 ms ramp removes the click at the
                    // front. The 1.2 s length is over five time constants of amp.
                    return filter.Low(v) * amp.Next() * std::min(1.0, t / 0.002);
                });
                break;
            }
            case ArpSound::Bell: {
                Phasor carrier, modulator;
                Decay amp(0.9), index(0.25);
                out.Cached(key, at, SecondsToSamples(4.5), note.velocity * 0.22, [&](std::int64_t i) {
                    const double t = static_cast<double>(i) / kSampleRate;
                    // A modulator at 3.5 times the carrier puts partials at multiples such as 2.5
                    // and 4.5, which do not fit a harmonic series and so sound like metal. They
                    // fade faster than the note itself.
                    const double mod = Sine(modulator, inc * 3.5) * 2.2 * index.Next();
                    return SinCycles(carrier.Advance(inc) + mod / kTwoPi) * amp.Next() * std::min(1.0, t / 0.001);
                });
                break;
            }
            case ArpSound::Harp: {
                // A plucked string: a noise burst circulating in a damped delay line of one period.
                const double period = kSampleRate / hz - 0.5;  // the averaging adds half a sample
                // Two samples more than the whole part, so that the older of the two reads below
                // still lands on a slot other than the one about to be written.
                const auto length = static_cast<std::size_t>(period) + 2;
                std::vector<double> line(length, 0.0);
                // Seeded from the pitch, so each pitch has the same pluck on every render.
                Noise burst(static_cast<std::uint32_t>(note.pitch * 7919 + 17));
                OnePole soften;
                // The cutoff follows the note, so low and high strings get a similarly bright
                // burst.
                soften.Set(hz * 6.0);
                for (std::size_t k = 0; k < length; ++k) line[k] = soften.Low(burst.Next());
                std::size_t write = 0;
                // For A at 440 Hz the period is about 99.73: whole is 99 and frac 0.73. Without
                // the fraction the string could only be tuned to whole samples and high notes
                // would be audibly off.
                const double frac = period - std::floor(period);
                const auto whole = static_cast<std::size_t>(period);
                double last = 0.0;
                const double loss = std::pow(0.5, 1.0 / (hz * 1.1));  // halves in about 1.1 s
                out.Cached(key, at, SecondsToSamples(3.0), note.velocity * 0.35, [&](std::int64_t) {
                    // length is added before subtracting because these are unsigned; write - whole
                    // alone would wrap when write is small.
                    const std::size_t r1 = (write + length - whole) % length;
                    const std::size_t r2 = (write + length - whole - 1) % length;
                    const double delayed = line[r1] * (1.0 - frac) + line[r2] * frac;
                    // Averaging with the previous sample is a gentle lowpass, so the treble of the
                    // burst dies first, as on a real string. loss is applied once per trip round
                    // the line, that is hz times a second.
                    const double v = 0.5 * (delayed + last) * loss;
                    last = delayed;
                    line[write] = v;
                    // Moves on only after both reads and the write, since the reads are measured
                    // back from the same position.
                    write = (write + 1) % length;
                    return v;
                });
                break;
            }
            case ArpSound::MusicBox: {
                Phasor a, b, c;
                Decay p1(1.1), p2(0.35), p3(0.08);
                out.Cached(key, at, SecondsToSamples(4.5), note.velocity * 0.25, [&](std::int64_t i) {
                    const double t = static_cast<double>(i) / kSampleRate;
                    // The higher the partial, the faster it fades: the one at 6.12 times the pitch
                    // is only the tick of the tine, and after a second little but the fundamental
                    // is left.
                    const double v = Sine(a, inc) * p1.Next() +
                                     Sine(b, inc * 3.0) * 0.3 * p2.Next() +
                                     Sine(c, inc * 6.12) * 0.15 * p3.Next();
                    return v * std::min(1.0, t / 0.001);
                });
                break;
            }
        }
    }
}

// Expects the notes in playing order, since each may glide from the one before it. That dependence
// is why nothing here is cached by pitch.
void RenderMelody(const std::vector<Note>& notes, LeadSound sound, double samplesPerBeat, Samples& samples) {
    Sounds out(samples);
    // Declared outside the loop so that the noise runs on from note to note and repeated flute
    // notes do not share the same breath.
    Noise breath(0xF1u);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        const double hz = MidiToHz(note.pitch);
        // Glide in from the note before when the line is legato.
        double fromHz = hz;
        if (n > 0) {
            const Note& before = notes[n - 1];
            // The gap is in beats, and an overlap makes it negative, which counts as legato too. A
            // note at beat 1 lasting 0.9 leaves a gap of 0.1 before beat 2, so the second note
            // glides.
            if (note.beat - (before.beat + before.length) < 0.2) fromHz = MidiToHz(before.pitch);
        }
        const std::int64_t at = StartSample(note.beat, samplesPerBeat);
        Decay glide(0.018);
        // The argument is ignored: each call steps the glide by one sample, so call it exactly
        // once per sample. From 440 to 494 Hz the pitch is near 474 after 18 ms. With no legato
        // fromHz equals hz and the result is constant.
        auto pitchAt = [&](double) { return hz + (fromHz - hz) * glide.Next(); };
        switch (sound) {
            case LeadSound::Saw: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.12);
                Phasor a, b;
                Adsr amp(0.012, 0.3, 0.75, 0.12);
                Decay sweep(0.25);
                Svf filter;
                out.Play(at, gate.total, note.velocity * 0.22, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    if (i % 16 == 0) filter.Set(1800.0 + 2000.0 * sweep.Level(), 0.9);
                    sweep.Next();
                    // Worked out again for each sample because glide and vibrato both move the
                    // pitch; the saws on either side of it then move together.
                    const double inc = pitchAt(t) * Vibrato(t, 0.22) / kSampleRate;
                    return filter.Low(Saw(a, inc * 0.997) + Saw(b, inc * 1.003)) * amp.Next();
                });
                break;
            }
            case LeadSound::Square: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.1);
                Phasor a;
                Adsr amp(0.008, 0.25, 0.7, 0.1);
                Svf filter;
                filter.Set(2400.0, 0.8);
                out.Play(at, gate.total, note.velocity * 0.28, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    const double inc = pitchAt(t) * Vibrato(t, 0.2) / kSampleRate;
                    // The pulse width swings between 0.32 and 0.68. Adding note.beat makes it
                    // start from a different point for notes on different beats: 0.5 at beat 0,
                    // about 0.33 at beat 1.
                    const double width = 0.5 + 0.18 * SinCycles(0.7 * (t + note.beat));
                    return filter.Low(Square(a, inc, width)) * amp.Next();
                });
                break;
            }
            case LeadSound::Flute: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.1);
                Phasor a, b, c;
                Adsr amp(0.045, 0.2, 0.85, 0.1);
                Decay chiffEnv(0.04);
                Svf air;
                // Tuned to the octave above the target pitch, so the breath noise takes on the
                // colour of the note. It stays there during the glide.
                air.Set(hz * 2.0, 3.0);
                out.Play(at, gate.total, note.velocity * 0.5, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    const double inc = pitchAt(t) * Vibrato(t, 0.3, 4.8) / kSampleRate;
                    const double tone = Sine(a, inc) + 0.14 * Sine(b, 2 * inc) +
                                        0.05 * Sine(c, 3 * inc);
                    // A puff of air at the start, 0.68 falling to a steady 0.08 that lasts as long
                    // as the note.
                    const double chiff = chiffEnv.Next() * 0.6 + 0.08;
                    return (tone + air.Band(breath.Next()) * chiff) * amp.Next();
                });
                break;
            }
            case LeadSound::Whistle: {
                const Gate gate = GateOf(note, samplesPerBeat, 0.14);
                Phasor a, b;
                Adsr amp(0.03, 0.3, 0.8, 0.14);
                out.Play(at, gate.total, note.velocity * 0.42, [&](std::int64_t i) {
                    if (i == gate.held) amp.Release();
                    const double t = static_cast<double>(i) / kSampleRate;
                    const double inc = pitchAt(t) * Vibrato(t, 0.35, 5.6) / kSampleRate;
                    // A triangle starts at its lowest point and not at zero; the 30 ms attack
                    // hides that step.
                    return (Sine(a, inc) * 0.8 + Triangle(b, inc) * 0.3) * amp.Next();
                });
                break;
            }
        }
    }
}

// Like the arpeggio, this ignores note.length and lets each bell ring for 6 s, over four time
// constants of amp. There is a single bell sound, so the first part of the key is always 0.
void RenderBells(const std::vector<Note>& notes, double samplesPerBeat, Samples& samples) {
    Sounds out(samples);
    for (const Note& note : notes) {
        const double inc = MidiToHz(note.pitch) / kSampleRate;
        Phasor carrier, modulator;
        Decay amp(1.4), index(0.4);
        out.Cached(Sounds::Key(0, note.pitch), StartSample(note.beat, samplesPerBeat), SecondsToSamples(6.0), note.velocity * 0.09, [&](std::int64_t i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A modulator at twice the carrier yields only odd multiples of the pitch, a softer
            // and more tuneful bell than the one in the arpeggio.
            const double mod = Sine(modulator, inc * 2.0) * 1.1 * index.Next();
            return SinCycles(carrier.Advance(inc) + mod / kTwoPi) * amp.Next() * std::min(1.0, t / 0.003);
        });
    }
}

}  // namespace songmaker
