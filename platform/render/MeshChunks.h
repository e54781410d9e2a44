// Long meshes (a swept channel, a large grid) cut into runs of consecutive triangles with their bounds,
// so that only the runs a camera sees are drawn, and only the runs that objects come near get the
// water's contact foam.
#pragma once

#include "core/Math3d.h"
#include "render/FrameView.h"
#include "render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A run of consecutive triangles of a mesh and the box (in the mesh's space) that holds them.
struct MeshChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    vec3 low{0.0f};
    vec3 high{0.0f};
};

// Cuts the index list into runs of at most `triangles` triangles. Meshes built strip by strip (swept
// channels, grids) keep each run close together in space.
std::vector<MeshChunk> SplitIntoChunks(const Mesh& mesh, std::uint32_t triangles);

// Cuts the index list where the mesh's own chunks start (Mesh::chunkStarts).
std::vector<MeshChunk> ChunksOfMesh(const Mesh& mesh);

// A coarser version of a mesh's chunks: where each lies in the index list drawn from, in chunk order.
struct ChunkLevel {
    float fromDistance = 0.0f;
    std::vector<MeshChunk> chunks;  // their runs of indices; the bounds are the full detail's
};

// The coarser levels of a mesh cut into its own `chunks` (ChunksOfMesh), as runs of an index list that
// holds the full detail followed by each level's indices in turn.
std::vector<ChunkLevel> LevelsOfMesh(const Mesh& mesh, std::span<const MeshChunk> chunks);

// A run of an index list to draw, and the distance along the view of the nearest chunk in it.
struct IndexRun {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float depth = 0.0f;
};

// The runs of `chunks` (in index order) of a mesh placed by `model` that `view` may see: visible
// neighbours are joined into one run. `scale` is the largest axis scale of `model`. With `levels`, a
// chunk as far from the camera as a level's distance is drawn from that level (the farthest that
// applies), and neighbours join where their runs follow each other.
void VisibleRuns(const FrameView& view, std::span<const MeshChunk> chunks, const glm::mat4& model, float scale,
                 std::vector<IndexRun>& runs, std::span<const ChunkLevel> levels = {});

}  // namespace platform
