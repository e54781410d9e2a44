// Where water can meet other surfaces this frame, worked out on the CPU so that the costly contact
// foam (which samples the depth and normals textures) is drawn only where it can show: a water mesh is
// cut into runs of triangles with their bounds; an object whose bounds come within the foam's reach of
// a run's triangles marks that run, and the foam is drawn on the marked runs only, clipped to a few
// screen rectangles around the stretches of water the objects come near.
#pragma once

#include "core/Math3d.h"
#include "render/Mesh.h"
#include "render/MeshChunks.h"
#include "render/PixelRect.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Whether the boxes (lowA, highA) and (lowB, highB) share a point.
bool BoxesOverlap(const vec3& lowA, const vec3& highA, const vec3& lowB, const vec3& highB);

// The box (low, high) of a mesh's space placed by `model` and grown by `margin` (world units), as a
// box in the space that `to` maps into (the inverse of another model matrix, or the identity).
void TransformBox(const glm::mat4& model, const vec3& low, const vec3& high, float margin, const glm::mat4& to,
                  vec3& outLow, vec3& outHigh);


// The pixels the world-space box (low, high) covers on a screen of `width` by `height` seen through
// `viewProjection`: the whole screen when part of the box lies behind the camera; empty when all of it
// lies outside the view.
PixelRect ProjectBox(const glm::mat4& viewProjection, const vec3& low, const vec3& high, int width, int height);

// Joins overlapping rectangles, then the pairs whose union grows least, until at most `most` remain.
// Returns, for each rectangle given, the index of the one it ended up in; empty ones end up nowhere
// (the index is the size of the result).
std::vector<std::size_t> MergeRects(std::vector<PixelRect>& rects, std::size_t most);

// One visible surface, as the contact search sees it.
struct ContactItem {
    glm::mat4 model{1.0f};
    vec3 low{0.0f};  // the mesh's bounds, in its own space
    vec3 high{0.0f};
    // Water with contact foam: its mesh, its runs of triangles and how far its foam reaches; others: null.
    const Mesh* mesh = nullptr;
    const std::vector<MeshChunk>* chunks = nullptr;
    float reach = 0.0f;
    bool opaque = false;  // an opaque surface, which water can meet
};

// A run of a water item's index list to draw with contact foam.
struct ContactRun {
    std::size_t water = 0;  // into the items
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct ContactPlan {
    std::vector<PixelRect> rects;
    std::vector<std::vector<ContactRun>> runs;  // by rectangle, each water item's runs in index order
};

// Where the foam of water meeting opaque surfaces can show: for every opaque item whose box, grown by
// a water item's reach, meets triangles of that water, the screen rectangle of the stretch of water it
// comes near (merged into at most `mostRects`) and the runs holding those triangles (neighbours joined).
// Foam shows only on water in front of the item itself, so a rectangle stays within the item's own
// box on screen, grown by `marginPixels` for the coarser grid of the textures the foam is measured in.
ContactPlan PlanContacts(std::span<const ContactItem> items, const glm::mat4& viewProjection, int width, int height,
                         std::size_t mostRects, int marginPixels);

}  // namespace platform
