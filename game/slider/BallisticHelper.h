// The predicted arc of a body thrown under the world's gravity, in steps of about equal length.
#pragma once

#include "core/Math3d.h"

#include <vector>

namespace Rillway {

struct BallisticHelper {
    // From `startPosition` along `direction` at speed `force`, one point per `segmentScale` of path,
    // until a point lies at or below y 0. With no speed there is no arc: the start point alone.
    static std::vector<platform::vec3> Simulate(const platform::vec3& startPosition, const platform::vec3& direction,
                                                float force, float segmentScale);
};

}  // namespace Rillway
