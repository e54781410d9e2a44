#include "render/MeshChunks.h"

#include "render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MeshChunksTest, ChunksCoverTheIndexListInOrderWithTheirBounds) {
    Mesh grid = primitives::Plane({10, 10}, 10);  // 200 triangles in rows of 20 along x
    std::vector<MeshChunk> chunks = SplitIntoChunks(grid, 40);
    ASSERT_EQ(chunks.size(), 5u);
    std::uint32_t next = 0;
    for (const MeshChunk& chunk : chunks) {
        EXPECT_EQ(chunk.firstIndex, next);
        next += chunk.indexCount;
        EXPECT_FLOAT_EQ(chunk.high.x - chunk.low.x, 10.0f) << "a chunk of two rows spans the width";
        EXPECT_FLOAT_EQ(chunk.high.z - chunk.low.z, 2.0f);
    }
    EXPECT_EQ(next, grid.indices.size());
    EXPECT_EQ(SplitIntoChunks(grid, 1000).size(), 1u);
    EXPECT_TRUE(SplitIntoChunks(Mesh{}, 40).empty());
}

// A strip 200 long along z (rows of 2 triangles, one unit apart) cut into runs of 10 rows, seen by a
// camera at its start looking along it, with its far plane at 50.
struct Strip {
    Mesh mesh = primitives::Plane({1, 200}, 1);
    std::vector<MeshChunk> chunks;
    FrameView view;
    std::vector<IndexRun> runs;
    Strip() {
        mesh.positions.clear();
        mesh.indices.clear();
        for (int row = 0; row <= 200; ++row) {
            mesh.positions.push_back({-0.5f, 0.0f, static_cast<float>(row) - 100.0f});
            mesh.positions.push_back({0.5f, 0.0f, static_cast<float>(row) - 100.0f});
        }
        for (std::uint32_t row = 0; row < 200; ++row) {
            const std::uint32_t a = row * 2;
            mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
        chunks = SplitIntoChunks(mesh, 20);
        Camera camera;
        camera.SetFarClipPlane(50.0f);
        view = FrameView::Of(camera, {0, 1, -100}, IdentityRotation(), 1.0f);
    }
};

TEST(MeshChunksTest, OnlyTheRunsInViewAreDrawnAndNeighboursJoin) {
    Strip strip;
    VisibleRuns(strip.view, strip.chunks, glm::mat4(1.0f), 1.0f, strip.runs);
    ASSERT_EQ(strip.runs.size(), 1u) << "the rows from the camera to the far plane, joined";
    EXPECT_EQ(strip.runs[0].firstIndex, 0u);
    // Rows 0 to 49 are within the far plane; the chunk holding row 50 reaches in with its bounds.
    EXPECT_GE(strip.runs[0].indexCount, 50u * 6u);
    EXPECT_LE(strip.runs[0].indexCount, 60u * 6u);
    EXPECT_LT(strip.runs[0].depth, 0.0f) << "the nearest chunk reaches behind the camera";

    // Moved back 70, the strip shows the camera rows 70 to 120: a run from deeper in the index list.
    VisibleRuns(strip.view, strip.chunks, glm::translate(glm::mat4(1.0f), vec3(0, 0, -70)), 1.0f, strip.runs);
    ASSERT_EQ(strip.runs.size(), 1u);
    EXPECT_EQ(strip.runs[0].firstIndex, 70u * 6u);
    EXPECT_EQ(strip.runs[0].firstIndex + strip.runs[0].indexCount, 130u * 6u);

    // Scaled up tenfold from its start, the first chunk alone reaches past the far plane.
    const glm::mat4 scaled = glm::translate(glm::mat4(1.0f), vec3(0, 0, -100)) * glm::scale(glm::mat4(1.0f), vec3(10.0f)) *
                             glm::translate(glm::mat4(1.0f), vec3(0, 0, 100));
    VisibleRuns(strip.view, strip.chunks, scaled, 10.0f, strip.runs);
    ASSERT_EQ(strip.runs.size(), 1u);
    EXPECT_EQ(strip.runs[0].firstIndex, 0u);
    EXPECT_EQ(strip.runs[0].indexCount, 10u * 6u);
}

TEST(MeshChunksTest, AStretchOutOfViewSplitsTheRun) {
    Strip strip;
    // The points of rows 20 to 40 lie far off to the side: so do the chunks of rows 20 to 39, while those
    // of rows 10 to 19 and 40 to 49 stretch out to them and stay in view.
    for (int row = 20; row <= 40; ++row) {
        for (int side = 0; side < 2; ++side) strip.mesh.positions[static_cast<std::size_t>(row * 2 + side)].x += 500.0f;
    }
    strip.chunks = SplitIntoChunks(strip.mesh, 20);
    VisibleRuns(strip.view, strip.chunks, glm::mat4(1.0f), 1.0f, strip.runs);
    ASSERT_EQ(strip.runs.size(), 2u);
    EXPECT_EQ(strip.runs[0].firstIndex, 0u);
    EXPECT_EQ(strip.runs[0].indexCount, 20u * 6u);
    EXPECT_EQ(strip.runs[1].firstIndex, 40u * 6u);
    EXPECT_LT(strip.runs[0].depth, strip.runs[1].depth);

    // Nothing in view: no runs.
    VisibleRuns(strip.view, strip.chunks, glm::translate(glm::mat4(1.0f), vec3(0, -500, 0)), 1.0f, strip.runs);
    EXPECT_TRUE(strip.runs.empty());
}

TEST(MeshChunksTest, FarChunksAreDrawnFromTheirCoarserLevel) {
    Strip strip;  // chunks of 10 rows; the camera sees rows 0 to 50
    ChunkLevel coarse;
    coarse.fromDistance = 25.0f;
    for (std::size_t c = 0; c < strip.chunks.size(); ++c) {
        coarse.chunks.push_back({static_cast<std::uint32_t>(5000 + c * 12), 12, strip.chunks[c].low, strip.chunks[c].high});
    }
    VisibleRuns(strip.view, strip.chunks, glm::mat4(1.0f), 1.0f, strip.runs, std::span(&coarse, 1));
    ASSERT_EQ(strip.runs.size(), 2u) << "the near chunks in full, then the far ones coarse, each joined";
    EXPECT_EQ(strip.runs[0].firstIndex, 0u);
    // Chunk 2 (rows 20 to 29) comes within 20 of the camera, chunk 3 within 30: the first drawn coarse.
    EXPECT_EQ(strip.runs[0].indexCount, 3u * 60u);
    EXPECT_EQ(strip.runs[1].firstIndex, 5000u + 3u * 12u);
    EXPECT_EQ(strip.runs[1].indexCount % 12u, 0u);
    EXPECT_GE(strip.runs[1].indexCount, 2u * 12u);
}

}  // namespace
}  // namespace platform
