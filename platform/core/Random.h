// The one shared pseudo-random source of the program. The program itself never seeds it: it starts from
// the operating system's entropy, and only an explicit Seed (the --seed option) makes runs repeatable.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);

    // Integer uniform in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Float uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Float uniform in [0, 1], both ends included.
    static float Value();
    // A uniform point on the unit sphere.
    static glm::vec3 OnUnitSphere();

    static std::mt19937_64& Engine();
};

// One byte from the operating system's cryptographic random source.
std::uint8_t CryptoRandomByte();

}  // namespace platform
