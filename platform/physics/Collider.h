// The base of every collider: a shape placed at `center` in its object's space, solid or a trigger.
// It takes part in the physics world while enabled on an active object; the world keeps its Bullet
// objects in step with the object's transform.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger pushes nothing; touching it makes a trigger contact (Behaviour::OnTriggerContact).
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    const vec3& Center() const { return _center; }
    void SetCenter(const vec3& center);

    // The Rigidbody on this object or the nearest parent that has one; null for a collider that
    // only follows its transform.
    Rigidbody* AttachedRigidbody() const;

    static void Describe(StructFields<Collider>& fields) {
        fields.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    // The shape for the current fields, scaled by `scale` (the object's world scale, each axis positive),
    // around the shape's own origin: the centre is placed by the world.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const vec3& scale) const = 0;
    // Subclasses call this after changing a field that shapes the collider.
    void ShapeChanged();

    bool _isTrigger = false;
    vec3 _center{0.0f};

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;  // set while the collider is in a world
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // its own object, unless it is part of a body's shape
    Rigidbody* _body = nullptr;                  // the body whose shape it is part of
    bool _objectInWorld = false;
    std::uint32_t _serial = 0;  // order of entry into the world: contacts are delivered in this order
    std::size_t _slot = 0;
    vec3 _bakedScale{1.0f};
    vec3 _syncedPosition{0.0f};
    quat _syncedRotation = IdentityRotation();
    // The transform's placement version when its own object was last brought in step with it.
    std::uint32_t _syncedVersion = 0;
    bool _syncedVersionKnown = false;
};

}  // namespace platform
