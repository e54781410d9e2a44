#include "game/track/SlideMesh.h"

#include "render/Camera.h"
#include "render/FrameView.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <vector>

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

// The edges of a set of triangles that only one of them uses: where the set meets its neighbours.
std::vector<std::pair<std::uint32_t, std::uint32_t>> OpenEdges(std::span<const std::uint32_t> indices) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            std::uint32_t a = indices[t + e];
            std::uint32_t b = indices[t + (e + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    for (const auto& [edge, count] : uses) {
        if (count == 1) open.push_back(edge);
    }
    return open;
}

// Far away a chunk of the channel may be drawn coarser while its neighbour is not: every level of a
// chunk must cover the same stretch and meet its neighbours along exactly the same edges, or the
// ground would show through cracks between them.
TEST(SlideMeshTest, CoarserLevelsMeetEveryOtherLevelWithoutGaps) {
    Rillway::SlideProfile profile;
    profile.chunkRings = 8;
    profile.levels = {{2, 40.0f}, {4, 80.0f}, {3, 120.0f}};  // a step that does not divide the chunk
    const platform::Mesh mesh = Rillway::SweepHalfPipe(
        [](float distance) {
            return Rillway::SlideFrame{vec3(std::sin(distance * 0.05f) * 6.0f, -distance * 0.3f, distance),
                                       glm::normalize(vec3(std::cos(distance * 0.05f) * 0.3f, -0.3f, 1.0f)), vec3(0, 1, 0)};
        },
        45.0f, profile);  // 45 rings: five chunks of 8 and one of 5
    const std::size_t chunks = 6;
    ASSERT_EQ(mesh.chunkStarts.size(), chunks + 1);
    EXPECT_EQ(mesh.chunkStarts.back(), mesh.indices.size());
    ASSERT_EQ(mesh.levels.size(), 3u);
    for (std::size_t l = 0; l < mesh.levels.size(); ++l) {
        const platform::DetailLevel& level = mesh.levels[l];
        ASSERT_EQ(level.chunkStarts.size(), chunks + 1) << "level " << l;
        EXPECT_EQ(level.chunkStarts.back(), level.indices.size());
        EXPECT_LT(level.indices.size(), mesh.indices.size()) << "level " << l << " is coarser";
        for (std::size_t c = 0; c < chunks; ++c) {
            const std::span<const std::uint32_t> fine(mesh.indices.data() + mesh.chunkStarts[c],
                                                      mesh.chunkStarts[c + 1] - mesh.chunkStarts[c]);
            const std::span<const std::uint32_t> coarse(level.indices.data() + level.chunkStarts[c],
                                                        level.chunkStarts[c + 1] - level.chunkStarts[c]);
            EXPECT_EQ(OpenEdges(coarse), OpenEdges(fine)) << "level " << l << ", chunk " << c;
        }
    }
    // A join of two rings is 30 quads (the 29 between the section's points and the one closing it).
    const std::size_t join = 30 * 6;
    EXPECT_EQ(mesh.indices.size(), 45 * join);
    EXPECT_EQ(mesh.levels[1].indices.size(), (5 * 2 + 2) * join) << "two joins a chunk of 8, and 40-44-45 at the end";
}

// A path of no end (an infinite or NaN length) or of more rings than a mesh may have is refused, never
// cast to a ring count.
TEST(SlideMeshTest, ALengthWithoutBoundIsRefused) {
    auto straight = [](float distance) { return Rillway::SlideFrame{vec3(0, 0, distance), vec3(0, 0, 1), vec3(0, 1, 0)}; };
    EXPECT_THROW(Rillway::SweepHalfPipe(straight, std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(Rillway::SweepHalfPipe(straight, 1e9f), std::invalid_argument);
    EXPECT_THROW(Rillway::SweepHalfPipe(straight, std::nanf("")), std::invalid_argument);
}

}  // namespace
