#include "render/DrawQueue.h"

#include <algorithm>
#include <tuple>

namespace platform {

void DrawQueue::Clear() {
    _items.clear();
    _opaque.clear();
    _transparent.clear();
    _matrices.clear();
}

void DrawQueue::Add(const Mesh* mesh, const Material* material, const glm::mat4& model, float viewDepth) {
    if (!mesh || !material || mesh->indices.empty()) return;
    _items.push_back(Item{mesh, material, model, viewDepth});
}

void DrawQueue::Build() {
    _opaqueOrder.clear();
    _transparentOrder.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        (_items[i].material->Shading() == ShadingKind::Transparent ? _transparentOrder : _opaqueOrder).push_back(i);
    }
    // Water first: the slide covers most of the screen close to the camera, so drawing it first lets the
    // depth test reject what lies behind it before it is shaded. Then by shading, material and mesh.
    auto opaqueKey = [this](std::size_t i) {
        const Item& item = _items[i];
        ShadingKind kind = item.material->Shading();
        return std::make_tuple(kind == ShadingKind::Water ? -1 : static_cast<int>(kind), item.material, item.mesh);
    };
    std::stable_sort(_opaqueOrder.begin(), _opaqueOrder.end(),
                     [&](std::size_t a, std::size_t b) { return opaqueKey(a) < opaqueKey(b); });
    std::stable_sort(_transparentOrder.begin(), _transparentOrder.end(),
                     [this](std::size_t a, std::size_t b) { return _items[a].depth > _items[b].depth; });
    _opaque.clear();
    _transparent.clear();
    _matrices.clear();
    Emit(_opaque, _opaqueOrder);
    Emit(_transparent, _transparentOrder);
}

void DrawQueue::Emit(std::vector<DrawBatch>& batches, const std::vector<std::size_t>& order) {
    for (std::size_t index : order) {
        const Item& item = _items[index];
        bool joins = !batches.empty() && batches.back().mesh == item.mesh && batches.back().material == item.material &&
                     batches.back().instanceCount < kMaxInstances;
        if (!joins) batches.push_back(DrawBatch{item.mesh, item.material, _matrices.size(), 0});
        _matrices.push_back(item.model);
        ++batches.back().instanceCount;
    }
}

}  // namespace platform
