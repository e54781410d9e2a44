/*
 * Keeps an object's place in the tree and its placement, with the local values as the source of
 * truth. Setters write a local value and mark the cached world values stale down the tree; world
 * readers rebuild them through the parents when next asked. World setters first convert into the
 * parent's space, then go through the local setters. Changes of parent detach, attach and mark
 * stale in that order, and only then restore the world placement and wake or put to sleep the
 * object.
 */
#include "scene/Transform.h"

#include "scene/Scene.h"
#include "scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace platform {

thread_local std::uint64_t Transform::t_switchedOffMoves = 0;

void Transform::MarkDirty() {
    // Counted ahead of the early return, so a further move of a switched-off object counts even
    // while its caches are still stale.
    if (!_owner->ActiveSelf()) ++t_switchedOffMoves;
    // Both flags must be set to stop here. Reading only the rotation clears one of them, and a
    // descendant may then hold a fresh rotation that this walk has to mark stale.
    if (_dirty && _rotationDirty) return;  // a dirty transform's descendants are dirty already
    ++_placementVersion;
    _dirty = true;
    _rotationDirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    // Asking the parent refreshes it first, so a transform is never fresh under a stale parent.
    // The local matrix scales, then turns, then moves: under an unrotated parent at x 10 with
    // scale 2, a local x of 3 lands at 10 + 2 * 3 = 16.
    _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
    _dirty = false;
}

void Transform::UpdateRotation() const {
    _rotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    _rotationDirty = false;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::SetLocalPosition(const vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const vec3& scale) {
    // An unchanged scale leaves the caches alone and does not reach the watcher.
    if (scale == _localScale) return;
    _localScale = scale;
    MarkDirty();
    _owner->NotifyWatcher(ObjectWatcher::Change::Scale);
}

void Transform::SetPosition(const vec3& position) {
    if (_parent) {
        // The w of 1 makes the parent's translation count. For an unrotated parent at x 10 with
        // scale 2, world x 16 becomes local (16 - 10) / 2 = 3.
        SetLocalPosition(vec3(glm::inverse(_parent->LocalToWorldMatrix()) * vec4(position, 1.0f)));
    } else {
        SetLocalPosition(position);
    }
}

void Transform::SetRotation(const quat& rotation) {
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const vec3& position, const quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales axis by axis up the chain and ignores rotations, so under turned, unevenly
// scaled parents it is only an approximation.
vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

vec3 Transform::TransformPoint(const vec3& point) const { return vec3(LocalToWorldMatrix() * vec4(point, 1.0f)); }

vec3 Transform::InverseTransformPoint(const vec3& point) const {
    return vec3(WorldToLocalMatrix() * vec4(point, 1.0f));
}

vec3 Transform::InverseTransformDirection(const vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::Translate(const vec3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled: 1 along an own axis moves 1 world unit whatever the
    // object's scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const vec3& eulerDegrees, Space relativeTo) {
    quat delta = EulerToRotation(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A delta on the right turns about the object's own axes; on the left, as in the other
        // branch, about the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const vec3& axis, float degrees, Space relativeTo) {
    quat delta = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const vec3& point, const vec3& axis, float degrees) {
    quat delta = AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same delta so it keeps facing
    // the point the same way. Half a turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const vec3& target, const vec3& up) {
    vec3 forward = target - Position();
    // A target this close gives no usable direction, so the present rotation is kept.
    if (glm::length(forward) < 1e-6f) return;
    SetRotation(LookRotation(forward, up));
}

// ---- Hierarchy ----

int Transform::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : std::vector<Transform*>{};
    if (_parent) {
        auto it = std::find(siblings.begin(), siblings.end(), this);
        return static_cast<int>(it - siblings.begin());
    }
    const auto& roots = _owner->GetScene().RootObjects();
    auto it = std::find(roots.begin(), roots.end(), _owner);
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    _owner->NotifyWatcher(ObjectWatcher::Change::Tree);
    if (_parent) {
        _parent->_owner->NotifyWatcher(ObjectWatcher::Change::Tree);
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Clamped after the erase, when the list is one shorter: among 3 siblings the highest
        // index is 2, which is also where the huge index of SetAsLastSibling ends up.
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
    } else {
        Scene& scene = _owner->GetScene();
        scene.RemoveRoot(*_owner);
        scene.AddRoot(*_owner, index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // A transform counts as its own child here, which is how SetParent also refuses to put one
        // under itself.
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts and "." stay where they are, so "/Body//Ring" equals "Body/Ring" and an
        // empty path gives this transform. Among children of the same name the first in sibling
        // order is taken, with no return to the others if the rest of the path fails.
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->_owner->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachFromParent() {
    // The watchers hear of it while the old links still stand.
    _owner->NotifyWatcher(ObjectWatcher::Change::Tree);
    if (_parent) {
        _parent->_owner->NotifyWatcher(ObjectWatcher::Change::Tree);
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        _owner->GetScene().RemoveRoot(*_owner);
    }
}

void Transform::AttachTo(Transform* parent, int index) {
    _parent = parent;
    _owner->NotifyWatcher(ObjectWatcher::Change::Tree);
    if (parent) {
        parent->_owner->NotifyWatcher(ObjectWatcher::Change::Tree);
        auto& siblings = parent->_children;
        // A negative or too large index means last; SetParent passes -1 for this.
        if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
        siblings.insert(siblings.begin() + index, this);
    } else {
        _owner->GetScene().AddRoot(*_owner, index);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would keep the upward walks, such as Root and LossyScale, from ever ending.
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("a transform cannot become a child of its own descendant");
    }
    // The world placement is read only when it is to be kept (a clone's parts take their local one).
    vec3 worldPosition{0.0f};
    quat worldRotation = IdentityRotation();
    vec3 worldScale{1.0f};
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }
    // Must be read before detaching, since the answer depends on the parents being left.
    bool wasActive = _owner->ActiveInHierarchy();

    DetachFromParent();
    if (parent && &parent->_owner->GetScene() != &_owner->GetScene()) {
        _owner->MoveToScene(parent->_owner->GetScene());
        // GetScene() is asked again after the move, so this goes to the scene the object has
        // joined; under a parent it must not be listed at the top level.
        _owner->GetScene().RemoveRoot(*_owner);
    }
    AttachTo(parent, -1);
    // The local values have not changed, but the parent chain behind the cached world values has.
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        vec3 parentScale = parent ? parent->LossyScale() : vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. Under a parent scale of 0 no
        // local value can restore it, so the world value is used rather than a division by zero.
        auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }

    bool isActive = _owner->ActiveInHierarchy();
    // Runs last, so the lifecycle walks start with the new parent and placement in place, and only
    // when the active state really changed.
    if (wasActive && !isActive) _owner->Sleep();
    if (!wasActive && isActive) _owner->Wake();
}

}  // namespace platform
