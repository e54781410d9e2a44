#include "framework/util/ColorExtensions.h"

#include "core/Random.h"

namespace Halcor {
namespace {

// Bounded below first, so that a lower bound above the upper one is still well defined.
float ClampChannel(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

void ColorExtensions::MakeRandomColor(Color& color, float minClamp, float alpha) {
    glm::vec3 point = platform::Random::OnUnitSphere() * 3.0f;
    color = Color{ClampChannel(point.x, minClamp, 1.0f), ClampChannel(point.y, minClamp, 1.0f),
                  ClampChannel(point.z, minClamp, 1.0f), alpha};
}

}  // namespace Halcor
