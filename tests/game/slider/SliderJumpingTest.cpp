/*
 * Tests the jump of the body above the rider by letting real frames run and recording what its two
 * events deliver. A listener for landings stores the strike flag and the impact angle, one for
 * airborne frames stores the vertical speed, and both add a letter to a shared string so that
 * their order can be checked. A test starts a jump, perhaps strikes, runs frames until the next
 * landing and then reads these records.
 */
#include "game/slider/WorldGravity.h"

#include "RiderRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Rillway::SliderJumping;
using JumpState = Rillway::SliderJumping::State;
using namespace slider_testing;

namespace {

// With these values a jump force f launches at 4 + f x (12 - 4); a good jump adds 0.25 to f, so
// the first one leaves at 6.
SliderJumping::Config TestConfig() {
    SliderJumping::Config config;
    config._force = {4.0f, 12.0f};
    config._strikeForce = -40.0f;
    config._maxSpeed = 30.0f;
    config._increaseForce = 0.25f;
    return config;
}

// The rider stands at the start of a flat slide (the movement is left without a config, so nothing
// carries it forward); the body flies straight up and down above it.
class SliderJumpingTest : public ::testing::Test {
protected:
    SliderJumpingTest() {
        rider.jumping.Construct(TestConfig());
        rider.jumping.OnLanding += Callback<bool, float>::Of(this, &SliderJumpingTest::Landed);
        rider.jumping.OnJumping += Callback<>::Of(this, &SliderJumpingTest::Airborne);
        // The first frame is run before a test starts, so that the components' start-up is not
        // mixed with a flight.
        RunFrames(runtime, 1);
    }

    void Landed(bool strikeDown, float impactAngle) {
        landings.push_back(strikeDown);
        lastImpactAngle = impactAngle;
        events += "L";
    }
    void Airborne() {
        velocities.push_back(rider.jumping.CurrentVelocity());
        events += "J";
    }

    // Runs frames until the body lands (at most `limit`); the number of frames run.
    int RunUntilLanded(int limit = 600) {
        // Counts from the landings already recorded, so it can be called for jump after jump.
        // Callers take a return value equal to `limit` as no landing.
        const std::size_t before = landings.size();
        int frames = 0;
        while (landings.size() == before && frames < limit) {
            runtime.RunFrame(kFrame);
            ++frames;
        }
        return frames;
    }

    // The order of these members matters: path is built from runtime and rider from both, and
    // members are initialised in the order they are declared.
    platform::Runtime runtime;
    platform::SplinePath& path = MakePath(runtime, {{0, 0, 0}, {0, 0, 100}});
    Rider rider = MakeRider(runtime, path);
    std::vector<bool> landings;
    std::vector<float> velocities;
    float lastImpactAngle = -1.0f;
    std::string events;
};

TEST_F(SliderJumpingTest, LaunchSpeedGrowsWithGoodJumpsInARowAndFallsBackOnAMiss) {
    struct Jump {
        bool success;
        float launch;
    };
    // Jump force over the series: 0.25, 0.5, back to 0 on the miss, 0 again, then 0.25, 0.5, 0.75,
    // 1 and held at 1.
    const std::vector<Jump> series = {
        {true, 6.0f}, {true, 8.0f},  {false, 4.0f}, {false, 4.0f}, {true, 6.0f},
        {true, 8.0f}, {true, 10.0f}, {true, 12.0f}, {true, 12.0f},  // from a jump force of 1 on, Force.y
    };
    for (std::size_t i = 0; i < series.size(); ++i) {
        rider.jumping.Jump(series[i].success);
        EXPECT_FLOAT_EQ(rider.jumping.CurrentVelocity(), series[i].launch) << "jump " << i;
        EXPECT_TRUE(rider.jumping.IsJumping());
        ASSERT_LT(RunUntilLanded(), 600) << "jump " << i;
        EXPECT_FALSE(rider.jumping.IsJumping());
    }
}

TEST_F(SliderJumpingTest, StrikingDownAddsStrikeForceOnlyWhileItLasts) {
    rider.jumping.Strike(true);
    EXPECT_EQ(rider.jumping.GetState(), JumpState::Landed) << "nothing to strike from the slide";

    const float g = Rillway::WorldGravity().y;
    rider.jumping.Jump(false);
    RunFrames(runtime, 1);
    rider.jumping.Strike(true);
    RunFrames(runtime, 1);
    rider.jumping.Strike(false);
    RunFrames(runtime, 1);
    ASSERT_EQ(velocities.size(), 3u);
    EXPECT_NEAR(velocities[0], 4.0f + g * kDt, 1e-4f);
    // At 60 frames a second a strike adds -40 / 60, about -0.67, to the speed in one frame, on top
    // of gravity.
    EXPECT_NEAR(velocities[1] - velocities[0], (-40.0f + g) * kDt, 1e-4f);
    EXPECT_NEAR(velocities[2] - velocities[1], g * kDt, 1e-4f) << "released: plain gravity again";
}

TEST_F(SliderJumpingTest, VerticalSpeedStaysWithinMaxSpeedBothWays) {
    SliderJumping::Config config = TestConfig();
    config._force = {50.0f, 50.0f};
    rider.jumping.Construct(config);
    rider.jumping.Jump(false);
    RunFrames(runtime, 1);
    EXPECT_FLOAT_EQ(velocities.back(), 30.0f);
    RunFrames(runtime, 200);  // past the top, about 3 s up
    ASSERT_LT(velocities.back(), 0.0f);
    // A plain fall would regain only about 30, the speed the body left with, by the time it lands;
    // the strike takes it to the lower limit with height to spare.
    rider.jumping.Strike(true);
    ASSERT_LT(RunUntilLanded(), 600);
    EXPECT_FLOAT_EQ(*std::max_element(velocities.begin(), velocities.end()), 30.0f);
    EXPECT_FLOAT_EQ(*std::min_element(velocities.begin(), velocities.end()), -30.0f);
}

TEST_F(SliderJumpingTest, ARisingBodyBelowTheSlideLandsOnlyOnceItFalls) {
    rider.jumping.Jump(false);
    RunFrames(runtime, 3);
    // After three frames at about 4 units a second the body is near 0.2, well under the slide's
    // new height of 2.
    path.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});  // the slide now stands above the body
    ASSERT_LT(rider.body.Position().y, 1.0f);

    const int frames = RunUntilLanded();
    ASSERT_LT(frames, 600);
    ASSERT_GE(velocities.size(), 2u);
    EXPECT_LE(velocities.back(), 0.0f) << "landed with a non-positive vertical speed";
    EXPECT_GT(velocities[velocities.size() - 2], 0.0f) << "and in the first frame it had one";
}

struct LandingCase {
    std::string name;
    int strikeAt;   // frame of the flight at which the hold starts; -1: never
    int releaseAt;  // frame at which it ends; -1: never
    bool strikeDown;
};

TEST_F(SliderJumpingTest, LandingReportsAStrikeDownOnlyWhenStrikingAtTouchDown) {
    const std::vector<LandingCase> cases = {
        {"no hold", -1, -1, false},
        {"held to the ground", 10, -1, true},
        {"held and let go in the air", 10, 20, false},
    };
    for (const LandingCase& c : cases) {
        landings.clear();
        events.clear();
        // The rider is kept between cases, so these good jumps launch at 6, 8 and 10.
        rider.jumping.Jump(true);
        int frame = 0;
        float pitch = -1.0f;
        while (landings.empty() && frame < 600) {
            if (frame == c.strikeAt) rider.jumping.Strike(true);
            if (frame == c.releaseAt) rider.jumping.Strike(false);
            // Read before the frame because landing resets the body's rotation; the last value
            // kept is the pitch just before touch-down.
            pitch = rider.body.LocalEulerAngles().x;
            runtime.RunFrame(kFrame);
            ++frame;
        }
        ASSERT_EQ(landings.size(), 1u) << c.name;
        EXPECT_EQ(landings[0], c.strikeDown) << c.name;
        EXPECT_FLOAT_EQ(lastImpactAngle, pitch) << c.name << ": the body's pitch as it touched down";
        EXPECT_GT(pitch, 45.0f) << c.name << ": the look-forward turned it along the fall";
        // OnLanding is raised before OnJumping within the same frame, hence L and then J.
        EXPECT_EQ(events.substr(events.size() - 2), "LJ") << c.name << ": the landing frame is airborne too";

        EXPECT_EQ(rider.jumping.GetState(), JumpState::Landed) << c.name;
        EXPECT_FALSE(rider.jumping.Enabled()) << c.name;
        EXPECT_FALSE(rider.look.Enabled()) << c.name;
        EXPECT_EQ(rider.body.LocalPosition(), platform::vec3(0.0f)) << c.name;
        EXPECT_EQ(rider.body.LocalRotation(), platform::IdentityRotation()) << c.name;
        const std::size_t eventCount = events.size();
        RunFrames(runtime, 2);
        EXPECT_EQ(events.size(), eventCount) << c.name << ": nothing more after the landing frame";
    }
}

}  // namespace
