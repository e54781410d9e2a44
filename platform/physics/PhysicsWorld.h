// The physics world of one runtime, on Bullet: gravity, the bodies and colliders enabled on active
// objects, one fixed step at a time (the runtime's physics step), and the trigger contacts that began
// in each step. Reach it with runtime.Extension<PhysicsWorld>(), or its gravity through Physics.
#pragma once

#include "core/Math3d.h"
#include "physics/Physics.h"
#include "physics/TriggerContacts.h"
#include "scene/Object.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace platform {

class Collider;
class Rigidbody;
class Runtime;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Physics::kDefaultGravity unless set.
    const vec3& Gravity() const { return _gravity; }
    void SetGravity(const vec3& gravity);

    // One step of `seconds`: bodies and colliders take up their transforms' placements, the world
    // moves, dynamic bodies move their transforms, and the trigger contacts that began are delivered
    // to the behaviours of both objects. The runtime calls it once per fixed step.
    void Step(float seconds);

    // ---- Used by colliders and bodies, as they are enabled, changed and disabled ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Reshape(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    void SwitchKinematic(Rigidbody& body);

private:
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void AddOwnObject(Collider& collider);
    void PoseOwnObject(Collider& collider, const vec3& position, const quat& rotation);
    void PoseBody(Rigidbody& body);
    void SyncColliders();
    void SyncBodies(float seconds);
    void MoveDynamicTransforms();
    void CollectContacts();
    void DeliverContacts();
    Collider* ColliderOf(const btCollisionObject& object, int childIndex) const;

    Runtime& _runtime;
    vec3 _gravity = Physics::kDefaultGravity;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;

    std::vector<Collider*> _colliders;  // in the world, any order (each knows its slot)
    std::vector<Rigidbody*> _bodies;
    std::uint32_t _nextSerial = 0;
    TriggerContacts _contacts;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> _delivery;
};

}  // namespace platform
