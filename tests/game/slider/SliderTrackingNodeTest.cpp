/*
 * Checks how a rider's count of passed track points advances, and which events that raises, while
 * it rides the path, flies over it or is caught up in one call. The fixture loads a scene, puts a
 * rider on the generated path and records the callbacks; the tests then move the follower or the
 * root and run frames. The count doubles as the index of the next point, so the current point is
 * one below it. Riding raises peaks and the end, flight raises the end alone, and ForceUpdate
 * raises neither.
 */
#include "../track/SlideFixture.h"
#include "RiderRig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Rillway::SliderTrackingNode;
using Rillway::TrackGenerator;
using Rillway::TrackPointType;
using namespace slider_testing;

namespace {

constexpr auto N = TrackPointType::Normal;
constexpr auto B = TrackPointType::Bump;
constexpr auto P = TrackPointType::BumpPeak;

// The test slide: a bump piece of seven points along z from 0 to 10 and the two points of the end piece,
// typed N B P B P B N N N.
class SliderTrackingNodeTest : public testing_support::SlideFixture {
protected:
    SliderTrackingNodeTest() {
        // The base constructor has already written a scene with isTest off, so it is replaced
        // before Load reads it. The rider comes after Load because it needs the path of the loaded
        // generator.
        WriteScene(true);
        Load();
        rider.emplace(MakeRider(runtime, Path()));
        rider->tracking.OnPeakReached += Callback<>::Of(this, &SliderTrackingNodeTest::Peak);
        rider->tracking.OnEndReached += Callback<>::Of(this, &SliderTrackingNodeTest::End);
    }

    // Reading the index inside the callback shows that the count has already moved on: the peaks
    // at points 2 and 4 are recorded as 3 and 5.
    void Peak() { peaksAt.push_back(rider->tracking.NodeIndex()); }
    void End() { ++ends; }
    double PointPercent(int index) { return Path().GetPointPercent(index); }

    std::optional<Rider> rider;
    std::vector<int> peaksAt;  // the node index at each peak raised
    int ends = 0;
};

TEST_F(SliderTrackingNodeTest, TheSlideIsTheOneDescribed) {
    ASSERT_EQ(TrackGenerator::TrackPointTypes(), (std::vector<TrackPointType>{N, B, P, B, P, B, N, N, N}));
    ASSERT_EQ(Path().PointCount(), 9);
}

TEST_F(SliderTrackingNodeTest, RidingCountsOnePointPerFrameAndRaisesEachPeakOnce) {
    RunFrames(runtime, 1);
    EXPECT_EQ(rider->tracking.NodeIndex(), 1) << "the first point is passed at the start";

    rider->follower.SetPercent(PointPercent(4));  // points 1 to 4 passed at once, the second peak exactly
    // The count climbs by one a frame although the follower already stands at point 4, then rests
    // at 5 because point 5 is still ahead.
    const std::vector<int> expected = {2, 3, 4, 5, 5, 5};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        RunFrames(runtime, 1);
        EXPECT_EQ(rider->tracking.NodeIndex(), expected[frame]) << "frame " << frame;
    }
    EXPECT_EQ(peaksAt, (std::vector<int>{3, 5})) << "each peak once, as the point after it becomes the next";
    EXPECT_EQ(rider->tracking.NextPointType(), B);

    rider->follower.SetFollowSpeed(30.0f);  // the slide is about 15.4 long
    RunFrames(runtime, 60);
    EXPECT_EQ(ends, 1) << "the follower's end of the path";
    EXPECT_EQ(rider->tracking.NodeIndex(), 9);
    EXPECT_EQ(peaksAt.size(), 2u);
}

TEST_F(SliderTrackingNodeTest, FlightCountsByDepthRaisesNoPeakAndReportsTheEndOnce) {
    RunFrames(runtime, 1);
    rider->follower.SetFollow(false);
    platform::Transform& root = rider->root.GetTransform();
    // The small offset puts the root just past point 4. Four frames count points 1 to 4, and the
    // two spare ones show that the count stops there.
    root.SetPosition({0.0f, 3.0f, Path().GetPoint(4).position.z + 0.1f});
    RunFrames(runtime, 6);
    EXPECT_EQ(rider->tracking.NodeIndex(), 5);
    EXPECT_TRUE(peaksAt.empty()) << "peaks passed in flight raise nothing";

    root.SetPosition({0.0f, 3.0f, 40.0f});  // beyond the end of the slide
    RunFrames(runtime, 3);
    // Three frames take the count from 5 to 8, so the last point is still uncounted and no end is
    // reported, however far beyond it the root is.
    EXPECT_EQ(rider->tracking.NodeIndex(), 8);
    EXPECT_EQ(ends, 0);
    RunFrames(runtime, 10);
    EXPECT_EQ(rider->tracking.NodeIndex(), 9);
    EXPECT_EQ(ends, 1) << "once, on passing the last point";
    EXPECT_TRUE(peaksAt.empty());
    EXPECT_EQ(rider->tracking.NextPointType(), N);
}

TEST_F(SliderTrackingNodeTest, ForceUpdateCatchesUpAtOnceWithoutEvents) {
    RunFrames(runtime, 1);
    rider->follower.SetPercent(PointPercent(4));
    rider->tracking.ForceUpdate();
    EXPECT_EQ(rider->tracking.NodeIndex(), 5);
    EXPECT_EQ(rider->tracking.CurrentPointType(), P);
    EXPECT_EQ(rider->tracking.NextPoint().position, Path().GetPoint(5).position);
    // Further frames must not raise the skipped peaks late.
    RunFrames(runtime, 3);
    EXPECT_EQ(rider->tracking.NodeIndex(), 5);
    EXPECT_TRUE(peaksAt.empty());

    rider->follower.SetPercent(1.0);
    rider->tracking.ForceUpdate();
    EXPECT_EQ(rider->tracking.NodeIndex(), 9) << "stops after the last point";
    EXPECT_EQ(ends, 0);
}

TEST_F(SliderTrackingNodeTest, PastTheEndsThePointsAndTypesAreClamped) {
    struct Case {
        std::vector<TrackPointType> types;
        int index;
        TrackPointType expected;
    };
    const std::vector<Case> cases = {
        {{N, B, P}, -1, N}, {{N, B, P}, 1, B}, {{N, B, P}, 3, P},
        {{N, B, P}, 50, P}, {{P, N}, -1, P},   {{}, 0, N},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SliderTrackingNode::PointTypeAt(c.types, c.index), c.expected) << "index " << c.index;
    }

    // No frame has run yet, so the count is 0 and the current index is -1, which clamps to point
    // 0.
    EXPECT_EQ(rider->tracking.CurrentPointType(), N) << "before the first point";
    EXPECT_EQ(rider->tracking.CurrentPoint().position, Path().GetPoint(0).position);

    // A rider on a path of three points while the slide has nine types.
    platform::SplinePath& shortPath = MakePath(runtime, {{5, 0, 0}, {5, 0, 1}, {5, 0, 2}});
    Rider other = MakeRider(runtime, shortPath);
    other.follower.SetPercent(1.0);
    RunFrames(runtime, 5);
    EXPECT_EQ(other.tracking.NodeIndex(), 3) << "no point beyond the path's last";
    EXPECT_EQ(other.tracking.NextPoint().position, shortPath.GetPoint(2).position);
    EXPECT_EQ(other.tracking.CurrentPoint().position, shortPath.GetPoint(2).position);
    // Types are clamped by the slide's nine entries and not by this path's three points, so index
    // 3 still gives the fourth type.
    EXPECT_EQ(other.tracking.NextPointType(), B);
}

}  // namespace
