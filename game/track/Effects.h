// Spawning an effect from the catalogue: at the template's own position plus an offset, with the
// template's own rotation. A catalogue entry left empty spawns nothing.
#pragma once

#include "core/Math3d.h"
#include "scene/Runtime.h"

namespace Rillway {

inline void SpawnEffect(platform::SceneObject* effect, const platform::vec3& offset) {
    if (!effect) return;
    const platform::Transform& from = effect->GetTransform();
    platform::Runtime::Current().Instantiate(*effect, from.Position() + offset, from.Rotation());
}

}  // namespace Rillway
