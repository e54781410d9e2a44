/*
 * Builds the Bullet sphere and reports radius changes through `ShapeChanged`.
 */
#include "physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const vec3& scale) const {
    const float largest = std::max({scale.x, scale.y, scale.z});
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps the radius above zero.
    return std::make_unique<btSphereShape>(std::max(_radius * largest, 1e-4f));
}

}  // namespace platform
