#include "game/track/SlideMesh.h"

#include "render/Camera.h"
#include "render/FrameView.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using platform::vec3;

// The renderer culls by screen winding: from inside the channel the rider must see its inner face, and
// from beside the slide its outer shell, never the faces behind them.
TEST(SlideMeshTest, TheChannelAndItsShellAreDrawnFromTheSideTheyFace) {
    const platform::Mesh mesh = Rillway::SweepHalfPipe(
        [](float distance) { return Rillway::SlideFrame{vec3(0, 0, distance), vec3(0, 0, 1), vec3(0, 1, 0)}; }, 40.0f);
    platform::Camera camera;
    struct View {
        const char* where;
        vec3 eye;
        vec3 target;
    };
    const View views[] = {{"riding", {0, 1.2f, 2}, {0, 0.5f, 20}},
                          {"behind and above", {0, 7, -8}, {0, 0, 10}},
                          {"beside", {12, 1, 20}, {0, 1, 20}}};
    for (const View& view : views) {
        const platform::FrameView frame = platform::FrameView::Of(
            camera, view.eye, platform::LookRotation(view.target - view.eye), 9.0f / 16.0f);
        int facing = 0;
        int wrong = 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const vec3& a = mesh.positions[mesh.indices[t]];
            const vec3& b = mesh.positions[mesh.indices[t + 1]];
            const vec3& c = mesh.positions[mesh.indices[t + 2]];
            const vec3 centre = (a + b + c) / 3.0f;
            if (!frame.Sees(centre, 0.0f)) continue;
            // The lips between the inner and the outer arc carry both arcs' normals, sideways in and
            // out; they face up.
            const bool lip = std::abs(a.y - 2.2f) < 1e-3f && std::abs(b.y - 2.2f) < 1e-3f && std::abs(c.y - 2.2f) < 1e-3f;
            const vec3 normal = lip ? vec3(0, 1, 0)
                                    : glm::normalize(mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                                     mesh.normals[mesh.indices[t + 2]]);
            const float toward = glm::dot(normal, glm::normalize(view.eye - centre));
            if (std::abs(toward) < 0.2f) continue;
            if (toward > 0.0f) ++facing;
            if ((toward > 0.0f) != platform::IsFrontFacing(frame, a, b, c)) ++wrong;
        }
        EXPECT_GT(facing, 0) << view.where;
        EXPECT_EQ(wrong, 0) << view.where;
    }
}

}  // namespace
