// A body that the physics world moves: mass, gravity, drag, velocities and forces; or, kinematic, one
// that follows its transform and pushes dynamic bodies aside. Its shape is made of the solid colliders
// on its own object.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Component.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step: divided by the mass
    Acceleration,    // units per second squared over the next step, whatever the mass
    Impulse,         // a change of momentum now: divided by the mass
    VelocityChange,  // a change of velocity now, whatever the mass
};

class Rigidbody : public Component {
    RW_TYPE_NAME("platform.Rigidbody");

    Rigidbody();
    ~Rigidbody() override;

    std::string_view RegisteredTypeName() const override { return TypeName; }

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // A kinematic body ignores forces and gravity and follows its transform; switching back to dynamic
    // starts it at rest where its transform is.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Each step divides the velocity by (1 + drag x step), and the angular velocity likewise.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag) { _angularDrag = angularDrag; }
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World units per second; setting either wakes the body.
    vec3 Velocity() const;
    void SetVelocity(const vec3& velocity);
    // Radians per second about each world axis.
    vec3 AngularVelocity() const;
    void SetAngularVelocity(const vec3& angularVelocity);
    // Pushes a dynamic body that is in the world (wakes it); does nothing to a kinematic one.
    void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something wakes it.
    void WakeUp();
    bool IsSleeping() const;

    static void Describe(StructFields<Rigidbody>& fields) {
        fields.Field("mass", &Rigidbody::_mass)
            .Field("isKinematic", &Rigidbody::_isKinematic)
            .Field("useGravity", &Rigidbody::_useGravity)
            .Field("drag", &Rigidbody::_drag)
            .Field("angularDrag", &Rigidbody::_angularDrag)
            .Field("freezeRotation", &Rigidbody::_freezeRotation);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;

    PhysicsWorld* _world = nullptr;  // set while the body is in a world
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;  // the compound's children, in its order
    bool _bodyInWorld = false;
    bool _awakeBeforeStep = false;
    std::size_t _slot = 0;
    vec3 _syncedPosition{0.0f};
    quat _syncedRotation = IdentityRotation();
};

}  // namespace platform
