/*
 * Enters a collider into the physics world when enabled and takes it out when disabled; in
 * between, a changed field makes the world rebuild its shape.
 */
#include "physics/Collider.h"

#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

#include <btBulletCollisionCommon.h>

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (disabling takes it out); never leave Bullet a dangling object.
    if (_world) _world->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const vec3& center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Owner().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnabled() {
    Runtime::Current().Extension<PhysicsWorld>().Add(*this);
}

void Collider::OnDisabled() {
    // Remove clears _world, so the destructor does not take the collider out again.
    if (_world) _world->Remove(*this);
}

void Collider::ShapeChanged() {
    // Outside a world there is nothing to rebuild: Add builds the shape from the fields as they
    // then are.
    if (_world) _world->Reshape(*this);
}

}  // namespace platform
