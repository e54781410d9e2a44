#include "physics/PhysicsWorld.h"

#include "physics/BulletConvert.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using detail::FromBullet;
using detail::ToBullet;

// Broadphase groups, and so what may meet what: solids without a dynamic body never meet each other,
// triggers meet everything.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupSolid = btBroadphaseProxy::StaticFilter;  // static, following or kinematic
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kMaskAll = btBroadphaseProxy::AllFilter;

// What a Bullet object's user pointer is.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;
// What a collider's own object's second user index is: whether its broadphase bounds are those of its
// present pose and shape.
constexpr int kBoundsStale = 0;
constexpr int kBoundsCurrent = 1;

// Bullet's damping multiplies the velocity by (1 - d)^step; a drag divides it by (1 + drag x step).
btScalar DampingForDrag(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
}

// A body with no child has no inertia to derive: that of a unit sphere of its mass.
btVector3 DefaultInertia(float mass) {
    return btVector3(0.4f, 0.4f, 0.4f) * mass;
}

// Colliders of one object, or of one body, never touch each other.
bool SameThing(const Collider& a, const Collider& b) {
    if (&a.Owner() == &b.Owner()) return true;
    const Rigidbody* body = a.AttachedRigidbody();
    return body && body == b.AttachedRigidbody();
}

// Bullet's world, with the step's bounds update spared where it can change no contact: for the colliders'
// own static objects that have not moved or changed shape since their bounds were last worked out, and
// for objects that may meet nothing (a body with no solid collider has an empty mask). Their proxies stay
// as they are and settle in the broadphase's set of still proxies. A pair exists whenever two shapes'
// bounds overlap, whichever proxies moved, so every contact comes out as with Bullet's own update.
class SparingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            const bool own = object->getUserIndex() == kTagCollider;
            if (own) {
                if (object->getUserIndex2() == kBoundsCurrent && _threshold == gContactBreakingThreshold) continue;
            } else if (const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
                       proxy && proxy->m_collisionFilterMask == 0) {
                continue;
            }
            updateSingleAabb(object);
            if (own && object->isStaticObject()) object->setUserIndex2(kBoundsCurrent);
        }
        _threshold = gContactBreakingThreshold;
    }

private:
    btScalar _threshold = gContactBreakingThreshold;  // the contact threshold the bounds were made with
};

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (4.4 MB, taken
// whole at the start). A ride has a few dozen pairs in contact at most; past the pools' end Bullet
// takes further ones from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<SparingWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                               _configuration.get())) {
    _dynamics->setGravity(ToBullet(_gravity));
    // A leaf of the broadphase tree reaches half its object's size ahead in the way it moves: a rider
    // travels about that far in a step, and would otherwise be taken out of the tree and put back at
    // every step. Wider leaves only make more candidate pairs; a pair exists whenever two shapes' bounds
    // overlap, whatever the leaves, so the contacts are the same.
    static_cast<btDbvtBroadphase*>(_broadphase.get())->setVelocityPrediction(1.0f);
    _runtime.Systems().physicsStep = [this](float seconds) { Step(seconds); };
}

PhysicsWorld::~PhysicsWorld() {
    _runtime.Systems().physicsStep = nullptr;
    // Objects die before extensions, so everything has normally left; let any straggler go quietly.
    while (!_bodies.empty()) Remove(*_bodies.back());
    while (!_colliders.empty()) Remove(*_colliders.back());
}

void PhysicsWorld::SetGravity(const vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBullet(gravity));  // reaches every body in the world that uses gravity
}

// ---- Colliders ----

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world) return;
    collider._world = this;
    collider._serial = ++_nextSerial;
    collider._slot = _colliders.size();
    _colliders.push_back(&collider);
    Place(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    Unplace(collider);
    _colliders[collider._slot] = _colliders.back();
    _colliders[collider._slot]->_slot = collider._slot;
    _colliders.pop_back();
    collider._world = nullptr;
    if (collider._object) collider._object->setCollisionShape(nullptr);
    collider._shape.reset();
}

void PhysicsWorld::Reshape(Collider& collider) {
    if (collider._world != this) return;
    Unplace(collider);
    Place(collider);
}

// Builds the shape and puts it where it belongs: into the body on its own object when it is solid and
// that body is in the world, else into an object of its own that follows its transform.
void PhysicsWorld::Place(Collider& collider) {
    collider._bakedScale = glm::abs(collider.GetTransform().LossyScale());
    collider._shape = collider.BuildShape(collider._bakedScale);
    Rigidbody* body = collider.IsTrigger() ? nullptr : collider.Owner().GetComponent<Rigidbody>();
    if (body && body->_world == this) {
        collider._body = body;
        body->_colliders.push_back(&collider);
        Rebuild(*body);
    } else {
        AddOwnObject(collider);
    }
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (Rigidbody* body = collider._body) {
        std::erase(body->_colliders, &collider);
        collider._body = nullptr;
        Rebuild(*body);
    } else if (collider._objectInWorld) {
        _dynamics->removeCollisionObject(collider._object.get());
        collider._objectInWorld = false;
    }
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
    if (!collider._object) {
        collider._object = std::make_unique<btCollisionObject>();
        collider._object->setUserPointer(&collider);
        collider._object->setUserIndex(kTagCollider);
    }
    btCollisionObject& object = *collider._object;
    collider._syncedVersionKnown = false;
    const bool trigger = collider.IsTrigger();
    object.setCollisionShape(collider._shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Never asleep: a following object must meet sleeping bodies too.
    object.forceActivationState(DISABLE_DEACTIVATION);
    Transform& transform = collider.GetTransform();
    PoseOwnObject(collider, transform.TransformPoint(collider._center), transform.Rotation());

    // A solid collider below a body's object moves with it but does not push it (or anything).
    const Transform* parent = transform.Parent();
    const bool belowBody = parent && parent->Owner().GetComponentInParent<Rigidbody>();
    const int group = trigger ? kGroupTrigger : kGroupSolid;
    const int mask = trigger ? kMaskAll : belowBody ? kGroupTrigger : (kGroupDynamic | kGroupTrigger);
    _dynamics->addCollisionObject(&object, group, mask);
    collider._objectInWorld = true;
    object.setUserIndex2(kBoundsStale);  // the proxy starts with the shape's bounds alone
}

void PhysicsWorld::PoseOwnObject(Collider& collider, const vec3& position, const quat& rotation) {
    btTransform pose = ToBullet(position, rotation);
    collider._object->setWorldTransform(pose);
    collider._object->setInterpolationWorldTransform(pose);
    collider._object->setUserIndex2(kBoundsStale);
    collider._syncedPosition = position;
    collider._syncedRotation = rotation;
}

// ---- Bodies ----

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._world) return;
    body._world = this;
    body._slot = _bodies.size();
    _bodies.push_back(&body);
    body._body->setUserPointer(&body);
    body._body->setUserIndex(kTagBody);
    // Solid colliders of its object that came first join its shape now.
    for (Collider* collider : body.Owner().GetComponents<Collider>()) {
        if (collider->_world != this || collider->IsTrigger() || collider->_body) continue;
        Unplace(*collider);
        collider->_body = &body;
        body._colliders.push_back(collider);
    }
    PoseBody(body);
    Rebuild(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this) return;
    if (body._bodyInWorld) _dynamics->removeRigidBody(body._body.get());
    body._bodyInWorld = false;
    // The compound must not keep pointers to shapes that may go before it.
    body._compound = std::make_unique<btCompoundShape>();
    body._body->setCollisionShape(body._compound.get());
    _bodies[body._slot] = _bodies.back();
    _bodies[body._slot]->_slot = body._slot;
    _bodies.pop_back();
    body._world = nullptr;
    // Its colliders stay in the world, following their transforms.
    std::vector<Collider*> colliders = std::move(body._colliders);
    body._colliders.clear();
    for (Collider* collider : colliders) {
        collider->_body = nullptr;
        AddOwnObject(*collider);
    }
}

// Takes the body out of the world, rebuilds its shape and mass from its fields and colliders, and puts
// it back: Bullet only takes a change of shape, mass or kinematic state that way.
void PhysicsWorld::Rebuild(Rigidbody& body) {
    if (body._world != this) return;
    btRigidBody& rigid = *body._body;
    if (body._bodyInWorld) _dynamics->removeRigidBody(&rigid);
    body._bodyInWorld = false;

    auto compound = std::make_unique<btCompoundShape>();
    const vec3 scale = body.GetTransform().LossyScale();
    for (Collider* collider : body._colliders) {
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(collider->_center * scale)),
                                collider->_shape.get());
    }
    rigid.setCollisionShape(compound.get());
    body._compound = std::move(compound);
    const bool hasShape = !body._colliders.empty();

    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body._isKinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));  // (this marks it static: overridden below)
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(body._mass, 1e-6f);
        btVector3 inertia = DefaultInertia(mass);
        if (hasShape) body._compound->calculateLocalInertia(mass, inertia);
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        rigid.setAngularFactor(body._freezeRotation ? 0.0f : 1.0f);
        // The weight is gravity times the mass: set again after every change of mass.
        if (body._useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(ToBullet(_gravity));
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    const int group = body._isKinematic ? kGroupSolid : kGroupDynamic;
    const int mask = !hasShape ? 0 : body._isKinematic ? (kGroupDynamic | kGroupTrigger) : kMaskAll;
    _dynamics->addRigidBody(&rigid, group, mask);
    body._bodyInWorld = true;
}

void PhysicsWorld::SwitchKinematic(Rigidbody& body) {
    btRigidBody& rigid = *body._body;
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.clearForces();
    PoseBody(body);
    Rebuild(body);
}

void PhysicsWorld::PoseBody(Rigidbody& body) {
    const Transform& transform = body.GetTransform();
    body._syncedPosition = transform.Position();
    body._syncedRotation = transform.Rotation();
    btTransform pose = ToBullet(body._syncedPosition, body._syncedRotation);
    body._body->setWorldTransform(pose);
    body._body->setInterpolationWorldTransform(pose);
}

// ---- The step ----

void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0.0f) return;
    SyncColliders();
    SyncBodies(seconds);
    _dynamics->stepSimulation(seconds, 0);  // exactly one step of `seconds`
    MoveDynamicTransforms();
    CollectContacts();
    DeliverContacts();
}

void PhysicsWorld::SyncColliders() {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider& collider = *_colliders[i];
        const Transform& transform = collider.GetTransform();
        // Most colliders stand still: one whose transform has not changed since it was last in step
        // has nothing to take up.
        const std::uint32_t version = transform.PlacementVersion();
        if (collider._syncedVersionKnown && collider._syncedVersion == version) continue;
        if (glm::abs(transform.LossyScale()) != collider._bakedScale) {
            Reshape(collider);  // also takes up the new placement
            continue;
        }
        if (!collider._objectInWorld) continue;
        vec3 position = transform.TransformPoint(collider._center);
        quat rotation = transform.Rotation();
        if (position != collider._syncedPosition || rotation != collider._syncedRotation) {
            PoseOwnObject(collider, position, rotation);
        }
        collider._syncedVersion = version;
        collider._syncedVersionKnown = true;
    }
}

void PhysicsWorld::SyncBodies(float seconds) {
    for (Rigidbody* body : _bodies) {
        btRigidBody& rigid = *body->_body;
        const Transform& transform = body->GetTransform();
        vec3 position = transform.Position();
        quat rotation = transform.Rotation();
        const bool moved = position != body->_syncedPosition || rotation != body->_syncedRotation;
        if (body->_isKinematic) {
            // Only the pose: Bullet derives the kinematic velocity from the last one.
            if (moved) {
                rigid.setWorldTransform(ToBullet(position, rotation));
                body->_syncedPosition = position;
                body->_syncedRotation = rotation;
            }
        } else {
            // Something placed the transform of a dynamic body: it goes there.
            if (moved) {
                PoseBody(*body);
                rigid.activate(true);
            }
            rigid.setDamping(DampingForDrag(body->_drag, seconds),
                             DampingForDrag(body->_angularDrag, seconds));
        }
        body->_awakeBeforeStep = rigid.isActive();
    }
}

void PhysicsWorld::MoveDynamicTransforms() {
    for (Rigidbody* body : _bodies) {
        const btRigidBody& rigid = *body->_body;
        if (body->_isKinematic || (!body->_awakeBeforeStep && !rigid.isActive())) continue;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body->GetTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        body->_syncedPosition = transform.Position();
        body->_syncedRotation = transform.Rotation();
    }
}

// ---- Trigger contacts ----

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kTagCollider) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kTagBody) return nullptr;
    const auto& colliders = static_cast<const Rigidbody*>(object.getUserPointer())->_colliders;
    if (colliders.size() == 1) return colliders.front();
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < colliders.size())
        return colliders[childIndex];
    return nullptr;
}

// Reads the narrow phase's contact points: only shapes that really overlap make a contact.
void PhysicsWorld::CollectContacts() {
    _contacts.BeginStep();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        if (a.hasContactResponse() && b.hasContactResponse()) continue;  // no trigger among them
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;  // near, not touching
            Collider* first = ColliderOf(a, point.m_index0);
            Collider* second = ColliderOf(b, point.m_index1);
            if (!first || !second || SameThing(*first, *second)) continue;
            _contacts.Touch(first->_serial, *first, second->_serial, *second);
        }
        // Points are kept between steps for the solver's sake; a trigger's pair is judged afresh.
        manifold.clearManifold();
    }
    _contacts.EndStep();
}

void PhysicsWorld::DeliverContacts() {
    // Hooks may destroy or switch off colliders: hold handles, and check both before each delivery.
    for (const TriggerContacts::Pair& pair : _contacts.Began())
        _delivery.emplace_back(pair.first, pair.second);
    auto live = [](const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); };
    for (auto& [first, second] : _delivery) {
        if (live(first) && live(second)) _runtime.DeliverTriggerContact(first->Owner(), second);
        if (live(first) && live(second)) _runtime.DeliverTriggerContact(second->Owner(), first);
    }
    _delivery.clear();
}

}  // namespace platform
