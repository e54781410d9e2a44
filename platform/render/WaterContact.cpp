/*
 * Finds, for each pair of a water item and an opaque item, the water triangles near the object and
 * the screen rectangle where the two can meet. Boxes are compared in the water's own space, so its
 * chunk and triangle bounds need no transforming, then taken through world space to pixels. The
 * rectangles found are merged to a limited number, and the map from old to new rectangles gathers
 * the touched chunks under each survivor. Touching neighbours finally become single index ranges.
 * All tests use axis-aligned boxes, so they may take in more than really meets.
 */
#include "render/WaterContact.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace platform {
namespace {

// All eight are needed because a rotation or projection can make any of them the extreme one, not
// just low and high.
std::array<vec3, 8> Corners(const vec3& low, const vec3& high) {
    return {vec3(low.x, low.y, low.z),  vec3(high.x, low.y, low.z),  vec3(low.x, high.y, low.z),  vec3(high.x, high.y, low.z),
            vec3(low.x, low.y, high.z), vec3(high.x, low.y, high.z), vec3(low.x, high.y, high.z), vec3(high.x, high.y, high.z)};
}

// Strict comparisons, unlike BoxesOverlap: rectangles that only share an edge, such as x 0 to 10
// and 10 to 20, don't overlap and may stay separate.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

// Inclusive, so a flat box, such as level water with equal low.y and high.y, can still meet
// another.
bool BoxesOverlap(const vec3& lowA, const vec3& highA, const vec3& lowB, const vec3& highB) {
    return lowA.x <= highB.x && lowB.x <= highA.x && lowA.y <= highB.y && lowB.y <= highA.y && lowA.z <= highB.z &&
           lowB.z <= highA.z;
}

// Goes by way of world space because the margin is in world units and `to` may scale. Boxing the
// corners twice can make the result looser than the tightest fit.
void TransformBox(const glm::mat4& model, const vec3& low, const vec3& high, float margin, const glm::mat4& to,
                  vec3& outLow, vec3& outHigh) {
    vec3 worldLow(std::numeric_limits<float>::max());
    vec3 worldHigh(std::numeric_limits<float>::lowest());
    for (const vec3& corner : Corners(low, high)) {
        const vec3 world(model * vec4(corner, 1.0f));
        worldLow = glm::min(worldLow, world);
        worldHigh = glm::max(worldHigh, world);
    }
    worldLow -= vec3(margin);
    worldHigh += vec3(margin);
    outLow = vec3(std::numeric_limits<float>::max());
    outHigh = vec3(std::numeric_limits<float>::lowest());
    for (const vec3& corner : Corners(worldLow, worldHigh)) {
        const vec3 local(to * vec4(corner, 1.0f));
        outLow = glm::min(outLow, local);
        outHigh = glm::max(outHigh, local);
    }
}

PixelRect ProjectBox(const glm::mat4& viewProjection, const vec3& low, const vec3& high, int width, int height) {
    vec2 ndcLow(std::numeric_limits<float>::max());
    vec2 ndcHigh(std::numeric_limits<float>::lowest());
    for (const vec3& corner : Corners(low, high)) {
        const vec4 clip = viewProjection * vec4(corner, 1.0f);
        // Dividing by a w near zero or negative would blow up or mirror the corner, so one such
        // corner gives up on a tight rectangle.
        if (clip.w <= 1e-4f) return {0, 0, width, height};  // reaches behind the camera
        const vec2 ndc = vec2(clip) / clip.w;
        ndcLow = glm::min(ndcLow, ndc);
        ndcHigh = glm::max(ndcHigh, ndc);
    }
    // Rounds outwards so partly covered pixels count: on a width of 201, -0.5 to 0.25 gives 50.25
    // to 125.625, hence pixels 50 to 126. The clamp collapses a box wholly off one side to zero
    // width or height.
    auto pixel = [](float ndc, int size, bool up) {
        const float at = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
        return static_cast<int>(up ? std::ceil(at) : std::floor(at));
    };
    PixelRect rect{pixel(ndcLow.x, width, false), pixel(ndcLow.y, height, false), pixel(ndcHigh.x, width, true),
                   pixel(ndcHigh.y, height, true)};
    return rect.Empty() ? PixelRect{} : rect;
}

// Each round merges one pair into the lower index and retires the other, so the loop ends. Empty
// inputs start out retired and never join a group.
std::vector<std::size_t> MergeRects(std::vector<PixelRect>& rects, std::size_t most) {
    // Each rectangle given belongs to a group; groups merge until few enough and none overlap.
    std::vector<std::size_t> group(rects.size());
    std::iota(group.begin(), group.end(), 0);
    std::vector<PixelRect> merged = rects;
    std::vector<bool> alive(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) alive[i] = !rects[i].Empty();
    most = std::max<std::size_t>(most, 1);
    for (;;) {
        std::size_t count = static_cast<std::size_t>(std::count(alive.begin(), alive.end(), true));
        std::size_t bestA = 0, bestB = 0;
        long long bestGrowth = std::numeric_limits<long long>::max();
        bool overlapping = false;
        for (std::size_t a = 0; a < merged.size() && !overlapping; ++a) {
            if (!alive[a]) continue;
            for (std::size_t b = a + 1; b < merged.size(); ++b) {
                if (!alive[b]) continue;
                // An overlapping pair is taken at once, whatever its growth; the least growth
                // decides only when no two overlap.
                if (Overlap(merged[a], merged[b])) {
                    bestA = a;
                    bestB = b;
                    overlapping = true;
                    break;
                }
                long long growth = Union(merged[a], merged[b]).Area() - merged[a].Area() - merged[b].Area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        // Overlaps are merged even when the count is already low enough, and the scan starts
        // afresh each round because a union may cover a rectangle its parts did not.
        if ((!overlapping && count <= most) || count < 2) break;
        merged[bestA] = Union(merged[bestA], merged[bestB]);
        alive[bestB] = false;
        // Relabels every input of the retired group, so a group that has been merged always names
        // a live entry.
        for (std::size_t& g : group) {
            if (g == bestB) g = bestA;
        }
    }
    // Compact the survivors and say where each input went.
    std::vector<std::size_t> index(merged.size(), 0);
    rects.clear();
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (!alive[i]) continue;
        index[i] = rects.size();
        rects.push_back(merged[i]);
    }
    std::vector<std::size_t> where(group.size());
    // By now rects holds only the survivors, so its size is an index past the end, marking inputs
    // that were empty.
    for (std::size_t i = 0; i < group.size(); ++i) where[i] = alive[group[i]] ? index[group[i]] : rects.size();
    return where;
}

ContactPlan PlanContacts(std::span<const ContactItem> items, const glm::mat4& viewProjection, int width, int height,
                         std::size_t mostRects, int marginPixels) {
    struct Touch {
        std::size_t water;
        std::uint32_t chunk;
        // Orders by water, then chunk, which puts neighbouring chunks side by side for joining
        // into runs.
        bool operator<(const Touch& other) const {
            return water != other.water ? water < other.water : chunk < other.chunk;
        }
    };
    // Kept in step with rects: entry t of both comes from the same water and object.
    std::vector<std::vector<Touch>> touches;  // by rectangle found
    std::vector<PixelRect> rects;
    for (std::size_t w = 0; w < items.size(); ++w) {
        const ContactItem& water = items[w];
        if (!water.mesh || !water.chunks || water.chunks->empty()) continue;
        const Mesh& mesh = *water.mesh;
        const glm::mat4 toWater = glm::inverse(water.model);
        for (const ContactItem& other : items) {
            if (!other.opaque) continue;
            vec3 low, high;
            // From here low and high are the object's box, grown by the reach, in the water's
            // space.
            TransformBox(other.model, other.low, other.high, water.reach, toWater, low, high);
            if (!BoxesOverlap(low, high, water.low, water.high)) continue;
            // The stretch of water within reach: the parts of the near triangles' boxes inside the grown box.
            std::vector<Touch> touched;
            vec3 nearLow(std::numeric_limits<float>::max());
            vec3 nearHigh(std::numeric_limits<float>::lowest());
            for (std::size_t c = 0; c < water.chunks->size(); ++c) {
                const MeshChunk& chunk = (*water.chunks)[c];
                if (!BoxesOverlap(low, high, chunk.low, chunk.high)) continue;
                bool near = false;
                for (std::uint32_t i = chunk.firstIndex; i + 2 < chunk.firstIndex + chunk.indexCount; i += 3) {
                    const vec3& a = mesh.positions[mesh.indices[i]];
                    const vec3& b = mesh.positions[mesh.indices[i + 1]];
                    const vec3& c3 = mesh.positions[mesh.indices[i + 2]];
                    const vec3 triangleLow = glm::min(a, glm::min(b, c3));
                    const vec3 triangleHigh = glm::max(a, glm::max(b, c3));
                    // A chunk's box can meet the object's while none of its triangles do, so each
                    // triangle is tested too.
                    if (!BoxesOverlap(low, high, triangleLow, triangleHigh)) continue;
                    near = true;
                    // Clipping to the grown box keeps large triangles from widening the stretch:
                    // one spanning x 0 to 100 against a box from 40 to 45 adds only 40 to 45.
                    nearLow = glm::min(nearLow, glm::max(triangleLow, low));
                    nearHigh = glm::max(nearHigh, glm::min(triangleHigh, high));
                }
                if (near) touched.push_back({w, static_cast<std::uint32_t>(c)});
            }
            // Without a near triangle, nearLow and nearHigh still hold their inverted starting
            // values and must not be projected.
            if (touched.empty()) continue;
            TransformBox(water.model, nearLow, nearHigh, 0.0f, glm::mat4(1.0f), low, high);
            const PixelRect stretch = ProjectBox(viewProjection, low, high, width, height);
            TransformBox(other.model, other.low, other.high, 0.0f, glm::mat4(1.0f), low, high);
            const PixelRect itself = Grown(ProjectBox(viewProjection, low, high, width, height), marginPixels);
            const PixelRect rect = Intersection(stretch, itself);
            if (rect.Empty()) continue;
            rects.push_back(rect);
            touches.push_back(std::move(touched));
        }
    }
    ContactPlan plan;
    // Replaces rects with the merged ones; where[t] gives the new index for touches[t].
    const std::vector<std::size_t> where = MergeRects(rects, mostRects);
    plan.rects = rects;
    plan.runs.resize(rects.size());
    for (std::size_t r = 0; r < rects.size(); ++r) {
        std::vector<Touch> all;
        for (std::size_t t = 0; t < touches.size(); ++t) {
            if (where[t] == r) all.insert(all.end(), touches[t].begin(), touches[t].end());
        }
        std::sort(all.begin(), all.end());
        // Two objects merged into one rectangle may touch the same chunk; a repeat would break the
        // run and draw it twice.
        all.erase(std::unique(all.begin(), all.end(), [](const Touch& a, const Touch& b) { return !(a < b) && !(b < a); }),
                  all.end());
        // Chunks 2, 3, 4 and 7 of one water become two runs, 2 to 4 and 7 alone.
        for (std::size_t i = 0; i < all.size();) {
            std::size_t j = i + 1;
            while (j < all.size() && all[j].water == all[i].water && all[j].chunk == all[j - 1].chunk + 1) ++j;
            const std::vector<MeshChunk>& chunks = *items[all[i].water].chunks;
            const MeshChunk& first = chunks[all[i].chunk];
            const MeshChunk& last = chunks[all[j - 1].chunk];
            // Counts from the first chunk's start to the last one's end, which relies on
            // consecutive chunks being contiguous in the index list: starts 60 and 180 with a last
            // count of 60 give 180 indices.
            plan.runs[r].push_back({all[i].water, first.firstIndex, last.firstIndex + last.indexCount - first.firstIndex});
            i = j;
        }
    }
    return plan;
}

}  // namespace platform
