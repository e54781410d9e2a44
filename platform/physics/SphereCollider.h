// A sphere collider: `radius` around the centre, scaled by the object's largest world scale axis.
#pragma once

#include "core/TypeName.h"
#include "physics/Collider.h"

#include <string_view>

namespace platform {

class SphereCollider : public Collider {
    RW_TYPE_NAME("platform.SphereCollider");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    static void Describe(StructFields<SphereCollider>& fields) {
        fields.Inherit<Collider>().Field("radius", &SphereCollider::_radius);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace platform
