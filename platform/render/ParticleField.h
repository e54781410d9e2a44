// The CPU side of particle effects: each playing effect emits particles (a burst when it starts, then
// `rate` per second; a non-looping effect emits for one lifetime only), which fly out at `speed`, fall
// a little, shrink and fade, and die after `lifetime` seconds. Effects are tracked by key (the
// component's address); effects not seen in a frame are forgotten.
#pragma once

#include "core/Color.h"
#include "core/Math3d.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

struct EmitterSettings {
    float rate = 20.0f;
    int burst = 0;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float size = 0.3f;
    Color color = Color::White();
    bool loop = true;
};

struct Particle {
    vec3 position{0.0f};
    vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.3f;
    Color color;

    // Size and alpha as the particle ages: full at birth, nothing at the end of its life.
    float Life() const { return lifetime > 0.0f ? 1.0f - age / lifetime : 0.0f; }
};

class ParticleEmitter {
public:
    // Advances by `dt` seconds: ages and moves the living particles, then emits at `origin`.
    void Step(const EmitterSettings& settings, bool playing, const vec3& origin, float dt);
    const std::vector<Particle>& Particles() const { return _particles; }
    // Particles emitted since the emitter was created.
    long long EmittedCount() const { return _emitted; }

private:
    void Emit(const EmitterSettings& settings, const vec3& origin, int count);
    float NextUnit();  // uniform in [0, 1), from the emitter's own generator (not the game's)

    std::vector<Particle> _particles;
    bool _wasPlaying = false;
    float _emitting = 0.0f;     // seconds since it started playing
    float _accumulator = 0.0f;  // fractional particles owed by the rate
    long long _emitted = 0;
    std::uint32_t _seed = 0x9e3779b9u;
};

class ParticleField {
public:
    static constexpr float kGravity = 4.0f;  // units per second squared, a light fall

    void BeginFrame() { ++_frame; }
    ParticleEmitter& Emitter(const void* key);
    // Forgets the emitters not reached since BeginFrame.
    void EndFrame();
    std::size_t EmitterCount() const { return _emitters.size(); }
    template <typename F>
    void ForEach(F&& visit) const {
        for (const auto& [key, entry] : _emitters) visit(entry.emitter);
    }

private:
    struct Entry {
        ParticleEmitter emitter;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const void*, Entry> _emitters;
    std::uint64_t _frame = 0;
};

}  // namespace platform
