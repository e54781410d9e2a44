// One control point of a spline path: where it is, its normal, size and colour, and its two Bezier
// handles as absolute positions, with the smoothing kind that ties the handles together when edited.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/Math3d.h"

#include <span>
#include <string_view>
#include <utility>

namespace platform {

struct ControlPoint {
    // How moving one handle moves the other: mirrored (opposite, same length), broken (independent),
    // free (opposite direction, each keeps its own length).
    enum class Kind { SmoothMirrored = 0, Broken = 1, SmoothFree = 2 };

    vec3 position{0.0f};
    Color color = Color::White();
    vec3 normal = kVecUp;
    float size = 1.0f;
    vec3 tangent{0.0f};   // the incoming handle, an absolute position
    vec3 tangent2{0.0f};  // the outgoing handle, an absolute position
    Kind type = Kind::SmoothMirrored;

    // Move one handle; the other follows as the kind says.
    void SetTangent(const vec3& handle) {
        tangent = handle;
        tangent2 = Opposite(handle, tangent2);
    }
    void SetTangent2(const vec3& handle) {
        tangent2 = handle;
        tangent = Opposite(handle, tangent);
    }

    static void Describe(StructFields<ControlPoint>& fields);

private:
    // The other handle once `moved` has been placed.
    vec3 Opposite(const vec3& moved, const vec3& other) const {
        vec3 away = position - moved;
        switch (type) {
            case Kind::SmoothMirrored:
                return position + away;
            case Kind::SmoothFree: {
                float awayLength = glm::length(away);
                if (awayLength < 1e-6f) return other;
                return position + away * (glm::length(other - position) / awayLength);
            }
            case Kind::Broken:
                break;
        }
        return other;
    }
};

inline constexpr std::pair<ControlPoint::Kind, std::string_view> kControlPointKindNames[] = {
    {ControlPoint::Kind::SmoothMirrored, "SmoothMirrored"},
    {ControlPoint::Kind::Broken, "Broken"},
    {ControlPoint::Kind::SmoothFree, "SmoothFree"},
};
inline auto EnumNames(ControlPoint::Kind) {
    return std::span(kControlPointKindNames);
}

inline void ControlPoint::Describe(StructFields<ControlPoint>& fields) {
    fields.Field("position", &ControlPoint::position)
        .Field("color", &ControlPoint::color)
        .Field("normal", &ControlPoint::normal)
        .Field("size", &ControlPoint::size)
        .Field("tangent", &ControlPoint::tangent)
        .Field("tangent2", &ControlPoint::tangent2)
        .Field("type", &ControlPoint::type);
}

}  // namespace platform
