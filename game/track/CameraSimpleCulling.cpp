#include "game/track/CameraSimpleCulling.h"

#include "scene/Runtime.h"

namespace Rillway {

void CameraSimpleCulling::Add(platform::Transform& transform, const platform::vec2& zBound) {
    _objectCullings.emplace_back(transform, zBound);
}

void CameraSimpleCulling::Cull() {
    const float ownZ = CacheTransform().Position().z;
    const float nearEdge = _visibleRange.x + ownZ;
    const float farEdge = _visibleRange.y + ownZ;
    std::size_t i = 0;
    while (i < _objectCullings.size()) {
        ObjectCulling& entry = _objectCullings[i];
        platform::SceneObject* object = entry.SceneObject();
        if (!object || object->IsPendingDestroy()) {
            // Gone elsewhere: drop it and look at the entry that moved into its place.
            _objectCullings.erase(_objectCullings.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Most entries keep their state from frame to frame: switch only those that change.
        const float z = object->GetTransform().LocalToWorldMatrix()[3].z;
        if (farEdge < z - entry.ZBound().x) {
            if (object->ActiveSelf()) object->SetActive(false);
        } else if (nearEdge > z + entry.ZBound().y) {
            platform::Runtime::Current().Destroy(*object);
            _objectCullings.erase(_objectCullings.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        } else if (!object->ActiveSelf()) {
            object->SetActive(true);
        }
        ++i;
    }
}

}  // namespace Rillway
