#include "game/slider/BallisticHelper.h"

#include "game/slider/WorldGravity.h"

#include <glm/geometric.hpp>

namespace Rillway {

std::vector<platform::vec3> BallisticHelper::Simulate(const platform::vec3& startPosition, const platform::vec3& direction,
                                                      float force, float segmentScale) {
    std::vector<platform::vec3> points{startPosition};
    platform::vec3 velocity = direction * force;
    const platform::vec3 gravity = WorldGravity();
    // Each step takes segmentScale / speed seconds: with no speed (or no step) it would never move on.
    if (glm::length(velocity) <= 0.0f || !(segmentScale > 0.0f)) return points;
    // A falling arc always reaches y 0; one that never falls (no downward gravity) is cut off.
    constexpr std::size_t kMaxPoints = 100000;
    do {
        const float speed = glm::length(velocity);
        const float dt = segmentScale / speed;
        velocity += gravity * dt;
        points.push_back(points.back() + velocity * dt);
    } while (points.back().y > 0.0f && points.size() < kMaxPoints);
    return points;
}

}  // namespace Rillway
