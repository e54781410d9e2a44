#include "game/slider/SplineHelper.h"

#include "RiderRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::vec3;
using Rillway::SplineHelper;

namespace {

struct Case {
    std::string name;
    vec3 from;
    vec3 to;
    vec3 checkPos;
    int steps;  // where the answer lies from the projection, in steps of CheckStepDistance along the path
};

// On the slope the projection of a point off the path lies at another depth than the point, and the
// samples around it are compared by depth alone.
TEST(SliderSplineHelperTest, TheSampleOfNearestDepthAroundTheProjectionWins) {
    const vec3 slopeStart{0, 0, 0};
    const vec3 slopeEnd{0, -20, 20};
    const std::vector<Case> cases = {
        {"the depth lies beyond the samples: the last one ahead", slopeStart, slopeEnd, {0, 0, 5}, 9},
        {"the depth lies among them: the nearest in between", slopeStart, slopeEnd, {0, 0, 1}, 5},
        {"the depth lies behind them: the first one", slopeStart, slopeEnd, {0, -9, 5}, -10},
        {"a path across at one depth: every sample ties and the projection stays",
         {-10, 0, 0},
         {10, 0, 0},
         {3, 2, 1},
         0},
    };
    for (const Case& c : cases) {
        platform::Runtime runtime;
        platform::SplinePath& path = slider_testing::MakePath(runtime, {c.from, c.to});
        const platform::SplineSample projection = path.Project(c.checkPos);
        ASSERT_NE(projection.position.z, c.checkPos.z) << c.name;

        const platform::SplineSample found = SplineHelper::GetClosestSampleZ(path, c.checkPos);
        const double step = SplineHelper::CheckStepDistance / path.CalculateLength();
        EXPECT_NEAR(found.percent, projection.percent + step * c.steps, 1e-6) << c.name;
        EXPECT_LE(glm::distance(found.position, path.EvaluatePosition(found.percent)), 1e-4f) << c.name;
        EXPECT_LE(std::fabs(found.position.z - c.checkPos.z), std::fabs(projection.position.z - c.checkPos.z))
            << c.name;
    }
}

}  // namespace
