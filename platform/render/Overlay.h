// The screen-space layer drawn over the 3D scene each frame: triangles in pixels (origin at the lower
// left), each vertex with a texture coordinate and a colour, grouped by the image they sample and the
// rectangle they are clipped to. The UI fills it; the renderer draws it in order with alpha blending,
// cutting each batch to its clip rectangle. An empty image means plain colour.
#pragma once

#include "core/Color.h"
#include "core/Math3d.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// RGBA pixels, rows from the top, straight (not premultiplied) alpha. Change `version` when the
// pixels change so that the renderer uploads them again.
struct OverlayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};

// The whole pixels a batch is drawn inside, origin at the lower left.
struct OverlayClip {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const OverlayClip&) const = default;
};

struct OverlayVertex {
    vec2 position;  // pixels
    vec2 uv;        // (0, 0) the image's top left, (1, 1) its bottom right
    Color color;
};

struct OverlayBatch {
    std::shared_ptr<const OverlayImage> image;
    std::vector<OverlayVertex> vertices;  // three per triangle
    bool clipped = false;  // drawn only inside `clip`
    OverlayClip clip;
};

class OverlayList {
public:
    void Clear() {
        for (auto& batch : _batches) batch.vertices.clear();
        _used = 0;
        _clipped = false;
    }
    // What is added from now on is drawn only inside `clip` (pixels, origin at the lower left), until
    // ClearClip.
    void SetClip(const OverlayClip& clip) {
        _clipped = true;
        _clip = clip;
    }
    void ClearClip() { _clipped = false; }
    // Adds triangles that sample `image`; consecutive additions with the same image share a batch.
    void AddTriangles(const std::shared_ptr<const OverlayImage>& image, const OverlayVertex* vertices, std::size_t count) {
        OverlayBatch& batch = BatchFor(image);
        batch.vertices.insert(batch.vertices.end(), vertices, vertices + count);
    }
    // An axis-aligned rectangle from `min` to `max` in pixels.
    void AddQuad(const std::shared_ptr<const OverlayImage>& image, vec2 min, vec2 max, const Color& color,
                 vec2 uvMin = {0.0f, 0.0f}, vec2 uvMax = {1.0f, 1.0f}) {
        const OverlayVertex quad[6] = {
            {{min.x, min.y}, {uvMin.x, uvMax.y}, color}, {{max.x, min.y}, {uvMax.x, uvMax.y}, color},
            {{max.x, max.y}, {uvMax.x, uvMin.y}, color}, {{min.x, min.y}, {uvMin.x, uvMax.y}, color},
            {{max.x, max.y}, {uvMax.x, uvMin.y}, color}, {{min.x, max.y}, {uvMin.x, uvMin.y}, color}};
        AddTriangles(image, quad, 6);
    }
    // Where the list ends now, to come back to what is added after it.
    struct Mark {
        std::size_t batch = 0;
        std::size_t vertex = 0;
    };
    Mark End() const { return _used == 0 ? Mark{} : Mark{_used - 1, _batches[_used - 1].vertices.size()}; }
    // Calls `change(vertex)` on every vertex added since `mark`.
    template <typename Change>
    void ChangeSince(const Mark& mark, Change&& change) {
        for (std::size_t b = mark.batch; b < _used; ++b) {
            auto& vertices = _batches[b].vertices;
            for (std::size_t v = b == mark.batch ? mark.vertex : 0; v < vertices.size(); ++v) change(vertices[v]);
        }
    }

    // The batches in drawing order; only the first BatchCount() are in use this frame.
    const std::vector<OverlayBatch>& Batches() const { return _batches; }
    std::size_t BatchCount() const { return _used; }

private:
    OverlayBatch& BatchFor(const std::shared_ptr<const OverlayImage>& image) {
        if (_used > 0) {
            OverlayBatch& last = _batches[_used - 1];
            if (last.image == image && last.clipped == _clipped && (!_clipped || last.clip == _clip)) return last;
        }
        if (_used == _batches.size()) _batches.emplace_back();
        OverlayBatch& batch = _batches[_used++];
        batch.image = image;
        batch.vertices.clear();
        batch.clipped = _clipped;
        batch.clip = _clip;
        return batch;
    }

    std::vector<OverlayBatch> _batches;
    std::size_t _used = 0;
    bool _clipped = false;
    OverlayClip _clip;
};

}  // namespace platform
