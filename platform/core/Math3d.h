// Rotations as the scene runtime uses them: y up, z forward, x right, Euler angles in degrees applied
// about z, then x, then y (so yaw is outermost).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline constexpr vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr vec3 kVecRight{1.0f, 0.0f, 0.0f};

inline quat IdentityRotation() { return quat(1.0f, 0.0f, 0.0f, 0.0f); }

// The rotation of Euler angles (x, y, z) in degrees.
quat EulerToRotation(const vec3& degrees);
// Euler angles in degrees, each in [0, 360), that give back the rotation.
vec3 RotationToEuler(const quat& rotation);
// The rotation that turns +z to `forward` and +y as close as possible to `up`.
quat LookRotation(const vec3& forward, const vec3& up = kVecUp);
// Turns `from` towards `to` by at most `maxDegrees`.
quat RotateTowards(const quat& from, const quat& to, float maxDegrees);
// The angle in degrees between two rotations.
float AngleBetween(const quat& a, const quat& b);
quat AngleAxis(float degrees, const vec3& axis);
// Moves `from` towards `to` by at most `maxDistance`.
vec3 MoveTowards(const vec3& from, const vec3& to, float maxDistance);

}  // namespace platform
