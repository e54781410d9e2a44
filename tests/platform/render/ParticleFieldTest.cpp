/*
 * Steps particle emitters by hand with fixed frame times and checks how many particles they emit,
 * how long these live and how they start. An emitter keeps its own state between steps: the
 * particles, the count emitted so far, the fraction of a particle still owed and whether it was
 * already playing. ParticleField hands out emitters by the address of their owner and, between
 * BeginFrame and EndFrame, notes which ones were asked for.
 */
#include "render/ParticleField.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

EmitterSettings Settings(float rate, int burst, float lifetime, bool loop = true) {
    EmitterSettings settings;
    settings.rate = rate;
    settings.burst = burst;
    settings.lifetime = lifetime;
    settings.loop = loop;
    return settings;
}

void StepFrames(ParticleEmitter& emitter, const EmitterSettings& settings, bool playing, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) emitter.Step(settings, playing, vec3(0.0f), dt);
}

TEST(ParticleFieldTest, BurstOnStartThenRatePerSecond) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(10.0f, 5, 100.0f);
    emitter.Step(settings, true, vec3(0.0f), 0.1f);
    EXPECT_EQ(emitter.EmittedCount(), 6);  // the burst, and one tenth of a second at ten per second
    StepFrames(emitter, settings, true, 19);       // two seconds in all
    EXPECT_EQ(emitter.EmittedCount(), 5 + 20);
}

TEST(ParticleFieldTest, FractionsOfTheRateAreCarriedOver) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(4.0f, 0, 100.0f);
    // 1/64 and 4/64 are exact in a float, so no rounding can shift the count from 4.
    StepFrames(emitter, settings, true, 64, 1.0f / 64.0f);  // one second in steps that each owe 1/16 of a particle
    EXPECT_EQ(emitter.EmittedCount(), 4);
}

TEST(ParticleFieldTest, ParticlesDieAfterTheirLifetime) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(0.0f, 8, 0.5f);
    // A step of no time still fires the burst, and leaves the new particles at age zero.
    emitter.Step(settings, true, vec3(0.0f), 0.0f);
    EXPECT_EQ(emitter.Particles().size(), 8u);
    // Not playing stops the emission only; the particles already out go on ageing.
    StepFrames(emitter, settings, false, 6);  // 0.6 s: past the longest lifetime
    EXPECT_TRUE(emitter.Particles().empty());
}

TEST(ParticleFieldTest, StoppedEffectsEmitNothingAndBurstAgainWhenReplayed) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(10.0f, 4, 100.0f);
    StepFrames(emitter, settings, false, 10);
    EXPECT_EQ(emitter.EmittedCount(), 0);
    // The burst belongs to the change from stopped to playing. With no time passing the rate of 10
    // adds nothing, so exactly 4 appear.
    emitter.Step(settings, true, vec3(0.0f), 0.0f);
    EXPECT_EQ(emitter.EmittedCount(), 4);
    StepFrames(emitter, settings, false, 5);
    EXPECT_EQ(emitter.EmittedCount(), 4);
    emitter.Step(settings, true, vec3(0.0f), 0.0f);
    EXPECT_EQ(emitter.EmittedCount(), 8);
}

TEST(ParticleFieldTest, NonLoopingEffectsEmitForOneLifetimeOnly) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(10.0f, 0, 1.0f, false);
    StepFrames(emitter, settings, true, 30);  // three seconds of playing
    // One lifetime of 1 s at 10 per second is 10 particles; one either way allows for 0.1 not
    // being exact in a float.
    EXPECT_LE(emitter.EmittedCount(), 11);
    EXPECT_GE(emitter.EmittedCount(), 9);
}

TEST(ParticleFieldTest, ParticlesStartAtTheOriginAndMoveAtAboutTheSpeed) {
    ParticleEmitter emitter;
    EmitterSettings settings = Settings(0.0f, 50, 10.0f);
    settings.speed = 2.0f;
    emitter.Step(settings, true, vec3(1.0f, 2.0f, 3.0f), 0.0f);
    for (const Particle& particle : emitter.Particles()) {
        EXPECT_EQ(particle.position, vec3(1.0f, 2.0f, 3.0f));
        float speed = glm::length(particle.velocity);
        // Speeds vary between 0.6 and 1 times the setting, here 1.2 to 2, with a little room for
        // rounding.
        EXPECT_GE(speed, 2.0f * 0.6f - 1e-4f);
        EXPECT_LE(speed, 2.0f + 1e-4f);
        EXPECT_GT(particle.velocity.y, 0.0f);  // sprays upwards
    }
}

TEST(ParticleFieldTest, EmittersNotSeenInAFrameAreForgotten) {
    ParticleField field;
    int a = 0;
    int b = 0;
    field.BeginFrame();
    field.Emitter(&a).Step(Settings(0.0f, 3, 10.0f), true, vec3(0.0f), 0.0f);
    // Asking for an emitter is enough to make it and count it as seen; it need not be stepped.
    field.Emitter(&b);
    field.EndFrame();
    EXPECT_EQ(field.EmitterCount(), 2u);
    field.BeginFrame();
    EXPECT_EQ(field.Emitter(&a).EmittedCount(), 3);  // the same emitter, kept across frames
    field.EndFrame();
    EXPECT_EQ(field.EmitterCount(), 1u);
}

}  // namespace
}  // namespace platform
