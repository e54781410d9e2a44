// What a spline path gives at one place along it: position, unit forward and up directions, the
// interpolated size and colour, and the percent (fraction of the path's length) where it lies.
#pragma once

#include "core/Color.h"
#include "core/Math3d.h"

namespace platform {

struct SplineSample {
    vec3 position{0.0f};
    vec3 forward = kVecForward;  // unit direction of travel
    vec3 up = kVecUp;            // unit, from the points' normals, perpendicular to forward
    float size = 1.0f;
    Color color = Color::White();
    double percent = 0.0;  // distance along the path over its length, in [0, 1]
};

}  // namespace platform
