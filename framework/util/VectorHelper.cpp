/*
 * Solves for the fraction along each segment where their lines meet, and accepts only fractions
 * from 0 to 1, so touching endpoints count.
 */
#include "framework/util/VectorHelper.h"

namespace Halcor {

bool VectorHelper::IsTwoLinesIntersection(const platform::vec2& p0, const platform::vec2& p1,
                                          const platform::vec2& p2, const platform::vec2& p3,
                                          platform::vec2& intersectionPoint) {
    const platform::vec2 d1 = p1 - p0;
    const platform::vec2 d2 = p3 - p2;
    // Also zero when either segment has no length. Segments (0,0)-(2,2) and (0,2)-(2,0) give -8,
    // then t = 0.5 and the point (1,1).
    const float denominator = d1.x * d2.y - d1.y * d2.x;
    if (denominator == 0.0f) return false;
    // Written so that a not-a-number fails each test.
    const float t = ((p0.y - p2.y) * d2.x - (p0.x - p2.x) * d2.y) / denominator;
    if (!(t >= 0.0f && t <= 1.0f)) return false;
    const float u = (d1.x * (p0.y - p2.y) - d1.y * (p0.x - p2.x)) / denominator;
    if (!(u >= 0.0f && u <= 1.0f)) return false;
    intersectionPoint = p0 + d1 * t;
    return true;
}

}  // namespace Halcor
