/*
 * Renders one part of a song at a time into a buffer as long as the whole song, and later sets the
 * levels of all five against each other. Each stem is played by its instrument first and then
 * shaped by its own chain of filters and effects. Balancing has to wait for the complete set,
 * because the common gain depends on the peak of their sum. The stem index ties the parts
 * together: it selects the instrument, the loudness target and the gain.
 */
#include "Stems.h"

#include "Dsp.h"
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace songmaker {
namespace {

// Target loudness of each stem alone: the groove and the melody in front, the harmony behind.
constexpr std::array<double, kStemCount> kTargets{-15.0, -17.5, -21.0, -22.0, -18.5};
// The full mix peaks here (about -1 dBFS), and no stem alone goes past this.
constexpr double kMixPeak = 0.89;
// Needed beside the mix limit because stems can partly cancel: one alone may peak higher than
// their sum.
constexpr double kStemPeak = 0.95;

std::vector<std::int64_t> KickSamples(const Arrangement& arrangement, double samplesPerBeat) {
    std::vector<std::int64_t> kicks;
    for (const Hit& hit : arrangement.drums) {
        if (hit.drum == Drum::Kick) kicks.push_back(std::llround(hit.beat * samplesPerBeat));
    }
    return kicks;
}

// At 44.1 kHz and 120 bpm a beat is 22050 samples; other tempos can give fractions, so callers
// round only after multiplying.
double SamplesPerBeat(const SongPlan& plan) { return kSampleRate * 60.0 / plan.bpm; }

// Rounds the loudest hits off (a tanh curve over the stem brought to full scale), so the groove's
// peaks stand less far above the rest and the whole mix can be louder before it clips.
void Saturate(Samples& samples, double drive) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // A silent stem would otherwise divide by zero below.
    if (peak <= 0.0f) return;
    // Dividing by tanh(drive) keeps the highest peak at exactly 1. With a drive of 1.3, a sample
    // at half the peak comes out at about 0.66.
    const double norm = std::tanh(drive);
    for (float& v : samples) v = static_cast<float>(std::tanh(drive * v / peak) / norm);
}

}  // namespace

std::int64_t SongSamples(const SongPlan& plan, const Arrangement& arrangement) {
    // Rounding once at the end avoids drift: 64 beats at 110 bpm make 1539491 samples, while
    // rounding each beat first would add 29.
    return std::llround(arrangement.bars * kBeatsPerBar * SamplesPerBeat(plan));
}

Samples RenderStem(const SongPlan& plan, const Arrangement& arrangement, int stem) {
    const double spb = SamplesPerBeat(plan);
    const double beatSeconds = 60.0 / plan.bpm;
    Samples out(static_cast<std::size_t>(SongSamples(plan, arrangement)), 0.0f);
    // In these two styles the bass and chords dip at each kick.
    const bool pumping = plan.drums == DrumKit::House || plan.drums == DrumKit::Synthwave;
    switch (stem) {
        case 0:
            RenderDrums(arrangement.drums, plan.drums, spb, out);
            // Saturation comes before the reverb, so the curve shapes the hits and not their room.
            Saturate(out, 1.3);
            HighPass(out, 30.0);
            Reverb(out, 0.35, 0.5, plan.drums == DrumKit::Synthwave ? 0.16 : 0.07);
            break;
        case 1:
            RenderBass(arrangement.bass, plan.bassSound, spb, out);
            HighPass(out, 28.0);
            LowPass(out, 5000.0);
            if (pumping) Duck(out, KickSamples(arrangement, spb), 0.45, 0.09);
            break;
        case 2:
            RenderChords(arrangement.chords, plan.chordSound, spb, out);
            HighPass(out, 150.0);
            Reverb(out, 0.7, 0.4, 0.22);
            if (pumping) Duck(out, KickSamples(arrangement, spb), plan.drums == DrumKit::House ? 0.55 : 0.4, 0.12);
            break;
        case 3:
            RenderArpeggio(arrangement.arpeggio, plan.arpSound, spb, out);
            HighPass(out, 220.0);
            // Echo times follow the tempo: three quarters of a beat is 0.375 s at 120 bpm.
            Echo(out, 0.75 * beatSeconds, 0.38, 0.35, 3500.0);
            Reverb(out, 0.6, 0.4, 0.18);
            break;
        case 4:
            RenderMelody(arrangement.melody, plan.leadSound, spb, out);
            // The bells are added to the melody's buffer, so they share its echo and reverb.
            RenderBells(arrangement.bells, spb, out);
            HighPass(out, 200.0);
            Echo(out, (plan.bpm >= 115 ? 0.75 : 0.5) * beatSeconds, 0.28, 0.22, 3000.0);
            Reverb(out, 0.75, 0.35, 0.22);
            break;
        default: break;
    }
    return out;
}

double Loudness(const Samples& samples) {
    // Both filters carry state from sample to sample, so they are made afresh for each measurement
    // and run in order.
    Biquad shelf = Biquad::HighShelf(1681.97, 4.0, 0.7072);
    Biquad low = Biquad::HighPass(38.14, 0.5003);
    double sum = 0.0;
    for (float value : samples) {
        const double k = low.Process(shelf.Process(value));
        sum += k * k;
    }
    const double meanSquare = sum / static_cast<double>(std::max<std::size_t>(1, samples.size()));
    // The floor keeps the logarithm finite: silence reads about -120.7.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-12));
}

Balance BalanceStems(std::array<Samples, kStemCount>& stems) {
    Balance balance;
    for (int s = 0; s < kStemCount; ++s) {
        const double loudness = Loudness(stems[static_cast<std::size_t>(s)]);
        // Decibels to a factor: a stem at -21 with a target of -15 needs 6 dB, a gain of about 2.
        balance.gains[static_cast<std::size_t>(s)] = std::pow(10.0, (kTargets[static_cast<std::size_t>(s)] - loudness) / 20.0);
    }
    double mixPeak = 0.0, stemPeak = 0.0;
    // The first stem's length is used for all, so no other may be shorter.
    const std::size_t length = stems[0].size();
    for (std::size_t i = 0; i < length; ++i) {
        double mix = 0.0;
        for (std::size_t s = 0; s < stems.size(); ++s) {
            const double v = stems[s][i] * balance.gains[s];
            mix += v;
            stemPeak = std::max(stemPeak, std::fabs(v));
        }
        mixPeak = std::max(mixPeak, std::fabs(mix));
    }
    // The stricter limit wins: a mix peak of 1.78 and a stem peak of 0.5 allow 0.5 and 1.9, so
    // everything is halved. A quiet mix is raised the same way.
    const double common = std::min(kMixPeak / std::max(mixPeak, 1e-9), kStemPeak / std::max(stemPeak, 1e-9));
    for (std::size_t s = 0; s < stems.size(); ++s) {
        balance.gains[s] *= common;
        const auto gain = static_cast<float>(balance.gains[s]);
        for (float& value : stems[s]) value *= gain;
    }
    // A common gain scales the peak linearly, so no second pass is needed.
    balance.mixPeak = mixPeak * common;
    return balance;
}

}  // namespace songmaker
