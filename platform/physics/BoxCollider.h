// A box collider: `size` (full edge lengths) around the centre, along the object's axes and scaled by
// its world scale.
#pragma once

#include "core/TypeName.h"
#include "physics/Collider.h"

#include <string_view>

namespace platform {

class BoxCollider : public Collider {
    RW_TYPE_NAME("platform.BoxCollider");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const vec3& Size() const { return _size; }
    void SetSize(const vec3& size);

    static void Describe(StructFields<BoxCollider>& fields) {
        fields.Inherit<Collider>().Field("size", &BoxCollider::_size);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const vec3& scale) const override;

private:
    vec3 _size{1.0f};
};

}  // namespace platform
