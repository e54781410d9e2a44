/*
 * Moves the rig a fixed share towards the target's position plus an offset, then turns it by a
 * limited step to look at the target. Both amounts apply per call and are not scaled by frame
 * time. Positions are interpolated as vectors from the world origin, so the path bends around that
 * origin.
 */
#include "game/presentation/CameraStick.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Rillway {

platform::vec3 SlerpVectors(const platform::vec3& from, const platform::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the points are blended in a
    // straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
    const platform::vec3 a = from / fromLength;
    const platform::vec3 b = to / toLength;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    platform::vec3 direction;
    if (angle < 1e-5f) {
        // The general formula divides by the sine of the angle, which is close to zero here.
        direction = a;
    } else if (angle > 3.14159f) {
        // Opposite directions: any perpendicular axis turns one into the other.
        platform::vec3 axis = glm::cross(a, std::fabs(a.y) < 0.99f ? platform::kVecUp : platform::kVecRight);
        direction = platform::AngleAxis(glm::degrees(angle * t), axis) * a;
    } else {
        direction = (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
    }
    return glm::normalize(direction) * (fromLength + (toLength - fromLength) * t);
}

void CameraStick::Follow() {
    if (!_target) return;
    platform::Transform& rig = CacheTransform();
    const platform::vec3 targetPosition = _target->GetTransform().Position();
    const platform::vec3 wanted = targetPosition + _offsetPosition;
    const platform::vec3 position = SlerpVectors(rig.Position(), wanted, _smoothMoveFactor);
    rig.SetPosition(position);
    // Aims from the position just set, so the move must come before the turn.
    const platform::quat wantedRotation = platform::LookRotation(targetPosition - position + _offsetRotation, platform::kVecUp);
    rig.SetRotation(platform::RotateTowards(rig.Rotation(), wantedRotation, _smoothRotationFactor));
}

}  // namespace Rillway
