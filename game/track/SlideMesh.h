// The slide's half-pipe, swept along a path: an inner channel the rider slides in, an outer shell and
// the lips between them, with texture coordinates that run along the flow for the moving-water look.
#pragma once

#include "core/Math3d.h"
#include "render/Mesh.h"

#include <functional>
#include <vector>

namespace Rillway {

struct SlideFrame {
    platform::vec3 position;  // the bottom of the channel
    platform::vec3 forward;
    platform::vec3 up;
};

struct SlideProfile {
    float radius = 2.2f;      // of the channel
    float thickness = 0.35f;  // of the shell
    int sides = 14;           // segments across the channel
    float step = 1.0f;        // world units between rings along the path
    // Levels of detail: the channel is cut into chunks of this many rings, and far from the camera a
    // chunk joins only every `ringStep`-th of its rings (its first and last always).
    int chunkRings = 8;
    struct Level {
        int ringStep;
        float fromDistance;
    };
    std::vector<Level> levels{{2, 45.0f}, {4, 90.0f}};
};

// The most rings one swept mesh may have.
inline constexpr int kMaxSlideRings = 200000;

// Sweeps the half-pipe along `frameAt(distance)` for distances 0 to `length`; a length that would take
// more than kMaxSlideRings rings (an infinite one too) throws std::invalid_argument.
platform::Mesh SweepHalfPipe(const std::function<SlideFrame(float distance)>& frameAt, float length,
                             const SlideProfile& profile = {});

}  // namespace Rillway
