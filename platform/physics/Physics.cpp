/*
 * Passes gravity reads and writes on to the current runtime's PhysicsWorld; only the read copes
 * without a runtime.
 */
#include "physics/Physics.h"

#include "physics/PhysicsWorld.h"
#include "scene/Runtime.h"

namespace platform {

vec3 Physics::Gravity() {
    if (!Runtime::HasCurrent()) return kDefaultGravity;
    return Runtime::Current().Extension<PhysicsWorld>().Gravity();
}

void Physics::SetGravity(const vec3& gravity) {
    Runtime::Current().Extension<PhysicsWorld>().SetGravity(gravity);
}

}  // namespace platform
