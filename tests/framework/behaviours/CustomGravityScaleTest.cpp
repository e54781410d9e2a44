/*
 * Measures the effect of a gravity multiple by dropping a ball in a fresh runtime and comparing
 * its final speed with the expected one.
 */
#include "framework/behaviours/CustomGravityScale.h"

#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

// The speed after one second of falling with a given gravity multiple.
float SpeedAfterOneSecond(float scale, bool kinematic = false) {
    platform::Runtime runtime;
    runtime.Extension<platform::PhysicsWorld>().SetGravity({0.0f, -10.0f, 0.0f});
    auto& ball = runtime.CreateObject("Ball");
    auto& body = ball.AddComponent<platform::Rigidbody>();
    ball.AddComponent<platform::SphereCollider>();
    body.SetIsKinematic(kinematic);
    ball.AddComponent<Halcor::CustomGravityScale>().SetGravityScale(scale);
    // 50 frames of 0.02 make one second, so gravity 10 with a scale of 2 should end near 20.
    // Falling is negative y, hence the sign change below.
    for (int i = 0; i < 50; ++i) runtime.RunFrame(0.02);
    return -body.Velocity().y;
}

TEST(CustomGravityScaleTest, BodyFallsWithTheMultipleOfGravity) {
    const std::pair<float, float> cases[] = {{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 20.0f}, {0.5f, 5.0f}};
    for (auto [scale, speed] : cases) EXPECT_NEAR(SpeedAfterOneSecond(scale), speed, 0.3f) << "scale " << scale;
    EXPECT_NEAR(SpeedAfterOneSecond(3.0f, true), 0.0f, 1e-6f) << "a kinematic body is left alone";
}

}  // namespace
