// Renders a song's five stems from its arrangement, each with its own room and echo, and balances
// them: every stem at its own loudness, and one common gain that keeps the full mix below clipping.
#pragma once

#include "Arranger.h"
#include "Effects.h"
#include "Plan.h"

#include <array>
#include <cstdint>

namespace songmaker {

constexpr int kStemCount = 5;

// The song's length in samples: whole bars at its tempo.
std::int64_t SongSamples(const SongPlan& plan, const Arrangement& arrangement);

Samples RenderStem(const SongPlan& plan, const Arrangement& arrangement, int stem);

// Loudness in the manner of a K-weighted meter (LUFS-like, ungated).
double Loudness(const Samples& samples);

struct Balance {
    std::array<double, kStemCount> gains{};
    double mixPeak = 0.0;  // of the five stems together, after the gains
};
// Scales the stems in place and says what it did.
Balance BalanceStems(std::array<Samples, kStemCount>& stems);

}  // namespace songmaker
