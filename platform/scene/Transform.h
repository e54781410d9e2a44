// The placement of one scene object: its parent, its children in sibling order, and its local and
// world position, rotation and scale. World values are derived from the parent chain on demand and
// kept until the transform or one of its parents changes.
#pragma once

#include "core/Math3d.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Moves this transform under `parent` (null: to the top level of its scene). With
    // `worldPositionStays` the world placement is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    // A descendant by a name path such as "Body/Ring"; null when there is none.
    Transform* Find(std::string_view path) const;

    // Local placement.
    const vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const vec3& position);
    const quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const quat& rotation);
    vec3 LocalEulerAngles() const { return RotationToEuler(_localRotation); }
    void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(EulerToRotation(degrees)); }
    const vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const vec3& scale);

    // World placement.
    vec3 Position() const { return vec3(LocalToWorldMatrix()[3]); }
    void SetPosition(const vec3& position);
    quat Rotation() const {
        if (_rotationDirty) UpdateRotation();
        return _rotation;
    }
    void SetRotation(const quat& rotation);
    vec3 EulerAngles() const { return RotationToEuler(Rotation()); }
    void SetEulerAngles(const vec3& degrees) { SetRotation(EulerToRotation(degrees)); }
    vec3 LossyScale() const;
    void SetPositionAndRotation(const vec3& position, const quat& rotation);

    vec3 Forward() const { return Rotation() * kVecForward; }
    vec3 Up() const { return Rotation() * kVecUp; }
    vec3 Right() const { return Rotation() * kVecRight; }

    const glm::mat4& LocalToWorldMatrix() const {
        if (_dirty) UpdateMatrix();
        return _localToWorld;
    }
    // A count of the changes to the world placement (this transform or a parent moved, turned, scaled or
    // re-parented): two calls that give the same value saw the same placement, so that whoever keeps
    // something worked out from it may skip working it out again.
    std::uint32_t PlacementVersion() const {
        if (_dirty) UpdateMatrix();
        if (_rotationDirty) UpdateRotation();
        return _placementVersion;
    }
    // How many times, on this thread, the placement of a transform whose own object is switched off
    // was changed (by a change of its own or of a parent's): whoever keeps where switched-off objects
    // stand may skip reading them again while this stays the same.
    static std::uint64_t SwitchedOffMoveCount() { return t_switchedOffMoves; }
    glm::mat4 WorldToLocalMatrix() const;
    vec3 TransformPoint(const vec3& point) const;
    vec3 InverseTransformPoint(const vec3& point) const;
    vec3 TransformDirection(const vec3& direction) const { return Rotation() * direction; }
    vec3 InverseTransformDirection(const vec3& direction) const;

    void Translate(const vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const vec3& point, const vec3& axis, float degrees);
    // Turns the forward axis towards a world point, keeping `up` as the up hint.
    void LookAt(const vec3& target, const vec3& up = kVecUp);

private:
    friend class SceneObject;
    friend class Runtime;
    void MarkDirty();
    void UpdateMatrix() const;
    void UpdateRotation() const;
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    vec3 _localPosition{0.0f};
    quat _localRotation = IdentityRotation();
    vec3 _localScale{1.0f};

    // Each cache is stale (its flag set) on every descendant of a transform whose cache is stale.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable quat _rotation = IdentityRotation();
    mutable bool _dirty = true;
    mutable bool _rotationDirty = true;
    // Moves on as the caches go stale; they are up to date whenever PlacementVersion is read, so that
    // the next change always moves it.
    std::uint32_t _placementVersion = 0;
    static thread_local std::uint64_t t_switchedOffMoves;
};

}  // namespace platform
