/*
 * Simulates particles on the CPU. The field hands out one emitter per key and stamps it with the
 * current frame; EndFrame drops those with another stamp. A frame therefore runs BeginFrame, then
 * Emitter for each effect to keep, then EndFrame.
 */
#include "render/ParticleField.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

// A non-zero seed stays non-zero through these steps, while a seed of zero would give zero for
// good.
float ParticleEmitter::NextUnit() {
    // xorshift32: cheap, and independent of the game's shared random source.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // Uses the upper 24 bits, so the largest result is 16777215 / 16777216, just below 1.
    return static_cast<float>(_seed >> 8) / 16777216.0f;
}

void ParticleEmitter::Emit(const EmitterSettings& settings, const vec3& origin, int count) {
    for (int i = 0; i < count; ++i) {
        // A direction in the upper part of the sphere, so splashes spray up and out.
        float angle = NextUnit() * 6.2831853f;
        float up = 0.2f + 0.8f * NextUnit();
        // Keeps the direction at unit length: up = 0.6 gives side = 0.8.
        float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
        vec3 direction{std::cos(angle) * side, up, std::sin(angle) * side};
        Particle particle;
        particle.position = origin;
        particle.velocity = direction * settings.speed * (0.6f + 0.4f * NextUnit());
        particle.lifetime = settings.lifetime * (0.75f + 0.25f * NextUnit());
        particle.size = settings.size * (0.7f + 0.6f * NextUnit());
        particle.color = settings.color;
        _particles.push_back(particle);
    }
    _emitted += count;
}

void ParticleEmitter::Step(const EmitterSettings& settings, bool playing, const vec3& origin, float dt) {
    dt = std::max(0.0f, dt);
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.velocity.y -= ParticleField::kGravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Runs before emission, so particles born in this step stay at the origin with age 0 until the
    // next one.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing && !_wasPlaying) {
        _emitting = 0.0f;
        _accumulator = 0.0f;
        Emit(settings, origin, std::max(0, settings.burst));
    } else if (playing) {
        _emitting += dt;
    }
    _wasPlaying = playing;
    if (!playing) return;
    if (!settings.loop && _emitting >= settings.lifetime) return;
    _accumulator += std::max(0.0f, settings.rate) * dt;
    int count = static_cast<int>(std::floor(_accumulator));
    // Only whole particles are emitted and the rest carries over: a sum of 1.6 emits one and keeps
    // 0.6.
    _accumulator -= static_cast<float>(count);
    Emit(settings, origin, count);
}

ParticleEmitter& ParticleField::Emitter(const void* key) {
    // An unknown key gets a fresh emitter here; the returned reference holds until its entry is
    // erased.
    Entry& entry = _emitters[key];
    entry.frame = _frame;
    return entry.emitter;
}

void ParticleField::EndFrame() {
    std::erase_if(_emitters, [this](const auto& pair) { return pair.second.frame != _frame; });
}

}  // namespace platform
