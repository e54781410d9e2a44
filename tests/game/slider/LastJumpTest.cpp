/*
 * Checks the flight after the end of the slide in two halves. The trajectory simulation is called
 * directly and its list of points examined, which needs a live Runtime for the gravity but no
 * rider. The flight itself is run on a loaded rider, frame by frame, while message listeners
 * collect the distances it reports until the splash.
 */
#include "RiderFixture.h"

#include "game/slider/BallisticHelper.h"
#include "game/slider/WorldGravity.h"

#include <glm/geometric.hpp>

namespace {

TEST(BallisticHelperTest, ArcStepsAboutOneSegmentAndEndsAtTheWater) {
    platform::Runtime runtime;  // the arc falls under the world's gravity
    auto points = Rillway::BallisticHelper::Simulate({0, 5, 0}, glm::normalize(glm::vec3(0, 1, 1)), 10.0f, 0.5f);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front(), glm::vec3(0, 5, 0));
    EXPECT_LE(points.back().y, 0.0f);
    // The bound i + 1 leaves the last point out of the height check, since it may lie under the
    // water, yet still measures the step into it.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        EXPECT_GT(points[i].y, 0.0f) << "only the last point lies at or below the water";
        EXPECT_NEAR(glm::distance(points[i], points[i + 1]), 0.5f, 0.1f);
    }
}

TEST(BallisticHelperTest, NoSpeedGivesTheStartPointAloneAndALowStartStillOneStep) {
    platform::Runtime runtime;
    const std::vector<glm::vec3> startAlone{{0, 3, 0}};
    EXPECT_EQ(Rillway::BallisticHelper::Simulate({0, 3, 0}, {0, 0, 0}, 5.0f, 1.0f), startAlone);
    EXPECT_EQ(Rillway::BallisticHelper::Simulate({0, 3, 0}, {0, 0, 1}, 0.0f, 1.0f), startAlone);
    // A start already under the water, at y = -1, does not end the arc at once: one step is taken
    // first, which gives two points.
    EXPECT_EQ(Rillway::BallisticHelper::Simulate({0, -1, 0}, {0, 0, 1}, 5.0f, 1.0f).size(), 2u);
}

class LastJumpTest : public testing_support::RiderFixture {};

TEST_F(LastJumpTest, DistanceIsReportedEveryFrameAndTheSplashCarriesTheLastOne) {
    LoadRider();
    std::vector<float> distances;
    // -1000 stands for "no splash yet"; the loop below runs until the listener replaces it, or for
    // 600 frames (ten seconds).
    float final = -1000;
    Halcor::Messenger::AddListener(Halcor::GameEvent::Player_LastJumpDistance,
                                   Callback<float>::From(this, [&](float d) { distances.push_back(d); }));
    Halcor::Messenger::AddListener(Halcor::GameEvent::Player_LastJumpEnd, Callback<float>::From(this, [&](float d) { final = d; }));
    Player().SliderTrackingNode_OnEndReached();  // on the slide at its start, far short of the ground
    for (int i = 0; i < 600 && final == -1000; ++i) runtime.RunFrame(1.0 / 60);
    ASSERT_FALSE(distances.empty());
    EXPECT_LT(distances.front(), 0.0f) << "short of the landing ground the distance is negative";
    EXPECT_FLOAT_EQ(final, distances.back());
    EXPECT_LE(Rider().GetTransform().Position().y, Rillway::SliderLastFall::GroundY + 1e-4f);
    const std::size_t frames = distances.size();
    runtime.RunFrame(1.0 / 60);
    EXPECT_EQ(distances.size(), frames) << "no report after the splash";
}

}  // namespace
