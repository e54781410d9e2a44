/*
 * Builds a Bullet capsule from radius, full height and axis; a changed field has it rebuilt
 * through ShapeChanged.
 */
#include "physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    _axis = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const vec3& scale) const {
    // The radius scales with the larger of the two cross axes, the length with the capsule's own axis.
    const int along = static_cast<int>(_axis);
    // The enum's order doubles as the vector index: for Y (1) these are z (2) and x (0).
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float radius = std::max(_radius * across, 1e-4f);
    // Bullet takes the length between the sphere centres: height 2 with radius 0.5 leaves 1; with
    // radius 1.5 it stops at 0, a sphere.
    const float straight = std::max(_height * scale[along] - 2.0f * radius, 0.0f);
    switch (_axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case CapsuleAxis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace platform
