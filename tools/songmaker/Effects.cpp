/*
 * Applies echo, reverb, filters and ducking in place to a stem that is played as a loop. The first
 * four build their state once and pass OverLoop a function that handles one sample; OverLoop runs
 * it over the end of the loop to warm that state up, then over the whole loop to write the result.
 * Duck needs no warm-up, because it computes a gain curve whose indices wrap round the loop. The
 * delay-based effects are built on Line, which must be read before it is written in each step.
 */
#include "Effects.h"

#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace songmaker {
namespace {

// A delay line of fixed length.
class Line {
public:
    // A length of 0 becomes 1, since Read and Write both need a slot to point at.
    explicit Line(std::size_t length) : _data(std::max<std::size_t>(length, 1), 0.0) {}
    // Gives the value written one full length ago, provided Write follows exactly once per sample.
    double Read() const { return _data[_index]; }
    void Write(double value) {
        _data[_index] = value;
        if (++_index == _data.size()) _index = 0;
    }

private:
    std::vector<double> _data;
    std::size_t _index = 0;
};

class Comb {
public:
    Comb(std::size_t length, double feedback, double damping) : _line(length), _feedback(feedback), _damp(damping) {}
    double Process(double x) {
        const double out = _line.Read();
        // A lowpass inside the feedback path, so each trip round the line loses more treble. It
        // passes a steady signal at full gain, so _feedback must stay below 1 for the tail to die
        // away.
        _filtered = out * (1.0 - _damp) + _filtered * _damp;
        _line.Write(x + _filtered * _feedback);
        return out;
    }

private:
    Line _line;
    double _feedback, _damp;
    double _filtered = 0.0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : _line(length) {}
    // With an input of a single 1, the output is -1 at once, 1 after one length, then 0.5, 0.25
    // and so on. This thickens the combs' echoes without a long tail of its own.
    double Process(double x) {
        const double delayed = _line.Read();
        _line.Write(x + delayed * 0.5);
        return delayed - x;
    }

private:
    Line _line;
};

// Runs `step` over the end of the loop to fill the effect's state as it stands at the loop's start,
// then over the whole loop, writing the result. Every effect here has died away within that lead-in.
template <typename Step>
void OverLoop(Samples& samples, Step&& step) {
    constexpr std::size_t kLeadIn = 12 * kSampleRate;
    const std::size_t from = samples.size() > kLeadIn ? samples.size() - kLeadIn : 0;
    // Results are dropped here and the samples left untouched, so the second loop still reads dry
    // input. A loop shorter than the lead-in is run through once from its start.
    for (std::size_t i = from; i < samples.size(); ++i) step(static_cast<double>(samples[i]));
    for (float& value : samples) value = static_cast<float>(step(static_cast<double>(value)));
}

}  // namespace

void Echo(Samples& samples, double delaySeconds, double feedback, double mix, double dampHz) {
    Line line(static_cast<std::size_t>(std::lround(delaySeconds * kSampleRate)));
    OnePole damp;
    damp.Set(dampHz);
    OverLoop(samples, [&](double x) {
        // The first repeat comes back undamped at `mix`; the darkening and `feedback` apply from
        // the second repeat on.
        const double echo = line.Read();
        line.Write(x + damp.Low(echo) * feedback);
        return x + echo * mix;
    });
}

void Reverb(Samples& samples, double roomSize, double damping, double mix, double preDelaySeconds) {
    // The classic tunings, for 44.1 kHz.
    static constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<std::size_t, 4> kAllpasses{556, 441, 341, 225};
    // A roomSize from 0 to 1 gives a feedback of 0.70 to 0.98. Values above about 1.07 would push
    // it past 1 and the combs would grow without end.
    const double feedback = 0.7 + 0.28 * roomSize;
    std::vector<Comb> combs;
    for (std::size_t length : kCombs) combs.emplace_back(length, feedback, damping);
    std::vector<Allpass> allpasses;
    for (std::size_t length : kAllpasses) allpasses.emplace_back(length);
    Line preDelay(static_cast<std::size_t>(std::lround(preDelaySeconds * kSampleRate)));
    OnePole lowCut;
    lowCut.Set(200.0);  // keep the room out of the bass
    OverLoop(samples, [&](double x) {
        // Eight combs add up, each with strong feedback, so the input is scaled down first; the
        // 3.0 below restores part of the level. The dry signal stays at full strength whatever the
        // mix.
        const double input = lowCut.High(preDelay.Read()) * 0.015;
        preDelay.Write(x);
        double wet = 0.0;
        for (Comb& comb : combs) wet += comb.Process(input);
        for (Allpass& allpass : allpasses) wet = allpass.Process(wet);
        return x + wet * mix * 3.0;
    });
}

void HighPass(Samples& samples, double hz) {
    Biquad filter = Biquad::HighPass(hz, 0.707);
    OverLoop(samples, [&](double x) { return filter.Process(x); });
}

void LowPass(Samples& samples, double hz) {
    Svf filter;
    filter.Set(hz, 0.707);
    OverLoop(samples, [&](double x) { return filter.Low(x); });
}

void Duck(Samples& samples, const std::vector<std::int64_t>& kicks, double depth, double seconds) {
    // Also keeps the remainder below from dividing by zero on an empty stem.
    if (kicks.empty() || samples.empty()) return;
    const auto size = static_cast<std::int64_t>(samples.size());
    // Four time constants: at the cut under 2 percent of the dip is left, too small a step to
    // click.
    const auto span = static_cast<std::int64_t>(seconds * kSampleRate * 4.0);
    std::vector<float> gain(samples.size(), 1.0f);
    for (std::int64_t kick : kicks) {
        for (std::int64_t i = 0; i < span; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A quick dip (4 ms down, so it does not click) and an exponential way back.
            const double shape = t < 0.004 ? t / 0.004 : std::exp(-(t - 0.004) / seconds);
            const double g = 1.0 - depth * shape;
            // The remainder of a negative number is negative in C++, so size is added and the
            // remainder taken again.
            auto index = static_cast<std::size_t>(((kick + i) % size + size) % size);
            // Keeps the deeper of two overlapping dips instead of multiplying them, so close or
            // duplicate kicks never duck below 1 - depth, and their order does not matter.
            gain[index] = std::min(gain[index], static_cast<float>(g));
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gain[i];
}

}  // namespace songmaker
