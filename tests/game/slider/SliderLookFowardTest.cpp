/*
 * Moves the body by hand and checks which way it faces after a frame. The look-forward turns the
 * body along its change of position since the frame before, so a test moves the body, runs one
 * frame and reads the rotation, in that order.
 */
#include "RiderRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::vec3;
using namespace slider_testing;

namespace {

class SliderLookFowardTest : public ::testing::Test {
protected:
    // The look-forward is off after its first frame; running that frame here lets a test's
    // SetEnabled(true) last.
    SliderLookFowardTest() { RunFrames(runtime, 1); }

    vec3 Forward() const { return rider.body.Forward(); }
    void Move(const vec3& by) { rider.body.SetLocalPosition(rider.body.LocalPosition() + by); }

    platform::Runtime runtime;
    platform::SplinePath& path = MakePath(runtime, {{0, 0, 0}, {0, 0, 100}});
    Rider rider = MakeRider(runtime, path);
};

TEST_F(SliderLookFowardTest, OffFromItsFirstFrameUntilEnabled) {
    Move({0, 1, 1});
    RunFrames(runtime, 1);
    EXPECT_FALSE(rider.look.Enabled());
    EXPECT_EQ(rider.body.Rotation(), platform::IdentityRotation());
}

TEST_F(SliderLookFowardTest, FacesAlongEachFramesMovementFromWhereEnablingFoundIt) {
    Move({5, 0, 0});  // before enabling: not part of the first direction
    rider.look.SetEnabled(true);

    struct Step {
        std::string name;
        vec3 move;
        vec3 forward;
    };
    const std::vector<Step> steps = {
        {"up and ahead", {0, 1, 1}, glm::normalize(vec3(0, 1, 1))},
        {"down and to the right", {1, -1, 0}, glm::normalize(vec3(1, -1, 0))},
        {"ahead again", {0, 0, 2}, {0, 0, 1}},
    };
    // The moves add up but the directions do not: each comes from its own step's move alone.
    for (const Step& step : steps) {
        Move(step.move);
        RunFrames(runtime, 1);
        EXPECT_LE(glm::distance(Forward(), step.forward), 1e-5f) << step.name;
    }

    Move({0, 1, 1});
    RunFrames(runtime, 1);
    rider.look.SetEnabled(false);
    const platform::quat turned = rider.body.Rotation();
    Move({1, 0, 0});
    RunFrames(runtime, 1);
    EXPECT_EQ(rider.body.Rotation(), turned) << "disabled, it no longer turns";
}

TEST_F(SliderLookFowardTest, AStillBodyGetsTheIdentityRotation) {
    rider.look.SetEnabled(true);
    Move({0, -1, 1});
    RunFrames(runtime, 1);
    ASSERT_NE(rider.body.Rotation(), platform::IdentityRotation());
    // Nothing moved before this frame, so there is no direction to face and the rotation goes back
    // to the identity.
    RunFrames(runtime, 1);
    EXPECT_EQ(rider.body.Rotation(), platform::IdentityRotation());
}

}  // namespace
