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
    // The entries that stay are closed up in one pass, in their order. Switching an object runs its hooks,
    // which may register more objects (moving the list): those join at the end and are looked at in this
    // pass too.
    std::size_t kept = 0;
    std::size_t count = _objectCullings.size();
    ObjectCulling* entries = _objectCullings.data();
    for (std::size_t i = 0; i < count; ++i) {
        ObjectCulling& entry = entries[i];
        platform::SceneObject* object = entry.SceneObject();
        if (!object || object->IsPendingDestroy()) continue;  // gone elsewhere
        const float z = object->GetTransform().LocalToWorldMatrix()[3].z;
        const bool ahead = farEdge < z - entry.ZBound().x;
        if (!ahead && nearEdge > z + entry.ZBound().y) {
            platform::Runtime::Current().Destroy(*object);
            continue;
        }
        if (kept != i) entries[kept] = std::move(entry);
        ++kept;
        // Most entries keep their state from frame to frame: switch only those that change.
        if (object->ActiveSelf() == ahead) {
            object->SetActive(!ahead);
            entries = _objectCullings.data();
            count = _objectCullings.size();
        }
    }
    _objectCullings.erase(_objectCullings.begin() + static_cast<std::ptrdiff_t>(kept), _objectCullings.end());
}

}  // namespace Rillway
