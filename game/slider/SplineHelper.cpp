/*
 * Starts from the path's projection of a position and then tries evenly spaced samples around it,
 * keeping the one nearest in z.
 */
#include "game/slider/SplineHelper.h"

#include <cmath>

namespace Rillway {

platform::SplineSample SplineHelper::GetClosestSampleZ(const platform::SplinePath& path,
                                                       const platform::vec3& checkPos) {
    platform::SplineSample best = path.Project(checkPos);
    if (best.position.z == checkPos.z) return best;

    // A path of no length has nowhere else to look (and would give an infinite step).
    const float length = path.CalculateLength();
    if (!(length > 0.0f)) return best;

    // Turns world units into a share of the path: on a length of 30 the step is 0.005, so the
    // samples run from 0.05 before the projection's percent to 0.045 after it.
    const float step = CheckStepDistance / length;
    const double start = best.percent + static_cast<double>(step * static_cast<float>(CheckCount) * -0.5f);
    float bestDistance = std::fabs(best.position.z - checkPos.z);
    for (int i = 0; i < CheckCount; ++i) {
        platform::SplineSample sample =
            path.Evaluate(start + static_cast<double>(step * static_cast<float>(i)));
        const float distance = std::fabs(sample.position.z - checkPos.z);
        if (distance < bestDistance) {
            best = sample;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Rillway
