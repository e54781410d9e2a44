// Plane geometry on 2-vectors: whether and where two line segments cross, with parallel and collinear
// segments counted as not crossing.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"

namespace Halcor {

struct VectorHelper {
    RW_TYPE_NAME("Halcor.VectorHelper");

    // True when the segments p0-p1 and p2-p3 meet, with the meeting point in `intersectionPoint`.
    // Parallel and collinear segments never do; on false the point is not written.
    static bool IsTwoLinesIntersection(const platform::vec2& p0, const platform::vec2& p1,
                                       const platform::vec2& p2, const platform::vec2& p3,
                                       platform::vec2& intersectionPoint);
};

}  // namespace Halcor
