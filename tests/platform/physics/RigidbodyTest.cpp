/*
 * Drives rigid bodies through whole runtime frames and compares their motion with simple formulas
 * for gravity, forces, the kinematic switch, sleep, time scale and activation. Body puts a
 * Rigidbody and a StepCounter on a fresh object, and Elapsed turns the counted steps into physics
 * time. Expected speeds and distances are built on that time instead of the seconds asked for,
 * because a frame lasts 1/60 s and a step 0.02 s, so the two do not line up. The tests that loop
 * over cases share one runtime and destroy the objects of a case before going on to the next.
 */
#include "physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"

#include <cmath>
#include <functional>

using physics_test::PhysicsFixture;
using physics_test::StepCounter;
using platform::ForceMode;
using platform::Rigidbody;
using platform::vec3;

namespace {

constexpr float kStep = 0.02f;  // the runtime's fixed step

class RigidbodyTest : public PhysicsFixture {
protected:
    // Points `counter` at the new object's StepCounter, so Elapsed and counter->onStep refer to
    // the body made last.
    Rigidbody& Body(const vec3& position, float mass = 1.0f) {
        platform::SceneObject& object = Object("Body", position);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        counter = &object.AddComponent<StepCounter>();
        return body;
    }
    vec3 PositionOf(const Rigidbody& body) const { return body.GetTransform().Position(); }
    // Counts from the creation of the newest body, or from the last time a test set steps to 0: 50
    // steps give 1.0 s. Body must have been called first, since the counter is null until then.
    float Elapsed() const { return static_cast<float>(counter->steps) * kStep; }

    StepCounter* counter = nullptr;
};

// The bound is inclusive, so a tolerance of 0 asks for exactly equal coordinates.
void ExpectNear(const vec3& actual, const vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(RigidbodyTest, FallsUnderTheWorldGravityAtTheFixedStep) {
    struct Case {
        const char* name;
        vec3 worldGravity;
        bool useGravity;
        float mass;
        float acceleration;  // expected, along y
    };
    const vec3 standard{0.0f, -9.81f, 0.0f};
    const Case cases[] = {
        {"standard gravity", standard, true, 1.0f, -9.81f},
        {"stronger gravity set for the world", {0.0f, -20.0f, 0.0f}, true, 1.0f, -20.0f},
        {"a heavy body falls alike", standard, true, 50.0f, -9.81f},
        {"gravity switched off", standard, false, 1.0f, 0.0f},
    };
    // Has to come before the loop, which replaces the world's gravity in its second case.
    EXPECT_EQ(platform::Physics::Gravity(), standard) << "the default";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Physics::SetGravity(c.worldGravity);
        Rigidbody& body = Body({0.0f, 100.0f, 0.0f}, c.mass);
        body.SetUseGravity(c.useGravity);
        Seconds(1.0);

        const float t = Elapsed();
        // Without this guard a run with no steps would give t = 0, and the untouched start
        // position and zero speed would pass both checks below.
        ASSERT_GT(t, 0.9f);
        // Stepped integration trails the exact fall by at most half a step's worth of speed.
        const float exact = 100.0f + 0.5f * c.acceleration * t * t;
        // With -9.81 and 50 steps, t is 1 and exact is 95.095; the allowance is 0.5 * 9.81 * 0.02
        // * 1 = 0.098 plus 0.001 for rounding. With gravity off only the 0.001 remains.
        EXPECT_NEAR(PositionOf(body).y, exact, 0.5f * std::fabs(c.acceleration) * kStep * t + 1e-3f);
        // Under a constant acceleration the speed adds up without a stepping error, so this bound
        // needs no term for the step.
        EXPECT_NEAR(body.Velocity().y, c.acceleration * t, 1e-3f);
        runtime.Destroy(body.Owner());
    }
}

// Force and Acceleration are pushed again at each step and judged as a rate, Impulse and
// VelocityChange are pushed once and judged as a speed. A force of 2 on mass 4 gives 0.5 per
// second; an impulse of 2 on mass 4 gives 0.5 at once.
TEST_F(RigidbodyTest, ForcesByMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        bool useGravity;
        bool everyStep;  // else once, before the first step
        vec3 force;
        vec3 velocityPerSecond;  // expected; for a push given once, the velocity it gives
    };
    const Case cases[] = {
        {"a force divides by the mass", ForceMode::Force, 4.0f, false, true, {2, 0, 0}, {0.5f, 0, 0}},
        {"a force on a unit mass", ForceMode::Force, 1.0f, false, true, {2, 0, 0}, {2, 0, 0}},
        {"an acceleration ignores the mass",
         ForceMode::Acceleration,
         4.0f,
         false,
         true,
         {2, 0, 0},
         {2, 0, 0}},
        {"an acceleration against gravity holds a body",
         ForceMode::Acceleration,
         3.0f,
         true,
         true,
         {0, 9.81f, 0},
         {0, 0, 0}},
        {"an impulse divides by the mass", ForceMode::Impulse, 4.0f, false, false, {2, 0, 0}, {0.5f, 0, 0}},
        {"a velocity change ignores the mass",
         ForceMode::VelocityChange,
         4.0f,
         false,
         false,
         {2, 0, 0},
         {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = Body({0.0f, 100.0f, 0.0f}, c.mass);
        body.SetUseGravity(c.useGravity);
        if (c.everyStep) {
            // Pushing from the step hook ties the pushes to the same steps that Elapsed counts.
            // Pushing once a frame would give about 60 pushes a second for about 50 steps.
            counter->onStep = [&body, &c] { body.AddForce(c.force, c.mode); };
        } else {
            body.AddForce(c.force, c.mode);
        }
        Seconds(1.0);
        const vec3 expected = c.everyStep ? c.velocityPerSecond * Elapsed() : c.velocityPerSecond;
        ExpectNear(body.Velocity(), expected, 1e-3f, "velocity");
        runtime.Destroy(body.Owner());
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndSwitchesBothWays) {
    Rigidbody& body = Body({0.0f, 5.0f, 0.0f});
    body.SetIsKinematic(true);
    Seconds(0.5);
    ExpectNear(PositionOf(body), {0.0f, 5.0f, 0.0f}, 0.0f, "a kinematic body ignores gravity");

    // Moved while kinematic, then knocked off: it starts from where its transform was.
    body.GetTransform().SetPosition({0.0f, 5.0f, 3.0f});
    // One frame is shorter than a step and may pass without one; two frames last 0.033 s, so at
    // least one step sees the new position before the switch.
    Frames(2);
    body.SetIsKinematic(false);
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    // The counter also ran during the kinematic part. Starting again from 0 makes Elapsed the time
    // of free flight alone.
    counter->steps = 0;
    Seconds(0.5);
    EXPECT_NEAR(PositionOf(body).z, 3.0f + 10.0f * Elapsed(), 1e-3f) << "the velocity set after the switch";
    // A full fall would be 0.5 * g * t * t; the factor 0.4 leaves slack. After 0.5 s the body must
    // be below 4.02, where an exact fall ends near 3.77.
    EXPECT_LT(PositionOf(body).y, 5.0f - 0.4f * 9.81f * Elapsed() * Elapsed()) << "falls again";

    // The body is flying along z and falling at this moment, so the exact comparison below also
    // shows that none of that speed is carried over.
    body.SetIsKinematic(true);
    body.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Seconds(0.5);
    ExpectNear(PositionOf(body), {1.0f, 2.0f, 3.0f}, 0.0f, "kinematic again: neither falls nor flies on");
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenSetInMotion) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> push;
    };
    const Case cases[] = {
        {"velocity",
         [](Rigidbody& body) {
             body.SetVelocity({1, 0, 0});
         }},
        {"velocity change",
         [](Rigidbody& body) {
             body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
         }},
        {"impulse",
         [](Rigidbody& body) {
             body.AddForce({1, 0, 0}, ForceMode::Impulse);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = Body({0.0f, 0.0f, 0.0f});
        // With gravity on, the body would keep falling, as nothing is there to hold it, and would
        // not come to rest.
        body.SetUseGravity(false);
        Seconds(3.0);
        ASSERT_TRUE(body.IsSleeping()) << "a body at rest falls asleep";
        c.push(body);
        // Checked before another frame runs: the push itself has to wake the body, not the next
        // step.
        EXPECT_FALSE(body.IsSleeping());
        Seconds(1.0);
        // Body's default mass is 1, so all three pushes give a speed of 1 and about 1 unit of
        // travel in the second; 0.9 leaves room for a missed step.
        EXPECT_GT(PositionOf(body).x, 0.9f);
        runtime.Destroy(body.Owner());
    }

    // WakeUp gives no motion, so it is tested apart from the pushes, without a check of the
    // distance.
    Rigidbody& body = Body({0.0f, 0.0f, 0.0f});
    body.SetUseGravity(false);
    Seconds(3.0);
    ASSERT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesBodies) {
    Rigidbody& body = Body({0.0f, 100.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Seconds(0.5);
    const vec3 position = PositionOf(body);
    const vec3 velocity = body.Velocity();

    platform::Time::SetTimeScale(0.0f);
    Seconds(1.0);
    // Exact equality is meant: at scale 0 not even one small step may move the body, although it
    // is already falling and drifting along x.
    EXPECT_EQ(PositionOf(body), position);
    EXPECT_EQ(body.Velocity(), velocity);

    platform::Time::SetTimeScale(1.0f);
    Seconds(0.1);
    EXPECT_LT(PositionOf(body).y, position.y);
}

TEST_F(RigidbodyTest, BodyOffTheWorldWhileItsObjectIsInactiveOrItIsDisabled) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&, bool)> setOn;
    };
    const Case cases[] = {
        {"object inactive", [](Rigidbody& body, bool on) { body.Owner().SetActive(on); }},
        {"parent inactive",
         [](Rigidbody& body, bool on) { body.GetTransform().Parent()->Owner().SetActive(on); }},
        {"body disabled", [](Rigidbody& body, bool on) { body.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SceneObject& parent = Object("Parent", {0.0f, 0.0f, 0.0f});
        Rigidbody& body = Body({0.0f, 100.0f, 0.0f});
        // The parent is there in every case, though only one switches it. It sits at the origin,
        // so the body's world position stays at height 100.
        body.GetTransform().SetParent(&parent.GetTransform());
        Seconds(0.3);
        c.setOn(body, false);
        // Taken after the switch, so that the second that follows is compared with the place where
        // the body was taken out.
        const vec3 position = PositionOf(body);
        Seconds(1.0);
        EXPECT_EQ(PositionOf(body), position);

        c.setOn(body, true);
        Seconds(0.3);
        EXPECT_LT(PositionOf(body).y, position.y) << "falls on from where it was";
        runtime.Destroy(parent);
    }
}

}  // namespace
