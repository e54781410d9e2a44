/*
 * Asks the physics for its gravity anew on each call.
 */
#include "game/slider/WorldGravity.h"

#include "physics/Physics.h"

namespace Rillway {

platform::vec3 WorldGravity() { return platform::Physics::Gravity(); }

}  // namespace Rillway
