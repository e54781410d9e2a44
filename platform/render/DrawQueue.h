// The frame's draw list: every visible mesh with its material and model matrix, grouped into instanced
// batches. Opaque surfaces are grouped by (material, mesh), water first, then front to back; transparent
// ones are sorted back to front and only neighbours that share mesh and material are merged, so
// blending stays in order.
#pragma once

#include "core/Math3d.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::size_t firstInstance = 0;  // into Matrices()
    std::size_t instanceCount = 0;
    // A run of the mesh's index list; a count of 0 draws all of it.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawQueue {
public:
    // The largest number of instances one batch holds; a longer run is split.
    static constexpr std::size_t kMaxInstances = 4096;

    void Clear();
    // `viewDepth`: distance along the camera's view, larger is farther. A run of the mesh's index list
    // (`indexCount` > 0) draws only those triangles; only items of the same run share a batch.
    void Add(const Mesh* mesh, const Material* material, const glm::mat4& model, float viewDepth,
             std::uint32_t firstIndex = 0, std::uint32_t indexCount = 0);
    // Sorts what was added and builds the batches and the matrices in batch order.
    void Build();

    const std::vector<DrawBatch>& OpaqueBatches() const { return _opaque; }
    const std::vector<DrawBatch>& TransparentBatches() const { return _transparent; }
    const std::vector<glm::mat4>& Matrices() const { return _matrices; }
    std::size_t ItemCount() const { return _items.size(); }
    // Where the matrix of the i-th item added went in Matrices().
    std::size_t SlotOf(std::size_t item) const { return _slots[item]; }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float depth;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;

        bool SharesBatchWith(const Item& other) const {
            return mesh == other.mesh && material == other.material && firstIndex == other.firstIndex &&
                   indexCount == other.indexCount;
        }
    };
    struct Group {
        std::size_t begin;  // into _opaqueOrder
        std::size_t end;
        int rank;
        float depth;  // of the nearest instance
    };
    void Emit(std::vector<DrawBatch>& batches, const std::vector<std::size_t>& order);

    std::vector<Item> _items;
    std::vector<std::size_t> _opaqueOrder;
    std::vector<std::size_t> _transparentOrder;
    std::vector<Group> _groups;
    std::vector<std::size_t> _sortedOpaque;
    std::vector<DrawBatch> _opaque;
    std::vector<DrawBatch> _transparent;
    std::vector<glm::mat4> _matrices;
    std::vector<std::size_t> _slots;
};

}  // namespace platform
