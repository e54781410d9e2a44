// The frame's draw list: every visible mesh with its material and model matrix, grouped into instanced
// batches. Opaque surfaces are grouped by (shading, material, mesh), water first; transparent ones are sorted back to
// front and only neighbours that share mesh and material are merged, so blending stays in order.
#pragma once

#include "core/Math3d.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <vector>

namespace platform {

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::size_t firstInstance = 0;  // into Matrices()
    std::size_t instanceCount = 0;
};

class DrawQueue {
public:
    // The largest number of instances one batch holds; a longer run is split.
    static constexpr std::size_t kMaxInstances = 4096;

    void Clear();
    // `viewDepth`: distance along the camera's view, larger is farther.
    void Add(const Mesh* mesh, const Material* material, const glm::mat4& model, float viewDepth);
    // Sorts what was added and builds the batches and the matrices in batch order.
    void Build();

    const std::vector<DrawBatch>& OpaqueBatches() const { return _opaque; }
    const std::vector<DrawBatch>& TransparentBatches() const { return _transparent; }
    const std::vector<glm::mat4>& Matrices() const { return _matrices; }
    std::size_t ItemCount() const { return _items.size(); }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float depth;
    };
    void Emit(std::vector<DrawBatch>& batches, const std::vector<std::size_t>& order);

    std::vector<Item> _items;
    std::vector<std::size_t> _opaqueOrder;
    std::vector<std::size_t> _transparentOrder;
    std::vector<DrawBatch> _opaque;
    std::vector<DrawBatch> _transparent;
    std::vector<glm::mat4> _matrices;
};

}  // namespace platform
