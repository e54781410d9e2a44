/*
 * On the ground's first frame, adds its transform to the scene's culling, and throws when there is
 * no culling.
 */
#include "game/track/TrackMarkers.h"

#include "game/track/CameraSimpleCulling.h"

#include <stdexcept>

namespace Rillway {

void LastJumpGround::OnFirstFrame() {
    CameraSimpleCulling* culling = CameraSimpleCulling::Instance();
    if (!culling) throw std::runtime_error("the scene has no CameraSimpleCulling for the last-jump ground");
    culling->Add(CacheTransform(), {0.0f, 1000.0f});
}

}  // namespace Rillway
