// Small numeric helpers shared by every layer: rounding and float comparisons.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Rounds to the nearest integer; a tie goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// RoundHalfToEven into an int: values beyond the int range give its nearest end, NaN gives 0 (a cast
// of either would be undefined).
inline int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = RoundHalfToEven(value);
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

// std::sqrt(squared) > limit, to the last bit, with the root taken only when the square lies within
// rounding of the limit's (for a limit between 1e-150 and 1e150; any other takes it always).
inline bool SquareRootAbove(double squared, double limit) {
    if (limit >= 1e-150 && limit <= 1e150) {
        const double limitSquared = limit * limit;
        if (squared > limitSquared * (1.0 + 1e-12)) return true;
        if (squared < limitSquared * (1.0 - 1e-12)) return false;
    }
    return std::sqrt(squared) > limit;
}

inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }

}  // namespace platform
