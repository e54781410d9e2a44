// Static access to the current runtime's physics world settings, for code that has no world at hand
// (a jump that integrates its own fall reads the world's gravity here).
#pragma once

#include "core/Math3d.h"

namespace platform {

class Physics {
public:
    // The world gravity every body in a world starts with.
    static constexpr vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The current runtime's world gravity; the default when no runtime is running.
    static vec3 Gravity();
    static void SetGravity(const vec3& gravity);
};

}  // namespace platform
