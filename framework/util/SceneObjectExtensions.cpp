/*
 * Acts on the direct children of a scene object and clones templates, all against the current
 * Runtime. The child operations first take a list of handles and then act on those that still
 * resolve. Some clone functions hand the final placement to Instantiate; the others write it on
 * the finished clone, so there the clone's at-creation steps have run before the final placement
 * is set.
 */
#include "framework/util/SceneObjectExtensions.h"

#include "ui/RectTransform.h"

#include <stdexcept>
#include <vector>

namespace Halcor {
namespace {

using platform::Ref;
using platform::Runtime;

// Handles, so that a child destroyed by another child's hooks is skipped instead of touched.
std::vector<Ref<platform::SceneObject>> ChildrenLastToFirst(const platform::SceneObject& obj) {
    const auto& children = obj.GetTransform().Children();
    std::vector<Ref<platform::SceneObject>> handles;
    handles.reserve(children.size());
    // Children A, B, C give handles C, B, A. The list is complete before the caller touches a
    // child, so the loop does not walk a child list that is changing, and a child added meanwhile
    // is not visited.
    for (auto it = children.rbegin(); it != children.rend(); ++it) handles.emplace_back(&(*it)->Owner());
    return handles;
}

}  // namespace

void SceneObjectExtensions::DestroyChildren(SceneObject& obj) {
    for (const auto& child : ChildrenLastToFirst(obj)) {
        if (SceneObject* live = child.Get()) Runtime::Current().Destroy(*live);
    }
}

void SceneObjectExtensions::DestroyChildrenImmediate(SceneObject& obj) {
    for (const auto& child : ChildrenLastToFirst(obj)) {
        // The handle is resolved only when its turn comes, since the calls before it can end the
        // life of a child still waiting in the list.
        if (SceneObject* live = child.Get()) Runtime::Current().DestroyImmediate(*live);
    }
}

void SceneObjectExtensions::SetActiveChildren(SceneObject& obj, bool isActive) {
    for (const auto& child : ChildrenLastToFirst(obj)) {
        if (SceneObject* live = child.Get()) live->SetActive(isActive);
    }
}

platform::SceneObject& SceneObjectExtensions::Create(const SceneObject& templ, Transform* parent,
                                                     bool worldPositionStays) {
    return Runtime::Current().Instantiate(templ, parent, worldPositionStays);
}

platform::SceneObject& SceneObjectExtensions::Create(const SceneObject& templ,
                                                     const platform::vec3& position) {
    return Runtime::Current().Instantiate(templ, position, platform::IdentityRotation());
}

platform::SceneObject& SceneObjectExtensions::CreateRelative(const SceneObject& templ,
                                                             const Transform* parent) {
    const Transform& from = templ.GetTransform();
    platform::vec3 position = from.Position();
    // Position and angles are summed axis by axis, so the parent's rotation and scale do not
    // affect the offset. A template at (1, 0, 0) with y angle 30 and a parent at (5, 2, 0) with y
    // angle 60 give (6, 2, 0) and 90.
    platform::vec3 euler = from.EulerAngles();
    if (parent) {
        position += parent->Position();
        euler += parent->EulerAngles();
    }
    return Runtime::Current().Instantiate(templ, position, platform::EulerToRotation(euler));
}

platform::SceneObject& SceneObjectExtensions::CreateRelative(const SceneObject& templ,
                                                             const platform::vec3& offset) {
    const Transform& from = templ.GetTransform();
    return Runtime::Current().Instantiate(templ, from.Position() + offset, from.Rotation());
}

platform::SceneObject& SceneObjectExtensions::CreateRelativeLocal(const SceneObject& templ,
                                                                  Transform& parent) {
    SceneObject& clone = Runtime::Current().Instantiate(templ, &parent, false);
    // Overwrites the local position that Instantiate gave; the rotation is left as cloned. A
    // template at world (3, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) ends at world
    // (13, 0, 0).
    clone.GetTransform().SetLocalPosition(templ.GetTransform().Position());
    clone.GetTransform().SetLocalScale(templ.GetTransform().LocalScale());
    return clone;
}

platform::SceneObject& SceneObjectExtensions::CreateFitUI(const SceneObject& templ,
                                                          platform::RectTransform& parent) {
    // Checked before cloning, so a refused template leaves no clone behind, and the clone's
    // rectangle can be used below without a null test.
    if (!templ.GetComponent<platform::RectTransform>()) {
        throw std::invalid_argument("CreateFitUI: the template \"" + templ.Name() +
                                    "\" has no RectTransform");
    }
    SceneObject& clone = Runtime::Current().Instantiate(templ, &parent.GetTransform(), false);
    auto* rect = clone.GetComponent<platform::RectTransform>();
    clone.GetTransform().SetLocalScale(templ.GetTransform().LocalScale());
    rect->SetOffsetMin(parent.OffsetMin());
    rect->SetOffsetMax(parent.OffsetMax());
    // Written last, so the parent's world position has the final say over the placement that the
    // offsets produced.
    clone.GetTransform().SetPosition(parent.GetTransform().Position());
    return clone;
}

}  // namespace Halcor
