/*
 * Checks how DrawQueue turns added items into instanced batches. Each test adds meshes with a
 * material, a matrix and a distance, calls Build, then reads the opaque or transparent batches. A
 * batch names a range of the shared Matrices array by firstInstance and instanceCount. The x that
 * At puts into a matrix works as a label: reading it back shows which item landed in which slot.
 * Nothing is drawn, so the tests look only at grouping and order.
 */
#include "render/DrawQueue.h"

#include <gtest/gtest.h>
#include <vector>
#include <tuple>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {


// The shift is in the fourth column of a glm matrix, which is why the tests read it back as [3].x.
glm::mat4 At(float x) { return glm::translate(glm::mat4(1.0f), vec3(x, 0.0f, 0.0f)); }

TEST(DrawQueueTest, SharedMeshAndMaterialBecomeOneInstancedBatch) {
    Mesh cube = primitives::Box(vec3(1.0f));
    Mesh ball = primitives::Sphere(1.0f, 8);
    Material gold;
    gold.SetShading(ShadingKind::Lit);
    Material rock;
    rock.SetShading(ShadingKind::Lit);
    DrawQueue queue;
    // Interleaved on purpose: grouping must not depend on the order of the scene.
    for (int i = 0; i < 100; ++i) {
        queue.Add(&cube, &gold, At(static_cast<float>(i)), 1.0f);
        queue.Add(&ball, &rock, At(static_cast<float>(i)), 1.0f);
        queue.Add(&cube, &rock, At(static_cast<float>(i)), 1.0f);
    }
    queue.Build();
    // The 300 items use three pairs of mesh and material: cube with gold, ball with rock, cube
    // with rock. Sharing only the mesh or only the material must not merge them.
    ASSERT_EQ(queue.OpaqueBatches().size(), 3u);
    std::size_t total = 0;
    for (const DrawBatch& batch : queue.OpaqueBatches()) {
        EXPECT_EQ(batch.instanceCount, 100u);
        for (std::size_t i = 0; i < batch.instanceCount; ++i) {
            // Each batch's matrices are its own items, in the order they were added.
            EXPECT_FLOAT_EQ(queue.Matrices()[batch.firstInstance + i][3].x, static_cast<float>(i));
        }
        total += batch.instanceCount;
    }
    // The batches must account for all 300 matrices, with none left over.
    EXPECT_EQ(queue.Matrices().size(), total);
}

TEST(DrawQueueTest, WaterIsDrawnBeforeOtherOpaqueSurfaces) {
    Mesh plane = primitives::Plane(vec2(1.0f));
    Material water;
    water.SetShading(ShadingKind::Water);
    Material ground;
    ground.SetShading(ShadingKind::Lit);
    DrawQueue queue;
    // The ground is added first and at the same distance as the water, so neither order of adding
    // nor distance can explain the water coming first.
    queue.Add(&plane, &ground, At(0), 1.0f);
    queue.Add(&plane, &water, At(0), 1.0f);
    queue.Build();
    ASSERT_EQ(queue.OpaqueBatches().size(), 2u);
    EXPECT_EQ(queue.OpaqueBatches()[0].material, &water);
    EXPECT_EQ(queue.OpaqueBatches()[1].material, &ground);
}

TEST(DrawQueueTest, OpaqueGroupsAndTheirInstancesGoFrontToBackAfterTheWater) {
    Mesh cube = primitives::Box(vec3(1.0f));
    Mesh ball = primitives::Sphere(1.0f, 8);
    Material rock;
    rock.SetShading(ShadingKind::Lit);
    Material sea;
    sea.SetShading(ShadingKind::Water);
    DrawQueue queue;
    queue.Add(&cube, &rock, At(30), 30.0f);  // 0
    queue.Add(&ball, &rock, At(20), 20.0f);  // 1
    queue.Add(&cube, &rock, At(5), 5.0f);    // 2
    queue.Add(&ball, &sea, At(90), 90.0f);   // 3: far, but water
    queue.Add(&cube, &sea, At(40), 40.0f);   // 4
    queue.Build();
    const auto& batches = queue.OpaqueBatches();
    // Groups are ordered by their nearest item, water ahead of the rest: sea cube at 40, sea ball
    // at 90, rock cubes at 5 and 30, rock ball at 20. The cube at 30 is drawn before the ball at
    // 20 because it shares a batch with the one at 5.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].material, &sea);
    EXPECT_EQ(batches[0].mesh, &cube) << "the nearer water first";
    EXPECT_EQ(batches[1].mesh, &ball);
    EXPECT_EQ(batches[2].mesh, &cube) << "the cubes' nearest instance is nearer than the ball";
    EXPECT_EQ(batches[2].instanceCount, 2u);
    EXPECT_FLOAT_EQ(queue.Matrices()[batches[2].firstInstance][3].x, 5.0f) << "and within the batch, near first";
    EXPECT_EQ(batches[3].mesh, &ball);
    // Each item's matrix can be found again.
    const float at[] = {30, 20, 5, 90, 40};
    // SlotOf takes an item's number in the order of the Add calls, here 0 to 4, and gives its
    // place in Matrices after sorting.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(queue.Matrices()[queue.SlotOf(i)][3].x, at[i]) << i;
}

TEST(DrawQueueTest, TransparentSurfacesGoBackToFrontAndOnlyNeighboursMerge) {
    Mesh quad = primitives::Plane(vec2(1.0f));
    Material glassA;
    glassA.SetShading(ShadingKind::Transparent);
    Material glassB;
    glassB.SetShading(ShadingKind::Transparent);
    DrawQueue queue;
    queue.Add(&quad, &glassA, At(1), 1.0f);
    queue.Add(&quad, &glassB, At(5), 5.0f);
    queue.Add(&quad, &glassA, At(9), 9.0f);
    queue.Add(&quad, &glassA, At(8), 8.0f);
    queue.Build();
    EXPECT_TRUE(queue.OpaqueBatches().empty());
    const auto& batches = queue.TransparentBatches();
    // Blending depends on the order of drawing, so the A at 1 cannot join the first batch: that
    // would draw it before the B at 5 behind it.
    ASSERT_EQ(batches.size(), 3u);  // A at 9 and 8, then B at 5, then A at 1
    EXPECT_EQ(batches[0].material, &glassA);
    EXPECT_EQ(batches[0].instanceCount, 2u);
    EXPECT_FLOAT_EQ(queue.Matrices()[batches[0].firstInstance][3].x, 9.0f);
    EXPECT_FLOAT_EQ(queue.Matrices()[batches[0].firstInstance + 1][3].x, 8.0f);
    EXPECT_EQ(batches[1].material, &glassB);
    EXPECT_EQ(batches[2].material, &glassA);
    EXPECT_FLOAT_EQ(queue.Matrices()[batches[2].firstInstance][3].x, 1.0f);
}

TEST(DrawQueueTest, RunsOfAMeshAreBatchedOnlyWithTheSameRun) {
    Mesh grid = primitives::Plane(vec2(10.0f), 10);
    Material water;
    water.SetShading(ShadingKind::Water);
    DrawQueue queue;
    // The last two arguments are the first index and the index count of the part to draw. Both
    // items with 0 and 30 can share a batch; a different part of the same mesh cannot.
    queue.Add(&grid, &water, At(0), 5.0f, 60, 120);
    queue.Add(&grid, &water, At(0), 1.0f, 0, 30);
    queue.Add(&grid, &water, At(20), 2.0f, 0, 30);
    queue.Add(&grid, &water, At(40), 3.0f);  // all of it
    queue.Build();
    ASSERT_EQ(queue.OpaqueBatches().size(), 3u);
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::size_t>> batches;
    for (const DrawBatch& batch : queue.OpaqueBatches()) batches.emplace_back(batch.firstIndex, batch.indexCount, batch.instanceCount);
    // Sorted because this test is about grouping, not order. The item added without a range shows
    // up as {0, 0, 1}: a count of 0 stands for the whole mesh.
    std::sort(batches.begin(), batches.end());
    EXPECT_EQ(batches, (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::size_t>>{{0, 0, 1}, {0, 30, 2}, {60, 120, 1}}));
}

TEST(DrawQueueTest, LongRunsSplitAtTheInstanceLimit) {
    Mesh cube = primitives::Box(vec3(1.0f));
    Material gold;
    gold.SetShading(ShadingKind::Lit);
    DrawQueue queue;
    // Three more than one batch may hold, all alike, so only the limit can cause a split.
    for (std::size_t i = 0; i < DrawQueue::kMaxInstances + 3; ++i) queue.Add(&cube, &gold, At(0), 0.0f);
    queue.Build();
    ASSERT_EQ(queue.OpaqueBatches().size(), 2u);
    EXPECT_EQ(queue.OpaqueBatches()[0].instanceCount, DrawQueue::kMaxInstances);
    EXPECT_EQ(queue.OpaqueBatches()[1].instanceCount, 3u);
    // The second batch starts right where the first ends, so the split leaves no gap in the
    // matrices.
    EXPECT_EQ(queue.OpaqueBatches()[1].firstInstance, DrawQueue::kMaxInstances);
}

TEST(DrawQueueTest, EmptyMeshesAndMissingMaterialsAreSkippedAndClearStartsOver) {
    Mesh empty;
    Mesh cube = primitives::Box(vec3(1.0f));
    Material gold;
    gold.SetShading(ShadingKind::Lit);
    DrawQueue queue;
    // Neither a mesh without geometry nor a null material may leave an item behind, so one of the
    // three adds counts.
    queue.Add(&empty, &gold, At(0), 0.0f);
    queue.Add(&cube, nullptr, At(0), 0.0f);
    queue.Add(&cube, &gold, At(0), 0.0f);
    queue.Build();
    EXPECT_EQ(queue.ItemCount(), 1u);
    queue.Clear();
    // Building again after Clear must yield nothing, which shows that the old items are gone along
    // with the old batches.
    queue.Build();
    EXPECT_TRUE(queue.OpaqueBatches().empty());
    EXPECT_TRUE(queue.Matrices().empty());
}

}  // namespace
}  // namespace platform
