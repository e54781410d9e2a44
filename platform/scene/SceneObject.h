// A named thing in a scene: an active flag, one Transform and a list of components.
#pragma once

#include "scene/Component.h"
#include "scene/ComponentType.h"
#include "scene/ObjectWatcher.h"
#include "scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, every parent active, and in a live scene (template contents never are).
    bool ActiveInHierarchy() const;
    // Activating or deactivating reaches every child.
    void SetActive(bool active);
    // How many times, on this thread, an object was switched on itself (its own flag from off to on):
    // whoever keeps objects off may skip looking at them again while this stays the same.
    static std::uint64_t ActivationCount() { return t_activations; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *component;
        AddComponent(std::move(component));
        return reference;
    }
    // Attaches the component; on an active object it is created and enabled at once.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->_destroyed) continue;
            if (auto* typed = ComponentAs<T>(component.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (component->_destroyed) continue;
            if (auto* typed = ComponentAs<T>(component.get())) result.push_back(typed);
        }
        return result;
    }
    // This object's, else the first in its descendants, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy()) {
            if (T* own = GetComponent<T>()) return own;
        }
        for (Transform* child : _transform.Children()) {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->Owner().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Removes a component at once, running its disable and destroy hooks.
    void RemoveComponentNow(Component& component);

    bool IsDestroyed() const { return _destroyed; }
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // The one watcher of this object (ObjectWatcher.h), or null. It must outlive the object or stop
    // watching first.
    ObjectWatcher* Watcher() const { return _watcher; }
    void SetWatcher(ObjectWatcher* watcher) { _watcher = watcher; }
    void NotifyWatcher(ObjectWatcher::Change change) {
        if (_watcher) _watcher->ObjectChanged(*this, change);
    }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;

    // Lifecycle walks, parent first.
    void Wake();                     // create and enable what is active and not yet so
    void Sleep();                    // disable what is live
    void RunDestroyHooks();          // disable, then destroy, the whole subtree
    void MoveToScene(Scene& scene);  // this subtree now belongs to `scene`

    std::string _name;
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    static thread_local std::uint64_t t_activations;
    bool _destroyed = false;
    bool _pendingDestroy = false;
    std::size_t _sceneSlot = 0;
    ObjectWatcher* _watcher = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace platform
