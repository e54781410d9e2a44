/*
 * Draws numbers from one shared engine, so each call moves the sequence on for every other caller
 * and a Seed repeats results only while the order of calls stays the same. The operating system's
 * byte bypasses that engine, and Seed does not affect it.
 */
#include "core/Random.h"

#include <sys/random.h>

#include <cmath>
#include <stdexcept>

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Engine());
}

float Random::Value() {
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> distribution(0, steps);
    return static_cast<float>(distribution(Engine())) / static_cast<float>(steps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::OnUnitSphere() {
    std::normal_distribution<float> normal(0.0f, 1.0f);
    for (;;) {
        // Independent normal coordinates favour no direction, so scaling to length 1 spreads the
        // points evenly; a vector too short to divide by is drawn again.
        glm::vec3 v{normal(Engine()), normal(Engine()), normal(Engine())};
        float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length > 1e-6f) return v / length;
    }
}

std::uint8_t CryptoRandomByte() {
    std::uint8_t byte = 0;
    for (;;) {
        ssize_t got = getrandom(&byte, 1, 0);
        if (got == 1) return byte;
        // An interrupted call is tried again; other errors throw, so the initial 0 is never
        // returned as if it were random.
        if (got < 0 && errno != EINTR) throw std::runtime_error("the system's random source failed");
    }
}

}  // namespace platform
