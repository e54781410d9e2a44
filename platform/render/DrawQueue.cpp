#include "render/DrawQueue.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace platform {

void DrawQueue::Clear() {
    _items.clear();
    _slots.clear();
    _opaque.clear();
    _transparent.clear();
    _matrices.clear();
}

void DrawQueue::Add(const Mesh* mesh, const Material* material, const glm::mat4& model, float viewDepth,
                    std::uint32_t firstIndex, std::uint32_t indexCount) {
    if (!mesh || !material || mesh->indices.empty()) return;
    _items.push_back(Item{mesh, material, model, viewDepth, firstIndex, indexCount});
}

void DrawQueue::Build() {
    _opaqueOrder.clear();
    _transparentOrder.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        (_items[i].material->Shading() == ShadingKind::Transparent ? _transparentOrder : _opaqueOrder).push_back(i);
    }
    // Water first: the slide and the sea cover most of the screen close to the camera, so drawing them
    // first lets the depth test reject what lies behind them before it is shaded. Within each class the
    // instanced groups (material and mesh) go front to back by their nearest instance, and so do the
    // instances of a group, so that near surfaces hide far ones before those are shaded.
    auto rank = [this](std::size_t i) { return _items[i].material->Shading() == ShadingKind::Water ? 0 : 1; };
    std::sort(_opaqueOrder.begin(), _opaqueOrder.end(), [&](std::size_t a, std::size_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        return std::make_tuple(rank(a), x.material, x.mesh, x.firstIndex, x.indexCount, x.depth, a) <
               std::make_tuple(rank(b), y.material, y.mesh, y.firstIndex, y.indexCount, y.depth, b);
    });
    _groups.clear();
    for (std::size_t begin = 0; begin < _opaqueOrder.size();) {
        const Item& first = _items[_opaqueOrder[begin]];
        std::size_t end = begin + 1;
        while (end < _opaqueOrder.size() && _items[_opaqueOrder[end]].SharesBatchWith(first)) {
            ++end;
        }
        _groups.push_back(Group{begin, end, rank(_opaqueOrder[begin]), first.depth});
        begin = end;
    }
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        return std::make_tuple(a.rank, a.depth, a.begin) < std::make_tuple(b.rank, b.depth, b.begin);
    });
    _sortedOpaque.clear();
    for (const Group& group : _groups) {
        _sortedOpaque.insert(_sortedOpaque.end(), _opaqueOrder.begin() + static_cast<std::ptrdiff_t>(group.begin),
                             _opaqueOrder.begin() + static_cast<std::ptrdiff_t>(group.end));
    }
    std::stable_sort(_transparentOrder.begin(), _transparentOrder.end(),
                     [this](std::size_t a, std::size_t b) { return _items[a].depth > _items[b].depth; });
    _opaque.clear();
    _transparent.clear();
    _matrices.clear();
    _slots.assign(_items.size(), 0);
    Emit(_opaque, _sortedOpaque);
    Emit(_transparent, _transparentOrder);
}

void DrawQueue::Emit(std::vector<DrawBatch>& batches, const std::vector<std::size_t>& order) {
    const Item* last = nullptr;
    for (std::size_t index : order) {
        const Item& item = _items[index];
        bool joins = last && last->SharesBatchWith(item) && batches.back().instanceCount < kMaxInstances;
        if (!joins) {
            batches.push_back(DrawBatch{item.mesh, item.material, _matrices.size(), 0, item.firstIndex, item.indexCount});
        }
        last = &item;
        _slots[index] = _matrices.size();
        _matrices.push_back(item.model);
        ++batches.back().instanceCount;
    }
}

}  // namespace platform
