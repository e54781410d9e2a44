#include "render/FrameView.h"

#include "render/Camera.h"
#include "render/Mesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

FrameView LookingAt(const vec3& eye, const vec3& target, const vec3& up = kVecUp) {
    Camera camera;
    camera.SetFieldOfView(60.0f);
    return FrameView::Of(camera, eye, LookRotation(target - eye, up), 9.0f / 16.0f);
}

// Counts the triangles the renderer would cull although their normals face the camera, and those it
// would draw although they face away.
struct Faces {
    int culledFacing = 0;
    int drawnAway = 0;
    int facing = 0;
};

Faces Classify(const Mesh& mesh, const FrameView& view) {
    Faces faces;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const vec3& a = mesh.positions[mesh.indices[t]];
        const vec3& b = mesh.positions[mesh.indices[t + 1]];
        const vec3& c = mesh.positions[mesh.indices[t + 2]];
        if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) continue;  // a pole's sliver
        const vec3 normal = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
        const float toward = glm::dot(glm::normalize(normal), glm::normalize(view.position - (a + b + c) / 3.0f));
        if (std::abs(toward) < 0.2f) continue;  // nearly edge-on
        const bool front = IsFrontFacing(view, a, b, c);
        if (toward > 0.0f) {
            ++faces.facing;
            if (!front) ++faces.culledFacing;
        } else if (front) {
            ++faces.drawnAway;
        }
    }
    return faces;
}

// The renderer culls by screen winding; every primitive must be drawn from the side its normals face,
// from wherever it is seen. (A plane seen from above was culled while the closed shapes were drawn
// inside out, which the two-sided lighting hid.)
TEST(FrameViewTest, PrimitivesFacingTheCameraAreFrontFacesFromEverySide) {
    using namespace primitives;
    const std::pair<const char*, Mesh> shapes[] = {
        {"box", Box({1, 2, 3})},        {"sphere", Sphere(1.0f, 12)},     {"cylinder", Cylinder(0.5f, 2.0f, 10)},
        {"cone", Cone(0.5f, 1.0f, 10)}, {"torus", Torus(1.0f, 0.3f)},     {"plane", Plane({4, 2})},
        {"plane grid", Plane({4, 2}, 5)}, {"dome", Dome(1.0f, 12)},
    };
    const vec3 eyes[] = {{0, 8, 0.5f}, {0, -8, 0.5f}, {8, 1, 0}, {-8, 1, 0}, {0, 1, 8}, {0, 1, -8}, {5, 5, -5}, {-4, 6, 3}};
    for (const auto& [name, mesh] : shapes) {
        int seen = 0;
        for (const vec3& eye : eyes) {
            const vec3 up = std::abs(eye.y) > 7.0f ? kVecForward : kVecUp;
            Faces faces = Classify(mesh, LookingAt(eye, vec3(0.0f), up));
            EXPECT_EQ(faces.culledFacing, 0) << name << " seen from " << eye.x << "," << eye.y << "," << eye.z;
            EXPECT_EQ(faces.drawnAway, 0) << name << " seen from " << eye.x << "," << eye.y << "," << eye.z;
            seen += faces.facing;
        }
        EXPECT_GT(seen, 0) << name;
    }
}

TEST(FrameViewTest, SeesWhatIsAheadWithinTheClipPlanesOnly) {
    Camera camera;
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(100.0f);
    FrameView view = FrameView::Of(camera, vec3(0.0f), IdentityRotation(), 1.0f);
    EXPECT_TRUE(view.Sees({0, 0, 10}, 0.5f));
    EXPECT_FALSE(view.Sees({0, 0, -10}, 0.5f)) << "behind";
    EXPECT_FALSE(view.Sees({0, 0, 120}, 5.0f)) << "beyond the far plane";
    EXPECT_TRUE(view.Sees({0, 0, -1}, 2.0f)) << "a sphere reaching past the camera";
    EXPECT_FALSE(view.Sees({50, 0, 10}, 1.0f)) << "off to the side";
    EXPECT_FLOAT_EQ(view.DepthOf({3, 4, 10}), 10.0f);
}

// The area of a polygon in normalised device coordinates, positive when counter-clockwise.
float Area(const std::vector<vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const vec2& a = polygon[i];
        const vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

TEST(FrameViewTest, TheScreenAboveTheHorizonIsCutAlongIt) {
    Camera camera;
    camera.SetFieldOfView(60.0f);
    const vec3 eye{0, 5, 0};
    // Level: the upper half of the screen.
    std::vector<vec2> above = ScreenAboveHorizon(FrameView::Of(camera, eye, IdentityRotation(), 0.5f));
    ASSERT_EQ(above.size(), 4u);
    EXPECT_NEAR(Area(above), 2.0f, 1e-4f);
    for (const vec2& corner : above) EXPECT_GE(corner.y, -1e-5f);
    // Looking 15 degrees up: the horizon lies at tan 15 / tan 30 below the middle.
    const quat up15 = LookRotation({0, std::sin(glm::radians(15.0f)), std::cos(glm::radians(15.0f))}, kVecUp);
    above = ScreenAboveHorizon(FrameView::Of(camera, eye, up15, 0.5f));
    const float horizon = -std::tan(glm::radians(15.0f)) / std::tan(glm::radians(30.0f));
    EXPECT_NEAR(Area(above), 2.0f * (1.0f - horizon), 1e-3f);
    // Rolled, the line runs across the screen at a slant: still half of it, in up to five corners.
    const quat rolled = LookRotation(kVecForward, {std::sin(0.3f), std::cos(0.3f), 0.0f});
    above = ScreenAboveHorizon(FrameView::Of(camera, eye, rolled, 0.5f));
    EXPECT_GE(above.size(), 4u);
    EXPECT_LE(above.size(), 5u);
    EXPECT_NEAR(Area(above), 2.0f, 1e-3f);
    // Straight down: no sky; straight up: all of it.
    EXPECT_TRUE(ScreenAboveHorizon(FrameView::Of(camera, eye, LookRotation({0, -1, 0}, kVecForward), 0.5f)).empty());
    EXPECT_NEAR(Area(ScreenAboveHorizon(FrameView::Of(camera, eye, LookRotation({0, 1, 0}, kVecForward), 0.5f))), 4.0f, 1e-4f);
}

}  // namespace
}  // namespace platform
