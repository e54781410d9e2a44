// Random draws from the shared pseudo-random source: a weighted coin, a random sign, and a random
// declared value of an enumeration.
#pragma once

#include "core/Random.h"
#include "core/TypeName.h"

#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Halcor {

// An enumeration lists its declared values through a free function `EnumNames(E)` found by argument-
// dependent lookup, returning {value, "Name"} pairs (the same one documents read enumerations with).
template <typename E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E value) {
    EnumNames(value);
};

struct HRandom {
    RW_TYPE_NAME("Halcor.HRandom");

    // True when a uniform float in [0, 1], both ends included, is below `probability`.
    static bool Bool(float probability) { return platform::Random::Value() < probability; }

    // 1 or -1 with equal chance.
    static float SignFloat() { return platform::Random::Range(0, 2) == 1 ? 1.0f : -1.0f; }
    static int SignInt() { return platform::Random::Range(0, 2) == 1 ? 1 : -1; }

    // A uniformly random one of the declared values; an enumeration that declares none throws.
    template <DeclaredEnum E>
    static E EnumValue() {
        const auto& values = EnumNames(E{});
        const auto count = static_cast<int>(std::size(values));
        if (count == 0) throw std::logic_error("the enumeration declares no values");
        auto chosen = std::begin(values);
        std::advance(chosen, platform::Random::Range(0, count));
        return std::get<0>(*chosen);
    }
};

}  // namespace Halcor
