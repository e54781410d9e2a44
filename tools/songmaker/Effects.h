// Effects applied to a whole stem: echo, reverb, filters and ducking. A stem is a loop, so every
// effect runs over it twice and keeps the second pass: the tails of the end ring on into the start
// and the loop joins without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace songmaker {

using Samples = std::vector<float>;

// Adds `value` at `index`, wrapped into the loop.
inline void AddWrapped(Samples& out, std::int64_t index, double value) {
    const auto size = static_cast<std::int64_t>(out.size());
    index %= size;
    if (index < 0) index += size;
    out[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

// A feedback echo: `delaySeconds` apart, each repeat `feedback` as loud and darker (`dampHz`).
void Echo(Samples& samples, double delaySeconds, double feedback, double mix, double dampHz);

// A mono room reverb (eight damped combs into four allpasses) after a short pre-delay.
void Reverb(Samples& samples, double roomSize, double damping, double mix, double preDelaySeconds = 0.02);

void HighPass(Samples& samples, double hz);
void LowPass(Samples& samples, double hz);

// Pumps the level down after every beat that has a kick: `depth` at the kick, recovering over `seconds`.
void Duck(Samples& samples, const std::vector<std::int64_t>& kicks, double depth, double seconds);

}  // namespace songmaker
