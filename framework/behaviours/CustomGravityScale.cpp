#include "framework/behaviours/CustomGravityScale.h"

#include "physics/Physics.h"

namespace Halcor {

void CustomGravityScale::OnPhysicsStep() {
    if (!_body || _body->IsKinematic()) return;
    // The world applies gravity once already; this adds the rest of the multiple.
    _body->AddForce(platform::Physics::Gravity() * (_gravityScale - 1.0f), platform::ForceMode::Acceleration);
}

}  // namespace Halcor
