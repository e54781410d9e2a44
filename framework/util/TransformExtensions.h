// Shortcuts on a transform: setting, moving, scaling, flipping and rotating by named components,
// resets, and walks and sorts of its children. Position means the world position and local position
// the position relative to the parent; scales are always local; angles are in degrees.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Halcor {

struct TransformExtensions {
    RW_TYPE_NAME("Halcor.TransformExtensions");
    using Transform = platform::Transform;

    // World position.
    static void SetX(Transform& t, float x);
    static void SetY(Transform& t, float y);
    static void SetZ(Transform& t, float z);
    static void SetXY(Transform& t, float x, float y);
    static void SetXZ(Transform& t, float x, float z);
    static void SetYZ(Transform& t, float y, float z);
    static void SetXYZ(Transform& t, float x, float y, float z);

    static void TranslateX(Transform& t, float x);
    static void TranslateY(Transform& t, float y);
    static void TranslateZ(Transform& t, float z);
    static void TranslateXY(Transform& t, float x, float y);
    static void TranslateXZ(Transform& t, float x, float z);
    static void TranslateYZ(Transform& t, float y, float z);
    static void TranslateXYZ(Transform& t, float x, float y, float z);

    // Local position.
    static void SetLocalX(Transform& t, float x);
    static void SetLocalY(Transform& t, float y);
    static void SetLocalZ(Transform& t, float z);
    static void SetLocalXY(Transform& t, float x, float y);
    // Local x and y both to `xy`.
    static void SetLocalXY(Transform& t, float xy);
    static void SetLocalXZ(Transform& t, float x, float z);
    static void SetLocalYZ(Transform& t, float y, float z);
    static void SetLocalXYZ(Transform& t, float x, float y, float z);

    static void ResetPosition(Transform& t);
    static void ResetLocalPosition(Transform& t);

    // Scale.
    static void SetScaleX(Transform& t, float x);
    static void SetScaleY(Transform& t, float y);
    static void SetScaleZ(Transform& t, float z);
    static void SetScaleXY(Transform& t, float x, float y);
    // Scale x and y both to `xy`.
    static void SetScaleXY(Transform& t, float xy);
    static void SetScaleXZ(Transform& t, float x, float z);
    static void SetScaleYZ(Transform& t, float y, float z);
    static void SetScale(Transform& t, float x, float y, float z);
    static void SetScale(Transform& t, float scale);

    // Multiply the named components of the scale.
    static void ScaleByX(Transform& t, float x);
    static void ScaleByY(Transform& t, float y);
    static void ScaleByZ(Transform& t, float z);
    static void ScaleByXY(Transform& t, float x, float y);
    static void ScaleByXZ(Transform& t, float x, float z);
    static void ScaleByYZ(Transform& t, float y, float z);
    static void ScaleByXY(Transform& t, float r);
    static void ScaleByXZ(Transform& t, float r);
    static void ScaleByYZ(Transform& t, float r);
    // Unlike the others these set the scale: to (x, y, z), or to (r, r, r).
    static void ScaleByXYZ(Transform& t, float x, float y, float z);
    static void ScaleByXYZ(Transform& t, float r);

    static void ResetScale(Transform& t);

    // Negate the named components of the scale.
    static void FlipX(Transform& t);
    static void FlipY(Transform& t);
    static void FlipZ(Transform& t);
    static void FlipXY(Transform& t);
    static void FlipXZ(Transform& t);
    static void FlipYZ(Transform& t);
    static void FlipXYZ(Transform& t);
    // Every component of the scale to its absolute value.
    static void FlipPostive(Transform& t);

    // Rotate about the transform's own axes.
    static void RotateAroundX(Transform& t, float angle);
    static void RotateAroundY(Transform& t, float angle);
    static void RotateAroundZ(Transform& t, float angle);

    // World Euler angles to (angle, 0, 0) and (0, angle, 0).
    static void SetRotationX(Transform& t, float angle);
    static void SetRotationY(Transform& t, float angle);
    // World Euler angles to (current x, current y, angle).
    static void SetRotationZ(Transform& t, float angle);
    // Local Euler angles to (angle, 0, 0), (0, angle, 0), (0, 0, angle).
    static void SetLocalRotationX(Transform& t, float angle);
    static void SetLocalRotationY(Transform& t, float angle);
    static void SetLocalRotationZ(Transform& t, float angle);

    static void ResetRotation(Transform& t);
    static void ResetLocalRotation(Transform& t);
    // No local rotation, local position zero, scale one.
    static void ResetLocal(Transform& t);
    // No world rotation, world position zero, scale one.
    static void Reset(Transform& t);

    // The direct children in sibling order.
    static std::vector<Transform*> GetChildren(const Transform& t);

    // Orders the direct children by `key(child)` (a stable sort) and gives each its place as its
    // sibling index.
    template <typename KeyFunction>
    requires std::is_invocable_v<KeyFunction&, const Transform&>
    static void Sort(Transform& t, KeyFunction key) {
        using Key = std::decay_t<std::invoke_result_t<KeyFunction&, const Transform&>>;
        std::vector<std::pair<Key, Transform*>> keyed;
        keyed.reserve(t.Children().size());
        for (Transform* child : t.Children())
            keyed.emplace_back(std::invoke(key, std::as_const(*child)), child);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].second->SetSiblingIndex(static_cast<int>(i));
    }
    // Sort by name, in byte order.
    static void SortAlphabetically(Transform& t);

    // Calls `action` on `target`, then on each child in sibling order, depth first. The children visited
    // are those the target has after its own call; one destroyed meanwhile is skipped.
    template <typename Action>
    requires std::is_invocable_v<Action&, Transform&>
    static void RecursiveAction(Transform& target, Action&& action) {
        std::invoke(action, target);
        std::vector<platform::Ref<platform::SceneObject>> children;
        children.reserve(target.Children().size());
        for (Transform* child : target.Children()) children.emplace_back(&child->Owner());
        for (const auto& child : children) {
            if (platform::SceneObject* live = child.Get(); live && !live->IsDestroyed()) {
                RecursiveAction(live->GetTransform(), action);
            }
        }
    }
};

}  // namespace Halcor
