// What one camera sees in one frame: its view and projection matrices, its position and axes, its clip
// planes and the six planes of its frustum, and the face-winding rule the renderer culls by. Plain
// maths, so the projection and the winding of meshes can be checked without a GPU.
#pragma once

#include "core/Math3d.h"
#include "render/PixelRect.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <vector>

namespace platform {

class Camera;

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    vec3 position{0.0f};
    vec3 forward{0.0f, 0.0f, 1.0f};
    vec3 right{1.0f, 0.0f, 0.0f};
    vec3 up{0.0f, 1.0f, 0.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    std::array<vec4, 6> planes{};  // inward normals, normalised

    // The view of `camera` placed at `position` turned by `rotation`, drawing into a target of width over
    // height `aspect`.
    static FrameView Of(const Camera& camera, const vec3& position, const quat& rotation, float aspect);

    // The same view with its side planes drawn in to the pixels `region` of a target `width` by `height`:
    // what it sees through that part of the screen only. An empty region leaves it whole.
    FrameView Restricted(const PixelRect& region, int width, int height) const;

    // Whether a sphere lies at least partly inside the frustum.
    bool Sees(const vec3& center, float radius) const;
    // Distance along the view direction, larger is farther.
    float DepthOf(const vec3& point) const;
};

// The part of the screen where `view` looks above the horizon (rays going up), as the corners of a
// convex polygon in normalised device coordinates, in order around it: the whole screen, a part cut
// by the horizon's line, or nothing.
std::vector<vec2> ScreenAboveHorizon(const FrameView& view);

// Front faces are the triangles whose corners run counter-clockwise on screen (OpenGL's default): a
// mesh winds each triangle counter-clockwise as seen from the side its normals point to.
inline constexpr bool kFrontFacesCounterClockwise = true;

// Whether the triangle (a, b, c) in world space is a front face as `view` draws it; false when it is
// edge-on or behind the camera.
bool IsFrontFacing(const FrameView& view, const vec3& a, const vec3& b, const vec3& c);

}  // namespace platform
