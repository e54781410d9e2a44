#include "core/Math3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float WrapDegrees(float degrees) {
    // Within a turn fmod gives its argument back exactly (and the angles read from rotations always are).
    float wrapped = std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9999f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

quat AngleAxis(float degrees, const vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

quat EulerToRotation(const vec3& degrees) {
    // The axes are unit vectors already: AngleAxis's normalising would give them back unchanged.
    auto about = [](float angle, const vec3& axis) { return glm::angleAxis(glm::radians(angle), axis); };
    return about(degrees.y, kVecUp) * about(degrees.x, kVecRight) * about(degrees.z, kVecForward);
}

vec3 RotationToEuler(const quat& rotation) {
    // R = Ry * Rx * Rz: m[2][1] (row 1, column 2 in glm's column-major order) is -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw-roll into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

quat LookRotation(const vec3& forward, const vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return IdentityRotation();
    vec3 z = forward / length;
    vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward is parallel to up: pick any right axis perpendicular to forward.
        x = glm::cross(std::fabs(z.y) < 0.99f ? kVecUp : kVecRight, z);
    }
    x = glm::normalize(x);
    vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

float AngleBetween(const quat& a, const quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

quat RotateTowards(const quat& from, const quat& to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle <= 1e-4f) return to;
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

vec3 MoveTowards(const vec3& from, const vec3& to, float maxDistance) {
    vec3 delta = to - from;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance < 1e-9f) return to;
    return from + delta / distance * maxDistance;
}

}  // namespace platform
