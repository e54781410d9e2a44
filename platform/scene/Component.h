// A part of a scene object with its own lifecycle: created, enabled and disabled, destroyed.
// Behaviours (Behaviour.h) add the per-frame hooks; plain components only use these four.
#pragma once

#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SceneObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    // A component switched off keeps its state but receives no hooks; its object may stay active.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True while the component is enabled on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyed() const { return _destroyed; }

    template <typename T>
    T* GetComponent() const;

    // Throws a ContentError about one of this component's fields, found wrong once the game uses it:
    // "Scenes/Game.json: Track Generator(Rillway.CloudSpawner).zRange: <message>". The type's name is
    // RegisteredTypeName() unless given.
    [[noreturn]] void FailField(std::string_view field, const std::string& message, std::string_view typeName = {}) const;

protected:
    // At creation: once, when the component first exists on an active object (for a clone or a
    // loaded scene, after every component of it exists with its fields set).
    virtual void OnCreate() {}
    // Every time the component becomes enabled on an active object.
    virtual void OnEnabled() {}
    // Every time it stops being enabled on an active object, destruction included.
    virtual void OnDisabled() {}
    // Once, when it is destroyed, if it was created.
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Behaviour;
    template <typename T>
    friend T* ComponentAs(Component* component);

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _destroyed = false;
    std::uint32_t _typeNumber = 0;  // the concrete class's number (ComponentType.h), once looked at
};

}  // namespace platform
