/*
 * Sets states and powers on a rider built in code, runs frames and checks speed, position and wind
 * effect. In the snap states the follower carries the rider at a speed held between bounds, the
 * upper one depending on the power. Free adds the increase once, stops the follower and lets the
 * movement itself carry the rider; the next snap state puts the rider back on the path and brings
 * the bounds back. The tests driven by tables use a new runtime and rider for each case, so that
 * no speed is carried over.
 */
#include "RiderRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Rillway::SliderMovement;
using State = Rillway::SliderMovement::State;
using namespace slider_testing;

namespace {

// Lowest 4, top 8 at power 0 (13 at power 1); the wind threshold is 8 + 0.2 x 5 = 9.
SliderMovement::Config TestConfig() {
    SliderMovement::Config config;
    config._speed = {4.0f, 8.0f};
    config._powerSpeed = 5.0f;
    // At 60 frames a second this gains 1/3 of a unit per second in a frame, and the fraction of 10
    // below loses 1/6.
    config._acceleration = 20.0f;
    config._fraction = 10.0f;
    config._decrease = 0.5f;
    config._increase = 5.0f;
    return config;
}

class SliderMovementTest : public ::testing::Test {
protected:
    SliderMovementTest() { rider.movement.Construct(TestConfig()); }

    platform::Runtime runtime;
    // A straight slope going down half a unit per unit ahead.
    platform::SplinePath& path = MakePath(runtime, {{0, 0, 0}, {0, -50, 100}});
    Rider rider = MakeRider(runtime, path);
};

struct Step {
    State state;
    int frames;
    float speed;
};

struct SpeedCase {
    std::string name;
    float power;
    std::vector<Step> steps;
};

TEST_F(SliderMovementTest, SnapSpeedsStayWithinTheBoundsOfThePower) {
    // Third case, step by step: the first frame lifts the speed to 4, nine frames add 9/3 for 7,
    // Snap holds it, and six frames of slowing take off 6/6 for 6. In the last case the top works
    // out as 8 - 2 x 5 = -2, below Speed.x, so 4 is used.
    const std::vector<SpeedCase> cases = {
        {"power 0: lifted to the lowest, then held up to Speed.y",
         0.0f,
         {{State::SnapSlowing, 1, 4.0f}, {State::SnapSpeeding, 6, 6.0f}, {State::SnapSpeeding, 60, 8.0f}}},
        {"power 1: the top is Speed.y + PowerSpeed; released, down to Speed.x and no lower",
         1.0f,
         {{State::SnapSpeeding, 60, 13.0f}, {State::SnapSlowing, 30, 8.0f}, {State::SnapSlowing, 60, 4.0f}}},
        {"Snap keeps the speed it has",
         1.0f,
         {{State::SnapSlowing, 1, 4.0f},
          {State::SnapSpeeding, 9, 7.0f},
          {State::Snap, 30, 7.0f},
          {State::SnapSlowing, 6, 6.0f}}},
        {"a negative power cannot take the top below Speed.x", -2.0f, {{State::SnapSpeeding, 60, 4.0f}}},
    };
    for (const SpeedCase& c : cases) {
        platform::Runtime caseRuntime;
        Rider r = MakeRider(caseRuntime, MakePath(caseRuntime, {{0, 0, 0}, {0, 0, 500}}));
        r.movement.Construct(TestConfig());
        r.movement.SetPower(c.power);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            r.movement.SetState(c.steps[i].state);
            RunFrames(caseRuntime, c.steps[i].frames);
            EXPECT_NEAR(r.movement.CurrentSpeed(), c.steps[i].speed, 1e-3f) << c.name << ", step " << i;
            EXPECT_EQ(r.follower.FollowSpeed(), r.movement.CurrentSpeed()) << c.name << ", step " << i;
        }
    }
}

TEST_F(SliderMovementTest, TakeOffAddsIncreaseBeyondTheTopAndFliesUnclampedUntilTheNextSnapState) {
    rider.movement.SetState(State::SnapSpeeding);
    RunFrames(runtime, 60);
    ASSERT_FLOAT_EQ(rider.movement.CurrentSpeed(), 8.0f);

    platform::Transform& root = rider.root.GetTransform();
    const platform::vec3 takeOff = root.Position();
    const double percent = rider.follower.Percent();
    rider.movement.SetState(State::Free);
    // The 8 + 5 is there at once, before a frame has run, and may exceed the top of 8.
    EXPECT_FLOAT_EQ(rider.movement.CurrentSpeed(), 13.0f);
    EXPECT_FALSE(rider.follower.Follow());

    RunFrames(runtime, 30);
    EXPECT_FLOAT_EQ(rider.movement.CurrentSpeed(), 13.0f) << "no clamp in flight";
    EXPECT_EQ(rider.follower.Percent(), percent) << "the follower holds still in flight";
    const platform::vec3 flown = root.Position();
    EXPECT_NEAR(flown.z - takeOff.z, 13.0f * 0.5f, 1e-3f) << "straight ahead at the flight speed";
    EXPECT_FLOAT_EQ(flown.x, takeOff.x);
    // The height is the projection's, which on a slope lies a little behind: the rider skims just above.
    EXPECT_NEAR(flown.y, -0.5f * flown.z, 0.05f) << "kept at the slide's height";

    rider.movement.SetState(State::SnapSlowing);
    EXPECT_TRUE(rider.follower.Follow());
    // The rider is projected onto the path on return, since the follower's percent stood still
    // during the flight and would otherwise pull it back to the take-off point.
    EXPECT_NEAR(rider.follower.Result().position.z, flown.z, 0.05f) << "put back on the path under the rider";
    EXPECT_FLOAT_EQ(rider.movement.CurrentSpeed(), 13.0f);
    RunFrames(runtime, 1);
    // One frame of slowing alone would leave about 12.83; the clamp to the top brings it straight
    // to 8.
    EXPECT_FLOAT_EQ(rider.movement.CurrentSpeed(), 8.0f) << "clamped again on the first snap update";
}

struct WindCase {
    std::string name;
    float power;
    bool dropBeforeTakeOff;  // one DecreaseSpeed at the lowest speed, just before taking off
    bool wind;
    State landing;
};

// The threshold is 9: from the lowest speed, 4 + 5 = 9 starts the wind, while a drop of 0.5 gives
// 3.5 + 5 = 8.5 and does not. Power 1 changes neither result.
TEST_F(SliderMovementTest, WindStartsOnTakeOffFromItsThresholdAndStopsOnAnySnapState) {
    const std::vector<WindCase> cases = {
        {"the lowest speed plus Increase reaches the threshold exactly", 0.0f, false, true,
         State::SnapSpeeding},
        {"a speed drop before take-off stays below it", 0.0f, true, false, State::SnapSlowing},
        {"the threshold is the top at power 0.2 whatever the power", 1.0f, false, true, State::Snap},
        {"at power 1 a speed drop still stays below it", 1.0f, true, false, State::SnapSpeeding},
    };
    for (const WindCase& c : cases) {
        platform::Runtime caseRuntime;
        Rider r = MakeRider(caseRuntime, MakePath(caseRuntime, {{0, 0, 0}, {0, 0, 500}}));
        r.movement.Construct(TestConfig());
        r.movement.SetPower(c.power);
        // One snap update lifts the speed from rest to the lowest, 4.
        RunFrames(caseRuntime, 1);
        ASSERT_FLOAT_EQ(r.movement.CurrentSpeed(), 4.0f) << c.name;
        if (c.dropBeforeTakeOff) {
            // No frame runs between this and the take-off, because another snap update would lift
            // the speed to 4 again and undo the drop.
            r.movement.DecreaseSpeed();
            EXPECT_FLOAT_EQ(r.movement.CurrentSpeed(), 3.5f) << c.name << ": a drop is not clamped at once";
        }

        r.movement.SetState(State::Free);
        EXPECT_EQ(r.wind.IsPlaying(), c.wind) << c.name;
        EXPECT_EQ(r.streaks.IsPlaying(), c.wind) << c.name << ": the wind's children play with it";
        RunFrames(caseRuntime, 10);
        r.movement.SetState(c.landing);
        EXPECT_FALSE(r.wind.IsPlaying()) << c.name;
        EXPECT_FALSE(r.streaks.IsPlaying()) << c.name;
    }
}

TEST_F(SliderMovementTest, DisabledTheRiderStopsWhereItIsAndGoesOnWhenEnabled) {
    rider.movement.SetState(State::SnapSpeeding);
    // Ten frames add at most 10/3 to the lowest speed of 4, which stays below the top of 8 and
    // leaves room for the growth checked at the end.
    RunFrames(runtime, 10);
    const float speed = rider.movement.CurrentSpeed();
    const platform::vec3 stopped = rider.root.GetTransform().Position();

    rider.movement.SetEnabled(false);
    RunFrames(runtime, 10);
    EXPECT_EQ(rider.root.GetTransform().Position(), stopped);
    EXPECT_EQ(rider.movement.CurrentSpeed(), speed);

    rider.movement.SetEnabled(true);
    RunFrames(runtime, 10);
    EXPECT_GT(rider.root.GetTransform().Position().z, stopped.z);
    EXPECT_GT(rider.movement.CurrentSpeed(), speed);
}

}  // namespace
