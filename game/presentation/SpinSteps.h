// The turns of spinning objects, kept by what they are worked out from: an object that spins by Euler
// steps (a coin) reads its rotation back as angles and turns them on, a round trip of several sines and
// arc tangents, and every coin spins from the same start by the same steps, so the turns that the coin
// ahead worked out serve the coins behind it.
#pragma once

#include "core/Math3d.h"
#include "scene/Transform.h"

#include <array>
#include <cstdint>

namespace Rillway {

class SpinSteps {
public:
    // Turns `transform` on by `degrees` of Euler angles, bit for bit as
    // transform.SetEulerAngles(transform.EulerAngles() + degrees) would.
    static void Turn(platform::Transform& transform, const platform::vec3& degrees);

private:
    // A turn is known by the transform's local rotation, its parent's world rotation (which make up its
    // own) and the step; a turn that lands on a taken slot replaces it.
    struct Step {
        platform::quat local;
        platform::quat parent;
        platform::vec3 degrees;
        bool hasParent = false;
        bool known = false;
        platform::quat underParent;  // the turned rotation as the local one Transform::SetRotation hands on
    };
    static constexpr std::size_t kSlots = 1024;
    static std::array<Step, kSlots>& Slots();
};

}  // namespace Rillway
