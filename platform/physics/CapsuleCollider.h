// A capsule collider: a cylinder with half-sphere ends along one of the object's axes (y unless set);
// `height` is the full length, ends included, and never less than the diameter.
#pragma once

#include "core/TypeName.h"
#include "physics/Collider.h"

#include <span>
#include <string_view>
#include <utility>

namespace platform {

enum class CapsuleAxis { X, Y, Z };

inline auto EnumNames(CapsuleAxis) {
    static constexpr std::pair<CapsuleAxis, std::string_view> names[] = {
        {CapsuleAxis::X, "X"}, {CapsuleAxis::Y, "Y"}, {CapsuleAxis::Z, "Z"}};
    return std::span(names);
}

class CapsuleCollider : public Collider {
    RW_TYPE_NAME("platform.CapsuleCollider");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleAxis Axis() const { return _axis; }
    void SetAxis(CapsuleAxis axis);

    static void Describe(StructFields<CapsuleCollider>& fields) {
        fields.Inherit<Collider>()
            .Field("radius", &CapsuleCollider::_radius)
            .Field("height", &CapsuleCollider::_height)
            .Field("axis", &CapsuleCollider::_axis);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _axis = CapsuleAxis::Y;
};

}  // namespace platform
