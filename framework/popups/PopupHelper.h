// Opening popups: clones of popup templates under the scene's popup root, drawn above everything else
// there, and the two ready-made popups of PopupConfig.
#pragma once

#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/util/SceneObjectExtensions.h"
#include "scene/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Halcor {

class PopupBehaviour;
class PopupConfirm;
class PopupMessage;

struct PopupHelper {
    // The transform popups are created under; null until a PopupRootSetter sets it (or once its
    // object is gone).
    static platform::Transform* PopupRoot();
    static void SetPopupRoot(platform::Transform& root);

    // A popup cloned from `templ` under the popup root with the template's local placement, moved to the
    // last place among its siblings; returns its component T (any component of the clone's root). With
    // no popup root in the scene, a screen-space canvas is made to be one. Fails when `templ` is null or
    // its root has no T.
    template <typename T>
    static T& Create(const platform::SceneObject* templ) {
        platform::SceneObject& clone = SceneObjectExtensions::Create(Template(templ), &EnsurePopupRoot(), false);
        T* component = clone.GetComponent<T>();
        if (!component) {
            platform::Runtime::Current().Destroy(clone);
            throw std::invalid_argument("the popup template \"" + templ->Name() + "\" has no " + ComponentName<T>() +
                                        " on its root");
        }
        component->GetTransform().SetAsLastSibling();
        return *component;
    }
    static PopupBehaviour& Create(const platform::SceneObject* templ);

    // The confirmation popup of PopupConfig asking `msg`, answering to `onConfirm`.
    static PopupConfirm& CreateConfirm(const std::string& msg, Callback<bool> onConfirm);
    // The message popup of PopupConfig showing `msg`.
    static PopupMessage& CreateMessage(const std::string& msg);

private:
    static const platform::SceneObject& Template(const platform::SceneObject* templ);
    static platform::Transform& EnsurePopupRoot();
    template <typename T>
    static std::string ComponentName() {
        if constexpr (platform::NamedType<T>) {
            return std::string(T::TypeName);
        } else {
            return "component of the requested type";
        }
    }
};

}  // namespace Halcor
