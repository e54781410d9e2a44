/*
 * Holds the settings of a body and the Bullet objects behind it, which exist from construction on,
 * so velocities can be read and set outside a world. Enabling registers it with the runtime's
 * physics world; while `_world` is set, changed settings are passed on to that world, otherwise
 * they are only stored.
 */
#include "physics/Rigidbody.h"

#include "physics/BulletConvert.h"
#include "physics/PhysicsWorld.h"
#include "scene/Runtime.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

using detail::FromBullet;
using detail::ToBullet;

Rigidbody::Rigidbody() : _compound(std::make_unique<btCompoundShape>()) {
    // Bullet keeps a bare pointer to the compound; `_compound` is declared before `_body`, so it
    // is destroyed after it.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(),
                                                  btVector3(0.4f, 0.4f, 0.4f));
    _body = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
    // Normally gone already (disabling takes it out); never leave Bullet a dangling body.
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnabled() {
    Runtime::Current().Extension<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisabled() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_world) _world->Rebuild(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    _isKinematic = isKinematic;
    if (_world) _world->SwitchKinematic(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    if (_world) _world->Rebuild(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freeze == _freezeRotation) return;
    _freezeRotation = freeze;
    if (_world) _world->Rebuild(*this);
}

vec3 Rigidbody::Velocity() const {
    return FromBullet(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const vec3& velocity) {
    // A sleeping body ignores a new velocity: wake it first.
    _body->activate(true);
    _body->setLinearVelocity(ToBullet(velocity));
}

vec3 Rigidbody::AngularVelocity() const {
    return FromBullet(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const vec3& angularVelocity) {
    // `true` forces activation even on a kinematic body, which Bullet would otherwise skip.
    _body->activate(true);
    _body->setAngularVelocity(ToBullet(angularVelocity));
}

void Rigidbody::AddForce(const vec3& force, ForceMode mode) {
    // Returning before `activate` means an ignored force wakes nothing.
    if (!_world || _isKinematic) return;
    _body->activate(true);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Cancels the step's division by mass: at mass 2, an acceleration of 3 becomes a force
            // of 6, and 6 / 2 is 3 again.
            _body->applyCentralForce(ToBullet(force) * _body->getMass());
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            _body->setLinearVelocity(_body->getLinearVelocity() + ToBullet(force));
            break;
    }
}

void Rigidbody::WakeUp() {
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that is merely ready to sleep (WANTS_DEACTIVATION) still counts as awake.
    return _body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
