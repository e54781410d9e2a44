// SceneObjectPool: reusable scene objects cloned from one template under one root, handed out with
// the same walk, reordering and growth as ComponentPool. An object is busy while it is active; its
// user deactivates it to give it back.
#pragma once

#include "scene/SceneObject.h"

#include <vector>

namespace Halcor {

class SceneObjectPool {
public:
    SceneObjectPool(platform::Ref<platform::SceneObject> templateObject, platform::Transform& root, int initAtStart);
    virtual ~SceneObjectPool() = default;
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    const std::vector<platform::Ref<platform::SceneObject>>& Pool() const { return _pool; }

    platform::SceneObject& GetItem();
    virtual platform::SceneObject& AddItem();
    virtual bool IsEnabled(platform::SceneObject& item) const { return item.ActiveSelf(); }
    virtual void SetEnabled(platform::SceneObject& item, bool enabled) { item.SetActive(enabled); }

private:
    std::vector<platform::Ref<platform::SceneObject>> _pool;
    platform::Ref<platform::SceneObject> _template;
    platform::Transform* _root;
    int _pointerIndex = 0;
};

}  // namespace Halcor
