/*
 * Cuts a mesh's index list into chunks with bounding boxes and picks the index ranges to draw for
 * a view. SplitIntoChunks cuts by a fixed triangle count and ChunksOfMesh by the mesh's own
 * starts; LevelsOfMesh then maps the coarser levels onto the same chunks, position by position.
 * VisibleRuns culls the chunks, chooses a level for those seen and joins neighbours into fewer
 * draws.
 */
#include "render/MeshChunks.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

// The run [first, end) of the mesh's full-detail indices and the box of its points.
MeshChunk Chunk(const Mesh& mesh, std::uint32_t first, std::uint32_t end) {
    MeshChunk chunk{first, end - first, vec3(0.0f), vec3(0.0f)};
    // An empty run keeps a zero box; the steps below would leave low above high.
    if (first == end) return chunk;
    chunk.low = vec3(std::numeric_limits<float>::max());
    chunk.high = vec3(std::numeric_limits<float>::lowest());
    for (std::uint32_t i = first; i < end; ++i) {
        const vec3& p = mesh.positions[mesh.indices[i]];
        chunk.low = glm::min(chunk.low, p);
        chunk.high = glm::max(chunk.high, p);
    }
    return chunk;
}

// Where chunk `c` of an index list of `total` indices cut at `starts` begins and ends.
std::pair<std::uint32_t, std::uint32_t> CutAt(const std::vector<std::uint32_t>& starts, std::size_t c, std::uint32_t total) {
    // Clamped so that first <= end <= total whatever the starts hold: {0, 6, 12} with a total of 9
    // gives 6 to 9 for chunk 1 and an empty range for chunk 2.
    const std::uint32_t first = c < starts.size() ? std::min(starts[c], total) : total;
    const std::uint32_t end = c + 1 < starts.size() ? std::clamp(starts[c + 1], first, total) : first;
    return {first, end};
}

}  // namespace

std::vector<MeshChunk> SplitIntoChunks(const Mesh& mesh, std::uint32_t triangles) {
    std::vector<MeshChunk> chunks;
    // 512 triangles make a step of 1536 indices; a mesh of 2100 triangles then gives four full
    // chunks and one of 52.
    const std::uint32_t step = std::max<std::uint32_t>(triangles, 1) * 3;
    const auto total = static_cast<std::uint32_t>(mesh.indices.size() / 3 * 3);
    for (std::uint32_t first = 0; first < total; first += step) chunks.push_back(Chunk(mesh, first, std::min(first + step, total)));
    return chunks;
}

std::vector<MeshChunk> ChunksOfMesh(const Mesh& mesh) {
    std::vector<MeshChunk> chunks;
    const auto total = static_cast<std::uint32_t>(mesh.indices.size());
    for (std::size_t c = 0; c + 1 < mesh.chunkStarts.size(); ++c) {
        const auto [first, end] = CutAt(mesh.chunkStarts, c, total);
        chunks.push_back(Chunk(mesh, first, end));
    }
    return chunks;
}

std::vector<ChunkLevel> LevelsOfMesh(const Mesh& mesh, std::span<const MeshChunk> chunks) {
    std::vector<ChunkLevel> levels;
    // Offsets into one buffer laid out as Upload fills it, full detail first: after 3000
    // full-detail indices, levels of 900 and 300 start at 3000 and 3900.
    auto base = static_cast<std::uint32_t>(mesh.indices.size());
    for (const DetailLevel& detail : mesh.levels) {
        ChunkLevel& level = levels.emplace_back();
        level.fromDistance = detail.fromDistance;
        const auto total = static_cast<std::uint32_t>(detail.indices.size() / 3 * 3);
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            const auto [first, end] = CutAt(detail.chunkStarts, c, total);
            MeshChunk chunk = chunks[c];  // a chunk without a coarser version keeps its full detail
            if (end > first) {
                chunk.firstIndex = base + first;
                chunk.indexCount = end - first;
            }
            level.chunks.push_back(chunk);
        }
        base += total;
    }
    return levels;
}

void VisibleRuns(const FrameView& view, std::span<const MeshChunk> chunks, const glm::mat4& model, float scale,
                 std::vector<IndexRun>& runs, std::span<const ChunkLevel> levels) {
    runs.clear();
    bool open = false;  // whether the last chunk was seen, so that the next one seen may extend its run
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const MeshChunk& chunk = chunks[c];
        const vec3 center(model * vec4((chunk.low + chunk.high) * 0.5f, 1.0f));
        // scale must be no less than the largest stretch in model, or the sphere may not cover the
        // chunk and it could vanish while in view.
        const float radius = glm::length(chunk.high - chunk.low) * 0.5f * scale;
        if (chunk.indexCount == 0 || !view.Sees(center, radius)) {
            open = false;
            continue;
        }
        const float depth = view.DepthOf(center) - radius;
        const float distance = glm::length(center - view.position) - radius;
        const MeshChunk* drawn = &chunk;
        // The last level that qualifies wins, so levels must run from near to far: with 50 and
        // 150, a distance of 100 picks the first and 200 the second.
        for (const ChunkLevel& level : levels) {
            if (distance >= level.fromDistance && c < level.chunks.size()) drawn = &level.chunks[c];
        }
        // Runs join where their indices are adjacent in the buffer, so a change of level normally
        // starts a new one. A joined run keeps the nearest depth.
        if (open && runs.back().firstIndex + runs.back().indexCount == drawn->firstIndex) {
            runs.back().indexCount += drawn->indexCount;
            runs.back().depth = std::min(runs.back().depth, depth);
        } else {
            runs.push_back(IndexRun{drawn->firstIndex, drawn->indexCount, depth});
        }
        open = true;
    }
}

}  // namespace platform
