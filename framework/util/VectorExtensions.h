// Small vector conversions: integer 2-vectors to 3-vectors, rotating 2-vectors, and unit directions in
// the xy plane from an angle.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"

#include <glm/vec2.hpp>

#include <cmath>
#include <numbers>

namespace Halcor {

struct VectorExtensions {
    RW_TYPE_NAME("Halcor.VectorExtensions");

    static platform::vec3 ToVec3(const glm::ivec2& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y), 0.0f};
    }

    // Counter-clockwise for a positive angle.
    static platform::vec2 RotateRadians(const platform::vec2& v, float radians) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {c * v.x - s * v.y, s * v.x + c * v.y};
    }
    static platform::vec2 Rotate(const platform::vec2& v, float degrees) {
        return RotateRadians(v, ToRadians(degrees));
    }

    // (cos, sin, 0).
    static platform::vec3 RadianToVec3(float radian) { return {std::cos(radian), std::sin(radian), 0.0f}; }
    static platform::vec3 DegreeToVec3(float degree) { return RadianToVec3(ToRadians(degree)); }

private:
    static float ToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
};

}  // namespace Halcor
