// The synthesiser's building blocks: a seeded random source, band-limited oscillators, envelopes and
// filters. Everything is plain double arithmetic with no state shared between voices, so a song renders
// to the same samples on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace songmaker {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// splitmix64: small, fast and the same everywhere (the standard distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    int Below(int count) { return static_cast<int>(Uniform() * count); }
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t _state;
};

// White noise from a 32-bit xorshift, cheaper than the random source for audio-rate use.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x1234567u) : _state(seed ? seed : 1u) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) * (2.0 / 4294967296.0) - 1.0;
    }

private:
    std::uint32_t _state;
};

// Polynomial band-limited step, for saws and squares without the worst of the aliasing.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// An oscillator's phase in cycles, [0, 1).
struct Phasor {
    double phase = 0.0;
    double Advance(double increment) {
        const double now = phase;
        phase += increment;
        phase -= std::floor(phase);
        return now;
    }
};

inline double Saw(Phasor& p, double increment) {
    const double t = p.Advance(increment);
    return 2.0 * t - 1.0 - PolyBlep(t, increment);
}

inline double Square(Phasor& p, double increment, double width = 0.5) {
    const double t = p.Advance(increment);
    double value = t < width ? 1.0 : -1.0;
    value += PolyBlep(t, increment);
    double shifted = t + (1.0 - width);
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, increment);
    return value;
}

// sin(2 pi x) for x in cycles, by a ninth-order polynomial on the folded quarter wave (error below 4e-6).
inline double SinCycles(double x) {
    x -= std::floor(x + 0.5);  // [-0.5, 0.5)
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double a = kTwoPi * x;
    const double a2 = a * a;
    return a * (1.0 + a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 * (1.0 / 362880)))));
}

inline double Sine(Phasor& p, double increment) { return SinCycles(p.Advance(increment)); }

inline double Triangle(Phasor& p, double increment) {
    const double t = p.Advance(increment);
    return 1.0 - 4.0 * std::fabs(t - 0.5);
}

// Attack, decay, sustain, release, sample by sample. Attack is linear, the rest exponential.
class Adsr {
public:
    Adsr(double attack, double decay, double sustain, double release) : _sustain(sustain) {
        _attackStep = 1.0 / std::fmax(1.0, attack * kSampleRate);
        _decayCoef = std::exp(-1.0 / std::fmax(1.0, decay * kSampleRate));
        _releaseCoef = std::exp(-1.0 / std::fmax(1.0, release * kSampleRate));
    }
    double Next() {
        switch (_stage) {
            case Stage::Attack:
                _level += _attackStep;
                if (_level >= 1.0) {
                    _level = 1.0;
                    _stage = Stage::Decay;
                }
                break;
            case Stage::Decay: _level = _sustain + (_level - _sustain) * _decayCoef; break;
            case Stage::Release: _level *= _releaseCoef; break;
        }
        return _level;
    }
    void Release() { _stage = Stage::Release; }
    bool Finished() const { return _stage == Stage::Release && _level < 1e-4; }

private:
    enum class Stage { Attack, Decay, Release };
    Stage _stage = Stage::Attack;
    double _level = 0.0;
    double _sustain;
    double _attackStep;
    double _decayCoef;
    double _releaseCoef;
};

// A decaying exponential: 1 at the start, 1/e after `seconds`.
class Decay {
public:
    explicit Decay(double seconds) : _coef(std::exp(-1.0 / std::fmax(1.0, seconds * kSampleRate))) {}
    double Next() {
        const double now = _level;
        _level *= _coef;
        return now;
    }
    double Level() const { return _level; }

private:
    double _level = 1.0;
    double _coef;
};

// Zero-delay-feedback state-variable filter: lowpass, bandpass and highpass at once.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void Set(double cutoffHz, double q) {
        const double limited = std::fmin(std::fmax(cutoffHz, 10.0), kSampleRate * 0.45);
        _g = std::tan(kPi * limited / kSampleRate);
        _k = 1.0 / std::fmax(q, 0.05);
        _a1 = 1.0 / (1.0 + _g * (_g + _k));
    }
    Out Process(double x) {
        const double v3 = x - _ic2;
        const double v1 = _a1 * _ic1 + _g * _a1 * v3;
        const double v2 = _ic2 + _g * v1;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return {v2, v1, x - _k * v1 - v2};
    }
    double Low(double x) { return Process(x).low; }
    double Band(double x) { return Process(x).band; }
    double High(double x) { return Process(x).high; }

private:
    double _g = 0.0, _k = 1.0, _a1 = 1.0;
    double _ic1 = 0.0, _ic2 = 0.0;
};

// One-pole lowpass and the highpass that is its complement.
class OnePole {
public:
    void Set(double cutoffHz) { _coef = std::exp(-kTwoPi * cutoffHz / kSampleRate); }
    double Low(double x) { return _state = x + (_state - x) * _coef; }
    double High(double x) { return x - Low(x); }

private:
    double _coef = 0.0;
    double _state = 0.0;
};

// Biquad from the usual cookbook formulas.
class Biquad {
public:
    static Biquad HighShelf(double hz, double gainDb, double q) {
        const double a = std::pow(10.0, gainDb / 40.0);
        const double w = kTwoPi * hz / kSampleRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q), sa = 2.0 * std::sqrt(a) * alpha;
        return Biquad(a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw),
                      a * ((a + 1) + (a - 1) * cw - sa), (a + 1) - (a - 1) * cw + sa,
                      2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa);
    }
    static Biquad HighPass(double hz, double q) {
        const double w = kTwoPi * hz / kSampleRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        return Biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
    }
    double Process(double x) {
        const double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}
    double _b0, _b1, _b2, _a1, _a2;
    double _z1 = 0.0, _z2 = 0.0;
};

inline double SoftClip(double x) { return std::tanh(x); }

}  // namespace songmaker
