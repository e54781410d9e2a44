// Shortcuts on scene objects: removing a component, destroying or (de)activating the direct children,
// and cloning templates at a placement. A clone's at-creation steps run while it is being cloned.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

namespace platform {
class RectTransform;
}

namespace Halcor {

struct SceneObjectExtensions {
    RW_TYPE_NAME("Halcor.SceneObjectExtensions");
    using SceneObject = platform::SceneObject;
    using Transform = platform::Transform;

    // Destroys, at the end of the frame, the first T component of `obj`, if it has one.
    template <typename T>
    static void RemoveComponent(SceneObject& obj) {
        if (T* component = obj.GetComponent<T>()) platform::Runtime::Current().Destroy(*component);
    }

    // Destroys every direct child, from the last to the first: at the end of the frame, or at once.
    static void DestroyChildren(SceneObject& obj);
    static void DestroyChildrenImmediate(SceneObject& obj);
    // Activates or deactivates every direct child, from the last to the first.
    static void SetActiveChildren(SceneObject& obj, bool isActive);

    // A clone as a child of `parent` (null: at the top level). With `worldPositionStays` it keeps the
    // template's world placement, otherwise the template's local placement under the parent.
    static SceneObject& Create(const SceneObject& templ, Transform* parent = nullptr,
                               bool worldPositionStays = true);
    // A top-level clone at `position` with no rotation.
    static SceneObject& Create(const SceneObject& templ, const platform::vec3& position);
    // A top-level clone; with a `parent`, at the parent's position plus the template's and with the
    // parent's Euler angles plus the template's (it does not become the parent's child); without one, at
    // the template's own position and angles.
    static SceneObject& CreateRelative(const SceneObject& templ, const Transform* parent);
    // A top-level clone at the template's position plus `offset`, with the template's rotation.
    static SceneObject& CreateRelative(const SceneObject& templ, const platform::vec3& offset);
    // A clone under `parent` whose local position is the template's world position and whose scale is
    // the template's scale.
    static SceneObject& CreateRelativeLocal(const SceneObject& templ, Transform& parent);
    // A clone under `parent` whose UI rectangle fills the parent's: the parent's corner offsets and
    // world position, the template's scale. The template must have a UI rectangle.
    static SceneObject& CreateFitUI(const SceneObject& templ, platform::RectTransform& parent);
};

}  // namespace Halcor
