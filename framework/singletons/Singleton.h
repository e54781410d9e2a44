// Singleton<T>: the one scene-wide behaviour of type T, found in the loaded scenes or, on request,
// created on an object of its own. HardSingleton<T> is the same, surviving scene loads.
#pragma once

#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "scene/Runtime.h"

#include <mutex>
#include <string>

namespace Halcor {

template <typename T>
class Singleton : public CachedBehaviour {
public:
    static T* Instance() { return GetInstance(false); }
    static T* SafeInstance() { return GetInstance(true); }

    // The registered instance; when there is none, the first active T in the loaded scenes; when there
    // is none either and `safeGet` is set, a new one on a new object named "<Type> (Singleton)".
    static T* GetInstance(bool safeGet) {
        std::lock_guard lock(_lock);
        if (_instance.Empty()) _instance = platform::Runtime::Current().FindObjectOfType<T>();
        if (_instance.Empty() && safeGet) {
            platform::SceneObject& object = platform::Runtime::Current().CreateObject("");
            T& created = object.AddComponent<T>();
            _instance = &created;
            object.SetName(std::string(platform::TypeNameOf<T>()) + " (Singleton)");
        }
        return _instance.Get();
    }

protected:
    // The first instance to be created registers itself; a later one neither replaces it nor is destroyed.
    void OnCreate() override {
        if (_instance.Empty()) _instance = static_cast<T*>(this);
    }
    // Any instance that is destroyed empties the registration; the next lookup searches again.
    void OnDestroyed() override { _instance = nullptr; }

private:
    static inline std::recursive_mutex _lock;
    static inline platform::Ref<T> _instance;
};

template <typename T>
class HardSingleton : public Singleton<T> {
protected:
    void OnCreate() override {
        Singleton<T>::OnCreate();
        platform::Runtime::Current().DontDestroyOnLoad(this->CacheSceneObject());
    }
    // The registration is kept when the object goes.
    void OnDestroyed() override {}
};

}  // namespace Halcor
