// Small numeric helpers shared by every layer: rounding and float comparisons.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// Rounds to the nearest integer; a tie goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

inline int RoundToInt(double value) { return static_cast<int>(RoundHalfToEven(value)); }

inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }

}  // namespace platform
