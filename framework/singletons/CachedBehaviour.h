// A behaviour that looks up its own scene object and transform once and keeps them.
#pragma once

#include "scene/Behaviour.h"
#include "scene/SceneObject.h"

namespace Halcor {

class CachedBehaviour : public platform::Behaviour {
public:
    platform::SceneObject& CacheSceneObject() {
        if (!_sceneObject) _sceneObject = &Owner();
        return *_sceneObject;
    }
    platform::Transform& CacheTransform() {
        if (!_transform) _transform = &GetTransform();
        return *_transform;
    }

private:
    platform::SceneObject* _sceneObject = nullptr;
    platform::Transform* _transform = nullptr;
};

}  // namespace Halcor
