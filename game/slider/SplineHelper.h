// Path queries of the riders: the sample of a path nearest to a position by depth (z), used to put a
// rider back on the slide under where its flight has carried it.
#pragma once

#include "core/Math3d.h"
#include "spline/SplinePath.h"
#include "spline/SplineSample.h"

namespace Rillway {

class SplineHelper {
public:
    // How many samples around the projection compete with it, and their spacing in world units along
    // the path.
    static inline const int CheckCount = 20;
    static inline const float CheckStepDistance = 0.15f;

    // The projection of `checkPos` onto the path, or the sample among CheckCount samples spaced
    // CheckStepDistance apart around it (from CheckCount / 2 steps before to CheckCount / 2 − 1 after)
    // whose z is strictly nearer to checkPos.z; on a tie the earlier candidate stays.
    static platform::SplineSample GetClosestSampleZ(const platform::SplinePath& path,
                                                    const platform::vec3& checkPos);
};

}  // namespace Rillway
