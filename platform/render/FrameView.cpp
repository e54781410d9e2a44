#include "render/FrameView.h"

#include "render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace platform {

FrameView FrameView::Of(const Camera& camera, const vec3& position, const quat& rotation, float aspect) {
    FrameView frame;
    frame.position = position;
    frame.forward = rotation * kVecForward;
    frame.right = rotation * kVecRight;
    frame.up = rotation * kVecUp;
    frame.nearClip = camera.NearClipPlane();
    frame.farClip = camera.FarClipPlane();
    frame.orthographic = camera.Orthographic();
    // The scene looks down +z with x to the right; OpenGL's view looks down -z, hence the flip of z.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    frame.view = glm::scale(glm::mat4(1.0f), vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
    const float size = camera.OrthographicSize();
    frame.projection = camera.Orthographic()
                           ? glm::ortho(-size * aspect, size * aspect, -size, size, frame.nearClip, frame.farClip)
                           : glm::perspective(glm::radians(camera.FieldOfView()), aspect, frame.nearClip, frame.farClip);
    frame.viewProjection = frame.projection * frame.view;
    // Frustum planes from the rows of the view-projection matrix.
    glm::mat4 m = glm::transpose(frame.viewProjection);
    frame.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (vec4& plane : frame.planes) plane /= glm::length(vec3(plane));
    return frame;
}

FrameView FrameView::Restricted(const PixelRect& region, int width, int height) const {
    FrameView restricted = *this;
    if (region.Empty() || width <= 0 || height <= 0) return restricted;
    auto ndc = [](int pixel, int size) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(size) - 1.0f; };
    // x >= a in normalised device coordinates is clip.x - a clip.w >= 0; x <= b is b clip.w - clip.x >= 0.
    glm::mat4 m = glm::transpose(viewProjection);
    restricted.planes[0] = m[0] - ndc(region.x0, width) * m[3];
    restricted.planes[1] = ndc(region.x1, width) * m[3] - m[0];
    restricted.planes[2] = m[1] - ndc(region.y0, height) * m[3];
    restricted.planes[3] = ndc(region.y1, height) * m[3] - m[1];
    for (std::size_t i = 0; i < 4; ++i) restricted.planes[i] /= glm::length(vec3(restricted.planes[i]));
    return restricted;
}

bool FrameView::Sees(const vec3& center, float radius) const {
    for (const vec4& plane : planes) {
        if (glm::dot(vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

float FrameView::DepthOf(const vec3& point) const { return glm::dot(point - position, forward); }

std::vector<vec2> ScreenAboveHorizon(const FrameView& view) {
    // The ray through a point of the screen, from the near plane to the far plane, varies linearly over
    // the screen, so its height does too: the horizon is a straight line, and the screen is cut along it.
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    auto rise = [&](const vec2& ndc) {
        const vec4 near = inverse * vec4(ndc, -1.0f, 1.0f);
        const vec4 far = inverse * vec4(ndc, 1.0f, 1.0f);
        return far.y / far.w - near.y / near.w;
    };
    const std::array<vec2, 4> corners{vec2(-1.0f, -1.0f), vec2(1.0f, -1.0f), vec2(1.0f, 1.0f), vec2(-1.0f, 1.0f)};
    std::vector<vec2> polygon;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const vec2& a = corners[i];
        const vec2& b = corners[(i + 1) % corners.size()];
        const float riseA = rise(a);
        const float riseB = rise(b);
        if (riseA > 0.0f) polygon.push_back(a);
        if ((riseA > 0.0f) != (riseB > 0.0f)) polygon.push_back(a + (b - a) * (riseA / (riseA - riseB)));
    }
    return polygon;
}

bool IsFrontFacing(const FrameView& view, const vec3& a, const vec3& b, const vec3& c) {
    vec4 clip[3] = {view.viewProjection * vec4(a, 1.0f), view.viewProjection * vec4(b, 1.0f),
                    view.viewProjection * vec4(c, 1.0f)};
    vec2 ndc[3];
    for (int i = 0; i < 3; ++i) {
        if (clip[i].w <= 0.0f) return false;
        ndc[i] = vec2(clip[i]) / clip[i].w;
    }
    const vec2 ab = ndc[1] - ndc[0];
    const vec2 ac = ndc[2] - ndc[0];
    const float area = ab.x * ac.y - ab.y * ac.x;  // positive: counter-clockwise with y up
    return kFrontFacesCounterClockwise ? area > 0.0f : area < 0.0f;
}

}  // namespace platform
