/*
 * Checks that a follower carries its object along a path at a set speed in world units. The
 * fixture puts a quarter circle of radius 10 on one object and a follower on another, and counts
 * end notices through a subscription. Tests set speed and start percent first, then run fixed
 * frames of a sixtieth of a second and read the follower's percent and its object's transform.
 */
#include "platform/spline/DenseCurve.h"
#include "scene/Runtime.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

#include <gtest/gtest.h>

using platform::SplineFollower;
using platform::SplinePath;
using platform::vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SplineFollowerTest : public ::testing::Test {
protected:
    SplineFollowerTest() {
        path.SetPoints(spline_testing::QuarterCircle(10));
        follower.SetPath(&path);
        follower.onEndReached.Subscribe([this] { ++endsReached; });
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }

    // The runtime must be declared first, because the initializers below create their objects in
    // it, and rider in turn needs follower.
    platform::Runtime runtime;
    SplinePath& path = runtime.CreateObject("Path").AddComponent<SplinePath>();
    SplineFollower& follower = runtime.CreateObject("Rider").AddComponent<SplineFollower>();
    platform::Transform& rider = follower.GetTransform();
    int endsReached = 0;
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedInWorldUnitsAlongACurve) {
    spline_testing::DenseCurve reference(spline_testing::QuarterCircle(10));
    follower.SetStartPercent(0.25);
    follower.SetFollowSpeed(6.0f);
    RunFrames(90);  // 1.5 s

    // The start lies about 3.93 along the 15.7 arc. Ninety frames at 6 units a second add 9,
    // ending near 12.93, so no end notice is due.
    const double start = 0.25 * reference.Length();
    EXPECT_NEAR(path.CalculateLength(0.25, follower.Percent()), 9.0f, 1e-3f);
    EXPECT_LE(glm::length(rider.Position() - reference.PointAtDistance(start + 9.0)), 1e-3f);
    EXPECT_LE(glm::length(rider.Forward() - follower.Result().forward), 1e-4f);
    EXPECT_LE(glm::length(rider.Up() - follower.Result().up), 1e-4f);
    EXPECT_EQ(endsReached, 0);
}

TEST_F(SplineFollowerTest, EndIsReportedOnceUntilTheFollowerLeavesIt) {
    follower.SetFollowSpeed(30.0f);  // the arc is about 15.7 long
    RunFrames(60);
    EXPECT_EQ(follower.Percent(), 1.0);
    EXPECT_EQ(endsReached, 1);
    EXPECT_LE(glm::length(rider.Position() - vec3(10, 0, 10)), 1e-3f);

    follower.SetFollowSpeed(-30.0f);
    // Three frames at 30 units a second go back 1.5 units, enough to leave the end and arm the
    // notice again.
    RunFrames(3);
    EXPECT_LT(follower.Percent(), 1.0);
    follower.SetFollowSpeed(30.0f);
    RunFrames(60);
    EXPECT_EQ(endsReached, 2) << "leaving the end arms the notification again";

    follower.SetStartPercent(0.5);
    // Restart must place the object at the start percent at once, as no frame runs before the
    // checks.
    follower.Restart();
    EXPECT_EQ(follower.Percent(), 0.5);
    EXPECT_LE(glm::length(rider.Position() - path.EvaluatePosition(0.5)), 1e-5f);
    RunFrames(60);
    EXPECT_EQ(endsReached, 3);
}

TEST_F(SplineFollowerTest, BackwardsStopsAtTheStartWithoutNotice) {
    follower.SetStartPercent(0.5);
    follower.SetFollowSpeed(-30.0f);
    // Half the arc is about 7.85 units, covered in 16 frames; the others push against the start,
    // where percent must stay exactly 0.
    RunFrames(60);
    EXPECT_EQ(follower.Percent(), 0.0);
    EXPECT_LE(glm::length(rider.Position()), 1e-5f);
    EXPECT_EQ(endsReached, 0);
}

TEST_F(SplineFollowerTest, HoldsStillWhenNotFollowingAndPlacesAtOnceOnSetPercent) {
    follower.SetFollow(false);
    follower.SetFollowSpeed(30.0f);
    follower.SetPercent(0.4);
    EXPECT_LE(glm::length(rider.Position() - path.EvaluatePosition(0.4)), 1e-5f);
    RunFrames(10);
    EXPECT_EQ(follower.Percent(), 0.4) << "the first frame keeps a percent set before it";

    // A path without points, or none at all, leaves the follower where it is.
    follower.SetFollow(true);
    path.SetPoints({});
    RunFrames(2);
    follower.SetPath(nullptr);
    RunFrames(2);
    EXPECT_EQ(follower.Percent(), 0.4);
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

}  // namespace
