// Triangle meshes: positions, normals, texture coordinates and indices, shared between the objects
// that draw them. Meshes come from code (the slide's sweep) or from primitive shapes named in documents.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A coarser version of a long mesh (see Mesh::levels): the same chunks with fewer triangles over the
// same surface, meeting the chunks of every other level without gaps.
struct DetailLevel {
    float fromDistance = 0.0f;  // drawn for the chunks at least this far from the camera
    std::vector<std::uint32_t> indices;      // of the mesh's vertices
    std::vector<std::uint32_t> chunkStarts;  // where each chunk starts in `indices`, then the end
};

struct Mesh {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> indices;  // the full detail, which all but drawing goes by
    // Optional levels of detail: the chunks `indices` is cut into (where each starts, then the end) and
    // coarser versions of them, coarser and farther level by level.
    std::vector<std::uint32_t> chunkStarts;
    std::vector<DetailLevel> levels;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // The smallest box holding every vertex, as (min, max); both zero for an empty mesh.
    std::pair<vec3, vec3> BoundsMinMax() const;
    // Adds another mesh's triangles, moved by `offset`.
    void Append(const Mesh& other, const vec3& offset = vec3(0.0f));
};

// Primitive shapes, centred on the origin, with outward normals and wrapped texture coordinates. Every
// triangle winds counter-clockwise as seen from the side its normals point to (see FrameView.h).
namespace primitives {
Mesh Box(const vec3& size);
Mesh Sphere(float radius, int segments = 16);
Mesh Dome(float radius, int segments = 16);  // the upper half of a sphere, open below
Mesh Cylinder(float radius, float height, int segments = 16);  // along y
Mesh Cone(float radius, float height, int segments = 16);      // base at y = 0, tip at y = height
Mesh Torus(float radius, float tube, int segments = 24, int sides = 10);  // around y
Mesh Plane(const vec2& size, int segments = 1);  // in the xz plane, facing +y, segments^2 cells
}  // namespace primitives

using MeshHandle = std::shared_ptr<const Mesh>;

// A mesh in a document: {"primitive": "box", "size": [1, 2, 1]}, "sphere" and "dome" (radius), "cylinder" and
// "cone" (radius, height), "torus" (radius, tube), "plane" (size [w, d]); optional "segments" (around a
// round shape, 3 to 256, 16 unless given; cells along each side of a plane, 1 to 256, 1 unless given)
// and "offset" [x, y, z]. Documents that name the same shape share one mesh while any of them holds it.
template <>
struct FieldCodec<MeshHandle> : PlainCopy<MeshHandle> {
    static void Read(const Json& value, MeshHandle& target, ReadContext& context);
};

}  // namespace platform
